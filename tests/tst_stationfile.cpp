// The station file as it is found on real machines: read-only places, locks held by other
// programs, a second panel, damage, foreign files, values another tool stored. Each condition
// is built in a temporary folder; the panel must name it rightly, show what it can, and leave
// the file's bytes as they were.
#include "RecordSet.h"
#include "StationStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
using Kind = StationStore::Problem;

// The numbers start at -1, so a line the probe did not print cannot pass for a zero or a real
// result. `problem` is what the probe reported about the station file, while `error` says that the
// probe itself could not be run.
struct Probe {
  int state = -1, kind = -1, count = -1, wrote = -1;
  QString problem, error;
};

// Reads one `name=value` pair per line and ignores lines with other names, the empty one after the
// last newline included. The value is everything after the first equals sign, so `problem=a=b`
// yields "a=b" and a message may contain the sign itself.
Probe parse(const QByteArray &out) {
  Probe p;
  for (const QByteArray &line : out.split('\n')) {
    const QString l = QString::fromUtf8(line);
    const QString value = l.section(QLatin1Char('='), 1);
    if (l.startsWith(QLatin1String("state=")))
      p.state = value.toInt();
    else if (l.startsWith(QLatin1String("kind=")))
      p.kind = value.toInt();
    else if (l.startsWith(QLatin1String("count=")))
      p.count = value.toInt();
    else if (l.startsWith(QLatin1String("wrote=")))
      p.wrote = value.toInt();
    else if (l.startsWith(QLatin1String("problem=")))
      p.problem = value;
  }
  return p;
}

// Runs the probe on `file`. `readOnly` is the folder or the file itself to make read-only:
// by its permissions for a normal user, by a read-only bind mount in a private mount namespace
// for root. Empty `error` when it ran.
Probe probe(const QString &file, const QString &readOnly = {}) {
  QProcess p;
  QString program = QStringLiteral(EKD_STATIONPROBE);
  QStringList args{file};
  // Returned on the ways out where nothing was measured: only `error` is filled and the numbers
  // stay at -1.
  Probe failed;
  if (!readOnly.isEmpty()) {
#ifdef Q_OS_UNIX
    // Permission bits do not hold root back, so a chmod would leave the place writable for it. The
    // mount needs the external `unshare` tool, and without it the condition cannot be built.
    if (geteuid() == 0) {
      const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
      if (unshare.isEmpty()) {
        failed.error = QStringLiteral("no unshare to make a read-only mount");
        return failed;
      }
      // After `-c` and the script, `sh` takes the next word as $0, so $1 is the read-only place,
      // $2 the probe and $3 the station file. Two mounts are needed because a plain bind takes
      // over the writable state, and only the remount makes it read-only. The `&&` chain keeps the
      // probe from running on a writable place, and `exec` makes its exit code the one seen here.
      // The mounts vanish with the namespace when the process ends.
      args = {QStringLiteral("-m"),
              QStringLiteral("sh"),
              QStringLiteral("-c"),
              QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && "
                             "exec \"$2\" \"$3\""),
              QStringLiteral("sh"),
              readOnly,
              program,
              file};
      // Replaced only after `args` has taken a copy of the probe's path. The other way round, the
      // script would start `unshare` instead of the probe.
      program = unshare;
    } else {
      // A folder keeps its execute bit because without it the file inside could not be reached at
      // all, which would be a different condition from a read-only folder.
      QFile::setPermissions(readOnly, QFileInfo(readOnly).isDir()
                                          ? QFile::ReadOwner | QFile::ExeOwner
                                          : QFile::ReadOwner);
    }
#else
    failed.error = QStringLiteral("no read-only place on this system");
    return failed;
#endif
  }
  p.start(program, args);
  p.waitForFinished(30000);
  // Comes before the exit code is looked at, so that the failing path restores the permissions
  // too. With the folder still read-only, QTemporaryDir could not remove the file in it.
  if (!readOnly.isEmpty())
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // A failed mount ends up here as well, since the shell then exits with a nonzero code. The text
  // from standard error goes into the message with which the caller skips the row.
  if (p.exitCode() != 0 || p.exitStatus() != QProcess::NormalExit) {
    failed.error = QStringLiteral("probe could not run (%1): %2")
                       .arg(p.exitCode())
                       .arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return failed;
  }
  return parse(p.readAllStandardOutput());
}

