// The receiver's sound without a sound card: the packet and announcement formats, the stream's
// frames, its Opus (decoded again here) and its 12 kHz fallback, the converter from what a
// sound card gives, and who is asked to capture when.
#include "Decimator.h"
#include "SampleConverter.h"
#include "SoundPackets.h"
#include "SoundStream.h"
#include "WebMessages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <opus.h>

#include <cmath>
#include <numbers>

namespace {
// The amplitude is a fraction of full scale: the default 0.5 peaks at about 16384. The tone starts
// at phase zero, and n equal to rate makes one second.
std::vector<qint16> tone(double hz, int rate, int n, double amplitude = 0.5) {
  std::vector<qint16> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    out[size_t(i)] =
        qint16(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / rate)));
  return out;
}

// Frequency from zero crossings, over the middle of the samples (away from a filter's start).
double frequencyOf(const std::vector<qint16> &s, int rate) {
  // Two crossings make a cycle. One second at 48 kHz is judged from sample 12000 to 36000, half a
  // second, where 1 kHz crosses zero about 1000 times: 500 cycles in 0.5 s. One crossing more or
  // less shifts this result by 1 Hz.
  const size_t from = s.size() / 4, to = s.size() * 3 / 4;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    crossings += (s[i - 1] < 0) != (s[i] < 0);
  return crossings / 2.0 / (double(to - from) / rate);
}

// The first quarter is left out, where a filter or codec is still settling, and the divisor counts
// just the samples summed. A sine of peak A gives A / sqrt(2), the form the tests compare with. No
// samples give 0 / 0, a NaN, which fails those comparisons.
double rms(const std::vector<qint16> &s) {
  double sum = 0;
  for (size_t i = s.size() / 4; i < s.size(); ++i)
    sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(s.size() - s.size() / 4));
}

struct Collected {
  std::vector<SoundPackets::Packet> opus, pcm;
};
// Connect before feeding: packets come out while feed() runs, and earlier ones would be lost. The
// lambda holds a reference, so the collection must exist as long as the stream is fed. The
// signal's codec argument picks the list, and each packet passes through read() on the way.
void collect(SoundStream &stream, Collected &into) {
  QObject::connect(&stream, &SoundStream::packet,
                   [&into](SoundPackets::Codec codec, const QByteArray &wire) {
                     const auto p = SoundPackets::read(wire);
                     QVERIFY(p);
                     (codec == SoundPackets::Codec::Opus ? into.opus : into.pcm).push_back(*p);
                   });
}

// Fed in pieces of an odd size, as a sound card's reads come.
void feed(SoundStream &stream, const std::vector<qint16> &s, double startMs, int piece = 333) {
  // Each piece carries the time of its own first sample: 333 samples are 6.9375 ms, so the second
  // piece starts that much later. 333 divides neither 480 nor 960, so frames straddle pieces. One
  // second ends in a short piece of 48 samples, which the min above the call provides for.
  for (size_t at = 0; at < s.size(); at += size_t(piece)) {
    const auto n = std::min<size_t>(size_t(piece), s.size() - at);
    stream.feed(s.data() + at, qsizetype(n), startMs + double(at) * 1000.0 / SoundStream::Rate);
  }
}
} // namespace

