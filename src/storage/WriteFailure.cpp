/*
 * Turns what was seen of a failed write into one sentence: what was being done, the reason, for
 * Lost a hint that the input is kept, and last SQLite's text. A missing file is settled first,
 * whatever code SQLite gave for it.
 */
#include "WriteFailure.h"

#include <sqlite3.h>

StorageResult WriteFailure::describe(const Seen &seen, const QString &doing) {
  const QString lead = doing.isEmpty() ? QString() : doing + QStringLiteral(": ");
  const QString detail = seen.sqliteCode != SQLITE_OK && !seen.sqliteError.isEmpty()
                             ? QStringLiteral(" (SQLite: %1)").arg(seen.sqliteError)
                             : QString();
  const QString keep = tr(" Das Eingegebene bleibt erhalten: die Datei zurücklegen "
                          "und erneut speichern, oder die Liste woanders speichern.");
  const auto lost = [&](const QString &why) {
    return StorageResult::of(StorageResult::Code::Lost, lead + why + keep + detail);
  };
  if (seen.gone)
    return lost(tr("Die Stationsliste %1 ist nicht mehr da: sie wurde gelöscht oder "
                   "verschoben, während das Programm lief.")
                    .arg(seen.path));
  // An extended code keeps its primary code in the low byte: SQLITE_READONLY_DBMOVED is 1032
  // (0x408), and 0x408 & 0xff is 8, SQLITE_READONLY.
  switch (seen.sqliteCode & 0xff) {
  case SQLITE_READONLY:
  case SQLITE_CANTOPEN:
  case SQLITE_PERM:
    return lost(tr("Die Stationsliste %1 ist schreibgeschützt worden (die Datei oder ihr Ordner).")
                    .arg(seen.path));
  case SQLITE_FULL:
    return lost(tr("Der Datenträger von %1 ist voll.").arg(seen.path));
  // A lock held elsewhere passes, so this is Failed rather than Lost and leaves out the advice to
  // save elsewhere.
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
    return StorageResult::failed(lead +
                                 tr("Die Stationsliste %1 wird gerade von einem anderen "
                                    "Programm benutzt; bitte gleich noch einmal versuchen.")
                                     .arg(seen.path) +
                                 detail);
  default:
    return StorageResult::failed(
        lead + tr("Die Stationsliste %1 ließ sich nicht schreiben.").arg(seen.path) + detail);
  }
}
