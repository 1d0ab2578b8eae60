#pragma once

#include "ReceptionLog.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

// The reception log in ADIF, the exchange format of logging programs: each entry a record
// flagged SWL (heard, not worked), with the standard's field names; what the standard has no
// field for (the level, the receiver's own mode and filter) in fields of this program's own
// (APP_EKD500_…), which other programs keep or ignore. The .adi form is ASCII, as the standard
// says (texts transliterated: ä -> ae, — -> -, → -> ->, an accent dropped, anything else "?");
// the ADX (XML) form carries the full text besides, in the standard's _INTL fields.
namespace Adif {
using Record = QMap<QString, QString>; // field name (upper case) to value

QByteArray write(const std::vector<ReceptionLog::Entry> &entries, const QDateTime &created,
                 const QString &programVersion);
QByteArray writeAdx(const std::vector<ReceptionLog::Entry> &entries, const QDateTime &created,
                    const QString &programVersion);
// A text as ADIF's .adi form takes it: printable ASCII.
QString ascii(const QString &text);

struct File {
  Record header;
  std::vector<Record> records;
  QString error; // empty when read whole
};
File read(const QByteArray &bytes);
File readAdx(const QByteArray &bytes);

// An entry from a record this program wrote (or one close to it); nullopt without date, time
// or frequency.
std::optional<ReceptionLog::Entry> toEntry(const Record &r);

// The standard's band for a frequency ("40m"), empty outside its bands (most broadcast bands).
QString band(double khz);
// The standard's mode and submode for the receiver's mode and filter digits.
std::pair<QString, QString> mode(int modeDigit, int bandwidthDigit);
} // namespace Adif
