/*
 * Shows the reception log as a filtered, sortable table and writes new entries, edits and
 * deletions back to it. refill() is the centre: it reads the log through the filters into m_shown
 * and builds the rows from that, each carrying its entry's id in the first cell, by which edits,
 * reports and deletions find the entry again. While it runs, m_filling keeps the table's change
 * signals from being taken for edits. New entries pass through the queue m_unsaved, which
 * saveKept() empties oldest first, so a failed write loses nothing typed. Questions, messages and
 * the clock go through replaceable functions.
 */
#include "LogWindow.h"

#include "Adif.h"
#include "BroadcastBands.h"
#include "Language.h"
#include "Receiver.h"
#include "ReceiverNames.h"
#include "RecordingFile.h"
#include "RecordingLevels.h"
#include "Sinpo.h"

#include "Station.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The F11 dialog: what is logged, a remark and a SINPO code whose meaning shows as it is typed.
std::optional<LogWindow::Asked> askInDialog(const QString &what) {
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(LogWindow::tr("Empfang eintragen"));
  dialog.setMinimumWidth(460);
  auto *remark = new QLineEdit;
  auto *sinpo = new QLineEdit;
  sinpo->setPlaceholderText(LogWindow::tr("z. B. 45444"));
  sinpo->setToolTip(Sinpo::scales());
  // Nine characters hold five digits with a space between each, as in "4 5 4 4 4".
  sinpo->setMaxLength(9);
  auto *meaning = new QLabel;
  meaning->setWordWrap(true);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto *form = new QFormLayout;
  form->addRow(LogWindow::tr("Bemerkung:"), remark);
  form->addRow(LogWindow::tr("SINPO:"), sinpo);
  form->addRow(QString(), meaning);
  auto *layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(what));
  layout->addLayout(form);
  layout->addWidget(buttons);
  // Runs only when the text changes, so the dialog opens with OK enabled and a remark can be
  // logged without a code. Once something is typed, OK depends on whether it parses.
  QObject::connect(sinpo, &QLineEdit::textChanged, &dialog, [sinpo, meaning, buttons] {
    const auto code = Sinpo::parse(sinpo->text());
    meaning->setText(!code ? LogWindow::tr("fünf Ziffern (oder drei für SIO) von 1 bis 5")
                           : Sinpo::explain(*code));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(code.has_value());
  });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return LogWindow::Asked{remark->text(), Sinpo::parse(sinpo->text()).value_or(QString())};
}

// The bytes go to a temporary file that replaces `path` only on commit(), so a failed or short
// write leaves an existing file as it was. `error` must not be null and is set only on failure.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error) {
  QSaveFile f(path);
  if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
    return true;
  *error = f.errorString();
  return false;
}
// An entry's cells: numbers in the language's form, the receiver's mode and filter by their
// names, the time as people read it (typed in any of the forms parseUtc takes).
QStringList cellsOf(const ReceptionLog::Entry &e) {
  // A time that does not parse is shown as it is stored, and so are a mode and a bandwidth that
  // have no name, so no value disappears from the table.
  const QDateTime when = QDateTime::fromString(e.utc, Qt::ISODate).toUTC();
  const QString modeShown = ReceiverNames::modeDesignation(e.mode.toInt());
  const QString bandwidthShown = ReceiverNames::bandwidthDesignation(e.bandwidth.toInt());
  return {when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : e.utc,
          Language::decimal(e.khz, 2),
          modeShown.isEmpty() ? e.mode : modeShown,
          bandwidthShown.isEmpty() ? e.bandwidth : bandwidthShown,
          Language::decimal(e.level),
          Language::decimal(e.held),
          e.sinpo,
          e.station,
          e.schedule,
          e.remark,
          e.recording.isEmpty()
              ? QString()
              : QStringLiteral("%1 (%2)").arg(QFileInfo(e.recording).fileName(),
                                              Language::duration(int(e.seconds)))};
}