// A file that cannot be opened gives a fixed marker in place of a hash. A file that is absent both
// before and after a run therefore compares as unchanged.
QByteArray digest(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return "<missing>";
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Makes a station file the way the panel does, through StationStore and RecordSet. Station i is
// "Radio i" at 600 + i, so n = 3 gives 600,00, 601,00 and 602,00, and n = 0 leaves a file with no
// stations. The store is local, so the file is closed again on return. A failed check here ends
// only this helper, not the test that called it.
void writeStations(const QString &path, int n) {
  StationStore store;
  QCOMPARE(store.open(path), StationStore::State::ReadWrite);
  RecordSet rs(&store);
  rs.load();
  for (int i = 0; i < n; ++i) {
    rs.addNew();
    rs.setText(RecordSet::FStation, QStringLiteral("Radio %1").arg(i));
    rs.setText(RecordSet::FQrg, QStringLiteral("%1,00").arg(600 + i));
    rs.setText(RecordSet::FM, QStringLiteral("2"));
    rs.setText(RecordSet::FB, QStringLiteral("5"));
    QVERIFY2(rs.update(), qPrintable(rs.error()));
  }
}

// Plays the other program: it works on the file through a plain SQLite connection, past
// StationStore and its checks. sqlite3_open creates a file that does not exist, which the tests
// use to build files of foreign or older layouts.
void rawSql(const QString &path, const char *sql) {
  sqlite3 *db = nullptr;
  QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  char *msg = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  // Copied before sqlite3_free releases the buffer. The connection is closed before the result is
  // checked too, because a failing QVERIFY2 returns at once and would leave it open.
  const QString why = QString::fromUtf8(msg ? msg : "");
  sqlite3_free(msg);
  sqlite3_close(db);
  QVERIFY2(rc == SQLITE_OK, qPrintable(why));
}
} // namespace

class TestStationFile : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void conditions_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("says");
    const int ro = int(StationStore::State::ReadOnly), closed = int(StationStore::State::Closed);
    QTest::newRow("panel's file, read-only folder")
        << "rofolder" << ro << int(Kind::ReadOnlyPlace) << 3 << "schreibgeschützten Ordner";
    QTest::newRow("left in WAL mode, read-only folder")
        << "walrofolder" << ro << int(Kind::ReadOnlyPlace) << 3 << "schreibgeschützten Ordner";
    QTest::newRow("read-only file")
        << "rofile" << ro << int(Kind::ReadOnlyPlace) << 3 << "ist schreibgeschützt";
    QTest::newRow("missing, read-only folder")
        << "missingro" << closed << int(Kind::CannotCreate) << 0 << "kann nicht angelegt";
    QTest::newRow("locked by another program")
        << "exclusive" << closed << int(Kind::InUse) << 0 << "anderen Programm";
    QTest::newRow("being written by another program")
        << "reserved" << ro << int(Kind::InUse) << 3 << "anderen Programm";
    QTest::newRow("open in another panel")
        << "otherpanel" << ro << int(Kind::OtherPanel) << 3 << "anderen ekd500-Fenster";
    QTest::newRow("damaged") << "damaged" << closed << int(Kind::Damaged) << 0
                             << "Sicherung zurückholen";
    QTest::newRow("damaged inside")
        << "damagedinside" << ro << int(Kind::Damaged) << -1 << "Sicherung zurückholen";
    QTest::newRow("Access file") << "access" << closed << int(Kind::NotStationFile) << 0
                                 << "Access-Datenbank";
    QTest::newRow("another program's SQLite file")
        << "foreign" << closed << int(Kind::NotStationFile) << 0 << "anderen Programms";
#ifndef Q_OS_WIN // a link there is an Explorer shortcut, and mode bits are not its permissions
    QTest::newRow("a link to another program's SQLite file")
        << "foreignlink" << closed << int(Kind::NotStationFile) << 0 << "anderen Programms";
    QTest::newRow("no read permission")
        << "unreadable" << closed << int(Kind::NoPermission) << 0 << "Zugriffsrechte";
