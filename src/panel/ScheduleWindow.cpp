/*
 * Shows a broadcast schedule as a filtered table, tunes the receiver from it and names in the
 * panel's title and display tooltip what is on the air at the receiver's frequency. Entries come
 * from the store at the start or from a file through loadFile(). refill() picks those that pass
 * the filters into m_shown and writes the table in the same order, so a row number is also an
 * index into m_shown; tuneRow() and addRow() depend on this. follow() hears the receiver's state
 * changes and keeps title, tooltip and an open table in step.
 */
#include "ScheduleWindow.h"

#include "Bandwidths.h"
#include "CommandSet.h"
#include "EkdPort.h"
#include "FrontPanel.h"
#include "ReceiverLink.h"
#include "ScheduleParser.h"
#include "Station.h"
#include "StationStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Limits in kHz, both ends included: an entry at exactly 300 kHz belongs to LW and to MW.
struct Band {
  const char *name;
  double from, to;
};
// The combo box is filled in this order and its index is used to look up the band, so "alle" must
// stay first, where the box starts.
constexpr Band Bands[] = {{"alle", 0, 1e9},       {"LW", 14, 300},        {"MW", 300, 1800},
                          {"120 m", 2300, 2500},  {"90 m", 3200, 3400},   {"75 m", 3900, 4000},
                          {"60 m", 4750, 5100},   {"49 m", 5900, 6200},   {"41 m", 7200, 7600},
                          {"31 m", 9400, 9900},   {"25 m", 11600, 12100}, {"22 m", 13570, 13870},
                          {"19 m", 15100, 15830}, {"16 m", 17480, 17900}, {"15 m", 18900, 19020},
                          {"13 m", 21450, 21850}, {"11 m", 25670, 26100}};

