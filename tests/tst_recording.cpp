// Recordings as files: the name (safe whatever the station is called), the Ogg Opus file a
// player reads (checked with opusinfo from opus-tools), its length, a name taken, and a file
// system that fills during the recording.
#include "RecordingFile.h"
#include "RecordingRepair.h"
#include "SoundStream.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <numbers>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
std::vector<qint16> tone(double seconds) {
  std::vector<qint16> s(size_t(seconds * RecordingFile::Rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = qint16(12000 * std::sin(2 * std::numbers::pi * 1000 * double(i) / RecordingFile::Rate));
  return s;
}

RecordingTags tags() {
  RecordingTags t;
  t.startUtc = QDateTime(QDate(2026, 12, 13), QTime(21, 0), Qt::UTC);
  t.khz = 6005;
  t.mode = QStringLiteral("A3");
  t.bandwidth = QStringLiteral("6000 Hz");
  t.station = QStringLiteral("Radio Nacht");
  return t;
}

// opusinfo's account of a file: its exit code and what it printed; empty without opus-tools.
struct Info {
  int code = -1;
  QString text;
  double seconds() const {
    const auto m =
        QRegularExpression(QStringLiteral("Playback length: (\\d+)m:([\\d.]+)s")).match(text);
    return m.hasMatch() ? m.captured(1).toDouble() * 60 + m.captured(2).toDouble() : -1;
  }
};
Info opusinfo(const QString &path) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("opusinfo"));
  if (tool.isEmpty())
    return {};
  QProcess p;
  p.start(tool, {path});
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}
// A recording of `seconds` of tone into a file system that is full at `limit` bytes (a limit on
// the file's size, as a quota sets one): whether it opened, and the samples taken before it
// ended.
struct Filled {
  bool opened = false;
  size_t taken = 0, offered = 0;
};
Filled fillUpTo(RecordingFile &file, const QString &path, rlim_t limit,
                RecordingFile::Format format) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = limit;
  Filled out;
  if (setrlimit(RLIMIT_FSIZE, &small) != 0)
    return out;
  out.opened = file.open(path, tags(), RecordingFile::DefaultBitrate, format);
  const auto s = tone(30);
  out.offered = s.size();
  for (; out.opened && out.taken < s.size(); out.taken += 960) {
    if (!file.write(s.data() + out.taken, 960))
      break;
  }
  file.close();
  setrlimit(RLIMIT_FSIZE, &before);
  return out;
}

// A FLAC tool's answer (flac -t, metaflac): its exit code and what it printed; code -1 when
// the tools (package flac) are missing.
Info flacTool(const char *name, const QStringList &args) {
  const QString tool = QStandardPaths::findExecutable(QLatin1String(name));
  if (tool.isEmpty())
    return {};
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}
} // namespace