class TestSound : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void packetLayout() {
    // The sequence number has four different bytes, so a wrong byte order shows; the payload is
    // the two little-endian samples 1 and 32767.
    const SoundPackets::Packet p{SoundPackets::Codec::Pcm, 10, 0x01020304, 1797221416972.5,
                                 QByteArray("\x01\x00\xff\x7f", 4)};
    const QByteArray wire = SoundPackets::write(p);
    QCOMPARE(wire.size(), SoundPackets::HeaderSize + 4);
    // Codec 2, frame length 10, two zero bytes, then the sequence number with its high byte first.
    QCOMPARE(wire.left(8), QByteArray("\x02\x0a\x00\x00\x01\x02\x03\x04", 8));
    double back = 0;
    // Bytes 8 to 15 hold the capture time as a big-endian double. The bits are swapped as an
    // integer and then copied, since a double with its bytes reversed must not be handled as a
    // number.
    const quint64 bits = qFromBigEndian<quint64>(wire.constData() + 8);
    std::memcpy(&back, &bits, 8);
    QCOMPARE(back, 1797221416972.5); // a page reads it with DataView.getFloat64 as is
    QCOMPARE(SoundPackets::read(wire), std::optional(p));
  }

  void packetsRefused_data() {
    QTest::addColumn<QByteArray>("wire");
    // The first four rows each spoil one thing in a copy of this packet, so the refusal can be put
    // down to that one thing.
    const QByteArray good =
        SoundPackets::write({SoundPackets::Codec::Opus, 20, 7, 1000.0, QByteArray(40, 'x')});
    QTest::newRow("short header") << good.left(SoundPackets::HeaderSize - 1);
    QByteArray codec = good;
    codec[0] = 3;
    QTest::newRow("unknown codec") << codec;
    QByteArray frame = good;
    frame[1] = 15;
    QTest::newRow("frame length") << frame;
    QByteArray kept = good;
    kept[3] = 1;
    QTest::newRow("kept bytes set") << kept;
    // write() builds this packet and the next without objecting, so the limits are enforced by
    // read(). Three bytes are not a whole number of 16 bit samples.
    QTest::newRow("odd PCM") << SoundPackets::write(
        {SoundPackets::Codec::Pcm, 20, 1, 0, QByteArray(3, 'x')});
    QTest::newRow("too long") << SoundPackets::write(
        {SoundPackets::Codec::Opus, 20, 1, 0, QByteArray(SoundPackets::MaxPayload + 1, 'x')});
  }
  void packetsRefused() {
    QFETCH(QByteArray, wire);
    QVERIFY(!SoundPackets::read(wire));
  }

  void announcement_data() {
    QTest::addColumn<int>("codec");
    QTest::addColumn<int>("frameMs");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QByteArray>("json");
    // The text is compared byte for byte, so the keys must stay in alphabetical order, as
    // QJsonObject writes them. The bit rate is announced for Opus alone: the PCM row sets one too
    // and expects none in its text.
    QTest::newRow("opus 20 ms") << 1 << 20 << 24000
                                << QByteArray(R"({"bitrate":24000,"channels":1,"codec":"opus",)"
                                              R"("frameMs":20,"rate":48000,"t":"audio"})");
    QTest::newRow("pcm 10 ms") << 2 << 10 << 24000
                               << QByteArray(R"({"channels":1,"codec":"pcm","frameMs":10,)"
                                             R"("rate":12000,"t":"audio"})");
  }
  void announcement() {
    QFETCH(int, codec);
    QFETCH(int, frameMs);
    QFETCH(int, bitrate);
    QFETCH(QByteArray, json);
    SoundStream stream;
    stream.setFrameMs(frameMs);
    stream.setBitrate(bitrate);
    QCOMPARE(WebMessages::audio(stream.format(SoundPackets::Codec(codec))), json);
  }

  void listenRequests_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("codec"); // empty: refused
    QTest::newRow("opus") << QByteArray(R"({"op":"listen","codec":"opus"})") << "opus";
    QTest::newRow("pcm") << QByteArray(R"({"op":"listen","codec":"pcm"})") << "pcm";
    QTest::newRow("off") << QByteArray(R"({"op":"listen","codec":"off"})") << "off";
    QTest::newRow("unknown") << QByteArray(R"({"op":"listen","codec":"mp3"})") << QString();
    QTest::newRow("not a text") << QByteArray(R"({"op":"listen","codec":1})") << QString();
    QTest::newRow("missing") << QByteArray(R"({"op":"listen"})") << QString();
  }
  void listenRequests() {
    QFETCH(QByteArray, message);
    QFETCH(QString, codec);
    const WebMessages::Read r = WebMessages::read(message);
    // A command must be present exactly when the row names a codec. For a refused message the test
    // ends at the return below, before the command is dereferenced.
    QCOMPARE(r.command.has_value(), !codec.isEmpty());
    if (!r.command)
      return;
    QCOMPARE(r.command->kind, WebMessages::Command::Listen);
    QCOMPARE(r.command->text, codec);
    QVERIFY(!r.command->sets()); // a listener may listen
  }

  // Captured once, whatever the number of listeners; asked for only while somebody listens.
  void demand() {
    SoundStream stream;
    QSignalSpy demand(&stream, &SoundStream::demandChanged);
    stream.listen(SoundPackets::Codec::Opus);
    stream.listen(SoundPackets::Codec::Pcm);
    stream.listen(SoundPackets::Codec::Opus);
    // Three listeners but one signal, from the first of them: demand changes between none and
    // some, not with each listener or codec.
    QCOMPARE(demand.count(), 1);
    QCOMPARE(demand.at(0).at(0).toBool(), true);
    stream.unlisten(SoundPackets::Codec::Opus);
    stream.unlisten(SoundPackets::Codec::Pcm);
    // One Opus listener is left, because listeners are counted and the first unlisten took away
    // just one of the two.
    QCOMPARE(demand.count(), 1);
    stream.unlisten(SoundPackets::Codec::Opus);
    stream.unlisten(SoundPackets::Codec::Opus); // one too many changes nothing
    // The last listener's leaving gave the second signal; the surplus call gave none.
    QCOMPARE(demand.count(), 2);
    QCOMPARE(demand.at(1).at(0).toBool(), false);
    QVERIFY(!stream.wanted());
  }

  // A second of a 1 kHz tone in odd pieces: whole frames, numbered and timed in order, and
  // Opus that decodes back to the tone.
  void opusFrames_data() {
    QTest::addColumn<int>("frameMs");
    QTest::newRow("20 ms") << 20;
    QTest::newRow("10 ms") << 10;
  }
  void opusFrames() {
    QFETCH(int, frameMs);
    SoundStream stream;
    stream.setFrameMs(frameMs);
    Collected got;
    collect(stream, got);
    stream.listen(SoundPackets::Codec::Opus);
    feed(stream, tone(1000, SoundStream::Rate, SoundStream::Rate), 5000.0);
    // At 20 ms a frame is 960 samples and the second gives 50 packets; at 10 ms it is 480 samples
    // and 100 packets.
    QCOMPARE(int(got.opus.size()), 1000 / frameMs);
    QVERIFY(got.pcm.empty()); // nobody asked for it: not made
    int error = 0;
    // One decoder takes the packets in order, since Opus carries state from one frame to the next.
    OpusDecoder *decoder = opus_decoder_create(SoundStream::Rate, 1, &error);
    QCOMPARE(error, OPUS_OK);
    std::vector<qint16> decoded;
    for (size_t i = 0; i < got.opus.size(); ++i) {
      const SoundPackets::Packet &p = got.opus[i];
      QCOMPARE(p.seq, quint32(i));
      QCOMPARE(p.frameMs, frameMs);
      // The time is that of the frame's first sample, not of the piece that completed it. At 20
      // ms, frame 1 starts at sample 960, inside the third piece, which begins at sample 666 and
      // 5013.875 ms; 294 samples later makes 5020 ms.
      QVERIFY(std::abs(p.capturedMs - (5000.0 + double(i) * frameMs)) < 0.01);
      std::vector<qint16> frame(size_t(SoundStream::Rate * frameMs / 1000));
      const int n =
          opus_decode(decoder, reinterpret_cast<const unsigned char *>(p.data.constData()),
                      opus_int32(p.data.size()), frame.data(), int(frame.size()), 0);
      // opus_decode returns the samples per channel or a negative error code, so this catches both
      // a failure and a frame of the wrong length.
      QCOMPARE(n, int(frame.size()));
      decoded.insert(decoded.end(), frame.begin(), frame.end());
    }
    opus_decoder_destroy(decoder);
    QVERIFY2(std::abs(frequencyOf(decoded, SoundStream::Rate) - 1000) < 10,
             qPrintable(QString::number(frequencyOf(decoded, SoundStream::Rate))));
    // The tone went in with a peak of 0.5 of full scale; 0.3 leaves room for a lossy codec but not
    // for near silence.
    QVERIFY(rms(decoded) > 0.3 * 32767 / std::sqrt(2.0));
  }

  // The bit rate the operator sets is what the packets carry, about.
  void bitrate() {
    for (const int bps : {12000, 64000}) {
      SoundStream stream;
      stream.setBitrate(bps);
      Collected got;
      collect(stream, got);
      stream.listen(SoundPackets::Codec::Opus);
      feed(stream, tone(440, SoundStream::Rate, 2 * SoundStream::Rate), 0);
      qint64 bytes = 0;
      for (const auto &p : got.opus)
        bytes += p.data.size();
      // Two seconds of sound, hence the division by 2. The accepted ranges, 7200 to 15600 and
      // 38400 to 83200 bit/s, do not overlap, so a stream that ignored the setting would fail one
      // of them.
      const double measured = double(bytes) * 8 / 2.0;
      QVERIFY2(measured > 0.6 * bps && measured < 1.3 * bps,
               qPrintable(QStringLiteral("%1 for %2").arg(measured).arg(bps)));
    }
  }

  // The fallback: 12 kHz, a frame's quarter of the samples, the tone kept, what would fold
  // back into the band (7 kHz becomes 5 kHz) damped.
  void pcmFallback() {
    // Each call has a stream of its own, so nothing of one tone is left in the filter for the
    // next.
    const auto through = [](double hz) {
      SoundStream stream;
      Collected got;
      collect(stream, got);
      stream.listen(SoundPackets::Codec::Pcm);
      feed(stream, tone(hz, SoundStream::Rate, SoundStream::Rate), 0);
      std::vector<qint16> out;
      for (const auto &p : got.pcm) {
        // Samples are read as little-endian whatever the machine; the condition stops before half
        // a sample.
        for (qsizetype i = 0; i + 1 < p.data.size(); i += 2)
          out.push_back(qFromLittleEndian<qint16>(p.data.constData() + i));
      }
      return std::pair{got.pcm, out};
    };
    const auto [packets, kept] = through(1000);
    // No frame length is set here, so this also fixes the default at 20 ms: 50 packets of 960 / 4
    // = 240 samples, two bytes each, 12000 samples in all.
    QCOMPARE(int(packets.size()), 50);
    QCOMPARE(packets.front().data.size(), 240 * 2);
    QCOMPARE(int(kept.size()), SoundStream::PcmRate);
    QVERIFY(std::abs(frequencyOf(kept, SoundStream::PcmRate) - 1000) < 5);
    QVERIFY(rms(kept) > 0.45 * 32767 / std::sqrt(2.0));
    const auto folded = through(7000).second;
    // At 12 kHz nothing above 6 kHz can be carried, and 7 kHz would come back as 12 - 7 = 5 kHz.
    // Less than a hundredth of the kept tone may remain, which is 40 dB down.
    QVERIFY2(rms(folded) < 0.01 * rms(kept), qPrintable(QString::number(rms(folded))));
  }

  // What a sound card gives, as 48 kHz mono: the number of samples and the tone kept,
  // whatever the format, and bytes split anywhere between reads.
  void converter_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("sample");
    QTest::newRow("48 kHz mono 16 bit") << 48000 << 1 << int(SampleConverter::Sample::Int16);
    QTest::newRow("44.1 kHz stereo 16 bit") << 44100 << 2 << int(SampleConverter::Sample::Int16);
    QTest::newRow("48 kHz stereo float") << 48000 << 2 << int(SampleConverter::Sample::Float);
    QTest::newRow("96 kHz mono 32 bit") << 96000 << 1 << int(SampleConverter::Sample::Int32);
    QTest::newRow("8 kHz mono 8 bit") << 8000 << 1 << int(SampleConverter::Sample::UInt8);
  }
  void converter() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, sample);
    const auto kind = SampleConverter::Sample(sample);
    QByteArray bytes;
    for (int i = 0; i < rate; ++i) { // one second of 1 kHz, the right channel inverted
      const double v = 0.5 * std::sin(2 * std::numbers::pi * 1000 * i / rate);
      for (int c = 0; c < channels; ++c) {
        // For stereo the left channel carries 2v and the right is silent, so the mean of the two
        // is v and the expected level is the same in each row. The left then peaks at 1.0, which
        // still fits the sample formats.
        const double w = c == 1 ? 0.0 : v * channels; // the average is v
        switch (kind) {
        case SampleConverter::Sample::UInt8:
          // Unsigned 8 bit sound has its zero at 128, so this tone runs from about 64 to 192.
          bytes.append(char(uchar(std::lround(128 + w * 127))));
          break;
        case SampleConverter::Sample::Int16: {
          const qint16 s = qint16(std::lround(w * 32767));
          bytes.append(reinterpret_cast<const char *>(&s), 2);
          break;
        }
        case SampleConverter::Sample::Int32: {
          // Scaled as a double, which holds 2147483647 exactly; a float would round it up beyond
          // the range of qint32.
          const qint32 s = qint32(std::lround(w * 2147483647.0));
          bytes.append(reinterpret_cast<const char *>(&s), 4);
          break;
        }
        case SampleConverter::Sample::Float: {
          const float s = float(w);
          bytes.append(reinterpret_cast<const char *>(&s), 4);
          break;
        }
        }
      }
    }
    SampleConverter convert(rate, channels, kind);
    std::vector<qint16> out;
    // The converter has to keep the odd bytes for the next push: with four-byte frames, the first
    // read ends one byte into frame 250.
    for (qsizetype at = 0; at < bytes.size(); at += 1001) // splits inside samples
      convert.push(bytes.mid(at, 1001), out);
    // One second in must give one second out, 48000 samples whatever the input rate; two are
    // allowed for what the conversion may hold back or round at the ends.
    QVERIFY2(std::abs(int(out.size()) - SampleConverter::Rate) <= 2,
             qPrintable(QString::number(out.size())));
    QVERIFY(std::abs(frequencyOf(out, SampleConverter::Rate) - 1000) < 5);
    // The expected level is about 11585, with 1638 allowed either way, so a stereo input that was
    // summed instead of averaged would fail.
    QVERIFY(std::abs(rms(out) - 0.5 * 32767 / std::sqrt(2.0)) < 0.05 * 32767);
  }
};

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
