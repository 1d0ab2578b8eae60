/*
 * Joins the receiver, the station file, the schedule and the server features, and carries what one
 * reports to the others. The constructor only connects them; openList must come before
 * startServers, because the search for lost recordings needs the log and a writable file. An ended
 * recording or a missed timer run becomes a log entry, and logged() tells the windows once it is
 * stored. Recordings left over from a run that was cut off are rebuilt from their file names and
 * level histories at the start.
 */
#include "ProgramCore.h"

#include "PortChoice.h"
#include "StartSettings.h"

#include "ReceiverNames.h"

#include "Language.h"
#include "RecordingRepair.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace {
// The recordings the log names, as the page was last given them.
struct RecordingsSeen {
  quint64 revision = 0;
  // Tells a cache never filled from one read at revision 0.
  bool valid = false;
  std::vector<WebMessages::RecordingRow> rows;
};
} // namespace

// Members are built in the header's order, not in this list's: cmd and settings must stand before
// receiver, since choosePort reads both, and sound before recordings and icecast, which take its
// stream.
ProgramCore::ProgramCore(const CommandLine &command, std::unique_ptr<EkdPort> port)
    : cmd(command),
      receiver(std::make_unique<Receiver>(port ? std::move(port) : choosePort(cmd, settings))),
      onAir(receiver.get(), &schedule), rigctl(receiver.get(), settings.rigctl()),
      sound(settings.sound()), recordings(&sound.stream(), receiver.get(), settings.recording()),
      timers(receiver.get(), &recordings, &file),
      web({receiver.get(), &records, &schedule, &onAir}, settings.web()),
      icecast(&sound.stream(), receiver.get(), settings.icecast()) {
  // A simulated port is not remembered, or its name would replace that of the real one for the
  // next start.
  if (!cmd.simulate)
    connect(receiver.get(), &Receiver::portOpened, this,
            [this](const QString &name) { settings.setPort(name); });
  keepSettings();
  web.page().setSound(&sound.stream());
  // The stream's title names the station: the list's, else the broadcast on the air there.
  connect(&icecast, &ServerFeature::statusChanged, this,
          [this] { web.page().showStream(icecast.status()); });
  // khz is looked up in the list only; the fallback is the first broadcast onAir matches at
  // present.
  icecast.stationAt = [this](double khz) {
    const QString listed = records.nameAt(khz);
    if (!listed.isEmpty())
      return listed;
    return onAir.here().empty() ? QString() : onAir.here().front()->station;
  };
  recordings.describe = [this] { return receivedNow(); };
  connect(&recordings, &ServerFeature::statusChanged, this,
          [this] { web.page().showRecording(recordings.recordingStatus()); });
  // The page lists what the log names as recordings, newest first: read again only when the
  // file changed, not at every page's search or download.
  web.page().recordings = [this, cached = std::make_shared<RecordingsSeen>()] {
    // The cache is held by a shared_ptr so that copies of this callable share it.
    if (const quint64 now = log.revision(); now != cached->revision || !cached->valid) {
      cached->rows.clear();
      for (const ReceptionLog::Entry &e : log.recordings()) {
        const QString levels = recordingLevelsPath(e.recording);
        // Whether a level history exists is checked when the rows are read, and the answer holds
        // until the log's next revision.
        cached->rows.push_back({e.recording, e.utc, e.station, e.remark, e.khz, e.seconds,
                                QFileInfo::exists(levels) ? levels : QString()});
      }
      cached->revision = now;
      cached->valid = true;
    }
    return cached->rows;
  };
  logRecordings();
}

// What each feature remembers is kept for the next start as it changes.
void ProgramCore::keepSettings() {
  connect(&rigctl, &ServerFeature::settingsChanged, this,
          [this] { settings.setRigctl(rigctl.settings()); });
  connect(&web, &ServerFeature::settingsChanged, this, [this] { settings.setWeb(web.settings()); });
  connect(&sound, &ServerFeature::settingsChanged, this,
          [this] { settings.setSound(sound.settings()); });
  connect(&icecast, &ServerFeature::settingsChanged, this,
          [this] { settings.setIcecast(icecast.settings()); });
  connect(&recordings, &ServerFeature::settingsChanged, this,
          [this] { settings.setRecording(recordings.settings()); });
}

