#pragma once

#include "ScheduleEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// EiBi's schedule, "sked-XNN.csv": kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop
// in Latin-1. A bad line is counted and reported with its number, never fatal.
namespace ScheduleParser {
struct Result {
  std::vector<ScheduleEntry> entries;
  qsizetype lines = 0;                  // data lines seen
  QList<QPair<qsizetype, QString>> bad; // line number and reason
  QString error;                        // the file as a whole is no schedule
};

std::optional<ScheduleEntry> parseLine(const QString &line, QString *why);
Result parse(const QByteArray &bytes);
// True when the text starts like an EiBi schedule (its header line).
bool looksLikeSchedule(const QByteArray &head);

// "Mo-Fr", "Sa,Su", "1245", "Sa-Mo": a day mask, or nullopt for anything else.
std::optional<quint8> parseDays(const QString &text);
} // namespace ScheduleParser
