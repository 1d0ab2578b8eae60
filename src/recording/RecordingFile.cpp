#include "RecordingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <opusenc.h>

#include <cmath>
#include <vector>

namespace {
QString tr(const char *text) { return QCoreApplication::translate("RecordingFile", text); }

// Letters (any script), digits, '-' and '.'; the rest becomes '-', runs of it one, none at the
// ends; never "." or "..".
QString safePart(const QString &text, int maxLength) {
  QString out;
  for (const QChar c : text) {
    const bool keep = c.isLetterOrNumber() || c == QLatin1Char('.');
    if (keep)
      out += c;
    else if (!out.endsWith(QLatin1Char('-')))
      out += QLatin1Char('-');
  }
  while (out.startsWith(QLatin1Char('-')) || out.startsWith(QLatin1Char('.')))
    out.remove(0, 1);
  out.truncate(maxLength);
  while (out.endsWith(QLatin1Char('-')) || out.endsWith(QLatin1Char('.')))
    out.chop(1);
  return out;
}
} // namespace

QString recordingLevelsPath(const QString &recording) {
  const QFileInfo f(recording);
  return f.dir().filePath(f.completeBaseName() + QStringLiteral(".levels.csv"));
}

QString recordingFileName(const RecordingTags &t, const QString &suffix) {
  const double rounded = std::round(t.khz * 100) / 100;
  QString khz = QString::number(rounded, 'f', rounded == std::floor(rounded) ? 0 : 2);
  if (khz.contains(QLatin1Char('.'))) {
    while (khz.endsWith(QLatin1Char('0')))
      khz.chop(1);
    khz.replace(QLatin1Char('.'), QLatin1Char('p')); // 6005.5 kHz: "6005p5kHz"
  }
  QStringList parts{t.startUtc.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")),
                    khz + QStringLiteral("kHz")};
  if (const QString m = safePart(t.mode, 8); !m.isEmpty())
    parts << m;
  if (const QString s = safePart(t.station, 60); !s.isEmpty())
    parts << s;
  return parts.join(QLatin1Char('_')) + QLatin1Char('.') + suffix;
}

RecordingFile::~RecordingFile() { close(); }

bool RecordingFile::open(const QString &path, const RecordingTags &tags, int bitrate) {
  close();
  m_failed = false;
  m_error.clear();
  m_written = 0;
  m_samples = 0;
  m_path = path;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    m_error = tr("Der Ordner %1 lässt sich nicht anlegen.").arg(QFileInfo(path).absolutePath());
    return false;
  }
  // NewOnly: a file of that name (another recording's) is never written over.
  m_file.setFileName(path);
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
    m_error = QFileInfo::exists(path)
                  ? tr("%1 gibt es schon.").arg(path)
                  : tr("%1 lässt sich nicht anlegen: %2").arg(path, m_file.errorString());
    return false;
  }
  OggOpusComments *comments = ope_comments_create();
  const auto tag = [comments](const char *name, const QString &value) {
    if (!value.isEmpty())
      ope_comments_add(comments, name, value.toUtf8().constData());
  };
  tag("TITLE", tags.station.isEmpty() ? QStringLiteral("%1 kHz").arg(tags.khz) : tags.station);
  tag("ARTIST", tags.station);
  tag("DATE", tags.startUtc.toUTC().toString(Qt::ISODate));
  tag("FREQUENCY", QStringLiteral("%1 kHz").arg(tags.khz, 0, 'f', 2));
  tag("MODE", tags.mode);
  tag("BANDWIDTH", tags.bandwidth);
  tag("DESCRIPTION", tags.schedule);
  tag("ENCODER", QStringLiteral("ekd500 %1").arg(QStringLiteral(EKD_VERSION)));
  const OpusEncCallbacks callbacks{&RecordingFile::writePage, &RecordingFile::closeFile};
  int error = 0;
  m_encoder = ope_encoder_create_callbacks(&callbacks, this, comments, Rate, 1, 0, &error);
  ope_comments_destroy(comments);
  if (!m_encoder) {
    m_error =
        tr("Der Kodierer lässt sich nicht anlegen: %1").arg(QString::fromUtf8(ope_strerror(error)));
    m_file.remove();
    return false;
  }
  ope_encoder_ctl(m_encoder, OPUS_SET_BITRATE(bitrate));
  // Pages at least every second: a recording cut short loses at most that.
  ope_encoder_ctl(m_encoder, OPE_SET_MUXING_DELAY(48000));
  return true;
}

// libopusenc hands over whole pages: what is in the file ends with one.
int RecordingFile::writePage(void *self, const unsigned char *data, int length) {
  auto *r = static_cast<RecordingFile *>(self);
  if (r->m_failed || !r->m_file.isOpen())
    return 1;
  if (r->m_file.write(reinterpret_cast<const char *>(data), length) != length) {
    const QString cause = r->m_file.errorString();
    // Back to the last whole page: the file stays readable to there.
    r->m_file.resize(r->m_written);
    r->fail(tr("Die Aufnahme endet nach %1 s: %2").arg(r->seconds(), 0, 'f', 1).arg(cause));
    return 1;
  }
  r->m_written += length;
  return 0;
}

int RecordingFile::closeFile(void *self) {
  auto *r = static_cast<RecordingFile *>(self);
  if (!r->m_file.isOpen())
    return 0;
  const bool flushed = r->m_file.flush();
  r->m_file.close();
  return flushed && r->m_file.error() == QFileDevice::NoError ? 0 : 1;
}

void RecordingFile::fail(const QString &why) {
  if (m_failed)
    return;
  m_failed = true;
  m_error = why;
}

bool RecordingFile::write(const qint16 *samples, qsizetype n) {
  if (!m_encoder || m_failed)
    return false;
  if (ope_encoder_write(m_encoder, samples, int(n)) != OPE_OK && !m_failed)
    fail(tr("Die Aufnahme endet nach %1 s: der Kodierer meldet einen Fehler.")
             .arg(seconds(), 0, 'f', 1));
  m_samples += n;
  return !m_failed;
}

bool RecordingFile::close() {
  if (!m_encoder)
    return !m_failed;
  // libopusenc cannot end a stream it has no sound for (it asserts): a recording that got none
  // (the input was gone throughout) ends as a valid file of 20 ms of silence.
  if (m_samples == 0 && !m_failed) {
    const std::vector<qint16> silence(Rate / 50, 0);
    ope_encoder_write(m_encoder, silence.data(), int(silence.size()));
  }
  const bool drained = m_failed || ope_encoder_drain(m_encoder) == OPE_OK;
  ope_encoder_destroy(m_encoder); // calls closeFile
  m_encoder = nullptr;
  closeFile(this);
  return drained && !m_failed;
}