// Both connections emit logged() only when the log took the entry, so nobody refills for one that
// was not stored.
void ProgramCore::logRecordings() {
  connect(&recordings, &RecordingFeature::ended, this, [this](const RecordingFeature::Done &done) {
    // One that never began is said where it was asked for (a timer's run as missed).
    if (done.path.isEmpty())
      return;
    ReceptionLog::Entry e = entryOf(done);
    // Looked up for the moment the recording began, as the broadcast may be off the air by its
    // end.
    if (e.schedule.isEmpty())
      e.schedule = broadcastAt(done.tags.khz, done.tags.bandwidthDigit, done.began);
    if (log.add(e))
      Q_EMIT logged();
  });
  connect(&timers, &TimerFeature::missed, this,
          [this](const RecordingTimer &t, const RecordingTimer::Run &run, const QString &message) {
            ReceptionLog::Entry e;
            // The planned start, not the moment the miss was noticed.
            e.utc = run.start.toUTC().toString(Qt::ISODate);
            e.khz = t.khz;
            e.mode = QString::number(t.mode);
            e.bandwidth = QString::number(t.bandwidth);
            e.station = t.name;
            e.schedule =
                t.schedule.isEmpty() ? broadcastAt(t.khz, t.bandwidth, run.start) : t.schedule;
            e.remark = message;
            if (log.add(e))
              Q_EMIT logged();
          });
}

// A timer's (from the list, say) names no broadcast: the schedule's on the air then, as F11
// would have named it.
QString ProgramCore::broadcastAt(double khz, int bandwidthDigit, const QDateTime &when) const {
  // The bandwidth digit sets how far a broadcast may lie from khz; of several matches only the
  // first is named.
  const auto here = schedule.onAirAt(khz, OnAirMatcher::toleranceKhz(bandwidthDigit), when);
  return here.empty() ? QString() : Schedule::describe(*here.front());
}

ReceptionLog::Entry ProgramCore::entryOf(const RecordingFeature::Done &done) {
  ReceptionLog::Entry e;
  e.utc = done.began.toUTC().toString(Qt::ISODate);
  e.khz = done.tags.khz;
  // The log keeps the receiver's digits, as an entry made by hand does.
  e.mode = done.tags.modeDigit ? QString::number(done.tags.modeDigit) : done.tags.mode;
  // Digit 0 means the receiver had not reported one (see receivedNow), so the designation's text
  // stands in.
  e.bandwidth =
      done.tags.bandwidthDigit ? QString::number(done.tags.bandwidthDigit) : done.tags.bandwidth;
  e.level = done.maxLevel;
  e.held = done.held;
  e.station = done.tags.station;
  e.schedule = done.tags.schedule;
  // The parts are joined by semicolons: origin X and one event a give "Aufnahme (X); a".
  QStringList remark{done.origin.isEmpty() ? tr("Aufnahme") : tr("Aufnahme (%1)").arg(done.origin)};
  if (done.path.isEmpty())
    remark << done.problem; // it never began
  remark << done.events;
  e.remark = remark.join(QStringLiteral("; "));
  e.recording = done.path;
  e.seconds = done.seconds;
  return e;
}

// Service has already stopped the features by the time this runs, so each stop() must bear a
// second call.
ProgramCore::~ProgramCore() { stopServers(); }

void ProgramCore::openList() {
  // The file comes first: the stations and the schedules are both read from it.
  file.open(Settings::stationFilePath());
  records.load();
  schedules.reload();
}

void ProgramCore::startServers() {
  const StartSettings start = StartSettings::merge(cmd, settings);
  // Empty means no language was given, and the remembered one stays.
  if (!start.language.isEmpty())
    settings.setLanguage(start.language);
  rigctl.start(start.rigctl);
  sound.start(start.sound);
  recordings.start(start.recording);
  // After the recordings have their start settings, which may name the folder, and before the
  // timers, whose first run could already be writing a file there.
  findLostRecordings();
  timers.start();
  web.start(start.web);
  icecast.start(start.icecast);
}

void ProgramCore::stopServers() {
  // Users stop before what they use: the timers let go of the recordings, and icecast and the
  // recordings of the sound stream, before those end.
  icecast.stop();
  timers.stop();
  recordings.stop();
  web.stop();
  rigctl.stop();
  sound.stop();
}

