/*
 * Shows the book's timers as a table and carries the user's changes back to the book. refill()
 * copies the timers into m_shown, sorts them and writes one table row for each, so a row number is
 * also an index into m_shown until the next refill. create(), editRow() and deleteRow() share one
 * order: ask through a replaceable function, change the book, refill, and only then tell a
 * refusal, because refill() rewrites the status line.
 */
#include "TimersWindow.h"

#include "Language.h"
#include "ReceiverNames.h"
#include "TimerDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

TimersWindow::TimersWindow(TimerBook *book) : QWidget(nullptr, Qt::Window), m_book(book) {
  setWindowTitle(tr("Timer"));
  resize(1080, 320);
  // Columns closes the enum and so equals the number of real columns, 7; the header labels below
  // must keep the enum's order.
  m_table = new QTableWidget(0, Columns);
  m_table->setAccessibleName(tr("Aufnahme-Timer"));
  m_table->setHorizontalHeaderLabels({QStringLiteral("Station"), QStringLiteral("kHz"),
                                      QStringLiteral("M / B"), tr("Zeit (UTC)"), tr("Tage"),
                                      tr("Nächste Aufnahme (UTC)"), tr("Überschneidung")});
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setWordWrap(false);
  auto *create = new QPushButton(tr("Neu …"));
  auto *change = new QPushButton(tr("Ändern …"));
  auto *erase = new QPushButton(tr("Löschen"));
  auto *folder = new QPushButton(tr("Aufnahmeordner öffnen"));
  m_status = new QLabel;
  m_status->setWordWrap(true);
  auto *bar = new QHBoxLayout;
  bar->addWidget(create);
  bar->addWidget(change);
  bar->addWidget(erase);
  bar->addStretch(1);
  bar->addWidget(folder);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_table, 1);
  layout->addWidget(m_status);
  layout->addLayout(bar);

  // These are defaults. The buttons look the functions up when clicked, so one assigned after
  // construction takes effect. cannotRecord and openFolder get no default and are tested before
  // each call.
  edit = [this](const RecordingTimer &t) { return TimerDialog::ask(this, t); };
  confirm = [this](const QString &question) {
    // No is the default button, so a stray Enter deletes nothing.
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  tell = [this](const QString &m) { m_status->setText(m); };
  newTimer = [this] { return TimerDialog::startingSoon({}, 0, 0, 0, m_book->now()); };
  connect(create, &QPushButton::clicked, this, [this] { this->create(newTimer()); });
  // With no current row, currentRow() is -1, which editRow() and deleteRow() turn away.
  connect(change, &QPushButton::clicked, this, [this] { editRow(m_table->currentRow()); });
  connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row) { editRow(row); });
  connect(erase, &QPushButton::clicked, this, [this] { deleteRow(m_table->currentRow()); });
  connect(folder, &QPushButton::clicked, this, [this] {
    if (openFolder)
      openFolder();
  });
}

void TimersWindow::open() {
  refill();
  show();
  raise();
  activateWindow();
}

// For each timer, the others it meets and when; `clashes` counts the pairs.
std::map<qint64, QString> TimersWindow::overlapsOf(int &clashes) const {
  std::map<qint64, QString> meets;
  // Names come from m_shown, so refill() must have filled it before this runs; an id not found
  // there gives an empty name.
  auto nameOf = [this](qint64 id) {
    for (const RecordingTimer &t : m_shown) {
      if (t.id == id)
        return t.name;
    }
    return QString();
  };
  for (const TimerOverlap &o : m_book->overlaps()) {
    const QString when = o.from.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Each pair is entered in both directions, so both rows show it. If A meets B and C, A's text
    // names B and C joined by "; ", B's and C's each name A, and clashes ends at 2.
    for (const auto &[id, other] : {std::pair{o.first, o.second}, std::pair{o.second, o.first}}) {
      QString &text = meets[id];
      if (!text.isEmpty())
        text += QStringLiteral("; ");
      text += tr("mit „%1“ am %2").arg(nameOf(other), when);
    }
    ++clashes;
  }
  return meets;
}

