// Mutated Access files read one after another, as a user might import them: each copy of the
// test files (a station table whose rows are read included) gets a few bytes changed or its
// end cut off. Prints how
// many were tried, refused, read with rows, and how the helper ended (a crash or a hang there is
// a refusal here); this process must never go down. Arguments: variants (default 1000), seed.
#include "AccessReader.h"
#include "JetStationSeed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int variants = argc > 1 ? std::atoi(argv[1]) : 1000;
  QRandomGenerator random(argc > 2 ? quint32(std::atoi(argv[2])) : 500u);
  AccessReader::setHelper(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("--read-access")});
  QList<QByteArray> seeds;
  for (const char *name : {"jet4-stationtable.mdb", "jet4-datetest.mdb", "jet3-nwind.mdb"}) {
    QFile f(QStringLiteral(EKD_FIXTURES "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
      return 2;
    seeds << f.readAll();
  }
  seeds << jetStationSeed(seeds.first()); // one whose rows are read
  QTemporaryDir dir;
  int refused = 0, withRows = 0, crashed = 0, timedOut = 0, garbled = 0, notStarted = 0;
  qint64 rows = 0, slowestMs = 0;
  for (int i = 0; i < variants; ++i) {
    QByteArray bytes = seeds[i % seeds.size()];
    if (random.bounded(10) == 0) {
      bytes.truncate(qsizetype(random.bounded(quint32(bytes.size()))) + 512);
    } else {
      const int flips = 1 + int(random.bounded(16u));
      for (int k = 0; k < flips; ++k)
        bytes[qsizetype(random.bounded(quint32(bytes.size() - 32))) + 32] =
            char(random.bounded(256u)); // the header stays: it is an Access file to the reader
    }
    const QString path = dir.filePath(QStringLiteral("v%1.mdb").arg(i));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
      return 2;
    f.close();
    QElapsedTimer t;
    t.start();
    AccessReader::HelperEnd end;
    const ImportResult r = AccessReader::read(path, &end);
    slowestMs = std::max(slowestMs, t.elapsed());
    crashed += end == AccessReader::HelperEnd::Crashed;
    timedOut += end == AccessReader::HelperEnd::TimedOut;
    garbled += end == AccessReader::HelperEnd::Garbled;
    notStarted += end == AccessReader::HelperEnd::NotStarted;
    if (!r.ok()) {
      ++refused;
    } else if (!r.stations.empty()) {
      ++withRows;
      rows += qint64(r.stations.size());
    }
    QFile::remove(path);
  }
  std::printf("mutated Access files read\t%d variants: %d refused with a message, %d read with "
              "rows (%lld rows), %d without rows\thelper crashed %d, timed out %d, answered "
              "garbled %d, not started %d; slowest %lld ms; this process never went down\n",
              variants, refused, withRows, rows, variants - refused - withRows, crashed, timedOut,
              garbled, notStarted, slowestMs);
  return 0;
}
