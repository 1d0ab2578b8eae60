// The station list at scale: writes N stations to a fresh file, then times opening, each sort
// order, the search and a commit. Prints figures; asserts nothing.
#include "RecordSet.h"
#include "StationStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
  {
    StationStore s;
    s.open(path);
  }
  sqlite3 *db = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO ekd500tab VALUES (?1, ?2, ?3, ?4)", -1, &st, nullptr);
  for (int i = 0; i < n; ++i) {
    const QByteArray name = QStringLiteral("Station %1").arg((i * 7919) % n).toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, 10.0 + double((i * 104729) % 2999000) / 100.0);
    sqlite3_bind_text(st, 3, "2", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, "5", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  QElapsedTimer t;
  auto lap = [&](const char *what) {
    std::printf("%-28s %8.1f ms\n", what, double(t.nsecsElapsed()) / 1e6);
    t.restart();
  };
  t.start();
  StationStore store;
  store.open(path);
  RecordSet rs(&store);
  rs.load();
  lap("open and load");
  for (const char *sort : {"station, QRG ASC", "station, QRG DESC", "QRG DESC", "QRG ASC"}) {
    rs.setSort(QString::fromLatin1(sort));
    lap(sort);
  }
  rs.moveFirst();
  rs.find(QStringLiteral("QRG >=15000"));
  lap("search (moveFirst + find)");
  rs.setText(RecordSet::FStation, QStringLiteral("changed"));
  rs.update();
  lap("commit (one update)");
  std::printf("stations: %d\n", rs.count());
  return 0;
}