class TestRecording : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void fileNames_data() {
    QTest::addColumn<double>("khz");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("name");
    QTest::newRow("as listeners read it") << 6005.0 << "A3"
                                          << "Radio Nacht"
                                          << "20261213T210000Z_6005kHz_A3_Radio-Nacht.opus";
    QTest::newRow("a fraction of a kHz") << 6005.5 << "J3"
                                         << ""
                                         << "20261213T210000Z_6005p5kHz_J3.opus";
    QTest::newRow("a path in the name") << 9610.0 << "A3"
                                        << "../../etc/passwd"
                                        << "20261213T210000Z_9610kHz_A3_etc-passwd.opus";
    QTest::newRow("separators and worse") << 9610.0 << "A3"
                                          << "C:\\x/y:*?\"<>| z"
                                          << "20261213T210000Z_9610kHz_A3_C-x-y-z.opus";
    QTest::newRow("other scripts kept") << 7205.0 << "A3"
                                        << "Голос Кореи"
                                        << "20261213T210000Z_7205kHz_A3_Голос-Кореи.opus";
    QTest::newRow("only dots") << 7205.0 << "A3"
                               << ".."
                               << "20261213T210000Z_7205kHz_A3.opus";
  }
  void fileNames() {
    QFETCH(double, khz);
    QFETCH(QString, mode);
    QFETCH(QString, station);
    QFETCH(QString, name);
    RecordingTags t = tags();
    t.khz = khz;
    t.mode = mode;
    t.station = station;
    QCOMPARE(recordingFileName(t), name);
  }

  // Ten seconds of a tone: a file opusinfo reads, ten seconds long within half a second.
  void writesAFilePlayersRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rec/") + recordingFileName(tags()));
    RecordingFile file;
    QVERIFY2(file.open(path, tags()), qPrintable(file.error()));
    const auto s = tone(10);
    for (size_t at = 0; at < s.size(); at += 960)
      QVERIFY(file.write(s.data() + at, qsizetype(std::min<size_t>(960, s.size() - at))));
    QVERIFY(file.close());
    const Info info = opusinfo(path);
    if (info.code < 0)
      QSKIP("opusinfo (opus-tools) is not installed");
    QCOMPARE(info.code, 0);
    QVERIFY2(std::abs(info.seconds() - 10) < 0.5, qPrintable(info.text));
    QVERIFY2(info.text.contains(QStringLiteral("FREQUENCY=6005.00 kHz")), qPrintable(info.text));
    QVERIFY(info.text.contains(QStringLiteral("TITLE=Radio Nacht")));
  }

  // The program killed (SIGKILL) in the middle of a recording, 15 s in: the file plays, and
  // what it lost is at most a second, in either format.
  void killedLosesAtMostASecond_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("opus") << int(RecordingFile::Format::Opus);
    QTest::newRow("flac") << int(RecordingFile::Format::Flac);
  }
  void killedLosesAtMostASecond() {
    QFETCH(int, format);
    QTemporaryDir dir;
    const auto f = RecordingFile::Format(format);
    const QString path = dir.filePath(QStringLiteral("killed.") + RecordingFile::suffix(f));
    constexpr double Written = 15;
    int ready[2];
    QCOMPARE(pipe(ready), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) { // the recording program, killed below
      RecordingFile file;
      if (!file.open(path, tags(), RecordingFile::DefaultBitrate, f))
        _exit(2);
      const auto s = tone(Written);
      for (size_t at = 0; at < s.size(); at += 960)
        file.write(s.data() + at, 960);
      const char done = 1;
      if (write(ready[1], &done, 1) != 1)
        _exit(3);
      for (;;)
        pause();
    }
    close(ready[1]);
    char done = 0;
    QCOMPARE(read(ready[0], &done, 1), ssize_t(1));
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(WIFSIGNALED(status));
    double played = -1;
    if (f == RecordingFile::Format::Opus) {
      const Info info = opusinfo(path);
      if (info.code < 0)
        QSKIP("opusinfo (opus-tools) is not installed");
      // Cut off, its last page has no end-of-stream mark (as a live stream's): nothing worse.
      QVERIFY2(info.code == 0 || (info.text.contains(QStringLiteral("EOS not set")) &&
                                  !info.text.contains(QStringLiteral("corrupt")) &&
                                  !info.text.contains(QStringLiteral("hole in data"))),
               qPrintable(info.text));
      played = info.seconds();
    } else {
      const QString tool = QStandardPaths::findExecutable(QStringLiteral("flac"));
      if (tool.isEmpty())
        QSKIP("flac is not installed");
      QCOMPARE(flacTool("flac", {QStringLiteral("-t"), QStringLiteral("-s"), path}).code, 0);
      QProcess decode;
      decode.start(tool, {QStringLiteral("-d"), QStringLiteral("-s"), QStringLiteral("-c"),
                          QStringLiteral("--force-raw-format"), QStringLiteral("--endian=little"),
                          QStringLiteral("--sign=signed"), path});
      QVERIFY(decode.waitForFinished(30000));
      played = double(decode.readAllStandardOutput().size()) / 2 / RecordingFile::Rate;
    }
    QVERIFY2(played >= Written - 1.0 && played <= Written + 0.1,
             qPrintable(QStringLiteral("%1 s of %2 s written").arg(played).arg(Written)));

    // Found at the next start: its length as a player plays it, its station, and made whole
    // (Ogg's end-of-stream mark; FLAC's length and checksum in its head), once.
    const auto found = RecordingRepair::repair(path);
    QVERIFY(found);
    QVERIFY(found->repaired);
    QVERIFY2(std::abs(found->seconds - played) < 0.05,
             qPrintable(QStringLiteral("%1 s found, %2 s played").arg(found->seconds).arg(played)));
    QCOMPARE(found->title, QStringLiteral("Radio Nacht"));
    if (f == RecordingFile::Format::Opus) {
      const Info info = opusinfo(path);
      QVERIFY2(info.code == 0, qPrintable(info.text));
      QVERIFY(std::abs(info.seconds() - played) < 0.01);
    } else {
      const Info test = flacTool("flac", {QStringLiteral("-t"), path});
      QVERIFY2(test.code == 0 && !test.text.contains(QStringLiteral("MD5 signature unset")),
               qPrintable(test.text));
      const Info samples = flacTool("metaflac", {QStringLiteral("--show-total-samples"), path});
      QCOMPARE(samples.text.trimmed().toDouble() / RecordingFile::Rate, played);
    }
    const auto again = RecordingRepair::repair(path);
    QVERIFY(again && !again->repaired);
    QCOMPARE(RecordingRepair::seconds(path), std::optional(found->seconds));
  }

  // A page torn off at the end (the power gone mid-write) is cut back to the whole pages before
  // it; a file that is no recording of ours is left alone.
  void tornPageCutOff() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("torn.opus"));
    RecordingFile file;
    QVERIFY(file.open(path, tags()));
    const auto s = tone(3);
    for (size_t at = 0; at < s.size(); at += 960)
      file.write(s.data() + at, 960);
    QVERIFY(file.close());
    const qint64 whole = QFileInfo(path).size();
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::Append));
      f.write(QByteArray("OggS\0\0", 6) + QByteArray(40, 'x'));
    }
    const auto found = RecordingRepair::repair(path);
    QVERIFY(found && found->repaired);
    QCOMPARE(QFileInfo(path).size(), whole);
    QVERIFY(std::abs(found->seconds - 3) < 0.05);
    const QString other = dir.filePath(QStringLiteral("notes.opus"));
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a recording");
    f.close();
    QVERIFY(!RecordingRepair::repair(other));
    QCOMPARE(QFileInfo(other).size(), qint64(15));
  }

  // A recording that got no sound at all (the input gone throughout) still ends as a file.
  void noSoundAtAll() {
    QTemporaryDir dir;
    RecordingFile file;
    QVERIFY(file.open(dir.filePath(QStringLiteral("none.opus")), tags()));
    QVERIFY(file.close());
    const Info info = opusinfo(dir.filePath(QStringLiteral("none.opus")));
    if (info.code < 0)
      QSKIP("opusinfo (opus-tools) is not installed");
    QCOMPARE(info.code, 0);
  }

  // A second recording never writes into the first one's file.
  void nameTaken() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.opus"));
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    RecordingFile file;
    QVERIFY(!file.open(path, tags()));
    QVERIFY(file.error().contains(path));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("kept"));
  }

  // The file system fills during the recording (here: a limit on the file's size, as a quota
  // sets one): the recording ends with the reason, and what was written reads to its end.
  void diskFullKeepsWhatWasRecorded() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.opus"));
    RecordingFile file;
    const Filled filled = fillUpTo(file, path, 40000, RecordingFile::Format::Opus);
    QVERIFY(filled.opened);
    QVERIFY(file.ended());
    QVERIFY2(file.error().contains(QStringLiteral("endet nach")) &&
                 file.error().contains(QStringLiteral("ist voll")) &&
                 file.error().contains(QDir::toNativeSeparators(dir.path())),
             qPrintable(file.error()));
    QVERIFY(filled.taken < filled.offered);
    QVERIFY(QFileInfo(path).size() <= 40000);
    const Info info = opusinfo(path);
    if (info.code < 0)
      QSKIP("opusinfo (opus-tools) is not installed");
    QVERIFY2(info.seconds() > 1, qPrintable(info.text)); // the sound before the end is there
    QVERIFY2(info.code == 0, qPrintable(info.text));     // and its last page ends the stream
    QVERIFY2(!info.text.contains(QStringLiteral("corrupt"), Qt::CaseInsensitive) &&
                 !info.text.contains(QStringLiteral("hole in data"), Qt::CaseInsensitive),
             qPrintable(info.text));
  }

  // FLAC instead: every sample kept (its count in the head), the tags, a file flac -t passes;
  // the disk filling cuts it back to its last whole frame, which still decodes.
  void flacKeepsEverySample() {
    QTemporaryDir dir;
    const QString path =
        dir.filePath(recordingFileName(tags(), RecordingFile::suffix(RecordingFile::Format::Flac)));
    QVERIFY(path.endsWith(QLatin1String(".flac")));
    RecordingFile file;
    QVERIFY2(file.open(path, tags(), 0, RecordingFile::Format::Flac), qPrintable(file.error()));
    const auto s = tone(10);
    for (size_t at = 0; at < s.size(); at += 960)
      QVERIFY(file.write(s.data() + at, 960));
    QVERIFY(file.close());
    const Info test = flacTool("flac", {QStringLiteral("-t"), QStringLiteral("-s"), path});
    if (test.code < 0)
      QSKIP("flac is not installed");
    QCOMPARE(test.code, 0);
    const Info samples = flacTool("metaflac", {QStringLiteral("--show-total-samples"), path});
    QCOMPARE(samples.text.trimmed(), QStringLiteral("480000"));
    const Info tagged = flacTool("metaflac", {QStringLiteral("--export-tags-to=-"), path});
    QVERIFY2(tagged.text.contains(QStringLiteral("FREQUENCY=6005.00 kHz")),
             qPrintable(tagged.text));
    QVERIFY(tagged.text.contains(QStringLiteral("TITLE=Radio Nacht")));

    const QString full = dir.filePath(QStringLiteral("full.flac"));
    RecordingFile cut;
    const Filled filled = fillUpTo(cut, full, 60000, RecordingFile::Format::Flac);
    QVERIFY(filled.opened);
    QVERIFY(cut.ended());
    QVERIFY(filled.taken < filled.offered);
    QVERIFY(QFileInfo(full).size() <= 60000);
    const Info kept = flacTool("flac", {QStringLiteral("-t"), full});
    QVERIFY2(kept.code == 0 && !kept.text.contains(QStringLiteral("MD5 signature unset")),
             qPrintable(kept.text));
    // Its head says what it holds: the samples up to its last whole frame, and their checksum.
    const double held =
        flacTool("metaflac", {QStringLiteral("--show-total-samples"), full}).text.toDouble();
    QVERIFY2(held > 0 && held <= double(filled.taken), qPrintable(QString::number(held)));
  }

  // A recording keeps the capture running, as a listening page does.
  void recordingWantsTheCapture() {
    SoundStream stream;
    QSignalSpy demand(&stream, &SoundStream::demandChanged);
    QSignalSpy samples(&stream, &SoundStream::samples);
    stream.record(true);
    QCOMPARE(demand.count(), 1);
    const auto s = tone(0.1);
    stream.feed(s.data(), qsizetype(s.size()), 0);
    QCOMPARE(samples.count(), 1);
    stream.record(false);
    QCOMPARE(demand.count(), 2);
    QVERIFY(!stream.wanted());
  }
};

QTEST_GUILESS_MAIN(TestRecording)
#include "tst_recording.moc"