// A cell's item: what cannot be edited as text is not, and a cut text shows whole as its tip.
QTableWidgetItem *itemOf(const ReceptionLog::Entry &e, int c, const QString &cell) {
  auto *item = new QTableWidgetItem(cell);
  // The id travels with its cell when the table is sorted, which a row number would not. Every
  // lookup from a row to its entry relies on it.
  if (c == 0)
    item->setData(Qt::UserRole, e.id);
  else if (c == ReceptionLog::Mode || c == ReceptionLog::Bandwidth) {
    // What the receiver was set to: a name here, not a digit to edit.
    item->setToolTip(c == ReceptionLog::Mode ? modeName(e.mode.toInt())
                                             : bandwidthName(e.bandwidth.toInt()));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  } else if (c == ReceptionLog::Sinpo)
    item->setToolTip(Sinpo::explain(e.sinpo));
  else if (c == LogWindow::RecordingColumn) {
    item->setToolTip(e.recording);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  } else if (c == ReceptionLog::Station || c == ReceptionLog::Schedule || c == ReceptionLog::Remark)
    item->setToolTip(cell); // the whole text where the column cuts it
  return item;
}
} // namespace

LogWindow::LogWindow(Receiver *receiver, ReceptionLog *log)
    : QWidget(nullptr, Qt::Window), m_receiver(receiver), m_log(log) {
  setWindowTitle(tr("Empfangslog"));
  resize(1240, 420);
  // The filter and table widgets must exist before the layout and the connections below use them.
  // Filling the list boxes already changes their current index, so refill() is connected only
  // afterwards and the log is not read during construction.
  makeFilters();
  auto *csv = new QPushButton(tr("CSV speichern …"));
  auto *adif = new QPushButton(tr("ADIF speichern …"));
  adif->setToolTip(tr("Die gezeigten Einträge für Logbuchprogramme (ADIF, als SWL markiert; .adi "
                      "in ASCII, .adx mit dem vollen Text)"));
  makeTable();
  offerRowActions();
  auto *bar = new QHBoxLayout;
  bar->addWidget(m_filter, 1);
  bar->addWidget(m_band);
  bar->addWidget(m_days);
  bar->addWidget(csv);
  bar->addWidget(adif);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_table, 1);

  askRemark = askInDialog;
  openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
  // No is the default button, so a hasty Enter deletes nothing.
  confirm = [this](const QString &question) {
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  // Shown over the active window, because logNow() can also run while this one is hidden.
  tell = [this](const QString &m) {
    QMessageBox::warning(QApplication::activeWindow(), windowTitle(), m);
  };
  connect(m_filter, &QLineEdit::textChanged, this, &LogWindow::refill);
  connect(m_band, &QComboBox::currentIndexChanged, this, &LogWindow::refill);
  connect(m_days, &QComboBox::currentIndexChanged, this, &LogWindow::refill);
  storeEdits();
  connect(csv, &QPushButton::clicked, this, [this] {
    const QString path =
        QFileDialog::getSaveFileName(this, tr("CSV speichern"), tr("empfangslog.csv"));
    if (!path.isEmpty())
      saveCsv(path);
  });
  connect(adif, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("ADIF speichern"), tr("empfangslog.adi"),
        tr("ADIF (*.adi);;ADX, ADIF als XML mit Umlauten (*.adx);;Alle Dateien (*)"));
    if (!path.isEmpty())
      saveAdif(path);
  });
}

