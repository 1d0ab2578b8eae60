#include "RecordingFeature.h"

#include "FeatureLog.h"
#include "Receiver.h"
#include "ReceiverNames.h"
#include "ReceiverState.h"
#include "SoundStream.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

RecordingFeature::RecordingFeature(SoundStream *stream, Receiver *receiver,
                                   const RecordingSettings &settings, QObject *parent)
    : ServerFeature(parent), m_stream(stream), m_receiver(receiver), m_settings(settings) {
  m_tick.setInterval(1000);
  connect(&m_tick, &QTimer::timeout, this, &RecordingFeature::check);
  connect(m_stream, &SoundStream::stateChanged, this, [this] {
    // Only while it records: the capture stopping at the end is no news.
    if (!m_file || !m_tick.isActive())
      return;
    const SoundStream::State st = m_stream->state();
    const bool gone = !st.running && !st.problem.isEmpty();
    if (m_inputGone && !gone)
      padToNow(); // the gap, before the sound that comes now
    m_inputGone = gone;
    if (!m_file || st.problem == m_soundProblem)
      return;
    note(st.problem.isEmpty() ? tr("Ton wieder da") : st.problem);
    m_soundProblem = st.problem;
  });
  if (m_receiver)
    m_receiver->setRecorder(this);
}

RecordingFeature::~RecordingFeature() {
  stop();
  if (m_receiver && m_receiver->recorder() == this)
    m_receiver->setRecorder(nullptr);
}

void RecordingFeature::start(const RecordingSettings &asked) {
  if (asked.folder == m_settings.folder && asked.format == m_settings.format &&
      asked.bitrate == m_settings.bitrate)
    return;
  m_settings = asked;
  Q_EMIT settingsChanged();
}

QString RecordingFeature::folder() const {
  if (!m_settings.folder.isEmpty())
    return m_settings.folder;
  QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
  if (music.isEmpty())
    music = QDir::homePath();
  return music + QStringLiteral("/ekd500");
}

bool RecordingFeature::record() {
  if (m_file)
    return true;
  return record(describe ? describe() : RecordingTags{}, {});
}

bool RecordingFeature::record(const RecordingTags &given, const QString &origin) {
  if (m_file)
    stop();
  clearProblems();
  RecordingTags tags = given;
  if (!tags.startUtc.isValid())
    tags.startUtc = now();
  auto file = std::make_unique<RecordingFile>();
  const QString path = freeRecordingPath(folder(), tags, RecordingFile::suffix(m_settings.format));
  m_done = Done{};
  m_done.path = path;
  m_done.tags = tags;
  m_done.origin = origin;
  m_done.began = now();
  // Asked for before the receiver's first status: named and logged from that status once it
  // comes, not as "0 kHz".
  m_unsettled = describe && !(tags.khz > 0);
  m_settledLate = false;
  // The capture starts (or says at once why it cannot): without an input nothing begins, no
  // empty file and no entry of nothing.
  m_stream->record(true);
  const SoundStream::State input = m_stream->state();
  QString cannot;
  if (!input.running && !input.problem.isEmpty())
    cannot = input.problem;
  else if (!file->open(path, tags, m_settings.bitrate, m_settings.format))
    cannot = file->error();
  if (!cannot.isEmpty())
    return refuse(cannot);
  begin(std::move(file), path);
  return true;
}

// Nothing began: said, and ended at once with nothing written.
bool RecordingFeature::refuse(const QString &cannot) {
  m_stream->record(false);
  setProblem(tr("Keine Aufnahme: %1").arg(cannot));
  m_done.problem = problem();
  m_done.ended = m_done.began;
  m_done.path.clear();
  Q_EMIT statusChanged();
  Q_EMIT ended(m_done);
  return false;
}

void RecordingFeature::begin(std::unique_ptr<RecordingFile> file, const QString &path) {
  m_file = std::move(file);
  m_lastFile = path;
  m_soundProblem = m_stream->state().problem;
  m_inputGone = false;
  if (!m_soundProblem.isEmpty())
    note(m_soundProblem); // what the sound had at the start
  // The level history is a help beside the sound: a recording goes on without it.
  if (m_levels.open(path))
    m_done.levels = m_levels.path();
  else
    qCWarning(lcFeatures, "%s",
              qPrintable(tr("Kein Pegelverlauf neben %1: %2").arg(path, m_levels.error())));
  // The history starts with the recording, from the level the receiver shows now: a steady
  // level brings no new reading for a while.
  if (m_receiver && m_receiver->state().statusReplies > 0 && !m_receiver->state().silent()) {
    const ReceiverState &st = m_receiver->state();
    m_levels.startAt(m_done.began.toSecsSinceEpoch(), float(st.levelDbuv()), float(st.heldDbuv()));
  }
  connect(m_stream, &SoundStream::samples, this, &RecordingFeature::take);
  if (m_receiver)
    m_following =
        connect(m_receiver, &Receiver::changed, this,
                [this](const ReceiverView &view, unsigned what) { follow(view.reported, what); });
  m_tick.start();
  if (m_unsettled)
    qCInfo(lcFeatures).noquote()
        << tr("Aufnahme: %1 (die Frequenz ist noch nicht bekannt)").arg(path);
  else
    qCInfo(lcFeatures).noquote() << tr("Aufnahme: %1").arg(path);
  Q_EMIT statusChanged();
}

void RecordingFeature::take(const qint16 *samples, qsizetype n) {
  if (m_file && !m_file->write(samples, n))
    end(m_file->error());
}

