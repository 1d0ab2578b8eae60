#include "RecordingFeature.h"

#include "FeatureLog.h"
#include "SoundStream.h"

#include <QDir>
#include <QStandardPaths>

RecordingFeature::RecordingFeature(SoundStream *stream, const RecordingSettings &settings,
                                   QObject *parent)
    : ServerFeature(parent), m_stream(stream), m_settings(settings) {
  m_tick.setInterval(1000);
  connect(&m_tick, &QTimer::timeout, this, &ServerFeature::statusChanged);
}

RecordingFeature::~RecordingFeature() { stop(); }

void RecordingFeature::start(const QString &folder) {
  if (!folder.isEmpty() && QDir(folder).absolutePath() != m_settings.folder) {
    m_settings.folder = QDir(folder).absolutePath();
    Q_EMIT settingsChanged();
  }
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
  clearProblems();
  RecordingTags tags = describe ? describe() : RecordingTags{};
  if (!tags.startUtc.isValid())
    tags.startUtc = QDateTime::currentDateTimeUtc();
  auto file = std::make_unique<RecordingFile>();
  const QString path = QDir(folder()).filePath(recordingFileName(tags));
  if (!file->open(path, tags, m_settings.bitrate)) {
    setProblem(tr("Keine Aufnahme: %1").arg(file->error()));
    Q_EMIT statusChanged();
    return false;
  }
  m_file = std::move(file);
  m_lastFile = path;
  connect(m_stream, &SoundStream::samples, this, &RecordingFeature::take);
  m_stream->record(true);
  m_tick.start();
  qCInfo(lcFeatures).noquote() << tr("Aufnahme: %1").arg(path);
  Q_EMIT statusChanged();
  return true;
}

void RecordingFeature::take(const qint16 *samples, qsizetype n) {
  if (m_file && !m_file->write(samples, n))
    end(m_file->error());
}

void RecordingFeature::stop() { end({}); }

void RecordingFeature::end(const QString &why) {
  if (!m_file)
    return;
  disconnect(m_stream, &SoundStream::samples, this, &RecordingFeature::take);
  m_stream->record(false);
  m_tick.stop();
  const bool closed = m_file->close();
  const double length = m_file->seconds();
  m_file.reset();
  if (!why.isEmpty())
    setProblem(why);
  else if (!closed)
    setProblem(tr("Die Aufnahme %1 ließ sich nicht abschließen.").arg(m_lastFile));
  qCInfo(lcFeatures).noquote()
      << tr("Aufnahme beendet: %1 (%2 s)").arg(m_lastFile).arg(length, 0, 'f', 1);
  Q_EMIT statusChanged();
}

double RecordingFeature::seconds() const { return m_file ? m_file->seconds() : 0; }

QString RecordingFeature::request(bool on) {
  if (on)
    record();
  else
    stop();
  return {};
}

ServerFeature::Status RecordingFeature::status() const {
  Status s;
  s.listening = recording();
  s.where = m_lastFile;
  s.clients = int(seconds());
  s.problem = problem();
  return s;
}