// What the shown entries are chosen by: a text, a band, the days back.
void LogWindow::makeFilters() {
  m_filter = new QLineEdit;
  m_filter->setPlaceholderText(tr("Station, Bemerkung …"));
  m_filter->setAccessibleName(tr("Einträge filtern"));
  m_band = new QComboBox;
  // Added in the order of BroadcastBands::All, because refill() uses the list's index directly as
  // the index into that array.
  for (const BroadcastBands::Band &b : BroadcastBands::All)
    m_band->addItem(BroadcastBands::name(b));
  m_days = new QComboBox;
  // The number beside each text is what refill() reads: 0 turns the date filter off, 1 means since
  // midnight UTC, and larger values count back from the present moment.
  m_days->addItem(tr("alle Tage"), 0);
  m_days->addItem(tr("heute (UTC)"), 1);
  m_days->addItem(tr("7 Tage"), 7);
  m_days->addItem(tr("30 Tage"), 30);
  m_days->addItem(tr("365 Tage"), 365);
  // A list box's name on Windows is its own, not its current entry as on Linux.
  m_band->setAccessibleName(tr("Band"));
  m_days->setAccessibleName(tr("Zeitraum"));
}

// A cell edited is stored at once; what the log refused is said and shown as it was.
void LogWindow::storeEdits() {
  connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
    // Filling the table sends this signal too; without the guard each new cell would be written
    // back to the log as an edit.
    if (m_filling)
      return;
    // The changed item may be in any column, but only the first cell of its row holds the id.
    const qint64 id = m_table->item(item->row(), 0)->data(Qt::UserRole).toLongLong();
    const StorageResult changed =
        m_log->update(id, ReceptionLog::Column(item->column()), item->text());
    if (!changed) {
      tell(changed.message());
      refill();
    } else if (item->column() == ReceptionLog::Sinpo || item->column() == ReceptionLog::Utc) {
      // Shows the stored form ("4 5 4 4 4" kept as "45444"), once the edit has finished.
      QTimer::singleShot(0, this, &LogWindow::refill);
    }
  });
}

// Writes m_shown, so the filters apply, while the order is the log's and not the one the table is
// sorted in.
bool LogWindow::saveCsv(const QString &path) {
  QString error;
  if (writeFile(path, ReceptionLog::toCsv(m_shown), &error))
    return true;
  tell(tr("%1 lässt sich nicht schreiben: %2").arg(path, error));
  return false;
}

// By the name's ending: ADX (XML, the full text) for .adx, else ADIF's ASCII form.
bool LogWindow::saveAdif(const QString &path) {
  QString error;
  // Only the name decides, in either case: "log.ADX" becomes XML, while "log.adi", "log.txt" or a
  // name without an ending becomes ASCII. The file type picked in the dialog is not passed on.
  const bool adx = path.endsWith(QLatin1String(".adx"), Qt::CaseInsensitive);
  const QString version = QStringLiteral(EKD_VERSION);
  if (writeFile(path,
                adx ? Adif::writeAdx(m_shown, now(), version)
                    : Adif::write(m_shown, now(), version),
                &error))
    return true;
  tell(tr("%1 lässt sich nicht schreiben: %2").arg(path, error));
  return false;
}

void LogWindow::setFilters(const QString &text, int band, int days) {
  m_filter->setText(text);
  m_band->setCurrentIndex(band);
  // A number of days the list does not offer falls back to all days: for 14, findData() gives -1,
  // which becomes index 0.
  m_days->setCurrentIndex(std::max(0, m_days->findData(days)));
  // The setters above refill only if they change something; this call makes sure the table is read
  // anew even when all three filters stay the same.
  refill();
}

void LogWindow::showReport(int row) {
  // Called with currentRow(), which is -1 when no cell is current.
  if (row < 0 || !m_table->item(row, 0))
    return;
  const qint64 id = m_table->item(row, 0)->data(Qt::UserRole).toLongLong();
  const auto it = std::find_if(m_shown.begin(), m_shown.end(),
                               [id](const ReceptionLog::Entry &e) { return e.id == id; });
  if (it == m_shown.end())
    return;
  QDialog dialog(this);
  dialog.setWindowTitle(tr("Empfangsbericht"));
  dialog.resize(560, 380);
  auto *text = new QPlainTextEdit(ReceptionLog::reportText(*it));
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QPushButton *copy = buttons->addButton(tr("Kopieren"), QDialogButtonBox::ActionRole);
  // Copies the text as it stands in the box, including what the operator has changed there. Such
  // changes do not go back to the log.
  connect(copy, &QPushButton::clicked, &dialog,
          [text] { QGuiApplication::clipboard()->setText(text->toPlainText()); });
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto *layout = new QVBoxLayout(&dialog);
  layout->addWidget(text, 1);
  layout->addWidget(buttons);
  dialog.exec();
}