void TimersWindow::refill() {
  m_shown = m_book->timers();
  const QDateTime at = m_book->now();
  std::sort(m_shown.begin(), m_shown.end(), [](const RecordingTimer &a, const RecordingTimer &b) {
    const auto ra = a.pending(), rb = b.pending();
    // Earliest tuning time first, timers with nothing pending last. Two without a pending run
    // compare false both ways and so count as equal, which std::sort needs for a valid order.
    return ra && (!rb || ra->tuneAt < rb->tuneAt);
  });
  int clashes = 0;
  std::map<qint64, QString> meets = overlapsOf(clashes);
  const std::optional<qint64> recording = m_book->running();
  m_table->setRowCount(int(m_shown.size()));
  for (int row = 0; row < int(m_shown.size()); ++row) {
    const RecordingTimer &t = m_shown[size_t(row)];
    const auto next = t.upcoming(at);
    QString nextText = tr("keine mehr");
    // The recording timer is tested first, so its row says so whatever its next run is; without a
    // next run the end time stays blank. For the others tuneAt, not start, decides whether the run
    // counts as under way.
    if (recording && *recording == t.id)
      nextText = tr("● nimmt auf, bis %1")
                     .arg(next ? next->endAt.toString(QStringLiteral("HH:mm:ss")) : QString());
    else if (next)
      nextText = next->start.toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
                 (next->tuneAt <= at ? tr(" (läuft)") : QString());
    // meets is read with [] only after count() has found the id: [] alone would insert an empty
    // entry, and the colour test below would then mark every row as overlapping.
    const QStringList cells{t.name,
                            Language::decimal(t.khz, 2),
                            ReceiverNames::modeDesignation(t.mode) + QStringLiteral(" / ") +
                                ReceiverNames::bandwidthKey(t.bandwidth),
                            t.timesText(),
                            t.daysText(),
                            nextText,
                            meets.count(t.id) ? meets[t.id] : QString()};
    for (int c = 0; c < Columns; ++c) {
      auto *item = new QTableWidgetItem(cells[c]);
      if (c == Name) {
        item->setData(Qt::UserRole, t.id);
        item->setToolTip(t.schedule);
      }
      if (meets.count(t.id))
        item->setForeground(QColor(0xc0, 0x39, 0x2b));
      m_table->setItem(row, c, item);
    }
  }
  m_table->resizeColumnsToContents();
  QStringList status;
  // Said when there are timers, not only when one fails: the program knows it already.
  if (!m_shown.empty() && cannotRecord)
    status << cannotRecord();
  if (clashes)
    status << tr("%n Überschneidung(en): ein Empfänger kann nur eine davon "
                 "aufnehmen; die spätere beginnt, wenn die frühere endet.",
                 nullptr, clashes);
  // cannotRecord() gives an empty text when recording is possible; dropping it keeps a blank line
  // out of the status.
  status.removeAll(QString());
  m_status->setText(status.join(QLatin1Char('\n')));
}

bool TimersWindow::create(const RecordingTimer &t) {
  std::optional<RecordingTimer> asked = edit(t);
  if (!asked)
    return false;
  const StorageResult added = m_book->add(*asked);
  // Refilled after a refusal too, so the table shows what the book really holds.
  refill();
  if (!added)
    tell(added.message());
  return bool(added);
}

bool TimersWindow::editRow(int row) {
  if (row < 0 || row >= int(m_shown.size()))
    return false;
  // The dialog starts from the shown copy; m_shown itself changes only through the refill after
  // the update.
  std::optional<RecordingTimer> asked = edit(m_shown[size_t(row)]);
  if (!asked)
    return false;
  const StorageResult saved = m_book->update(*asked);
  refill();
  if (!saved)
    tell(saved.message());
  return bool(saved);
}

bool TimersWindow::deleteRow(int row) {
  if (row < 0 || row >= int(m_shown.size()))
    return false;
  const RecordingTimer &t = m_shown[size_t(row)];
  if (!confirm(tr("Timer „%1“ (%2) löschen?").arg(t.name, t.timesText())))
    return false;
  // Removal goes by the timer's id, since row numbers follow the sorting and mean nothing to the
  // book.
  const StorageResult removed = m_book->remove(t.id);
  refill();
  if (!removed)
    tell(removed.message());
  return bool(removed);
}
