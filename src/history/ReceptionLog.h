#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class StationStore;

// The reception log in the station file: what was heard, when (UTC), where and how strong.
class ReceptionLog {
public:
  struct Entry {
    qint64 id = 0;
    QString utc; // ISO 8601, e.g. 2026-12-13T20:15:03Z
    double khz = 0;
    QString mode, bandwidth;
    double level = 0, held = 0; // dBµV
    QString station, schedule, remark;
  };
  enum Column { Utc, Khz, Mode, Bandwidth, Level, Held, Station, Schedule, Remark, Columns };

  explicit ReceptionLog(StationStore *store) : m_store(store) {}

  // Adds an entry (sets its id); the error, empty on success.
  QString add(Entry &e);
  std::vector<Entry> all() const;
  // Changes one text field of an entry (station, schedule or remark, or any by its text).
  QString update(qint64 id, Column column, const QString &text);
  static QByteArray toCsv(const std::vector<Entry> &entries);
  static const char *columnName(Column c);

private:
  StationStore *m_store;
};
