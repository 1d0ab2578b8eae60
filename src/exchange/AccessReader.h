#pragma once

#include "ImportResult.h"

#include <QString>
#include <QStringList>

// The old Windows program's station list: an Access (Jet 3 or Jet 4) file with the table
// ekd500tab (Station, QRG, M, B), read with mdbtools' libmdb. Text comes in the file's code
// page (Windows-1252 for Jet 3 files unless MDB_JET3_CHARSET says otherwise; Jet 4 stores
// Unicode) and leaves as UTF-8.
namespace AccessReader {
// How long the helper may take, and how much memory it may map.
constexpr int HelperTimeoutMs = 30000;
constexpr qint64 HelperMemoryBytes = 2LL * 1024 * 1024 * 1024;

// True when the file starts like a Jet database.
bool isAccessFile(const QString &path);

// Every record of ekd500tab; error when the file cannot be read or has no such table (the
// message names the tables or fields that were found).
//
// libmdb trusts the file: a damaged or crafted one can crash it or make it read past its
// pages. So the reading runs in a helper process of its own (this program in its helper mode,
// see setHelper), limited in time and memory; a crash, a hang or an answer that does not read
// is "this Access file cannot be read", and the caller's process never sees libmdb at all.
enum class HelperEnd { Answered, NotStarted, Crashed, TimedOut, Garbled };
ImportResult read(const QString &path, HelperEnd *end = nullptr);

// The reading itself, in this process: what the helper does.
ImportResult readHere(const QString &path);

// The helper's side: reads `path` and writes the result to standard output. Exit code 0.
int helperMain(const QString &path);

// The program that reads for read(): by default this program itself with "--read-access".
// `timeoutMs` how long it may take.
void setHelper(const QString &program, const QStringList &arguments,
               int timeoutMs = HelperTimeoutMs);

// The user tables of the file (system tables left out), for messages and tests.
QStringList tables(const QString &path, QString *error);

// One record as libmdb hands its fields over as text: a QRG that does not read as a number is
// kept as stored, so nothing of the old list is lost.
Station mapRow(const QString &station, const QString &qrg, const QString &m, const QString &b);
} // namespace AccessReader
