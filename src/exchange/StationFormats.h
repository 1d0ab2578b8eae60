#pragma once

#include "ImportResult.h"

#include <QByteArray>

#include <vector>

// The station-list text formats, as pure functions over bytes:
// CSV - "Station;QRG;M;B" with a header line, ";" between fields, quotes around a field that
//       holds ";" or a quote (doubled inside), QRG in kHz with a decimal comma or point;
// gqrx - bookmarks.csv: a tag section, then "frequency in Hz; name; modulation; bandwidth in
//       Hz; tags".
// Both are UTF-8. A file that is binary, not UTF-8 or has a line longer than MaxLineBytes is
// refused as a whole (ImportResult::error); a bad entry is skipped with its line and reason.
namespace StationFormats {
constexpr qsizetype MaxLineBytes = 64 * 1024;

enum class Format { Csv, Gqrx };

// gqrx when the text looks like a bookmarks file (its tag header or entries in Hz), else CSV.
Format sniff(const QByteArray &bytes);

ImportResult parseCsv(const QByteArray &bytes);
ImportResult parseGqrx(const QByteArray &bytes);
// Reads a text file in any of its usual forms: UTF-8 (with or without its mark), UTF-16 with
// its mark, or else Windows-1252 (said in `note`); lines ended by LF, CRLF or CR alone; fields
// between ";" or, in a file without any ";", between ",". A file whose entries are all unreadable
// is an error, not an empty success.
ImportResult parse(const QByteArray &bytes, Format format);
// A file with entries of which not one is a station is refused, with the reasons (out of the
// receiver's range, the first lines and why), not taken as "0 added".
void refuseWithoutStations(ImportResult &r);
// The text as UTF-8 without a mark, lines ended by LF (or CRLF).
QByteArray asUtf8Lines(const QByteArray &bytes, QString *note = nullptr);

QByteArray writeCsv(const std::vector<Station> &stations);
// Stations without a frequency cannot be bookmarks; `left` counts them.
// `changed`: the stations whose mode and bandwidth gqrx cannot carry back (none the receiver
// knows), by name and frequency.
QByteArray writeGqrx(const std::vector<Station> &stations, qsizetype *left = nullptr,
                     QStringList *changed = nullptr);

} // namespace StationFormats
