#pragma once

#include "StorageResult.h"

#include <QCoreApplication>
#include <QString>

// Why a write into the station file failed, in the operator's words: the file gone or moved
// while the program ran, made read-only, the disk full (each Lost: what was typed stays for
// saving elsewhere), or held by another program (try again).
class WriteFailure {
  Q_DECLARE_TR_FUNCTIONS(WriteFailure)
public:
  struct Seen {
    QString path;
    int sqliteCode = 0;  // the extended result code; 0: none known
    QString sqliteError; // its text
    bool gone = false;   // the file is no longer where it was opened
  };
  // `doing`: what was being done ("Speichern"), put before the reason; may be empty.
  static StorageResult describe(const Seen &seen, const QString &doing);
};