// Refills before showing, since new entries refresh the table only while the window is visible.
void LogWindow::open() {
  refill();
  show();
  raise();
  activateWindow();
}

bool LogWindow::logNow() {
  // There is no entry until the receiver has reported a frequency, and then nothing is asked or
  // queued.
  auto entry = ReceptionLog::fromState(m_receiver->state(), now());
  if (!entry) {
    tell(tr("Der Empfänger hat noch keine Frequenz gemeldet."));
    return false;
  }
  ReceptionLog::Entry &e = *entry;
  // What the row will name is named in the dialog already: the station, the broadcast.
  e.station = stationAt ? stationAt(e.khz) : QString();
  e.schedule = scheduleNow ? scheduleNow() : QString();
  QString what = QStringLiteral("%1 kHz, %2, %3, %4 dBµV")
                     .arg(Language::decimal(entry->khz, 2))
                     .arg(ReceiverNames::modeDesignation(entry->mode.toInt()),
                          ReceiverNames::bandwidthDesignation(entry->bandwidth.toInt()))
                     .arg(Language::decimal(entry->level));
  for (const QString &named : {e.station, e.schedule}) {
    // A name already in the text is not repeated: where station and schedule both say "Radio X",
    // the dialog shows it once.
    if (!named.isEmpty() && !what.contains(named))
      what += QLatin1Char('\n') + named;
  }
  // Without a function to ask with, the entry is logged with an empty remark. An empty optional
  // means the operator cancelled, and then nothing is logged and no message appears.
  const auto asked = askRemark ? askRemark(what) : std::optional<Asked>(Asked{});
  if (!asked)
    return false;
  e.remark = asked->remark;
  e.sinpo = Sinpo::parse(asked->sinpo).value_or(QString());
  // Queued before it is stored, behind the entries that failed earlier, so a failure from here on
  // keeps what was typed.
  m_unsaved.push_back(e);
  StorageResult added = saveKept();
  // Only a lost file is offered for rescue. If that succeeds the whole queue is tried again, and
  // if this fails too, its new result is the one reported below.
  if (added.code() == StorageResult::Code::Lost && rescue && rescue(added.message())) {
    added = saveKept();
    if (added)
      return true;
  }
  if (!added) {
    // The count includes earlier failures: with one entry already waiting, a second failure speaks
    // of 2 entries and quotes the newest remark.
    const QString kept =
        m_unsaved.size() == 1
            ? tr("Der Eintrag (Bemerkung „%1“) bleibt vorgemerkt und wird beim "
                 "nächsten Eintrag wieder gespeichert.")
                  .arg(e.remark)
            : tr("%1 Einträge (zuletzt mit der Bemerkung „%2“) bleiben vorgemerkt und "
                 "werden beim nächsten Eintrag wieder gespeichert.")
                  .arg(m_unsaved.size())
                  .arg(e.remark);
    tell(added.message() + QStringLiteral("\n\n") + kept);
    return false;
  }
  return true;
}

// Goes straight to the log, not through m_unsaved: on failure nothing is kept here, and the caller
// has to pass the results again.
bool LogWindow::logScan(const std::vector<StationScan::Result> &results) {
  std::vector<ReceptionLog::Entry> entries = ReceptionLog::fromScan(results);
  if (entries.empty()) {
    tell(tr("Der Suchlauf hat keine Station gehört."));
    return false;
  }
  const StorageResult added = m_log->addAll(entries);
  if (!added) {
    tell(added.message());
    return false;
  }
  if (isVisible())
    refill();
  return true;
}

