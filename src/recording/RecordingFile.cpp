#include "RecordingFile.h"

#include "RecordingLog.h"
#include "RecordingRepair.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <FLAC/metadata.h>
#include <FLAC/stream_encoder.h>
#include <opusenc.h>

#include <cerrno>
#include <cmath>
#include <vector>

Q_LOGGING_CATEGORY(lcRecording, "ekd500.recording", QtInfoMsg)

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

QString freeRecordingPath(const QString &folder, const RecordingTags &tags, const QString &suffix) {
  const QString first = QDir(folder).filePath(recordingFileName(tags, suffix));
  QString path = first;
  for (int n = 2; n < 100 && QFileInfo::exists(path); ++n)
    path = first.chopped(suffix.size() + 1) + QStringLiteral("-%1.").arg(n) + suffix;
  return path;
}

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
  QStringList parts{t.startUtc.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))};
  if (t.khz > 0) // not yet known: no frequency rather than a wrong one
    parts << khz + QStringLiteral("kHz");
  if (const QString m = safePart(t.mode, 8); !m.isEmpty())
    parts << m;
  if (const QString s = safePart(t.station, 60); !s.isEmpty())
    parts << s;
  return parts.join(QLatin1Char('_')) + QLatin1Char('.') + suffix;
}

std::optional<RecordingFile::Format> RecordingFile::formatNamed(const QString &name) {
  if (name.compare(QLatin1String("opus"), Qt::CaseInsensitive) == 0)
    return Format::Opus;
  if (name.compare(QLatin1String("flac"), Qt::CaseInsensitive) == 0)
    return Format::Flac;
  return std::nullopt;
}

QString RecordingFile::suffix(Format format) {
  return format == Format::Flac ? QStringLiteral("flac") : QStringLiteral("opus");
}

RecordingFile::~RecordingFile() { close(); }

bool RecordingFile::open(const QString &path, const RecordingTags &tags, int bitrate,
                         Format format) {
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
  RecordingRepair::markWriting(m_file.handle());
  QList<QPair<QByteArray, QString>> named{
      {"TITLE", !tags.station.isEmpty() ? tags.station
                : tags.khz > 0          ? QStringLiteral("%1 kHz").arg(tags.khz)
                                        : QString()},
      {"ARTIST", tags.station},
      {"DATE", tags.startUtc.toUTC().toString(Qt::ISODate)},
      {"FREQUENCY", tags.khz > 0 ? QStringLiteral("%1 kHz").arg(tags.khz, 0, 'f', 2) : QString()},
      {"MODE", tags.mode},
      {"BANDWIDTH", tags.bandwidth},
      {"DESCRIPTION", tags.schedule},
      {"ENCODER", QStringLiteral("ekd500 %1").arg(QStringLiteral(EKD_VERSION))}};
  named.removeIf([](const auto &tag) { return tag.second.isEmpty(); });
  if (format == Format::Flac)
    return openFlac(named);
  OggOpusComments *comments = ope_comments_create();
  for (const auto &[name, value] : named)
    ope_comments_add(comments, name.constData(), value.toUtf8().constData());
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
  // A page at least every half second, and little held back for the encoder's decisions (its
  // default is two seconds): a program killed mid-way loses less than a second of sound.
  ope_encoder_ctl(m_encoder, OPE_SET_DECISION_DELAY(4800));
  ope_encoder_ctl(m_encoder, OPE_SET_MUXING_DELAY(24000));
  // The head now, not with the first sound: a disk with no room is found before anything
  // begins.
  m_opening = true;
  const int flushed = ope_encoder_flush_header(m_encoder);
  m_opening = false;
  if (flushed != OPE_OK || m_failed) {
    const QString why = m_failed ? m_error
                                 : tr("Der Kodierer lässt sich nicht anlegen: %1")
                                       .arg(QString::fromUtf8(ope_strerror(flushed)));
    ope_encoder_destroy(m_encoder);
    m_encoder = nullptr;
    closeFile(this);
    m_file.remove();
    m_failed = false;
    m_error = why;
    return false;
  }
  return true;
}

