// A log entry's recording: played, its folder opened, its level history drawn.
#include "LogWindow.h"

#include "RecordingFile.h"
#include "RecordingLevels.h"

#include <QDialog>
#include <QFileInfo>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

// Finds the entry through the id kept in column 0, because sorting the table leaves its rows in
// another order than m_shown. The pointer leads into m_shown and holds only until the next
// refill() clears that vector.
const ReceptionLog::Entry *LogWindow::recordingAt(int row) {
  // The actions pass currentRow(), which is -1 when no cell is current; that case ends without a
  // message.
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
  // Worked out from the path alone, so the folder still opens when the recording itself has been
  // deleted from it.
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
  // An absent file and one without a single valid line both come back empty, so one message covers
  // both.
  if (seconds.empty()) {
    tell(tr("Zur Aufnahme gibt es keinen Pegelverlauf (%1).").arg(path));
    return false;
  }
  auto *dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("Pegelverlauf: %1").arg(QFileInfo(e->recording).fileName()));
  auto *layout = new QVBoxLayout(dialog);
  // The widget takes the seconds over, so the dialog, which is not modal, needs nothing from
  // m_shown while it is open.
  layout->addWidget(new RecordingLevels(std::move(seconds)), 1);
  dialog->show();
  return true;
}
