// Renders the program's icon (the maker's letters, drawn by the panel itself) as PNG files in
// the hicolor sizes for the desktop, and as one Windows icon holding them all:
// make_icons DIR SIZE...   (DIR/SIZExSIZE/ekd500.png, DIR/ekd500.ico)
#include "RftLogo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {
// An .ico file with PNG images (read by Windows since Vista): a header, one entry per image,
// the images. A width or height of 256 is written as 0.
bool writeIco(const QString &path, const std::vector<std::pair<int, QByteArray>> &images) {
  QByteArray out;
  auto u16 = [&out](quint16 v) {
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 2);
  };
  auto u32 = [&out](quint32 v) {
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 4);
  };
  u16(0);
  u16(1);
  u16(quint16(images.size()));
  quint32 offset = quint32(6 + 16 * images.size());
  for (const auto &[size, png] : images) {
    out.append(char(size >= 256 ? 0 : size));
    out.append(char(size >= 256 ? 0 : size));
    out.append(char(0)); // no palette
    out.append(char(0));
    u16(1);  // planes
    u16(32); // bits per pixel
    u32(quint32(png.size()));
    u32(offset);
    offset += quint32(png.size());
  }
  for (const auto &image : images)
    out.append(image.second);
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(out) == out.size() && f.flush();
}
} // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 3)
    return 2;
  const QString dir = QString::fromLocal8Bit(argv[1]);
  std::vector<std::pair<int, QByteArray>> ico;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString path = QStringLiteral("%1/%2x%2/ekd500.png").arg(dir).arg(size);
    QDir().mkpath(QStringLiteral("%1/%2x%2").arg(dir).arg(size));
    const QImage picture = size >= 16 ? RftLogo::picture(QSize(size, size)).toImage() : QImage();
    QByteArray png;
    QBuffer buffer(&png);
    if (picture.isNull() || !picture.save(path) || !buffer.open(QIODevice::WriteOnly) ||
        !picture.save(&buffer, "PNG")) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
    if (size <= 256)
      ico.emplace_back(size, png);
  }
  if (!writeIco(dir + QStringLiteral("/ekd500.ico"), ico)) {
    std::fprintf(stderr, "make_icons: cannot write %s/ekd500.ico\n", qPrintable(dir));
    return 1;
  }
  return 0;
}