// libopusenc hands over whole pages, libFLAC whole frames: what is in the file ends with one.
bool RecordingFile::writeBytes(const char *data, qint64 length) {
  if (m_failed || !m_file.isOpen())
    return false;
  errno = 0;
  if (m_file.write(data, length) != length) {
    // A full disk (or a quota, or a size limit reached) by its name, not the system's
    // "unknown error".
    const int why = errno;
    const bool full = why == ENOSPC || why == EFBIG
#ifdef EDQUOT
                      || why == EDQUOT
#endif
        ;
    const QString cause = full
                              ? tr("der Datenträger mit %1 ist voll")
                                    .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath()))
                              : m_file.errorString();
    // Back to the last whole page or frame: the file stays readable to there.
    m_file.resize(m_written);
    // Before its first sound (its head at the opening) the recording has not begun: the cause
    // alone is said.
    fail(cause, !m_opening);
    return false;
  }
  m_written += length;
  return true;
}

int RecordingFile::writePage(void *self, const unsigned char *data, int length) {
  return static_cast<RecordingFile *>(self)->writeBytes(reinterpret_cast<const char *>(data),
                                                        length)
             ? 0
             : 1;
}

struct FlacWriter {
  FLAC__StreamEncoder *encoder = nullptr;
  FLAC__StreamMetadata *tags = nullptr;
  ~FlacWriter() {
    if (encoder)
      FLAC__stream_encoder_delete(encoder);
    if (tags)
      FLAC__metadata_object_delete(tags);
  }
};

namespace {
FLAC__StreamEncoderWriteStatus writeFrame(const FLAC__StreamEncoder *, const FLAC__byte buffer[],
                                          size_t bytes, uint32_t, uint32_t, void *self) {
  return static_cast<RecordingFile *>(self)->writeFlacBytes(reinterpret_cast<const char *>(buffer),
                                                            qint64(bytes))
             ? FLAC__STREAM_ENCODER_WRITE_STATUS_OK
             : FLAC__STREAM_ENCODER_WRITE_STATUS_FATAL_ERROR;
}
} // namespace

// At the end libFLAC goes back to write the stream's length and checksum into its head; a
// file that failed keeps the head it has (length unknown), which players accept.
bool RecordingFile::openFlac(const QList<QPair<QByteArray, QString>> &tags) {
  m_flac = new FlacWriter;
  m_flac->encoder = FLAC__stream_encoder_new();
  m_flac->tags = FLAC__metadata_object_new(FLAC__METADATA_TYPE_VORBIS_COMMENT);
  FLAC__StreamEncoder *encoder = m_flac->encoder;
  if (!encoder || !m_flac->tags) {
    m_error = tr("Der Kodierer lässt sich nicht anlegen: %1").arg(QStringLiteral("FLAC"));
    close();
    m_file.remove();
    return false;
  }
  for (const auto &[name, value] : tags) {
    FLAC__StreamMetadata_VorbisComment_Entry entry;
    if (FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair(&entry, name.constData(),
                                                                       value.toUtf8().constData()))
      FLAC__metadata_object_vorbiscomment_append_comment(m_flac->tags, entry, false);
  }
  FLAC__stream_encoder_set_channels(encoder, 1);
  FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
  FLAC__stream_encoder_set_sample_rate(encoder, Rate);
  FLAC__stream_encoder_set_compression_level(encoder, 5);
  FLAC__stream_encoder_set_metadata(encoder, &m_flac->tags, 1);
  const auto seek = [](const FLAC__StreamEncoder *, FLAC__uint64 offset, void *self) {
    auto *r = static_cast<RecordingFile *>(self);
    return !r->ended() && r->flacFile().seek(qint64(offset))
               ? FLAC__STREAM_ENCODER_SEEK_STATUS_OK
               : FLAC__STREAM_ENCODER_SEEK_STATUS_ERROR;
  };
  const auto tell = [](const FLAC__StreamEncoder *, FLAC__uint64 *offset, void *self) {
    *offset = FLAC__uint64(static_cast<RecordingFile *>(self)->flacFile().pos());
    return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
  };
  m_opening = true;
  const bool ready = FLAC__stream_encoder_init_stream(encoder, writeFrame, seek, tell, nullptr,
                                                      this) == FLAC__STREAM_ENCODER_INIT_STATUS_OK;
  m_opening = false;
  if (!ready || m_failed) {
    const QString why =
        m_failed
            ? m_error
            : tr("Der Kodierer lässt sich nicht anlegen: %1")
                  .arg(QString::fromLatin1(
                      FLAC__StreamEncoderStateString[FLAC__stream_encoder_get_state(encoder)]));
    close();
    m_file.remove();
    m_error = why;
    return false;
  }
  return true;
}

