/*
 * Moves station lists between files and the StationStore. readFile picks a reader by the file's
 * content and returns an ImportResult without touching the caller's store; importFile then hands
 * those records to addAll and keeps both halves in an Outcome, from which summary builds the
 * user's text. For an export, StationFormats makes all the bytes in memory before the target is
 * opened. moveAccessAside puts a new store file in the place of an old Access list, filling it
 * completely before two renames swap them.
 */
#include "StationExchange.h"

#include "ExchangeLog.h"

#include "Counted.h"

#include "AccessReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

// The threshold is QtInfoMsg, so the debug line in readFile stays silent until the category is
// switched on.
Q_LOGGING_CATEGORY(lcExchange, "ekd500.exchange", QtInfoMsg)

namespace StationExchange {
namespace {
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1) {
  return QCoreApplication::translate("StationExchange", text, disambiguation, n);
}
} // namespace

namespace {
// Limit for the text formats alone: readFile loads them into memory in one piece, while Access and
// SQLite files have gone to their own readers before the size is tested.
constexpr qint64 MaxTextFile = 512LL * 1024 * 1024;
}

// An error or a cancel replaces the whole text, since the counts would describe records that were
// not added. Otherwise one sentence grows part by part, and a part with nothing to report is left
// out.
QString Outcome::summary() const {
  if (!error.isEmpty())
    return error;
  if (added.cancelled())
    return StationExchange::tr("Import abgebrochen: die Liste ist unverändert.");
  QString s = StationExchange::tr("%1 gelesen, %2 hinzugefügt, %3 schon vorhanden "
                                  "(gleicher Name und gleiche Frequenz)")
                  .arg(Counted::entries(parsed.read))
                  .arg(added.added)
                  .arg(added.duplicates);
  if (!parsed.note.isEmpty())
    s += QStringLiteral(", ") + parsed.note;
  // The first few lines named, so that the file can be mended where it matters.
  const auto lines = [](const QList<qsizetype> &numbers) {
    if (numbers.isEmpty())
      return QString();
    QStringList first;
    for (const qsizetype n : numbers.mid(0, 5))
      first << QString::number(n);
    return (numbers.size() == 1 ? StationExchange::tr(" (Zeile %1)")
                                : StationExchange::tr(" (Zeilen %1)"))
        .arg(first.join(QStringLiteral(", ")) +
             (numbers.size() > 5 ? QStringLiteral(", …") : QString()));
  };
  if (parsed.outOfRange > 0)
    s += StationExchange::tr(", %1 außerhalb 14 kHz bis 30 MHz").arg(parsed.outOfRange) +
         lines(parsed.outOfRangeLines);
  if (!parsed.noFrequency.isEmpty())
    s += StationExchange::tr(", %1 ohne Frequenz übernommen").arg(parsed.noFrequency.size()) +
         lines(parsed.noFrequency);
  if (!parsed.invalid.isEmpty()) {
    s += StationExchange::tr(", %1 ungültig").arg(parsed.invalid.size());
    QStringList first;
    for (const auto &bad : parsed.invalid.mid(0, 5))
      first << StationExchange::tr("Zeile %1: %2").arg(bad.line).arg(bad.why);
    s += QStringLiteral(" (") + first.join(QStringLiteral("; ")) +
         (parsed.invalid.size() > 5 ? QStringLiteral("; …)") : QStringLiteral(")"));
  }
  return s + QLatin1Char('.');
}

