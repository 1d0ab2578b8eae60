#pragma once

#include "StationScan.h"
#include "StorageResult.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class StationFile;
struct ReceiverState;

// The reception log in the station file: what was heard, when (UTC), where and how strong.
class ReceptionLog {
  Q_DECLARE_TR_FUNCTIONS(ReceptionLog)

public:
  struct Entry {
    qint64 id = 0;
    QString utc; // ISO 8601, e.g. 2026-12-13T20:15:03Z
    double khz = 0;
    QString mode, bandwidth;
    double level = 0, held = 0; // dBµV
    QString station, schedule, remark;
    QString sinpo;       // "45444", "434" or empty
    QString recording{}; // the recording's file, where the entry is one; its level history beside
    double seconds = 0;  // its length
  };
  enum Column { Utc, Khz, Mode, Bandwidth, Level, Held, Sinpo, Station, Schedule, Remark, Columns };

  explicit ReceptionLog(StationFile *file) : m_file(file) {}

  // What the receiver shows now as an entry (time, frequency, mode, bandwidth, level, held
  // maximum); none before the receiver has reported a frequency.
  static std::optional<Entry> fromState(const ReceiverState &state, const QDateTime &utc);

  // Adds an entry (sets its id).
  StorageResult add(Entry &e);
  // Adds entries, all or none (sets their ids).
  StorageResult addAll(std::vector<Entry> &entries);
  std::vector<Entry> all() const;
  // The entries that are recordings, newest first.
  std::vector<Entry> recordings() const;
  // Grows with every change to the file the log is in (StationFile::revision).
  quint64 revision() const;
  // Changes one field of an entry; a number column takes a number only, the SINPO column a
  // code (or nothing).
  StorageResult update(qint64 id, Column column, const QString &text);
  // Deletes entries, all or none.
  StorageResult remove(const std::vector<qint64> &ids);
  // A time as the operator types it (ISO, "2026-12-13 20:15", "13.12.2026 20:15"), read as
  // UTC and written the log's way ("2026-12-13T20:15:00Z"); none when it is no time.
  static std::optional<QString> parseUtc(const QString &text);
  static QByteArray toCsv(const std::vector<Entry> &entries);
  // A reception report for the broadcaster, in the user's language, ready to copy into a mail:
  // station, frequency, date and time (UTC), SINPO with its meaning, the receiver, the remark.
  static QString reportText(const Entry &e);
  // The stations a scan heard, each an entry with its level and the time it was measured; the
  // ones that did not answer are left out.
  static std::vector<Entry> fromScan(const std::vector<StationScan::Result> &results);
  static const char *columnName(Column c);

private:
  StationFile *m_file;
};
