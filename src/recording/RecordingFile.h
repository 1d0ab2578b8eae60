#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <optional>
#include <vector>

struct OggOpusEnc;
struct FlacWriter;

// What a recording is of: the name of its file and its tags come from here.
struct RecordingTags {
  QDateTime startUtc;
  double khz = 0;
  QString mode;      // "A3"
  QString bandwidth; // "6000 Hz"
  QString station;   // from the list or the schedule; may be empty
  QString schedule;  // the schedule's entry, as the schedule window shows it; may be empty
  int modeDigit = 0, bandwidthDigit = 0; // the receiver's digits, for the log; 0: unknown
};

// "20261213T210000Z_6005kHz_A3_Radio-Nacht.opus": UTC, the frequency, the mode and the
// station, readable and safe on every file system. The station's name comes from outside (a
// list, a schedule file): only letters, digits, '-' and '.' pass, never a path of its own.
QString recordingFileName(const RecordingTags &tags,
                          const QString &suffix = QStringLiteral("opus"));

// Its level history, kept beside it: "….opus" → "….levels.csv".
QString recordingLevelsPath(const QString &recording);
// Where a recording of `tags` goes in `folder`: its name, or with a number where that is taken
// (a run begun again after a restart, two recordings in one second), so that a file there is
// never written into and the new recording is not lost.
QString freeRecordingPath(const QString &folder, const RecordingTags &tags, const QString &suffix);

// One recording as Ogg Opus (libopusenc) or FLAC (libFLAC, lossless: ten times the size),
// written as it comes. Whatever happens to the disk or
// the folder, what was written before stays a file a player reads to its last whole page: a
// write that fails is cut back to the page before it, and the recording ends there with the
// reason. Two writers never share a file: the file is created new, never opened over another.
class RecordingFile {
public:
  static constexpr int Rate = 48000;
  static constexpr int DefaultBitrate = 48000;
  static constexpr int MinBitrate = 6000, MaxBitrate = 256000; // Opus's own bounds
  enum class Format { Opus, Flac };
  // "opus", "flac"; none for any other word.
  static std::optional<Format> formatNamed(const QString &name);
  static QString suffix(Format format);

  RecordingFile() = default;
  ~RecordingFile();
  RecordingFile(const RecordingFile &) = delete;
  RecordingFile &operator=(const RecordingFile &) = delete;

  // False with error(): the folder or the file cannot be made, or the name is taken. The
  // bit rate is Opus's; FLAC keeps every sample.
  bool open(const QString &path, const RecordingTags &tags, int bitrate = DefaultBitrate,
            Format format = Format::Opus);
  // 48 kHz mono; false from the first failure on (error() says what, ended() is true).
  bool write(const qint16 *samples, qsizetype n);
  // Ends the stream (the last page written); false when that failed.
  bool close();

  bool isOpen() const { return m_encoder != nullptr || m_flac != nullptr; }
  bool ended() const { return m_failed; }
  QString error() const { return m_error; }
  QString path() const { return m_path; }
  // Seconds of sound taken so far.
  double seconds() const { return double(m_samples) / Rate; }

  // libFLAC's callbacks (its head rewritten at the end).
  bool writeFlacBytes(const char *data, qint64 length);
  QFile &flacFile() { return m_file; }

private:
  static int writePage(void *self, const unsigned char *data, int length);
  static int closeFile(void *self);
  bool openFlac(const QList<QPair<QByteArray, QString>> &tags);
  bool writeBytes(const char *data, qint64 length);
  void fail(const QString &why, bool after = false);
  QString endedAfter() const;
  void keepRepairedLength();

  OggOpusEnc *m_encoder = nullptr;
  FlacWriter *m_flac = nullptr; // libFLAC's encoder and its tags
  std::vector<qint32> m_wide;   // FLAC takes 32-bit samples
  QFile m_file;
  qint64 m_written = 0; // bytes of whole pages in the file
  qint64 m_samples = 0;
  bool m_failed = false;
  QString m_cause;        // why a recording begun ended early
  bool m_opening = false; // writing its head: a failure now means it never began
  QString m_error, m_path;
};
