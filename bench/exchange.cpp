// Station lists in and out at scale: import of N CSV rows into an empty list and export of M
// stations to CSV, each beside the sqlite3 shell doing the same (.import, .mode csv) on the same
// rows; and reading the public Jet test files' catalogs through libmdb. Prints figures; asserts
// nothing.
#include "AccessReader.h"
#include "RecordSet.h"
#include "StationExchange.h"
#include "StationStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {
double shellMs(const QString &db, const QByteArray &script) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty())
    return -1;
  QProcess p;
  QElapsedTimer t;
  t.start();
  p.start(shell, {db});
  p.write(script);
  p.closeWriteChannel();
  p.waitForFinished(600000);
  return double(t.nsecsElapsed()) / 1e6;
}

std::vector<Station> rows(int n) {
  std::vector<Station> out;
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i)
    out.push_back({0,
                   QStringLiteral("Station %1").arg(i),
                   14.0 + double((qint64(i) * 104729) % 2998000) / 100.0,
                   QStringLiteral("2"),
                   QStringLiteral("5"),
                   {}});
  return out;
}

void line(const char *what, double ms, double shell) {
  if (shell > 0)
    std::printf("%s\t%.0f ms\tsqlite3 shell %.0f ms\tratio %.2f\n", what, ms, shell, ms / shell);
  else
    std::printf("%s\t%.0f ms\n", what, ms);
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int importRows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int exportRows = argc > 2 ? std::atoi(argv[2]) : 1000000;
  QTemporaryDir dir;

  // Import: the CSV file as the exporter writes it.
  const QString csv = dir.filePath(QStringLiteral("in.csv"));
  {
    QFile f(csv);
    f.open(QIODevice::WriteOnly);
    f.write(StationFormats::writeCsv(rows(importRows)));
  }
  {
    StationStore store;
    store.open(dir.filePath(QStringLiteral("import.mdb")));
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer t;
    t.start();
    const auto outcome = StationExchange::importFile(store, csv);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    getrusage(RUSAGE_SELF, &after);
    const QString shellDb = dir.filePath(QStringLiteral("shell-import.db"));
    const double shell =
        shellMs(shellDb, "CREATE TABLE ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT);\n"
                         ".mode csv\n.separator ;\n.import --skip 1 " +
                             csv.toUtf8() + " ekd500tab\n");
    char what[64];
    std::snprintf(what, sizeof what, "import %d CSV rows (%lld added)", importRows,
                  qint64(outcome.added.added));
    // The reading and checking alone, to tell it from the store's share
    // (run after the import, so the heap is warm for it).
    QElapsedTimer parse;
    parse.start();
    const qsizetype parsed = qsizetype(StationExchange::readFile(csv).stations.size());
    const double parseMs = double(parse.nsecsElapsed()) / 1e6;

    line(what, ms, shell);
    std::printf(
        "  reading and checking the file alone (%lld rows, heap warm)\t%.0f ms\tpage faults "
        "during the import %ld (first touch of fresh memory: costly on a virtual machine)\n",
        qint64(parsed), parseMs, after.ru_minflt - before.ru_minflt);
  }

  // Export: a list of exportRows stations to CSV.
  {
    const QString db = dir.filePath(QStringLiteral("export.mdb"));
    {
      StationStore store;
      store.open(db);
      store.addAll(rows(exportRows));
    }
    double ms = 0;
    {
      StationStore store;
      store.open(db);
      RecordSet rs(&store);
      rs.load();
      QElapsedTimer t;
      t.start();
      const QString out = dir.filePath(QStringLiteral("out.csv"));
      StationExchange::exportFile(out, rs.stations(), StationFormats::Format::Csv);
      ms = double(t.nsecsElapsed()) / 1e6;
    }
    const double shell = shellMs(db, ".mode csv\n.separator ;\n.headers on\n.once " +
                                         dir.filePath(QStringLiteral("shell.csv")).toUtf8() +
                                         "\nSELECT Station, QRG, M, B FROM ekd500tab;\n");
    char what[64];
    std::snprintf(what, sizeof what, "export %d stations to CSV", exportRows);
    line(what, ms, shell);
  }

  AccessReader::setHelper(QStringLiteral(EKD500_PROGRAM), {QStringLiteral("--read-access")});
  for (const char *file : {EKD_FIXTURES "/jet3-nwind.mdb", EKD_FIXTURES "/jet4-datetest.mdb"}) {
    QElapsedTimer t;
    t.start();
    const ImportResult r = AccessReader::read(QString::fromUtf8(file));
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("read %s (catalog, no station table)\t%.1f ms\t%s\n",
                QFileInfo(QString::fromUtf8(file)).fileName().toUtf8().constData(), ms,
                r.ok() ? "read" : "refused as expected");
  }
  return 0;
}
