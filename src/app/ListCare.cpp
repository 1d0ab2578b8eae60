/*
 * Asks, acts on the file and reports, with the asking and reporting done by the caller's
 * functions. Both methods return true only after the file operation succeeded; a refusal or a
 * failure returns false and leaves the records unloaded.
 */
#include "ListCare.h"

#include "AccessReader.h"
#include "Counted.h"
#include "StationExchange.h"

#include <QDateTime>
#include <QFileInfo>

bool ListCare::offerAccessMove(const Ask &ask, const Inform &inform) {
  if (m_file->problemKind() != StationFile::Problem::NotStationFile ||
      !AccessReader::isAccessFile(m_file->path()))
    return false;
  const QFileInfo info(m_file->path());
  // Path, size and modification time stand for the file's content without reading it. The
  // fingerprint is stored only after a failed move; a plain no is not remembered, so the question
  // can come again.
  const QString fingerprint = QStringLiteral("%1|%2|%3")
                                  .arg(info.absoluteFilePath())
                                  .arg(info.size())
                                  .arg(info.lastModified().toMSecsSinceEpoch());
  if (m_settings->accessRefused() == fingerprint)
    return false; // it could not be read before, and it has not changed since
  if (!ask(m_file->path()))
    return false;
  QString keptAs;
  qsizetype copied = 0;
  const QString error = StationExchange::moveAccessAside(m_file->path(), &keptAs, &copied);
  if (!error.isEmpty()) {
    m_settings->setAccessRefused(fingerprint);
    inform(tr("Stationsliste"), error);
    return false;
  }
  m_settings->setAccessRefused(QString());
  // The path is the same but the Access file has been moved away from it, so it is opened anew
  // before the records are loaded.
  m_file->open(m_file->path());
  m_records->load();
  inform(tr("Stationsliste"),
         tr("%1 übernommen. Die Access-Datei liegt unverändert als %2 daneben.")
             .arg(Counted::stations(copied), keptAs));
  return true;
}

bool ListCare::rescue(const QString &why, const AskPath &askPath, const Inform &inform) {
  const QString path = askPath(why);
  if (path.isEmpty())
    return false;
  const StorageResult saved = m_file->saveAs(path);
  if (!saved) {
    inform(tr("Stationsliste"), saved.message());
    return false;
  }
  inform(tr("Stationsliste"),
         tr("Die Stationsliste liegt jetzt in %1; dort wird weiter gespeichert. Beim "
            "nächsten Start öffnet das Programm wieder %2: die Datei dorthin "
            "kopieren, um mit ihr weiterzuarbeiten.")
             .arg(path, Settings::stationFilePath()));
  return true;
}
