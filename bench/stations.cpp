// The station list at scale, on the real panel (offscreen): a generator writes N stations,
// then open to window shown, each sort button, the search, a commit, scrolling the grid end to
// end, peak memory, and start-up of a fresh process; beside each, where one exists, the same
// query run by the sqlite3 shell on the same file. Prints figures; asserts nothing.
#include "BenchUtil.h"
#include "FrontPanel.h"
#include "LevelBar.h"
#include "Receiver.h"
#include "RecordSet.h"
#include "SimulatedPort.h"
#include "StationPanel.h"
#include "StationStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
qint64 monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void generate(const QString &path, int n) {
  {
    StationStore s;
    s.open(path); // creates the table as the program does
  }
  sqlite3 *db = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO ekd500tab VALUES (?1, ?2, ?3, ?4)", -1, &st, nullptr);
  for (int i = 0; i < n; ++i) {
    const QByteArray name = QStringLiteral("Station %1").arg((qint64(i) * 7919) % n).toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, 10.0 + double((qint64(i) * 104729) % 2999000) / 100.0);
    sqlite3_bind_text(st, 3, "2", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 4, "5", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Wall time of the sqlite3 shell running one query on the file, output discarded.
double shellMs(const QString &path, const QString &sql) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty())
    return 0;
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  QElapsedTimer t;
  t.start();
  p.start(shell, {path, sql});
  p.waitForFinished(60000);
  return double(t.nsecsElapsed()) / 1e6;
}

void settle() { QCoreApplication::processEvents(); }

struct Row {
  QString step;
  double ms;
  QString sql; // the shell's counterpart
};

// Child mode: report the time from the parent's spawn to this window shown.
int startup(const QString &dir, qint64 spawnedNs) {
  QDir::setCurrent(dir);
  QApplication app(
      *new int(1), new char *[1] { const_cast<char *>("bench") });
  Receiver receiver(std::make_unique<SimulatedPort>());
  FrontPanel panel(&receiver);
  StationStore store;
  store.open(QDir::current().filePath(QStringLiteral("ekd500.mdb")));
  RecordSet rs(&store);
  rs.load();
  new StationPanel(&panel, &rs);
  panel.show();
  settle();
  std::printf("%.1f\n", double(monotonicNs() - spawnedNs) / 1e6);
  return 0;
}
} // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 4 && QByteArray(argv[1]) == "--startup")
    return startup(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());

  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ekd500.mdb"));
  generate(path, n);

  std::vector<Row> rows;
  QElapsedTimer t;
  auto lap = [&](const QString &step, const QString &sql = {}) {
    rows.push_back({step, double(t.nsecsElapsed()) / 1e6, sql});
    t.restart();
  };

  t.start();
  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &port = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  FrontPanel panel(&receiver);
  StationStore store;
  store.open(path);
  RecordSet rs(&store);
  rs.load();
  auto *sp = new StationPanel(&panel, &rs);
  // A message is printed, never a box that waits.
  struct Printed : StationQuestions {
    bool confirmDelete(const QString &, const QString &) override { return true; }
    bool confirmDiscard(const QString &) override { return true; }
    void tell(const QString &m) override { std::printf("message: %s\n", qPrintable(m)); }
    void report(const QString &m) override { tell(m); }
    QString importFile() override { return {}; }
    QString exportFile() override { return {}; }
  };
  sp->setQuestions(std::make_unique<Printed>());
  panel.show();
  settle();
  lap(QStringLiteral("open to window shown"), QStringLiteral("SELECT rowid, * FROM ekd500tab"));

  const auto &c = panel.controls();
  const QString byName =
      QStringLiteral("SELECT rowid, * FROM ekd500tab ORDER BY Station COLLATE NOCASE, QRG");
  c.stationsort->click();
  settle();
  lap(QStringLiteral("sort station, QRG ASC"), byName);
  c.stationsort->click();
  settle();
  lap(QStringLiteral("sort station, QRG DESC"), byName + QStringLiteral(" DESC"));
  c.QRGsort->click();
  settle();
  lap(QStringLiteral("sort QRG DESC"),
      QStringLiteral("SELECT rowid, * FROM ekd500tab ORDER BY QRG DESC"));
  c.QRGsort->click();
  settle();
  lap(QStringLiteral("sort QRG ASC"),
      QStringLiteral("SELECT rowid, * FROM ekd500tab ORDER BY QRG"));
  c.stationsort->click(); // leave the list out of frequency order for the search
  settle();
  // The receiver reports 15000 kHz once; the list rests meanwhile so only the button searches.
  sp->nicht_suchen = -1;
  port.receiver().setFrequency(1500000);
  link.clickRs232();
  while (link.state().statusReplies == 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  link.clickRs232();
  settle();
  t.restart();
  c.suchen->click();
  settle();
  lap(QStringLiteral("suchen"),
      QStringLiteral("SELECT rowid FROM ekd500tab WHERE QRG >= 15000 ORDER BY QRG LIMIT 1"));
  c.DB_Stationsname->setFocus();
  c.DB_Stationsname->setText(QStringLiteral("changed"));
  t.restart();
  c.ENTER->setFocus(); // leaving the name field commits
  settle();
  lap(QStringLiteral("commit"),
      QStringLiteral("UPDATE ekd500tab SET Station='changed' WHERE rowid=1"));

  // Scroll the grid from top to bottom a page at a time, painting each page.
  QScrollBar *bar = c.Tabelle->verticalScrollBar();
  bar->setValue(0);
  c.Tabelle->viewport()->repaint();
  std::vector<double> pages;
  QElapsedTimer whole;
  whole.start();
  // A page at a time, or in 2000 even jumps on a list too long to page through in a bench.
  const int stride = std::max({1, bar->pageStep(), bar->maximum() / 2000});
  for (int v = 0; v <= bar->maximum(); v += stride) {
    QElapsedTimer one;
    one.start();
    bar->setValue(v);
    c.Tabelle->viewport()->repaint();
    pages.push_back(double(one.nsecsElapsed()) / 1e6);
  }
  std::sort(pages.begin(), pages.end());
  const double scrollAll = double(whole.nsecsElapsed()) / 1e6;

  std::printf("stations\t%d\n", n);
  for (const Row &r : rows) {
    const double shell = r.sql.isEmpty() ? 0 : shellMs(path, r.sql);
    if (shell > 0)
      std::printf("%s\t%.1f ms\tsqlite3 shell %.1f ms\tratio %.2f\n", qPrintable(r.step), r.ms,
                  shell, r.ms / shell);
    else
      std::printf("%s\t%.1f ms\n", qPrintable(r.step), r.ms);
  }
  std::printf("scroll end to end\t%.1f ms for %zu steps\tper step median %.2f ms, max %.2f ms\n",
              scrollAll, pages.size(), pages[pages.size() / 2], pages.back());
  std::printf("peak memory\t%.0f MB\n", peakRssMb());

  // Start-up of a fresh process, with this list and with an empty one.
  QTemporaryDir emptyDir;
  for (const auto &[label, where] :
       {std::pair{QStringLiteral("start-up, empty list"), emptyDir.path()},
        std::pair{QStringLiteral("start-up, this list"), dir.path()}}) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--startup"), where, QString::number(monotonicNs())});
    child.waitForFinished(60000);
    std::printf("%s\t%s ms\n", qPrintable(label), child.readAll().trimmed().constData());
  }
  return 0;
}
