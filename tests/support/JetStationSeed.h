#pragma once

#include <QByteArray>
#include <QString>

// The Jet 4 test file with its table renamed to ekd500tab keeps the test data's own column
// kinds: its Station column holds dates, which the reader refuses before any row. This copy
// declares that column as text (the type byte of its column entry in the table's definition
// page), so the rows themselves are read: 23 of them, most with bandwidths beyond 8.
inline QByteArray jetStationSeed(QByteArray bytes) {
  constexpr qsizetype Page = 4096;
  const QByteArray station(reinterpret_cast<const char *>(u"Station"), 14); // UTF-16
  for (qsizetype p = 0; p + Page <= bytes.size(); p += Page) {
    if (bytes.at(p) != 0x02 || !bytes.mid(p, Page).contains(station))
      continue; // not a table definition page, or not ours
    const auto u32 = [&](qsizetype at) {
      return quint32(quint8(bytes.at(at))) | quint32(quint8(bytes.at(at + 1))) << 8 |
             quint32(quint8(bytes.at(at + 2))) << 16 | quint32(quint8(bytes.at(at + 3))) << 24;
    };
    const qsizetype firstColumn = p + 63 + qsizetype(u32(p + 51)) * 12;
    if (firstColumn < bytes.size() && bytes.at(firstColumn) == 8) // a date
      bytes[firstColumn] = 10;                                    // text
  }
  return bytes;
}