// Stores the oldest entry first and stops at the first failure. With A, B and C waiting and B
// refused, A is stored and leaves the queue while B and C stay in order; removing each one at once
// keeps a retry from storing it twice. The result is that of the last attempt, so callers make
// sure the queue is not empty.
StorageResult LogWindow::saveKept() {
  StorageResult added;
  while (!m_unsaved.empty() && (added = m_log->add(m_unsaved.front())))
    m_unsaved.erase(m_unsaved.begin());
  if (added && isVisible())
    refill();
  return added;
}

void LogWindow::refill() {
  m_filling = true;
  // With sorting on, a row could move as soon as its sort column is set, and its remaining cells
  // would land in another row.
  m_table->setSortingEnabled(false);
  const QString filter = m_filter->text().trimmed();
  // The index is clamped because a list box without a current entry reports -1, which here selects
  // the first band.
  const BroadcastBands::Band &band = BroadcastBands::All[std::max(
      0, std::min(m_band->currentIndex(), int(std::size(BroadcastBands::All)) - 1))];
  const int days = m_days->currentData().toInt();
  const QDateTime at = now();
  // Today starts at midnight UTC, whereas 7 days at 12:00 on the 10th reach back to 12:00 on the
  // 3rd. With 0 days the value goes unused.
  const QDateTime since =
      days == 1 ? QDateTime(at.date(), QTime(0, 0), Qt::UTC) : at.addDays(-days);
  // From here on, pointers handed out by recordingAt() are no longer valid.
  m_shown.clear();
  m_table->setRowCount(0);
  for (const auto &e : m_log->all()) {
    if (e.khz < band.from || e.khz > band.to)
      continue;
    if (days > 0 && QDateTime::fromString(e.utc, Qt::ISODate) < since)
      continue;
    const QStringList cells = cellsOf(e);
    // Searches the text as displayed, across all columns, so a mode's name or a recording's file
    // name matches as well as a station.
    if (!filter.isEmpty() && !cells.join(QLatin1Char(' ')).contains(filter, Qt::CaseInsensitive))
      continue;
    m_shown.push_back(e);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
      m_table->setItem(row, c, itemOf(e, c, cells[c]));
    }
  }
  // Sorts the finished rows at once by the header's chosen column. m_shown keeps the log's order,
  // so a row number is no index into it.
  m_table->setSortingEnabled(true);
  for (const int c : {ReceptionLog::Utc, ReceptionLog::Khz, ReceptionLog::Mode,
                      ReceptionLog::Bandwidth, ReceptionLog::Level, ReceptionLog::Held,
                      ReceptionLog::Sinpo, ReceptionLog::Station, ReceptionLog::Schedule}) {
    m_table->resizeColumnToContents(c);
    // Caps each column at 240 pixels so that one long name cannot push the others out of view;
    // itemOf() gives the text columns a tip with the whole text.
    m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), 240));
  }
  // The remark is what is read most: it gets its width before the recording's name, which
  // takes what is left.
  m_table->resizeColumnToContents(ReceptionLog::Remark);
  m_table->setColumnWidth(ReceptionLog::Remark,
                          std::min(m_table->columnWidth(ReceptionLog::Remark), 520));
  m_filling = false;
}

void LogWindow::deleteSelected() {
  // Ids are collected before asking, as they still name the same entries if the table is refilled
  // while the question is open.
  std::vector<qint64> ids;
  for (const QModelIndex &row : m_table->selectionModel()->selectedRows())
    ids.push_back(m_table->item(row.row(), 0)->data(Qt::UserRole).toLongLong());
  if (ids.empty())
    return;
  if (!confirm(ids.size() == 1 ? tr("Den markierten Eintrag löschen?")
                               : tr("Die %1 markierten Einträge löschen?").arg(ids.size())))
    return;
  if (const StorageResult removed = m_log->remove(ids); !removed)
    tell(removed.message());
  // Also after a failed removal, so the table shows what the log really holds.
  refill();
}
