// Helper for the station-file tests: opens the file given as the panel does, reads it, tries
// a save and an import, and prints what it found, one "key=value" a line. With --hold first, it
// opens the file, prints "held" and keeps it open until it is killed.
#include "RecordSet.h"
#include "StationStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (argc < 2)
    return 2;
  if (argc == 3 && QByteArray(argv[1]) == "--hold") {
    StationStore held;
    held.open(QString::fromLocal8Bit(argv[2]));
    std::printf("held %d\n", int(held.state()));
    std::fflush(stdout);
    return QCoreApplication::exec();
  }
  StationStore store;
  store.open(QString::fromLocal8Bit(argv[1]));
  RecordSet records(&store);
  records.load();
  records.addNew();
  records.setText(RecordSet::FStation, QStringLiteral("probe"));
  records.setText(RecordSet::FM, QStringLiteral("2"));
  records.setText(RecordSet::FB, QStringLiteral("5"));
  const bool wrote = records.update();
  // An import's write path too.
  Station imported;
  imported.station = QStringLiteral("probe import");
  imported.qrg = 6005;
  imported.m = QStringLiteral("2");
  imported.b = QStringLiteral("6");
  const auto added = store.addAll({imported});
  std::printf("state=%d\nkind=%d\ncount=%d\nwrote=%d\nproblem=%s\n", int(store.state()),
              int(store.problemKind()), records.count() - (wrote ? 1 : 0),
              (wrote ? 1 : 0) + int(added.added), store.problem().toUtf8().constData());
  return 0;
}