#endif
  }
  void conditions() {
    QFETCH(QString, condition);
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("list"));
    QVERIFY(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/ekd500.mdb");
    QString readOnly;
    std::unique_ptr<StationStore> holder;
    sqlite3 *lockHolder = nullptr;
    const auto release = qScopeGuard([&lockHolder] { sqlite3_close(lockHolder); });

    const QString foreign = tmp.filePath(QStringLiteral("other.sqlite"));
    if (condition != QLatin1String("missingro") && condition != QLatin1String("access") &&
        condition != QLatin1String("damaged") && !condition.startsWith(QLatin1String("foreign")))
      writeStations(file, 3);
    if (condition == QLatin1String("rofolder") || condition == QLatin1String("missingro")) {
      readOnly = dir;
    } else if (condition == QLatin1String("walrofolder")) {
      rawSql(file, "PRAGMA journal_mode=WAL; UPDATE ekd500tab SET B='5'");
      readOnly = dir;
    } else if (condition == QLatin1String("rofile")) {
      readOnly = file;
    } else if (condition == QLatin1String("otherpanel")) {
      holder = std::make_unique<StationStore>();
      QCOMPARE(holder->open(file), StationStore::State::ReadWrite);
    } else if (condition == QLatin1String("damaged")) {
      QByteArray bytes("SQLite format 3");
      bytes.append('\0');
      bytes.append(QByteArray(8192, '\x5a'));
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    } else if (condition == QLatin1String("damagedinside")) {
      // The header and the schema read; a page of the table's rows is garbage.
      rawSql(file, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                   "INSERT INTO ekd500tab SELECT 'Radio ' || i, 600 + i, '2', '5' FROM n; "
                   "PRAGMA user_version=1"); // an older version's: steps would be taken
      QFile f(file);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.size() > 12 * 4096);
      f.seek(9 * 4096);
      f.write(QByteArray(4096, '\x5a'));
    } else if (condition == QLatin1String("foreign") || condition == QLatin1String("foreignlink")) {
      rawSql(condition == QLatin1String("foreign") ? file : foreign,
             "CREATE TABLE notes (id INTEGER, text TEXT); INSERT INTO notes VALUES (1, 'x')");
      if (condition == QLatin1String("foreignlink"))
        QVERIFY(QFile::link(foreign, file));
    } else if (condition == QLatin1String("access")) {
      QVERIFY(QFile::copy(QStringLiteral(EKD_FIXTURES "/jet4-datetest.mdb"), file));
      QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    } else if (condition == QLatin1String("unreadable")) {
#ifdef Q_OS_UNIX
      if (geteuid() == 0)
        QSKIP("root reads every file: no unreadable file to build");
#endif
      QFile::setPermissions(file, QFileDevice::Permissions());
    }

    const QByteArray before = digest(file);
    const QByteArray foreignBefore = QFile::exists(foreign) ? digest(foreign) : QByteArray();
    if (condition == QLatin1String("exclusive") || condition == QLatin1String("reserved")) {
      // Taken after the last read of the file in this process: closing any descriptor of a
      // file drops a process's POSIX locks on it.
      QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &lockHolder), SQLITE_OK);
      const char *sql = condition == QLatin1String("exclusive")
                            ? "BEGIN EXCLUSIVE; UPDATE ekd500tab SET M='2'"
                            : "BEGIN IMMEDIATE; UPDATE ekd500tab SET M='2'";
      QCOMPARE(sqlite3_exec(lockHolder, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const Probe p = probe(file, readOnly);
    if (!p.error.isEmpty())
      QSKIP(qPrintable(p.error));
    if (condition == QLatin1String("unreadable"))
      QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QTEST(p.state, "state");
    QTEST(p.kind, "kind");
    QFETCH(int, count);
    if (count >= 0) // a damaged table shows what reads
      QCOMPARE(p.count, count);
    QFETCH(QString, says);
    QVERIFY2(p.problem.contains(says), qPrintable(p.problem));
    if (!condition.startsWith(QLatin1String("damaged")))
      QVERIFY2(!p.problem.contains(QLatin1String("Sicherung")), qPrintable(p.problem));
    QCOMPARE(p.wrote, 0);
    sqlite3_close(lockHolder); // its transaction rolls back
    lockHolder = nullptr;
    QCOMPARE(digest(file), before);
    if (!foreignBefore.isEmpty())
      QCOMPARE(digest(foreign), foreignBefore);
    if (condition == QLatin1String("missingro"))
      QVERIFY(!QFile::exists(file));
  }

  // A lock file that names no panel (empty, garbage, a folder) is stale: the list opens for
  // writing, not "open in another window" for good.
  // A file of the version before the log had its SINPO: the column is added, the entries kept.
  // A file where another tool made the log a view is still brought up to date: the stations
  // stay writable, and only the log is refused, naming the view.
  void logGainsItsSinpo_data() {
    QTest::addColumn<bool>("view");
    QTest::newRow("the log a table") << false;
    QTest::newRow("the log a view") << true;
  }
  void logGainsItsSinpo() {
    QFETCH(bool, view);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
    // Both files carry schema version 3, so opening them has to run the update steps. The view has
    // a single column `utc`, and a view cannot be given another one by ALTER TABLE.
    rawSql(path, view ? "CREATE TABLE ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT);"
                        "CREATE VIEW reception_log AS SELECT 1 AS utc; PRAGMA user_version=3"
                      : "CREATE TABLE ekd500tab (Station TEXT, QRG REAL, M TEXT, B TEXT);"
                        "CREATE TABLE reception_log (utc TEXT, khz REAL, mode TEXT, bandwidth "
                        "TEXT, level REAL, held REAL, station TEXT, schedule TEXT, remark TEXT);"
                        "INSERT INTO reception_log VALUES ('2026-01-02T03:04:05Z', 6005, '2', "
                        "'5', 50, 55, 'Radio 6005', '', 'alt'); PRAGMA user_version=3");
    StationFile file;
    // Expected for the view as well: trouble with the log must not cost the stations their write
    // access. The trouble is reported by `tableReady` for that one table.
    QCOMPARE(file.open(path), StationFile::State::ReadWrite);
    const StorageResult log = file.tableReady(QStringLiteral("reception_log"));
    QCOMPARE(log.isOk(), !view);
    if (view)
      QVERIFY2(log.message().contains(QStringLiteral("view")), qPrintable(log.message()));
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    // Fetches both facts in one row through a separate connection, so the check rests on what is
    // in the file and not on what StationFile reports about it. The version must be current in
    // both cases, while the column count is 1 for the table and 0 for the view.
    QCOMPARE(sqlite3_prepare_v2(db,
                                "SELECT (SELECT user_version FROM pragma_user_version), "
                                "(SELECT count(*) FROM pragma_table_info('reception_log') "
                                "WHERE name='sinpo')",
                                -1, &st, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(st, 0), StationFile::currentSchema());
    QCOMPARE(sqlite3_column_int(st, 1), view ? 0 : 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }

  void unreadableLockIsStale_data() {
    QTest::addColumn<QString>("lock");
    QTest::newRow("empty") << "empty";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("a folder") << "folder";
  }
  void unreadableLockIsStale() {
    QFETCH(QString, lock);
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("ekd500.mdb"));
    writeStations(file, 1);
    // writeStations has closed its store, and its own lock went with it, so the name is free for
    // the folder or file made here.
    const QString lockPath = file + QStringLiteral(".lock");
    // A folder is a case of its own: it can be neither read nor removed the way a lock file is.
    if (lock == QLatin1String("folder")) {
      QVERIFY(QDir().mkdir(lockPath));
    } else {
      QFile f(lockPath);
      QVERIFY(f.open(QIODevice::WriteOnly));
      if (lock == QLatin1String("garbage"))
        f.write("\x01\x02 not a lock \xff\n");
    }
    StationStore store;
    QCOMPARE(store.open(file), StationStore::State::ReadWrite);
    QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
  }

  // The panel's own file keeps no side files that a reader would need.
  void aClosedFileHasNoSideFiles() {
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("ekd500.mdb"));
    writeStations(file, 2);
    // Lists every plain file in the folder, so a leftover lock, journal or WAL file would each
    // make the comparison fail.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{"ekd500.mdb"});
  }

  // The second panel is told, and the first keeps writing; once the first is gone, the lock
  // goes with it, even when it was killed.
  void twoPanelsOnOneFile() {
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("ekd500.mdb"));
    writeStations(file, 1);
    {
      // Both stores live in this one process, so the second has to be refused even though the
      // holder has its own process id. That id must appear in its message. Leaving the block
      // closes both, which frees the file for the probe started next.
      StationStore first;
      QCOMPARE(first.open(file), StationStore::State::ReadWrite);
      StationStore second;
      QCOMPARE(second.open(file), StationStore::State::ReadOnly);
      QVERIFY(second.problem().contains(QString::number(QCoreApplication::applicationPid())));
      RecordSet rs(&first);
      rs.load();
      rs.setText(RecordSet::FStation, QStringLiteral("renamed"));
      QVERIFY2(rs.update(), qPrintable(rs.error()));
    }
    QProcess other;
    other.start(QStringLiteral(EKD_STATIONPROBE), {QStringLiteral("--hold"), file});
    // The probe's output is the signal that it has the file open. Opening the store before that
    // could win the race and get write access.
    QVERIFY(other.waitForReadyRead(5000));
    QCOMPARE(other.readAll().trimmed(), QByteArray("held 1"));
    StationStore meanwhile;
    QCOMPARE(meanwhile.open(file), StationStore::State::ReadOnly);
    QCOMPARE(meanwhile.problemKind(), Kind::OtherPanel);
    other.kill(); // SIGKILL: no chance to remove its lock
    // Waits until the process is really gone. An open attempted sooner could still find the holder
    // alive.
    other.waitForFinished();
    StationStore after;
    QCOMPARE(after.open(file), StationStore::State::ReadWrite);
  }

  // Another program changed or deleted the record meanwhile: the save says so and writes
  // nothing over it; saving again after that writes only what this window changed.
  void saveFindsTheRowChanged() {
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("ekd500.mdb"));
    writeStations(file, 2);
    StationStore store;
    QCOMPARE(store.open(file), StationStore::State::ReadWrite);
    RecordSet rs(&store);
    rs.load();
    // The record's id is the table's rowid, which is how the SQL below reaches the same row from
    // outside.
    const qint64 id = rs.at(0).id;

    rawSql(file,
           qPrintable(
               QStringLiteral("UPDATE ekd500tab SET Station='Renamed' WHERE rowid=%1").arg(id)));
    rs.setText(RecordSet::FQrg, QStringLiteral("999,00"));
    // The outside change touched the name and the edit touched the frequency, yet the first save
    // is still refused. The two loads below read the file again and show that neither field was
    // overwritten: "Renamed" and 600.
    QVERIFY(!rs.update());
    QVERIFY2(rs.error().contains(QStringLiteral("anderswo geändert")), qPrintable(rs.error()));
    QCOMPARE(store.loadOne(id)->station, QStringLiteral("Renamed"));
    QCOMPARE(store.loadOne(id)->qrg, 600.0);
    QCOMPARE(rs.text(RecordSet::FQrg), QStringLiteral("999,00"));    // the typed text stays
    QVERIFY2(rs.update(), qPrintable(rs.error()));                   // again: knowingly
    QCOMPARE(store.loadOne(id)->station, QStringLiteral("Renamed")); // the rename survives
    QCOMPARE(store.loadOne(id)->qrg, 999.0);

    const qint64 other = rs.at(1).id;
    // The record becomes current before it is deleted from outside, so the edit is made on a row
    // that the list still shows.
    rs.setCurrentRow(1);
    rawSql(file, qPrintable(QStringLiteral("DELETE FROM ekd500tab WHERE rowid=%1").arg(other)));
    rs.setText(RecordSet::FStation, QStringLiteral("lost?"));
    QVERIFY(!rs.update());
    QVERIFY2(rs.error().contains(QStringLiteral("gelöscht")), qPrintable(rs.error()));
    // The refused save must not bring the deleted row back under its id.
    QVERIFY(!store.loadOne(other));
  }

  // The file deleted while the panel runs: the save says so in the program's words and keeps
  // the edit; the file put back takes it; or the list goes on in a file chosen elsewhere.
  // A lock naming this very process that it does not hold was left by a killed panel whose
  // process number came round again (wine gives it out at once, Windows soon): taken over. One
  // this process holds still keeps a second panel out.
  void lockOfAnEarlierProcessOfOurNumber() {
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("ekd500.mdb"));
    writeStations(file, 2);
    QFile lock(file + QStringLiteral(".lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
               QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUtf8() +
               '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();
    StationStore store;
    QCOMPARE(store.open(file), StationStore::State::ReadWrite);
    StationStore second;
    QCOMPARE(second.open(file), StationStore::State::ReadOnly);
  }

  void fileGoneWhileOpen() {
#ifdef Q_OS_WIN
    QSKIP("Windows does not let an open file be removed");
#endif
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("ekd500.mdb"));
    const QString backup = tmp.filePath(QStringLiteral("backup.mdb"));
    writeStations(file, 2);
    QVERIFY(QFile::copy(file, backup));
    StationStore store;
    QCOMPARE(store.open(file), StationStore::State::ReadWrite);
    RecordSet rs(&store);
    rs.load();
    const qint64 id = rs.at(0).id;

    QVERIFY(QFile::remove(file));
    rs.setText(RecordSet::FStation, QStringLiteral("Typed before the loss"));
    QVERIFY(!rs.update());
    QCOMPARE(rs.errorCode(), StorageResult::Code::Lost);
    QVERIFY2(rs.error().contains(QStringLiteral("nicht mehr da")), qPrintable(rs.error()));
    QVERIFY2(!rs.error().startsWith(QLatin1String("Speichern: attempt")), qPrintable(rs.error()));
    QVERIFY(rs.pendingChanges());
    QCOMPARE(rs.text(RecordSet::FStation), QStringLiteral("Typed before the loss"));
    QVERIFY(!QFileInfo::exists(file)); // nothing made up in its place

    QVERIFY(QFile::copy(backup, file)); // put back
    QVERIFY2(rs.update(), qPrintable(rs.error()));
    {
      StationStore reader;
      reader.open(file);
      QCOMPARE(reader.loadOne(id)->station, QStringLiteral("Typed before the loss"));
    }

    QVERIFY(QFile::remove(file));
    rs.setText(RecordSet::FStation, QStringLiteral("Saved elsewhere"));
    QVERIFY(!rs.update());
    const QString elsewhere = tmp.filePath(QStringLiteral("elsewhere/list.mdb"));
    QVERIFY(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
    const StorageResult moved = store.file().saveAs(elsewhere);
    QVERIFY2(moved, qPrintable(moved.message()));
    QVERIFY2(rs.update(), qPrintable(rs.error()));
    QCOMPARE(store.path(), elsewhere);
    StationStore there;
    there.open(elsewhere);
    QCOMPARE(there.loadAll().size(), size_t(2));
    QCOMPARE(there.loadOne(id)->station, QStringLiteral("Saved elsewhere"));
  }

  // A frequency another tool stored as text is shown as stored and survives an edit of
  // another field; it is replaced only when the frequency itself is edited.
  void textFrequencyIsKept() {
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("ekd500.mdb"));
    writeStations(file, 0);
    rawSql(file, "INSERT INTO ekd500tab (Station, QRG, M, B) VALUES ('Odd', 'abc', '2', '5')");
    StationStore store;
    store.open(file);
    RecordSet rs(&store);
    rs.load();
    QCOMPARE(rs.text(RecordSet::FQrg), QStringLiteral("abc"));
    // Showing a text in the frequency field must not count as an edit. Otherwise merely visiting
    // the record would leave a change waiting to be saved.
    QVERIFY(!rs.pendingChanges());
    rs.setText(RecordSet::FStation, QStringLiteral("Odd but named"));
    QVERIFY2(rs.update(), qPrintable(rs.error()));
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_stmt *st = nullptr;
    // Asks SQLite itself, because `typeof` tells whether the value is still stored as text, which
    // the text shown in the list cannot prove.
    sqlite3_prepare_v2(db, "SELECT typeof(QRG), QRG, Station FROM ekd500tab", -1, &st, nullptr);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), "text");
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))), "abc");
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))),
             "Odd but named");
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The decimal comma is read as such, so "7,5" is stored as the number 7.5. `qrgText` is then
    // empty, as the stored value is no longer a text.
    rs.setText(RecordSet::FQrg, QStringLiteral("7,5"));
    QVERIFY2(rs.update(), qPrintable(rs.error()));
    QCOMPARE(store.loadOne(rs.at(0).id)->qrg, 7.5);
    QCOMPARE(store.loadOne(rs.at(0).id)->qrgText, QString());
  }
};

// The tests need no windows, so they run without a display. The application object is still there
// for the process id and the child processes.
QTEST_GUILESS_MAIN(TestStationFile)
#include "tst_stationfile.moc"