// Minutes since midnight as four digits: 75 gives "0115", and 1440 gives "2400".
QString hhmm(int minutes) {
  return QStringLiteral("%1%2")
      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

// A window without a parent, so Qt does not delete it along with the panel. It stays hidden until
// `open` below runs. `store` may be null: then nothing is loaded at the start and a loaded
// schedule is not saved.
ScheduleWindow::ScheduleWindow(FrontPanel *panel, StationStore *store)
    : QWidget(nullptr, Qt::Window), m_panel(panel), m_store(store) {
  setWindowTitle(QStringLiteral("Sendeplan"));
  resize(900, 500);
  auto *filters = new QHBoxLayout;
  m_nowOnly = new QCheckBox(QStringLiteral("jetzt auf Sendung"));
  m_nowOnly->setChecked(true);
  m_band = new QComboBox;
  for (const Band &b : Bands)
    m_band->addItem(QString::fromLatin1(b.name));
  m_language = new QLineEdit;
  m_language->setPlaceholderText(QStringLiteral("Sprache"));
  m_target = new QLineEdit;
  m_target->setPlaceholderText(QStringLiteral("Zielgebiet"));
  m_text = new QLineEdit;
  m_text->setPlaceholderText(QStringLiteral("Text"));
  m_sort = new QComboBox;
  m_sort->addItems({QStringLiteral("nach Frequenz"), QStringLiteral("nach Station")});
  for (QWidget *w :
       std::initializer_list<QWidget *>{m_nowOnly, m_band, m_language, m_target, m_text, m_sort})
    filters->addWidget(w);
  m_table = new QTableWidget(0, 8);
  m_table->setHorizontalHeaderLabels({QStringLiteral("kHz"), QStringLiteral("UTC"),
                                      QStringLiteral("Tage"), QStringLiteral("Station"),
                                      QStringLiteral("Sprache"), QStringLiteral("Ziel"),
                                      QStringLiteral("ITU"), QStringLiteral("Bemerkung")});
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  auto *add = new QPushButton(QStringLiteral("Zu meinen Stationen"));
  m_status = new QLabel;
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(m_status, 1);
  bottom->addWidget(add);
  // Built on `this`, the layout makes the widgets created above children of the window, which then
  // deletes them.
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(m_table, 1);
  layout->addLayout(bottom);

  // Connected only now that the widgets exist: refill() reads all the filters and writes to
  // m_table and m_status.
  connect(m_nowOnly, &QCheckBox::toggled, this, &ScheduleWindow::refill);
  connect(m_band, &QComboBox::currentIndexChanged, this, &ScheduleWindow::refill);
  connect(m_sort, &QComboBox::currentIndexChanged, this, &ScheduleWindow::refill);
  for (QLineEdit *e : {m_language, m_target, m_text})
    connect(e, &QLineEdit::textChanged, this, &ScheduleWindow::refill);
  connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { tuneRow(row); });
  connect(add, &QPushButton::clicked, this, &ScheduleWindow::addRow);
  connect(panel->link(), &ReceiverLink::stateChanged, this, &ScheduleWindow::follow);
  // Messages go to the status label unless `tell` is replaced; the next refill() overwrites them
  // there with the count.
  tell = [this](const QString &m) { m_status->setText(m); };
  if (store)
    m_schedule.set(Schedule::loadFromStore(*store));

  // Reached from the frequency display's context menu, the key F9 and a dropped file.
  auto open = [this] {
    // Filled before showing, because follow() leaves the table of a hidden window as it was.
    refill();
    show();
    raise();
    activateWindow();
  };
  connect(panel, &FrontPanel::freeKey, this, [open](int key) {
    if (key == Qt::Key_F9)
      open();
  });
  QLabel *display = panel->controls().anzeige;
  display->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(display, &QWidget::customContextMenuRequested, this,
          [this, display, open](const QPoint &at) {
            QMenu menu;
            QAction *show = menu.addAction(QStringLiteral("Sendeplan … (F9)"));
            QAction *load = menu.addAction(QStringLiteral("Sendeplan laden …"));
            // exec() returns null when the menu is closed without a choice, and then neither
            // branch runs.
            QAction *chosen = menu.exec(display->mapToGlobal(at));
            if (chosen == show) {
              open();
            } else if (chosen == load) {
              const QString path = QFileDialog::getOpenFileName(
                  m_panel, QStringLiteral("Sendeplan laden (EiBi, sked-XNN.csv)"), QString(),
                  QStringLiteral("EiBi-Sendeplan (*.csv);;Alle Dateien (*)"));
              QString summary;
              // The path is empty when the dialog was cancelled.
              if (!path.isEmpty()) {
                loadFile(path, &summary);
                QMessageBox::information(m_panel, QStringLiteral("Sendeplan"), summary);
              }
            }
          });
  connect(panel, &FrontPanel::fileDropped, this, [this](const QString &path) {
    QFile f(path);
    // The first 512 bytes decide whether it is a schedule. A file that cannot be opened is passed
    // over here without a message.
    if (!f.open(QIODevice::ReadOnly) || !ScheduleParser::looksLikeSchedule(f.read(512)))
      return; // a station list: the station frame takes it
    QString summary;
    loadFile(path, &summary);
    QMessageBox::information(m_panel, QStringLiteral("Sendeplan"), summary);
  });
}

QString ScheduleWindow::describe(const ScheduleEntry &e) {
  QStringList parts{e.station};
  if (!e.language.isEmpty())
    parts << e.language;
  if (!e.target.isEmpty())
    parts << e.target;
  return parts.join(QStringLiteral(", "));
}