void RecordingFeature::follow(const ReceiverState &state, unsigned what) {
  if (m_unsettled && (what & ReceiverState::Status) && state.frequencyKhz()) {
    RecordingTags settled = describe();
    settled.startUtc = m_done.tags.startUtc;
    m_done.tags = settled;
    m_unsettled = false;
    m_settledLate = true;
  }
  if (what & ReceiverState::Level)
    m_levels.reading(now().toSecsSinceEpoch(), float(state.levelDbuv()), float(state.heldDbuv()));
}

// Once a second: the length shown, and the file still there. Where its folder was deleted the
// file lives on unnamed and would be lost whole at the end: better ended now and said.
void RecordingFeature::padToNow() {
  if (!m_file || !m_inputGone)
    return;
  static constexpr qsizetype Block = RecordingFile::Rate / 50;
  static const std::vector<qint16> silence(Block);
  const double wall = double(m_done.began.msecsTo(now())) / 1000.0;
  qint64 missing = qint64((wall - m_file->seconds()) * RecordingFile::Rate);
  for (; missing > 0; missing -= Block) {
    if (!m_file->write(silence.data(), std::min<qint64>(Block, missing))) {
      end(m_file->error());
      return;
    }
  }
}

void RecordingFeature::check() {
  padToNow();
  m_levels.until(now().toSecsSinceEpoch());
  if (m_file && !QFileInfo::exists(m_file->path())) {
    end(tr("Die Aufnahmedatei ist verschwunden (Ordner gelöscht oder Datenträger entfernt)."));
    return;
  }
  m_levels.flush();
  Q_EMIT statusChanged();
}

void RecordingFeature::note(const QString &what) {
  m_done.events << tr("%1 UTC: %2").arg(now().toString(QStringLiteral("HH:mm:ss")), what);
}

void RecordingFeature::stop() { end({}); }

void RecordingFeature::end(const QString &given) {
  if (!m_file)
    return;
  if (given.isEmpty())
    padToNow(); // ended while the input is gone: the file still runs to the end
  if (!m_file)
    return; // the padding found the disk full and ended it
  disconnect(m_stream, &SoundStream::samples, this, &RecordingFeature::take);
  disconnect(m_following);
  m_tick.stop();
  m_stream->record(false);
  m_levels.until(now().toSecsSinceEpoch() + 1); // through the second it ends in
  m_levels.close();
  m_done.maxLevel = m_levels.maxLevel();
  m_done.held = m_levels.maxHeld();
  const bool failed = m_file->ended();
  const bool closed = m_file->close();
  const double length = m_file->seconds();
  // The file's own account once closed: its length as it plays.
  const QString why = failed ? m_file->error() : given;
  m_file.reset();
  if (m_settledLate)
    renameSettled();
  if (!why.isEmpty())
    setProblem(why);
  else if (!closed)
    setProblem(tr("Die Aufnahme %1 ließ sich nicht abschließen.").arg(m_lastFile));
  qCInfo(lcFeatures).noquote()
      << tr("Aufnahme beendet: %1 (%2 s)").arg(m_lastFile).arg(length, 0, 'f', 1);
  m_done.seconds = length;
  m_done.ended = now();
  m_done.problem = error();
  if (!m_done.problem.isEmpty())
    note(m_done.problem);
  Q_EMIT statusChanged();
  Q_EMIT ended(m_done);
}

// The file begun before the receiver had said where it is takes the name it would have had.
// Where that name is taken, or the file cannot be renamed, it keeps the one it has.
void RecordingFeature::renameSettled() {
  m_settledLate = false;
  const QString suffix = RecordingFile::suffix(m_settings.format);
  const QString wanted =
      QFileInfo(m_done.path).dir().filePath(recordingFileName(m_done.tags, suffix));
  if (wanted == m_done.path || QFileInfo::exists(wanted) || !QFile::rename(m_done.path, wanted))
    return;
  if (!m_done.levels.isEmpty() && QFile::rename(m_done.levels, recordingLevelsPath(wanted)))
    m_done.levels = recordingLevelsPath(wanted);
  qCInfo(lcFeatures).noquote()
      << tr("Aufnahme umbenannt nach der ersten Meldung des Empfängers: %1").arg(wanted);
  m_done.path = m_lastFile = wanted;
}

double RecordingFeature::seconds() const { return m_file ? m_file->seconds() : 0; }

// Asked as a feature (its menu): through the receiver's rules, as the panel's key.
QString RecordingFeature::request(bool on) {
  if (!m_receiver)
    return on ? startRecording({}) : (stop(), QString());
  const RequestOutcome done = m_receiver->submit(
      RequestOrigin::Panel, on ? ReceiverRequest::record() : ReceiverRequest::stopRecording());
  return done.ok() ? QString() : done.why;
}

QString RecordingFeature::startRecording(const RecordingAsked &what) {
  if (what.madeBy.isEmpty() && !what.startUtc.isValid()) {
    if (m_file)
      return {};
    return record() ? QString() : problem(); // nothing began: why, for whoever asked
  }
  RecordingTags tags;
  tags.startUtc = what.startUtc;
  tags.khz = what.khz;
  tags.mode = ReceiverNames::modeDesignation(what.mode);
  tags.bandwidth = ReceiverNames::bandwidthDesignation(what.bandwidth);
  tags.modeDigit = what.mode;
  tags.bandwidthDigit = what.bandwidth;
  tags.station = what.station;
  tags.schedule = what.schedule;
  return record(tags, what.madeBy) ? QString() : problem();
}

void RecordingFeature::endRecording(const QString &why) {
  if (m_file && !why.isEmpty())
    note(why);
  stop();
}

ServerFeature::Status RecordingFeature::status() const {
  Status s;
  s.feature = Status::Feature::Recording;
  s.listening = s.wanted = recording();
  s.where = m_lastFile;
  s.problem = problem();
  return s;
}

RecordingStatus RecordingFeature::recordingStatus() const {
  return {recording(), m_lastFile, int(seconds()), problem()};
}
