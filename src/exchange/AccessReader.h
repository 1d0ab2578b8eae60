#pragma once

#include "ImportResult.h"

#include <QString>
#include <QStringList>

// The old Windows program's station list: an Access (Jet 3 or Jet 4) file with the table
// ekd500tab (Station, QRG, M, B), read with mdbtools' libmdb. Text comes in the file's code
// page (Windows-1252 for Jet 3 files unless MDB_JET3_CHARSET says otherwise; Jet 4 stores
// Unicode) and leaves as UTF-8.
namespace AccessReader {
// True when the file starts like a Jet database.
bool isAccessFile(const QString &path);

// Every record of ekd500tab; error when the file cannot be read or has no such table (the
// message names the tables or fields that were found).
ImportResult read(const QString &path);

// The user tables of the file (system tables left out), for messages and tests.
QStringList tables(const QString &path, QString *error);

// One record as libmdb hands its fields over as text: a QRG that does not read as a number is
// kept as stored, so nothing of the old list is lost.
Station mapRow(const QString &station, const QString &qrg, const QString &m, const QString &b);
} // namespace AccessReader