// Loads a schedule file and puts the outcome into `summary`, which is written on success and on
// failure and so must not be null. When reading, parsing or saving fails, the schedule shown so
// far stays in place.
bool ScheduleWindow::loadFile(const QString &path, QString *summary) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *summary = QStringLiteral("%1 lässt sich nicht lesen: %2").arg(path, f.errorString());
    return false;
  }
  const auto parsed = ScheduleParser::parse(f.readAll());
  if (!parsed.error.isEmpty()) {
    *summary = QStringLiteral("%1: %2").arg(path, parsed.error);
    return false;
  }
  if (m_store) {
    // Saved before it is shown, so that after a failed save the window does not show a schedule
    // the store did not accept.
    const QString error = Schedule::replaceInStore(*m_store, parsed.entries);
    if (!error.isEmpty()) {
      *summary = QStringLiteral("Der Sendeplan lässt sich nicht speichern: %1").arg(error);
      return false;
    }
  }
  // m_shown holds pointers to the schedule's entries. After set() they must not be used until
  // refill() below has collected them anew.
  m_schedule.set(parsed.entries);
  *summary = QStringLiteral("%1 Sendungen geladen, %2 Zeilen übersprungen")
                 .arg(parsed.entries.size())
                 .arg(parsed.bad.size());
  QStringList first;
  // Only the first five skipped lines are quoted, to keep the message short; the total is already
  // in the text above.
  for (const auto &[line, why] : parsed.bad.mid(0, 5))
    first << QStringLiteral("Zeile %1: %2").arg(line).arg(why);
  if (!first.isEmpty())
    *summary += QStringLiteral(" (") + first.join(QStringLiteral("; ")) + QLatin1Char(')');
  *summary += QLatin1Char('.');
  refill();
  return true;
}

// Half the bandwidth to either side, in kHz: 6000 Hz gives 6000 / 2000 = 3.0. The same 3 kHz apply
// when no positive width is known.
double ScheduleWindow::toleranceKhz() const {
  const qint64 hz = bandwidthHz(m_bandwidth);
  return hz > 0 ? double(hz) / 2000.0 : 3.0;
}

std::vector<const ScheduleEntry *> ScheduleWindow::onAirHere() const {
  // A negative frequency stands for "not known", as follow() sets it; without this check nothing
  // would be there to compare with.
  if (m_khz < 0)
    return {};
  return m_schedule.onAirAt(m_khz, toleranceKhz(), now());
}

// `what` is a set of bits telling which parts of the state changed; without the Status bit there
// is nothing to do here.
void ScheduleWindow::follow(const ReceiverState &state, unsigned what) {
  if (!(what & ReceiverState::Status))
    return;
  // An absent value becomes -1 for the frequency and 0 for the bandwidth; onAirHere() and refill()
  // test for the negative frequency.
  m_khz = state.frequencyKhz().value_or(-1);
  m_bandwidth = state.bandwidth().value_or(0);
  const auto here = onAirHere();
  QLabel *display = m_panel->controls().anzeige;
  if (here.empty()) {
    m_panel->setWindowTitle(QStringLiteral("RFT EKD 500"));
    display->setToolTip(QString());
  } else {
    // The title has room for the first broadcast found, the tooltip lists them all with frequency
    // and times.
    m_panel->setWindowTitle(QStringLiteral("RFT EKD 500 — %1").arg(describe(*here.front())));
    QStringList lines;
    for (const ScheduleEntry *e : here)
      lines << QStringLiteral("%1 kHz  %2-%3  %4")
                   .arg(e->khz)
                   .arg(hhmm(e->startMin), hhmm(e->endMin), describe(*e));
    display->setToolTip(lines.join(QLatin1Char('\n')));
  }
  // Refilled also when the schedule is unchanged, since the selected row depends on the frequency
  // and the entries on the air depend on the time.
  if (isVisible())
    refill();
}

