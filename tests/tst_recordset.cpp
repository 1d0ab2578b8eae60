// The record set over a real SQLite file: order, current record, notifications, pending
// records, durability and files that are not ours.
#include "RecordSet.h"
#include "SortKeys.h"
#include "StationStore.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// Member order matters: path needs dir, and rs points at store, so each is built after what it
// uses. Destruction runs backwards, so the record set and store are gone before the directory is
// removed.
struct Fixture {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
  StationStore store;
  RecordSet rs{&store};

  // Stations in fetch order: name, QRG text, M, B.
  explicit Fixture(const QList<QStringList> &rows = {}) {
    store.open(path);
    rs.load();
    for (const auto &r : rows)
      add(r);
    // Reading the file again puts the rows in fetch order with the first one current, whatever the
    // adds left behind.
    rs.load();
  }
  // Missing trailing texts become empty strings through value(). The cast needs the fields
  // numbered 0 to 3 in the order of the row's texts. A failed update marks the running test as
  // failed but returns only from this helper.
  void add(const QStringList &r) {
    rs.addNew();
    for (int f = 0; f < 4; ++f)
      rs.setText(RecordSet::Field(f), r.value(f));
    QVERIFY2(rs.update(), qPrintable(rs.error()));
  }
  // The frequency is joined on because Band holds "Radio B" twice; a record without one ends at
  // the "@", as in "Radio C@".
  QStringList names() const {
    QStringList out;
    for (int i = 0; i < rs.count(); ++i)
      out << rs.at(i).station + QLatin1Char('@') + formatQrg(rs.at(i).qrg);
    return out;
  }
  // How many stations a fresh open of the same file finds.
  int countOnDisk() const {
    // A second store reads the file while the fixture's own is still open, so the count shows what
    // was stored, not what rs holds in memory.
    StationStore again;
    again.open(path);
    return static_cast<int>(again.loadAll().size());
  }
  // The marker keeps "no current record" apart from a record with an empty name, since text()
  // gives an empty string in both cases.
  QString current() const {
    return rs.hasCurrent() ? rs.text(RecordSet::FStation) : QStringLiteral("<none>");
  }
};

// Deliberately unsorted. The repeated name brings the second sort key into play, "radio a" tests
// case, and "Radio C" has no frequency. 981 and 6005,5 show that frequencies are ordered as
// numbers: as text, "6005,5" would come first.
const QList<QStringList> Band = {{"Radio B", "981,00", "2", "6"},
                                 {"radio a", "775", "2", "5"},
                                 {"Radio B", "6005,5", "2", "6"},
                                 {"Radio C", "", "2", "6"},
                                 {"Radio A", "594,00", "2", "5"}};
} // namespace

