// Renders the program's icon (the maker's letters, drawn by the panel itself) as PNG files in
// the hicolor sizes for the desktop: make_icons DIR SIZE...
#include "RftLogo.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 3)
    return 2;
  const QString dir = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString path = QStringLiteral("%1/%2x%2/ekd500.png").arg(dir).arg(size);
    QDir().mkpath(QStringLiteral("%1/%2x%2").arg(dir).arg(size));
    if (size < 16 || !RftLogo::picture(QSize(size, size)).save(path)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
