// Helper for the durability test: commits stations one by one into the file given and prints
// "committed N" after each commit has returned, until it is killed.
#include "RecordSet.h"
#include "StationStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (argc < 2)
    return 2;
  StationStore store;
  if (store.open(QString::fromLocal8Bit(argv[1])) != StationStore::State::ReadWrite)
    return 1;
  RecordSet records(&store);
  records.load();
  for (int i = 1;; ++i) {
    records.addNew();
    records.setText(RecordSet::FStation, QStringLiteral("Station %1").arg(i));
    records.setText(RecordSet::FQrg, QStringLiteral("%1,00").arg(i));
    records.setText(RecordSet::FM, QStringLiteral("2"));
    records.setText(RecordSet::FB, QStringLiteral("5"));
    if (!records.update())
      return 1;
    std::printf("committed %d\n", i);
    std::fflush(stdout);
  }
}