class TestRecordSet : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void parsing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("station, QRG ASC") << "station, QRG ASC" << true;
    QTest::newRow("QRG DESC") << "QRG DESC" << true;
    // Text after a field name makes the whole key unknown; the parser must not accept the part it
    // recognises and drop the rest.
    QTest::newRow("unknown field") << "Station; DROP TABLE ekd500tab" << false;
    QTest::newRow("bad direction") << "QRG UP" << false;
    QTest::newRow("empty key") << "station, , QRG" << false;
  }
  void parsing() {
    QFETCH(QString, text);
    QTEST(parseSort(text).has_value(), "valid");
    // The flag in a SortKey means descending, and a key without a direction is ascending. These
    // fixed checks do not depend on the data row and simply repeat with each one.
    QCOMPARE(parseSort(QStringLiteral("station, QRG DESC")).value(),
             (std::vector<SortKey>{{StationField::Station, false}, {StationField::Qrg, true}}));
    QVERIFY(parseFind(QStringLiteral("QRG >=980")).has_value());
    QVERIFY(!parseFind(QStringLiteral("Station >=980")).has_value());
    QVERIFY(!parseFind(QStringLiteral("QRG >=1 OR 1=1")).has_value());
  }

  void sortOrders_data() {
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("station, QRG ASC")
        << "station, QRG ASC"
        << QStringList{"Radio A@594,00", "radio a@775,00", "Radio B@981,00", "Radio B@6005,50",
                       "Radio C@"};
    // A direction belongs only to the key it follows: names still ascend, while within equal names
    // the higher frequency comes first, 775,00 before 594,00. "radio a" and "Radio A" count as
    // equal, otherwise the frequency could not decide between them.
    QTest::newRow("station, QRG DESC")
        << "station, QRG DESC"
        << QStringList{"radio a@775,00", "Radio A@594,00", "Radio B@6005,50", "Radio B@981,00",
                       "Radio C@"};
    // A missing frequency sorts below every number, so "Radio C" is first here and last when
    // descending.
    QTest::newRow("QRG ASC") << "QRG ASC"
                             << QStringList{"Radio C@", "Radio A@594,00", "radio a@775,00",
                                            "Radio B@981,00", "Radio B@6005,50"};
    QTest::newRow("QRG DESC") << "QRG DESC"
                              << QStringList{"Radio B@6005,50", "Radio B@981,00", "radio a@775,00",
                                             "Radio A@594,00", "Radio C@"};
  }
  void sortOrders() {
    QFETCH(QString, sort);
    Fixture f(Band);
    QCOMPARE(f.current(), QStringLiteral("Radio B")); // first in fetch order
    // Attached after the fixture has loaded, so it counts only what setSort emits.
    QSignalSpy rows(&f.rs, &RecordSet::rowChanged);
    QVERIFY(f.rs.setSort(sort));
    QTEST(f.names(), "order");
    QCOMPARE(rows.size(), 0); // the same record stays current
  }

  // Names in the order people look them up: a letter with an accent beside the plain one, case
  // not counting, the accent settling a tie; both ways, and past the sixteen characters the
  // packed key holds.
  void namesInReadersOrder_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ascending");
    // By plain character codes "abc" and "Ärger Funk" would both come after "Zeta".
    QTest::newRow("umlaut with its letter") << QStringList{"SSB Net", "Ärger Funk", "Zeta", "abc"}
                                            << QStringList{"abc", "Ärger Funk", "SSB Net", "Zeta"};
    // The accent counts only once all letters are equal: "Éclair" follows "eclair" but still
    // precedes the longer "Eclairs".
    QTest::newRow("accents settle a tie") << QStringList{"Éclair", "eclair", "Ecla", "Eclairs"}
                                          << QStringList{"Ecla", "eclair", "Éclair", "Eclairs"};
    // "Radio Österreich" is exactly sixteen characters, so the first two names differ within that
    // length only by the accent, and their endings must be compared as well. "Ötztal" is already
    // decided at its second letter, t after s.
    QTest::newRow("beyond sixteen characters")
        << QStringList{"Radio Österreich Zwei", "Radio Osterreich Eins", "Radio Ötztal"}
        << QStringList{"Radio Osterreich Eins", "Radio Österreich Zwei", "Radio Ötztal"};
  }
  void namesInReadersOrder() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, ascending);
    QList<QStringList> rows;
    // All rows get the same frequency, so only the name can decide the order.
    for (const QString &n : names)
      rows << QStringList{n, QStringLiteral("6000"), QStringLiteral("2"), QStringLiteral("6")};
    Fixture f(rows);
    const auto order = [&f] {
      QStringList out;
      for (int i = 0; i < f.rs.count(); ++i)
        out << f.rs.at(i).station;
      return out;
    };
    QVERIFY(f.rs.setSort(QStringLiteral("station, QRG ASC")));
    QCOMPARE(order(), ascending);
    // Descending must mirror ascending exactly, accent ties included; this works as a check
    // because no two names in a row set are identical.
    QVERIFY(f.rs.setSort(QStringLiteral("station DESC, QRG DESC")));
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(order(), descending);
  }

  // The frequency order is kept for the search; a changed frequency must not leave it stale.
  void frequencyOrderFollowsEdits() {
    Fixture f(Band);
    f.rs.setSort(QStringLiteral("QRG ASC"));
    f.rs.setCurrentRow(1); // 594,00
    f.rs.setText(RecordSet::FQrg, QStringLiteral("9999"));
    QVERIFY(f.rs.update());
    // Sorting by name and back makes the set produce the frequency order once more. An order kept
    // from before the edit would still show Radio A in row 1, ahead of 775,00.
    f.rs.setSort(QStringLiteral("station, QRG ASC"));
    f.rs.setSort(QStringLiteral("QRG ASC"));
    QCOMPARE(f.names(), (QStringList{"Radio C@", "radio a@775,00", "Radio B@981,00",
                                     "Radio B@6005,50", "Radio A@9999,00"}));
  }

  void formatsAndReadBack() {
    Fixture f(Band);
    f.rs.setSort(QStringLiteral("QRG ASC"));
    f.rs.setCurrentRow(2);
    QCOMPARE(f.rs.text(RecordSet::FQrg), QStringLiteral("775,00"));
    f.rs.setText(RecordSet::FQrg, QStringLiteral("0,5"));
    QVERIFY(f.rs.update());
    QCOMPARE(f.rs.text(RecordSet::FQrg), QStringLiteral("0,50"));
    // The edited record is still in row 2, although 0,5 would sort before 594: updating an
    // existing record does not move it until the next sort.
    QCOMPARE(f.rs.at(2).qrg.value(), 0.5);
  }

  void findAndBookmarks() {
    Fixture f(Band);
    QSignalSpy rows(&f.rs, &RecordSet::rowChanged);
    f.rs.setSort(QStringLiteral("QRG ASC"));
    f.rs.moveFirst();
    f.rs.find(QStringLiteral("QRG >=980"));
    QCOMPARE(f.rs.text(RecordSet::FQrg), QStringLiteral("981,00"));
    // The sort emits nothing because Radio B stays current; moveFirst to "Radio C" is one signal
    // and the find is the other.
    QCOMPARE(rows.size(), 2);
    const auto mark = f.rs.bookmark();
    QVERIFY(mark);
    f.rs.setSort(QStringLiteral("station, QRG DESC"));
    f.rs.moveFirst();
    f.rs.setBookmark(*mark);
    QCOMPARE(f.rs.text(RecordSet::FQrg), QStringLiteral("981,00"));

    f.rs.moveFirst();
    // The highest frequency is 6005,5, so nothing matches and the search gives up the current
    // record that moveFirst had just set.
    f.rs.find(QStringLiteral("QRG >=7000"));
    QVERIFY(!f.rs.hasCurrent()); // past the end
    QCOMPARE(f.rs.text(RecordSet::FStation), QString());
    QVERIFY(!f.rs.bookmark());
    QVERIFY(!f.rs.deleteCurrent()); // nothing to delete, nothing harmed
    QCOMPARE(f.rs.count(), 5);
  }

  void notificationComesAfterTheFieldsShowTheRecord() {
    Fixture f(Band);
    // The slot reads the field while the signal is being delivered. If it were emitted before the
    // move was complete, seen would hold the previous record's 981,00.
    QString seen;
    connect(&f.rs, &RecordSet::rowChanged, this, [&] { seen = f.rs.text(RecordSet::FQrg); });
    f.rs.setCurrentRow(1);
    QCOMPARE(seen, QStringLiteral("775,00"));
  }

  void pendingRecords() {
    Fixture f(Band);
    f.rs.addNew();
    QVERIFY(f.rs.pendingNew());
    QCOMPARE(f.rs.text(RecordSet::FStation), QString());
    f.rs.setText(RecordSet::FStation, QStringLiteral("Neu"));
    f.rs.setText(RecordSet::FQrg, QStringLiteral("abc"));
    QVERIFY(!f.rs.update()); // no number: nothing stored, texts stay
    QVERIFY(f.rs.error().contains(QLatin1String("abc")));
    QCOMPARE(f.rs.text(RecordSet::FStation), QStringLiteral("Neu"));
    QCOMPARE(f.rs.count(), 5);
    // The refused record is still pending with its other texts, so correcting the one bad field is
    // enough to store it.
    f.rs.setText(RecordSet::FQrg, QStringLiteral("1422"));
    QVERIFY(f.rs.update());
    QCOMPARE(f.rs.count(), 6);
    QCOMPARE(f.current(), QStringLiteral("Neu")); // stays current
    QVERIFY(!f.rs.pendingChanges());
    QVERIFY(f.rs.update()); // nothing pending: nothing happens

    f.rs.addNew(); // deleting a pending new record cancels it
    QVERIFY(f.rs.deleteCurrent());
    QCOMPARE(f.rs.count(), 6);

    QCOMPARE(f.countOnDisk(), 6); // everything is in the file
  }

  // A new record takes its place in the list's order, current there; unsorted, it comes last.
  void newRecordTakesItsPlace() {
    Fixture f(Band);
    f.rs.setSort(QStringLiteral("QRG ASC"));
    f.add({"Radio Nacht", "900", "2", "6"});
    QCOMPARE(f.names(), (QStringList{"Radio C@", "Radio A@594,00", "radio a@775,00",
                                     "Radio Nacht@900,00", "Radio B@981,00", "Radio B@6005,50"}));
    // 900 falls between 775 and 981, which gives row 3 counted from zero.
    QCOMPARE(f.rs.currentRow(), 3);
    QCOMPARE(f.current(), QStringLiteral("Radio Nacht"));
    f.rs.setSort(QStringLiteral("station DESC, QRG ASC"));
    f.add({"Radio D", "1", "2", "6"});
    // Names now descend, so "Radio Nacht" is in row 0 and "Radio D" follows it.
    QCOMPARE(f.rs.currentRow(), 1);
    QCOMPARE(f.current(), QStringLiteral("Radio D"));
  }

  // Moving, searching and sorting must all cope with no rows; the sort even reports success.
  void emptyTable() {
    Fixture f;
    QCOMPARE(f.rs.count(), 0);
    QVERIFY(!f.rs.hasCurrent());
    f.rs.moveFirst();
    f.rs.find(QStringLiteral("QRG >=0"));
    QVERIFY(!f.rs.hasCurrent());
    QVERIFY(f.rs.setSort(QStringLiteral("QRG ASC")));
  }

  void deleteIsForGood() {
    Fixture f(Band);
    f.rs.setCurrentRow(1);
    QVERIFY(f.rs.deleteCurrent());
    QCOMPARE(f.rs.count(), 4);
    QCOMPARE(f.countOnDisk(), 4);
  }

  // Killed at any moment, a writer loses nothing it reported as committed.
  void durableAcrossSigkill() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
    QProcess writer;
    writer.start(QStringLiteral(EKD_STATIONWRITER), {path});
    int committed = 0;
    // Ends at 40 commits or when the writer is silent for five seconds; the check after the kill
    // tells the two apart.
    while (committed < 40 && writer.waitForReadyRead(5000)) {
      // Only whole lines are read, so "committed 40" cannot be taken for 4 when it arrives in
      // pieces.
      while (writer.canReadLine()) {
        const QByteArray line = writer.readLine().trimmed();
        if (line.startsWith("committed "))
          committed = line.mid(10).toInt();
      }
    }
    writer.kill();
    writer.waitForFinished();
    QVERIFY(committed >= 40);

    StationStore store;
    QCOMPARE(store.open(path), StationStore::State::ReadWrite);
    RecordSet rs(&store);
    rs.load();
    // The writer may have committed more records after the last line read here, so the count can
    // exceed the reported number.
    QVERIFY(rs.count() >= committed);
    QSet<QString> names;
    for (int i = 0; i < rs.count(); ++i)
      names << rs.at(i).station;
    for (int i = 1; i <= committed; ++i)
      QVERIFY(names.contains(QStringLiteral("Station %1").arg(i)));

    // SQLite is called directly, so the check does not rely on StationStore. The text is copied
    // into a QByteArray before finalize, which frees it, and the statement must be finalized
    // before the close.
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
             QByteArray("ok"));
    sqlite3_finalize(st);
    sqlite3_close(db);
  }

  void foreignFileIsNeverTouched_data() {
    QTest::addColumn<QByteArray>("content");
    QByteArray access(4096, '\0');
    // The replacement is as long as the text it overwrites, so the content stays at 4096 bytes.
    access.replace(4, 15, "Standard Jet DB");
    QTest::newRow("Access file") << access;
    QTest::newRow("text file") << QByteArray("Station;QRG\nRadio A;594\n");
  }
  void foreignFileIsNeverTouched() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    {
      // The inner scope closes the store before the file is compared, so anything written on
      // closing would show up too.
      StationStore store;
      QCOMPARE(store.open(path), StationStore::State::Closed);
      QVERIFY(store.problem().contains(QLatin1String("keine SQLite-Datei")));
      RecordSet rs(&store);
      rs.load();
      QCOMPARE(rs.count(), 0);
      rs.addNew();
      rs.setText(RecordSet::FStation, QStringLiteral("x"));
      QVERIFY(!rs.update());
      QVERIFY(!rs.error().isEmpty());
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
    // No journal or other side file may appear beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ekd500.mdb"});
  }

  // A station file with its pages damaged: reported, shown empty or partly, never written.
  void damagedFileIsNeverTouched() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
    {
      StationStore store;
      store.open(path);
      RecordSet rs(&store);
      rs.load();
      // Enough long names to make the file grow well past the pages that are left intact.
      for (int i = 0; i < 300; ++i) {
        rs.addNew();
        rs.setText(RecordSet::FStation, QStringLiteral("Station with a long name %1").arg(i));
        rs.setText(RecordSet::FQrg, QString::number(i));
        QVERIFY(rs.update());
      }
    }
    // Fold the write-ahead log in, then damage every page after the first two.
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    QVERIFY(bytes.size() > 3 * 4096);
    // The first 8192 bytes keep their content, so the file still begins as a SQLite database and
    // the damage lies further in. The pattern changes from byte to byte: 0xA5 at 8192, 0xA4 at
    // 8193.
    for (qsizetype i = 2 * 4096; i < bytes.size(); ++i)
      bytes[i] = char(0xA5 ^ (i & 0xff));
    // readAll left the position at the end, so without the seek the damaged bytes would be
    // appended.
    f.seek(0);
    f.write(bytes);
    f.close();

    StationStore store;
    store.open(path);
    RecordSet rs(&store);
    rs.load();
    // Checked after load, since opening alone need not read a damaged page.
    QVERIFY(!store.writable());
    QVERIFY2(store.problem().contains(QStringLiteral("beschädigt")), qPrintable(store.problem()));
    rs.addNew();
    rs.setText(RecordSet::FStation, QStringLiteral("x"));
    QVERIFY(!rs.update());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
  }

  void readOnlyFileOpensReadOnly() {
#ifdef Q_OS_UNIX
    // Permission bits do not stop root, so the file would open for writing and the expected state
    // would be wrong.
    if (geteuid() == 0)
      QSKIP("root can write to read-only files");
#endif
    Fixture f(Band);
    // Write permission is removed only after the fixture has stored its rows; a separate store
    // then opens the file.
    QFile::setPermissions(f.path, QFile::ReadOwner);
    StationStore store;
    QCOMPARE(store.open(f.path), StationStore::State::ReadOnly);
    RecordSet rs(&store);
    rs.load();
    QCOMPARE(rs.count(), 5);
  }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below supplies
// the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestRecordSet)
#include "tst_recordset.moc"