namespace {
bool isStationFile(const QString &path) {
  QFile f(path);
  // The length 16 is given explicitly because the signature ends in a NUL byte, which a plain C
  // string would lose. A shorter file yields fewer bytes and so does not match.
  return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Another station file of this program (a friend's list, a backup): read from a copy, so that
// neither its lock nor a schema step ever touches the file itself.
ImportResult readStationFile(const QString &path) {
  ImportResult r;
  QTemporaryDir dir;
  const QString copy = dir.filePath(QStringLiteral("import.mdb"));
  if (!dir.isValid() || !QFile::copy(path, copy)) {
    r.error = tr("%1 lässt sich nicht lesen.").arg(path);
    return r;
  }
  // Declared after `dir`, so the store is destroyed before the temporary directory is removed from
  // under it.
  StationStore other;
  other.open(copy);
  // ReadOnlyPlace is let through because the records are only read here; any other problem, or a
  // file that did not open, ends the import.
  if (!other.file().isOpen() || (other.problemKind() != StationStore::Problem::None &&
                                 other.problemKind() != StationStore::Problem::ReadOnlyPlace)) {
    // Said of the user's file, with advice for an import: the copy and the advice for a list
    // of one's own (rename it, so that a new one is made) are no concern here.
    if (other.problemKind() == StationStore::Problem::NotStationFile)
      r.error = tr("%1 ist keine Stationsliste von ekd500, sondern die SQLite-Datei eines anderen "
                   "Programms. Es wurde nichts übernommen. Stationen aus anderen Programmen "
                   "kommen als CSV (Station;QRG;M;B) oder als gqrx-Lesezeichen herein.")
                    .arg(path);
    else
      r.error = tr("%1 ist keine lesbare Stationsliste: %2 Es wurde nichts übernommen.")
                    .arg(path, QString(other.problem()).replace(copy, path));
    return r;
  }
  r.stations = other.loadAll();
  // loadAll returns just the records, so a failure while loading shows in problem(). What was
  // loaded up to then is dropped, so that a partial list is not taken for the whole.
  if (!other.problem().isEmpty()) {
    r.error = QStringLiteral("%1: %2").arg(path, other.problem());
    r.stations.clear();
    return r;
  }
  r.read = qsizetype(r.stations.size());
  for (auto &s : r.stations)
    s.id = 0; // new rows in this list
  return r;
}
} // namespace

ImportResult readFile(const QString &path) {
  qCDebug(lcExchange, "reading %s", qPrintable(path));
  ImportResult r;
  const QFileInfo info(path);
  if (!info.exists()) {
    r.error = tr("%1 gibt es nicht.").arg(path);
    return r;
  }
  // The binary kinds are tested before the text path, where their bytes would be refused as no
  // text.
  if (AccessReader::isAccessFile(path)) {
    r = AccessReader::read(path);
    if (r.ok()) {
      // Applied here because Access records do not pass through StationFormats::parse, which does
      // the same for text. A list with entries but not one usable station becomes an error, and
      // the path is put in front of it.
      StationFormats::refuseWithoutStations(r);
      if (!r.ok())
        r.error = tr("%1: %2 Es wurde nichts übernommen.").arg(path, r.error);
    }
    return r;
  }
  if (isStationFile(path))
    return readStationFile(path);
  if (info.size() > MaxTextFile) {
    r.error = tr("%1 ist mit %2 MB zu groß für eine Stationsliste.")
                  .arg(path)
                  .arg(info.size() / (1024 * 1024));
    return r;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    r.error = tr("%1 lässt sich nicht lesen: %2").arg(path, f.errorString());
    return r;
  }
  const QByteArray bytes = f.readAll();
  // A broadcast schedule given as a station list: every line would be refused for its fields.
  if (const QByteArray head = bytes.left(200).toLower();
      head.contains("khz") && head.contains(";time(utc)") && head.contains(";days")) {
    r.error = tr("%1 ist ein Sendeplan (EiBi), keine Stationsliste. Sendepläne lädt „Sendeplan "
                 "laden …“ im Menü der Frequenzanzeige, oder „ekd500 schedule DATEI“. Es wurde "
                 "nichts übernommen.")
                  .arg(path);
    return r;
  }
  // The format is sniffed on converted text, so that gqrx's header lines are also found in a
  // UTF-16 file. parse gets the original bytes and converts them itself, which is how the encoding
  // note reaches the result.
  r = StationFormats::parse(bytes, StationFormats::sniff(StationFormats::asUtf8Lines(bytes)));
  if (!r.ok())
    r.error = tr("%1: %2 Es wurde nichts übernommen.").arg(path, r.error);
  return r;
}

Outcome importFile(StationStore &store, const QString &path,
                   const std::function<bool(qsizetype, qsizetype)> &progress) {
  Outcome o;
  o.parsed = readFile(path);
  if (!o.parsed.ok()) {
    o.error = o.parsed.error;
    return o;
  }
  o.added = store.addAll(o.parsed.stations, progress);
  // A cancel is not turned into an error: it stays in `added`, where ok() and summary() look for
  // it.
  if (!o.added.result && !o.added.cancelled())
    o.error = tr("Import in die Stationsliste fehlgeschlagen, nichts übernommen: %1")
                  .arg(o.added.result.message());
  return o;
}

// Only the file name counts, not its directory or case: "lists/Bookmarks.CSV" gives Gqrx,
// "my-bookmarks.csv" gives Csv.
StationFormats::Format formatForName(const QString &path) {
  return QFileInfo(path).fileName().compare(QLatin1String("bookmarks.csv"), Qt::CaseInsensitive) ==
                 0
             ? StationFormats::Format::Gqrx
             : StationFormats::Format::Csv;
}

QString exportFile(const QString &path, const std::vector<Station> &stations,
                   StationFormats::Format format, qsizetype *written, QStringList *changed) {
  // Stays 0 for CSV, which also writes stations without a frequency, so `written` is then the full
  // number. `changed` is filled by the gqrx writer alone.
  qsizetype left = 0;
  const QByteArray bytes = format == StationFormats::Format::Gqrx
                               ? StationFormats::writeGqrx(stations, &left, changed)
                               : StationFormats::writeCsv(stations);
  QSaveFile f(path);
  // The target is replaced only by commit(). If opening or writing fails, the chain stops before
  // it and QSaveFile discards its temporary file.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    return tr("%1 lässt sich nicht schreiben: %2").arg(path, f.errorString());
  if (written)
    *written = qsizetype(stations.size()) - left;
  return {};
}

QString exportSummary(const QString &path, qsizetype stations, qsizetype written,
                      const QStringList &changed) {
  QString s = tr("%1 nach %2 geschrieben").arg(Counted::stations(written), path);
  if (stations > written)
    s += tr("; %n ohne Frequenz nicht geschrieben (ein gqrx-Lesezeichen braucht eine)", nullptr,
            int(stations - written));
  s += QLatin1Char('.');
  if (!changed.isEmpty()) {
    constexpr int Named = 10;
    QStringList named = changed.mid(0, Named);
    // With 13 changed stations, ten are named and the eleventh entry reads "und 3 weitere".
    if (changed.size() > Named)
      named << tr("und %n weitere", nullptr, int(changed.size() - Named));
    s += QLatin1Char(' ') + tr("%n Station(en) ohne Betriebsart und Bandbreite des Empfängers "
                               "kommen als AM 6000 Hz zurück: %1.",
                               nullptr, int(changed.size()))
                                .arg(named.join(QStringLiteral(", ")));
  }
  return s;
}

QString moveAccessAside(const QString &listPath, QString *keptAs, qsizetype *copied) {
  return moveAccessAside(listPath, AccessReader::read(listPath), keptAs, copied);
}

// The order is what protects the old list: choose a free name, fill the new store, then rename.
// `keptAs` and `copied` must not be null, and they are set on success only.
QString moveAccessAside(const QString &listPath, const ImportResult &old, QString *keptAs,
                        qsizetype *copied) {
  if (!old.ok())
    return old.error;
  const QFileInfo info(listPath);
  const QDir dir = info.absoluteDir();
  // For "list.mdb" this is "list-access.mdb"; if that exists, "list-access-2.mdb" is tried, then 3
  // and so on, so an earlier kept file is not overwritten.
  QString aside = dir.filePath(info.completeBaseName() + QStringLiteral("-access.mdb"));
  for (int n = 2; QFileInfo::exists(aside); ++n)
    aside = dir.filePath(info.completeBaseName() + QStringLiteral("-access-%1.mdb").arg(n));

  // The new list is made whole under a temporary name first; only then do the names change.
  const QString fresh = listPath + QStringLiteral(".new");
  // A leftover from an interrupted run would otherwise be opened as an existing store, and its
  // records would mix with the new ones.
  QFile::remove(fresh);
  {
    // The enclosing block ends the store's life before the file is renamed below.
    StationStore store;
    if (store.open(fresh) != StationStore::State::ReadWrite)
      return store.problem();
    const auto added = store.addAll(old.stations);
    if (!added.result) {
      QFile::remove(fresh);
      return added.result.message();
    }
    // Every record of the old list, duplicates included: nothing of it is dropped.
    if (added.added != qsizetype(old.stations.size())) {
      // addAll leaves duplicates out, so they are collected here and saved singly. Of three
      // records with the same name and frequency, the first counts as added and the other two go
      // into `rest`.
      std::vector<Station> rest;
      QSet<QString> seen;
      for (const Station &s : old.stations) {
        // The separator keeps name and frequency apart: without it, "A1" with "23" and "A" with
        // "123" would give the same key.
        const QString k = s.station + QChar(0x1f) + shownQrg(s);
        if (seen.contains(k))
          rest.push_back(s);
        seen.insert(k);
      }
      for (Station &s : rest) {
        if (const StorageResult saved = store.save(s); !saved) {
          QFile::remove(fresh);
          return saved.message();
        }
      }
    }
  }
  // The old file has to leave its name first, because QFile::rename does not overwrite an existing
  // file.
  if (!QFile::rename(listPath, aside)) {
    QFile::remove(fresh);
    return tr("%1 lässt sich nicht in %2 umbenennen; nichts wurde verändert.").arg(listPath, aside);
  }
  if (!QFile::rename(fresh, listPath)) {
    // The second rename failed after the first had succeeded, so the old list is renamed back to
    // where the program looks for it.
    QFile::rename(aside, listPath);
    QFile::remove(fresh);
    return tr("Die neue Stationsliste lässt sich nicht als %1 ablegen; nichts wurde "
              "verändert.")
        .arg(listPath);
  }
  *keptAs = aside;
  *copied = qsizetype(old.stations.size());
  return {};
}
} // namespace StationExchange
