/*
 * Takes a schedule file from disk to entries in memory, with a translated summary of how it went.
 * importFile() reads, parses, stores and then reports, returning at the first step that fails with
 * the reason in the summary. Entries and ok are set only at the end, so a caller checks ok before
 * using the rest.
 */
#include "ScheduleImport.h"

#include "ScheduleLog.h"

#include "Counted.h"

#include "ScheduleParser.h"
#include "ScheduleTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

Q_LOGGING_CATEGORY(lcSchedule, "ekd500.schedule", QtInfoMsg)

namespace ScheduleImport {
namespace {
// Free functions have no tr() of their own; this one looks texts up under the context
// "ScheduleImport".
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1) {
  return QCoreApplication::translate("ScheduleImport", text, disambiguation, n);
}
} // namespace

QString seasonWarning(const Season &season, const QDate &today) {
  if (!season.endedBy(today))
    return QString();
  return tr("Die Saison %1 ist vorbei: ihre Zeiten gelten nicht mehr, die Sender senden "
            "inzwischen nach dem Plan der nächsten.")
      .arg(season.describe());
}

Outcome importFile(const QString &path, StationFile *file, const QDate &today) {
  Outcome out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    out.summary = tr("%1 lässt sich nicht lesen: %2").arg(path, f.errorString());
    return out;
  }
  auto parsed = ScheduleParser::parse(f.readAll());
  if (!parsed.error.isEmpty()) {
    out.summary = QStringLiteral("%1: %2").arg(path, parsed.error);
    return out;
  }
  // Returning here keeps a file without one usable line from reaching replace() below.
  if (parsed.entries.empty()) {
    out.summary = tr("%1: keine Zeile ließ sich als Sendeplan lesen (%2 "
                     "übersprungen).")
                      .arg(path, Counted::lines(parsed.bad.size()));
    return out;
  }
  // The name without its folder, so files of the same name in different folders share one source.
  // Schedule::set() later reads the season from it.
  const QString source = QFileInfo(path).fileName();
  for (ScheduleEntry &e : parsed.entries)
    e.source = source;
  // Without a station file nothing is stored, and the entries exist only in the outcome.
  if (file) {
    const StorageResult stored = ScheduleTable::replace(*file, source, parsed.entries);
    if (!stored) {
      out.summary = tr("Der Sendeplan lässt sich nicht speichern: %1").arg(stored.message());
      return out;
    }
  }
  qCDebug(lcSchedule, "%s: %zu broadcasts, %lld lines skipped", qPrintable(path),
          parsed.entries.size(), qlonglong(parsed.bad.size()));
  out.summary = tr("%1 geladen, %2 übersprungen")
                    .arg(Counted::broadcasts(qsizetype(parsed.entries.size())),
                         Counted::lines(parsed.bad.size()));
  // At most five skipped lines are explained; the count before them covers all.
  QStringList first;
  for (const auto &[line, why] : parsed.bad.mid(0, 5))
    first << tr("Zeile %1: %2").arg(line).arg(why);
  if (!first.isEmpty())
    out.summary += QStringLiteral(" (") + first.join(QStringLiteral("; ")) + QLatin1Char(')');
  out.summary += QLatin1Char('.');
  out.season = Season::ofFile(path);
  // A name without a season adds no sentence, and an ended season adds a warning but does not fail
  // the import.
  if (out.season) {
    out.seasonEnded = out.season->endedBy(today);
    out.summary +=
        QLatin1Char(' ') + (out.seasonEnded ? seasonWarning(*out.season, today)
                                            : tr("Saison %1.").arg(out.season->describe()));
  }
  // Moved last, because the log line and the summary above still count these entries.
  out.entries = std::move(parsed.entries);
  out.ok = true;
  return out;
}

bool isScheduleFile(const QString &path) {
  QFile f(path);
  // The first 512 bytes decide, so a large file is not read whole; one that does not open counts
  // as no schedule.
  return f.open(QIODevice::ReadOnly) && ScheduleParser::looksLikeSchedule(f.read(512));
}
} // namespace ScheduleImport
