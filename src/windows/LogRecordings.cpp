// A log entry's recording: played, its folder opened, its level history drawn.
#include "LogWindow.h"

#include "RecordingFile.h"
#include "RecordingLevels.h"
#include "Sinpo.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

// Looks the entry up by the id kept in the row's first cell, since sorting the table parts its row
// numbers from the order of m_shown. No such row gives null silently; an entry without a recording
// gives null after a message, so callers just return false. The pointer leads into m_shown and
// holds only until the next refill().
const ReceptionLog::Entry *LogWindow::recordingAt(int row) {
  if (row < 0 || !m_table->item(row, 0))
    return nullptr;
  const qint64 id = m_table->item(row, 0)->data(Qt::UserRole).toLongLong();
  const auto it = std::find_if(m_shown.begin(), m_shown.end(),
                               [id](const ReceptionLog::Entry &e) { return e.id == id; });
  if (it == m_shown.end() || it->recording.isEmpty()) {
    tell(tr("Zu diesem Eintrag gibt es keine Aufnahme."));
    return nullptr;
  }
  return &*it;
}

bool LogWindow::playRecording(int row) {
  const ReceptionLog::Entry *e = recordingAt(row);
  if (!e)
    return false;
  // Checked before opening, so that a missing file and a missing player each get their own
  // message.
  if (!QFileInfo::exists(e->recording)) {
    tell(tr("Die Aufnahme %1 ist nicht mehr da.").arg(e->recording));
    return false;
  }
  if (openUrl(QUrl::fromLocalFile(e->recording)))
    return true;
  tell(tr("Kein Programm zum Abspielen gefunden. Die Aufnahme liegt in %1").arg(e->recording));
  return false;
}

bool LogWindow::openRecordingFolder(int row) {
  const ReceptionLog::Entry *e = recordingAt(row);
  if (!e)
    return false;
  // Only the folder has to exist: it still opens when the recording itself has been deleted from
  // it.
  const QString folder = QFileInfo(e->recording).absolutePath();
  if (!QFileInfo::exists(folder)) {
    tell(tr("Der Ordner %1 ist nicht mehr da.").arg(folder));
    return false;
  }
  if (openUrl(QUrl::fromLocalFile(folder)))
    return true;
  tell(tr("Kein Dateimanager gefunden, der den Ordner öffnet. Die Aufnahmen liegen in %1")
           .arg(folder));
  return false;
}

bool LogWindow::showRecordingLevels(int row) {
  const ReceptionLog::Entry *e = recordingAt(row);
  if (!e)
    return false;
  const QString path = recordingLevelsPath(e->recording);
  auto seconds = RecordingLevels::read(path);
  // A missing level file and one without a single readable second both end here, rather than in an
  // empty chart. Whether the recording itself still exists does not matter.
  if (seconds.empty()) {
    tell(tr("Zur Aufnahme gibt es keinen Pegelverlauf (%1).").arg(path));
    return false;
  }
  // Not modal: show() returns at once and several histories can stand side by side, so each dialog
  // lives on the heap and deletes itself when closed. The chart owns the seconds moved into it, so
  // a later refill() does not affect it.
  auto *dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("Pegelverlauf: %1").arg(QFileInfo(e->recording).fileName()));
  auto *layout = new QVBoxLayout(dialog);
  layout->addWidget(new RecordingLevels(std::move(seconds)), 1);
  dialog->show();
  return true;
}

// The log's columns, with how to edit them said on the headers.
void LogWindow::makeTable() {
  // One column more than the log has, for RecordingColumn at the end. The labels follow the order
  // in which cellsOf() lists its cells; moving a column means changing both.
  m_table = new QTableWidget(0, ReceptionLog::Columns + 1);
  m_table->setAccessibleName(tr("Einträge des Empfangslogs"));
  m_table->setHorizontalHeaderLabels(
      {QStringLiteral("UTC"), QStringLiteral("kHz"), QStringLiteral("M"), QStringLiteral("B"),
       QStringLiteral("dBµV"), QStringLiteral("Max"), QStringLiteral("SINPO"),
       QStringLiteral("Station"), tr("Sendeplan"), tr("Bemerkung"), tr("Aufnahme")});
  m_table->horizontalHeaderItem(ReceptionLog::Sinpo)->setToolTip(Sinpo::scales());
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setWordWrap(false);
  // How to edit is said on the headers: a cell's own tooltip shows its whole text.
  const QString editing = tr("Doppelklick: ändern (die Zeit als JJJJ-MM-TT hh:mm UTC); "
                             "Entf: markierte Einträge löschen");
  for (int c = 0; c < m_table->columnCount(); ++c) {
    // The SINPO header keeps the scales it was given above.
    if (m_table->horizontalHeaderItem(c)->toolTip().isEmpty())
      m_table->horizontalHeaderItem(c)->setToolTip(editing);
  }
}

// A row's context menu: its report, its recording (where it has one), and deleting.
void LogWindow::offerRowActions() {
  auto *report = new QAction(tr("Empfangsbericht …"), m_table);
  // The row is asked for when the action is triggered, not now, because refilling and sorting
  // change which entry a row holds.
  connect(report, &QAction::triggered, this, [this] { showReport(m_table->currentRow()); });
  m_table->addAction(report);
  auto *play = new QAction(tr("Aufnahme abspielen"), m_table);
  connect(play, &QAction::triggered, this, [this] { playRecording(m_table->currentRow()); });
  m_table->addAction(play);
  auto *folder = new QAction(tr("Ordner der Aufnahme öffnen"), m_table);
  connect(folder, &QAction::triggered, this,
          [this] { openRecordingFolder(m_table->currentRow()); });
  m_table->addAction(folder);
  auto *levels = new QAction(tr("Pegelverlauf der Aufnahme …"), m_table);
  connect(levels, &QAction::triggered, this,
          [this] { showRecordingLevels(m_table->currentRow()); });
  m_table->addAction(levels);
  // Offered only where the entry has a recording.
  const auto offer = [this, play, folder, levels] {
    const int row = m_table->currentRow();
    bool has = false;
    // The cell can be missing while a row is still being filled. Its text is empty exactly where
    // the entry has no recording, as cellsOf() writes it.
    if (row >= 0 && m_table->item(row, RecordingColumn))
      has = !m_table->item(row, RecordingColumn)->text().isEmpty();
    for (QAction *a : {play, folder, levels})
      a->setEnabled(has);
  };
  connect(m_table, &QTableWidget::currentCellChanged, this, offer);
  // Called once by hand, as no cell has become current yet: the three actions start disabled.
  offer();
  auto *erase = new QAction(tr("Einträge löschen"), m_table);
  erase->setShortcut(QKeySequence::Delete);
  // The key works only while the table itself has the focus, so Delete in an open cell editor
  // removes text and not entries.
  erase->setShortcutContext(Qt::WidgetShortcut);
  m_table->addAction(erase);
  m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(erase, &QAction::triggered, this, &LogWindow::deleteSelected);
}