bool RecordingFile::writeFlacBytes(const char *data, qint64 length) {
  // Rewriting the head at the end lands before what is written: only growth counts.
  const qint64 at = m_file.pos();
  if (at < m_written) {
    if (m_file.write(data, length) != length)
      return false;
    m_file.seek(m_written);
    return true;
  }
  return writeBytes(data, length);
}

int RecordingFile::closeFile(void *self) {
  auto *r = static_cast<RecordingFile *>(self);
  if (!r->m_file.isOpen())
    return 0;
  const bool flushed = r->m_file.flush();
  r->m_file.close();
  return flushed && r->m_file.error() == QFileDevice::NoError ? 0 : 1;
}

// After a failure the file holds less than was given to it: its length is what it plays.
void RecordingFile::keepRepairedLength() {
  if (const auto kept = RecordingRepair::repair(m_path))
    m_samples = std::min(m_samples, qint64(kept->seconds * Rate + 0.5));
  if (!m_cause.isEmpty())
    m_error = endedAfter();
}

// Said by whoever records (once); `after`: the recording had begun, and its length is told,
// as the file plays it once closed (what the encoder still held is not in it).
void RecordingFile::fail(const QString &why, bool after) {
  if (m_failed)
    return;
  m_failed = true;
  m_cause = after ? why : QString();
  m_error = after ? endedAfter() : why;
}

QString RecordingFile::endedAfter() const {
  return tr("Die Aufnahme endet nach %1 s: %2").arg(seconds(), 0, 'f', 1).arg(m_cause);
}

bool RecordingFile::write(const qint16 *samples, qsizetype n) {
  if (m_flac && !m_failed) {
    m_wide.assign(samples, samples + n);
    if (!FLAC__stream_encoder_process_interleaved(m_flac->encoder, m_wide.data(), uint32_t(n)) &&
        !m_failed)
      fail(tr("der Kodierer meldet einen Fehler"), true);
    m_samples += n;
    return !m_failed;
  }
  if (!m_encoder || m_failed)
    return false;
  if (ope_encoder_write(m_encoder, samples, int(n)) != OPE_OK && !m_failed)
    fail(tr("der Kodierer meldet einen Fehler"), true);
  m_samples += n;
  return !m_failed;
}

bool RecordingFile::close() {
  if (m_flac) {
    // A recording that failed is not finished: its head keeps "length unknown".
    const bool finished =
        m_failed || FLAC__stream_encoder_get_state(m_flac->encoder) != FLAC__STREAM_ENCODER_OK ||
        FLAC__stream_encoder_finish(m_flac->encoder);
    delete m_flac;
    m_flac = nullptr;
    closeFile(this);
    if (m_failed) // its head, written in place, still takes the length and checksum
      keepRepairedLength();
    return finished && !m_failed;
  }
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
  if (m_failed) // the last whole page marked as the stream's end
    keepRepairedLength();
  return drained && !m_failed;
}