// Rebuilds m_shown and the table from the schedule. An entry must pass all the filters, and an
// empty text field lets everything through.
void ScheduleWindow::refill() {
  // The index is -1 when nothing is selected in the box; that is taken as the first band, "alle".
  const Band &band = Bands[std::max(0, m_band->currentIndex())];
  // Taken once, so that all entries are judged by the same moment.
  const QDateTime when = now();
  const QString lang = m_language->text().trimmed(), target = m_target->text().trimmed(),
                text = m_text->text().trimmed();
  m_shown.clear();
  for (const ScheduleEntry &e : m_schedule.entries()) {
    if (e.khz < band.from || e.khz > band.to)
      continue;
    if (m_nowOnly->isChecked() && !e.onAir(when))
      continue;
    if (!lang.isEmpty() && !e.language.contains(lang, Qt::CaseInsensitive))
      continue;
    if (!target.isEmpty() && !e.target.contains(target, Qt::CaseInsensitive))
      continue;
    // One match in station, remarks or ITU is enough for this field.
    if (!text.isEmpty() && !e.station.contains(text, Qt::CaseInsensitive) &&
        !e.remarks.contains(text, Qt::CaseInsensitive) &&
        !e.itu.contains(text, Qt::CaseInsensitive))
      continue;
    m_shown.push_back(&e);
  }
  // Sorting by frequency does nothing here and relies on the order in which the schedule keeps its
  // entries. The stable sort retains that order among entries of the same station.
  if (m_sort->currentIndex() == 1)
    std::stable_sort(m_shown.begin(), m_shown.end(),
                     [](const ScheduleEntry *a, const ScheduleEntry *b) {
                       return a->station.compare(b->station, Qt::CaseInsensitive) < 0;
                     });
  // Only the table is cut off. m_shown stays complete, its first 20000 entries match the rows, and
  // the status line counts them all.
  const int rows = int(std::min<size_t>(m_shown.size(), 20000)); // a window's worth to read
  m_table->setRowCount(rows);
  int nearest = -1;
  double best = 1e300;
  for (int r = 0; r < rows; ++r) {
    const ScheduleEntry &e = *m_shown[size_t(r)];
    // The days cell stays empty when the days are known and all seven bits are set; otherwise the
    // bits are written in binary without leading zeros, so 5 gives "101".
    const QString cells[] = {QString::number(e.khz),
                             hhmm(e.startMin) + QLatin1Char('-') + hhmm(e.endMin),
                             e.daysKnown && e.days == 0x7f ? QString() : QString::number(e.days, 2),
                             e.station,
                             e.language,
                             e.target,
                             e.itu,
                             e.remarks};
    // The table takes ownership of the new item and deletes the one it replaces.
    for (int c = 0; c < 8; ++c)
      m_table->setItem(r, c, new QTableWidgetItem(cells[c]));
    // The strict comparison keeps the first of several equally near rows. Without a known
    // frequency no row is chosen.
    if (m_khz >= 0 && std::fabs(e.khz - m_khz) < best) {
      best = std::fabs(e.khz - m_khz);
      nearest = r;
    }
  }
  // This also makes it the current row, the one addRow() takes.
  if (nearest >= 0) // the window follows the receiver's frequency
    m_table->selectRow(nearest);
  m_status->setText(
      QStringLiteral("%1 von %2 Sendungen").arg(m_shown.size()).arg(m_schedule.entries().size()));
}

// Tunes the receiver to the entry in this row, or says why it cannot.
void ScheduleWindow::tuneRow(int row) {
  if (row < 0 || row >= int(m_shown.size()))
    return;
  // Checked before queueing, so that no command is left waiting for a receiver that cannot take it
  // now.
  if (!m_panel->link()->port()->ctsHolding()) {
    tell(QStringLiteral("Der Empfänger ist nicht bereit (Schnittstelle zu oder kein CTS)."));
    return;
  }
  const ScheduleEntry &e = *m_shown[size_t(row)];
  // A3 with the broadcast filter, as a station of the list would be tuned.
  const QString khz = QString::number(e.khz, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
  m_panel->link()->queueCommand(CommandSet::tune(khz, QStringLiteral("2"), QStringLiteral("6")));
}

// Hands the current row's entry to `addStation`. Without a current row (-1) or with `addStation`
// unset nothing happens.
void ScheduleWindow::addRow() {
  const int row = m_table->currentRow();
  if (row < 0 || row >= int(m_shown.size()) || !addStation)
    return;
  const ScheduleEntry &e = *m_shown[size_t(row)];
  Station s;
  s.station = e.station;
  s.qrg = e.khz;
  // The same two digits as in tuneRow(), so that the stored station matches what a double click
  // tunes; change them together.
  s.m = QStringLiteral("2");
  s.b = QStringLiteral("6");
  // The callback's result decides the message, so it must return true only when the station was
  // really taken.
  tell(addStation(s) ? QStringLiteral("„%1“ steht jetzt in der Stationsliste.").arg(e.station)
                     : QStringLiteral("„%1“ ließ sich nicht übernehmen.").arg(e.station));
}
