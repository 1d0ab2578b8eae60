#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <optional>

// EiBi's seasons, named by the file: "sked-A26.csv" is summer 2026, from the last Sunday of
// March to the last Sunday of October; "sked-B26.csv" winter 2026/27, from the last Sunday of
// October to the last Sunday of March 2027 (the days the broadcasters change their schedules).
struct Season {
  Q_DECLARE_TR_FUNCTIONS(Season)

public:
  QString code; // "B26"
  QDate from, to;

  // The season a file's name gives; none for a name without one.
  static std::optional<Season> ofFile(const QString &fileName);
  bool endedBy(const QDate &today) const { return today > to; }
  // "B26 (2026-10-25 bis 2027-03-28)"
  QString describe() const;
};