RecordingTags ProgramCore::receivedNow() const {
  const ReceiverState &s = receiver->state();
  RecordingTags t;
  t.startUtc = QDateTime::currentDateTimeUtc();
  // 0 stands for a frequency not yet known; the station is then not looked up below.
  t.khz = s.frequencyKhz().value_or(0);
  // The designations alone ("A3", "3100 Hz"), in no language: they name the file.
  t.mode = s.mode() ? ReceiverNames::modeDesignation(*s.mode()) : QString();
  t.bandwidth = s.bandwidth() ? ReceiverNames::bandwidthDesignation(*s.bandwidth()) : QString();
  t.modeDigit = s.mode().value_or(0);
  t.bandwidthDigit = s.bandwidth().value_or(0);
  if (s.frequencyKhz())
    t.station = records.nameAt(*s.frequencyKhz());
  if (!onAir.here().empty())
    t.schedule = Schedule::describe(*onAir.here().front());
  return t;
}

namespace {
// The highest level and held maximum of a level history ("utc;min;max;held" a second).
std::pair<double, double> levelsOf(const QString &csv) {
  // Without a readable history both values stay 0.
  QFile f(csv);
  double level = 0, held = 0;
  if (!f.open(QIODevice::ReadOnly))
    return {level, held};
  f.readLine(); // the head
  while (!f.atEnd()) {
    const QList<QByteArray> cols = f.readLine().trimmed().split(';');
    // A last line cut off when the program died may lack columns and is skipped. "t;3;40;45"
    // raises level to at least 40 and held to at least 45.
    if (cols.size() >= 4) {
      level = std::max(level, cols[2].toDouble());
      held = std::max(held, cols[3].toDouble());
    }
  }
  return {level, held};
}
} // namespace

void ProgramCore::findLostRecordings() {
  const QDir folder(recordings.folder());
  if (!folder.exists() || !file.writable())
    return;
  // Compared as absolute paths, so that the same file matches however the log wrote it.
  QSet<QString> known;
  for (const ReceptionLog::Entry &e : log.recordings())
    known.insert(QFileInfo(e.recording).absoluteFilePath());
  // Only names this program gives: "20261213T210000Z_6005kHz_A3_Radio-Nacht.opus".
  static const QRegularExpression ours(QStringLiteral(
      R"(^(\d{8}T\d{6}Z)_(\d+)(?:p(\d+))?kHz(?:_([A-Z]\d))?(?:_(.*?))?\.(opus|flac)$)"));
  for (const QFileInfo &fi : folder.entryInfoList(
           {QStringLiteral("*.opus"), QStringLiteral("*.flac")}, QDir::Files, QDir::Name)) {
    // Groups: start, whole kHz, decimals after the p, mode, station, ending. Mode and station may
    // be missing.
    const QRegularExpressionMatch m = ours.match(fi.fileName());
    // One still being written (by another program on the same folder) is left alone.
    if (!m.hasMatch() || known.contains(fi.absoluteFilePath()) ||
        RecordingRepair::beingWritten(fi.absoluteFilePath()))
      continue;
    // A file that cannot be repaired is not logged, so the next start tries it again.
    const auto found = RecordingRepair::repair(fi.absoluteFilePath());
    if (!found)
      continue;
    const QDateTime began =
        QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    ReceptionLog::Entry e;
    // The Z was matched as a plain letter, so began counts as local time. Date and time are
    // relabelled as UTC without shifting them; toUTC() would move them by the zone's offset.
    e.utc = QDateTime(began.date(), began.time(), Qt::UTC).toString(Qt::ISODate);
    // The p stands for the decimal point: 6005p5 becomes 6005.5, and 6005 becomes 6005.0.
    e.khz = (m.captured(2) + QLatin1Char('.') +
             (m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3)))
                .toDouble();
    e.mode = m.captured(4);
    // The file's own title is preferred, since the name alone cannot tell a hyphen from a space:
    // "Radio-Nacht" is read as "Radio Nacht".
    e.station = !found->title.isEmpty() ? found->title
                                        : m.captured(5).replace(QLatin1Char('-'), QLatin1Char(' '));
    const QString levels = recordingLevelsPath(fi.absoluteFilePath());
    std::tie(e.level, e.held) = levelsOf(levels);
    e.remark = tr("Aufnahme; endete unerwartet (das Programm lief nicht weiter), beim nächsten "
                  "Start gefunden");
    e.recording = fi.absoluteFilePath();
    e.seconds = found->seconds;
    if (!log.add(e))
      continue;
    Q_EMIT logged();
    // Rounded to whole seconds: 59.6 is shown as 60.
    Q_EMIT recordingFound(tr("Eine Aufnahme endete unerwartet und steht jetzt im Log: %1 (%2)")
                              .arg(fi.fileName(), Language::duration(int(found->seconds + 0.5))));
  }
}
