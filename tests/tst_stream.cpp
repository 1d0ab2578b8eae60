// The Icecast stream's own parts: the Ogg Opus pages read back with libogg as a player reads
// them, the title's form, and the address.
#include "IcecastFeature.h"
#include "IcecastLink.h"
#include "OggOpusWriter.h"

#include <QtTest>

#include <ogg/ogg.h>

#include <map>
#include <vector>

namespace {
struct Seen {
  int serial;
  bool bos, eos;
  qint64 granule;
  std::vector<QByteArray> packets;
};

// Every page of a byte stream, each with its packets, as a player's demuxer finds them.
std::vector<Seen> readPages(const QByteArray &bytes) {
  if (bytes.isEmpty())
    return {};
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char *buffer = ogg_sync_buffer(&sync, long(bytes.size()));
  memcpy(buffer, bytes.constData(), size_t(bytes.size()));
  ogg_sync_wrote(&sync, long(bytes.size()));
  std::vector<Seen> out;
  std::map<int, ogg_stream_state> streams; // one per logical stream, as a demuxer keeps them
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    Seen s{ogg_page_serialno(&page),
           ogg_page_bos(&page) != 0,
           ogg_page_eos(&page) != 0,
           qint64(ogg_page_granulepos(&page)),
           {}};
    auto [it, fresh] = streams.try_emplace(s.serial);
    if (fresh)
      ogg_stream_init(&it->second, s.serial);
    ogg_stream_pagein(&it->second, &page);
    ogg_packet p;
    int got;
    while ((got = ogg_stream_packetout(&it->second, &p)) != 0) {
      if (got < 0) { // a gap: a page lost or out of its order
        s.packets.emplace_back("GAP");
        continue;
      }
      s.packets.emplace_back(reinterpret_cast<const char *>(p.packet), int(p.bytes));
    }
    out.push_back(std::move(s));
  }
  for (auto &[serial, os] : streams)
    ogg_stream_clear(&os);
  ogg_sync_clear(&sync);
  return out;
}

QByteArray frame(int i) { return QByteArray(40 + i % 7, char(0x78 + i % 3)); }
} // namespace

class TestStream : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // A stream as RFC 7845 asks: OpusHead alone on a first page (BOS), OpusTags alone on the
  // next, then the sound with granule positions counting 48 kHz samples; a new title ends the
  // logical stream (EOS on its last sound) and begins one with a serial of its own.
  void pagesReadBackAsAPlayerReadsThem() {
    OggOpusWriter w(5);
    QByteArray bytes = w.begin(QStringLiteral("Radio Nacht — 6005 kHz A3"));
    for (int i = 0; i < 12; ++i)
      bytes += w.packet(frame(i), 960);
    bytes += w.begin(QStringLiteral("7010 kHz J3"));
    for (int i = 0; i < 3; ++i)
      bytes += w.packet(frame(i), 960);
    bytes += w.end();

    const auto pages = readPages(bytes);
    QVERIFY(pages.size() >= 8);
    QVERIFY(pages[0].bos && pages[0].packets.size() == 1);
    QCOMPARE(pages[0].packets[0], OggOpusWriter::opusHead(OggOpusWriter::PreSkip));
    QVERIFY(!pages[1].bos && pages[1].packets.size() == 1);
    QVERIFY(pages[1].packets[0].startsWith("OpusTags"));
    QVERIFY(pages[1].packets[0].contains("TITLE=Radio Nacht — 6005 kHz A3"));
    const int first = pages[0].serial;

    // The first logical stream's sound: every packet once, in order, the last one's page EOS.
    std::vector<QByteArray> sound;
    qint64 granule = 0;
    size_t i = 2;
    for (; i < pages.size() && pages[i].serial == first; ++i) {
      QVERIFY2(pages[i].granule > granule, qPrintable(QString::number(pages[i].granule)));
      granule = pages[i].granule;
      for (const QByteArray &p : pages[i].packets)
        sound.push_back(p);
      QCOMPARE(pages[i].eos, i + 1 < pages.size() && pages[i + 1].serial != first);
    }
    QCOMPARE(int(sound.size()), 12);
    for (int k = 0; k < 12; ++k)
      QCOMPARE(sound[size_t(k)], frame(k));
    QCOMPARE(granule, 12 * 960);

    // The chained one: its own serial, headers again with the new title.
    QVERIFY(i + 2 < pages.size());
    QVERIFY(pages[i].serial != first && pages[i].bos);
    QVERIFY(pages[i + 1].packets[0].contains("TITLE=7010 kHz J3"));
    QVERIFY(pages.back().eos);
    QCOMPARE(pages.back().granule, 3 * 960);
  }

  // Pages go out every few packets, not one per 20 ms frame (a page's head is 27 bytes and
  // more), and nothing is sent before a stream has begun.
  void soundWaitsForItsPage() {
    OggOpusWriter w(5);
    QVERIFY(w.packet(frame(0), 960).isEmpty());
    w.begin(QString());
    int pages = 0;
    for (int i = 0; i < 26; ++i)
      pages += int(readPages(w.packet(frame(i), 960)).size());
    QCOMPARE(pages, 5);
  }

  void titleReadsAsPlayersShowIt_data() {
    QTest::addColumn<QString>("station");
    QTest::addColumn<double>("khz");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("title");
    QTest::newRow("listed") << "Radio Nacht" << 6005.0 << "A3"
                            << "Radio Nacht — 6005 kHz A3";
    QTest::newRow("bare frequency") << "" << 980.5 << "A3"
                                    << "980.5 kHz A3";
    QTest::newRow("10 Hz") << "" << 7010.01 << "J3"
                           << "7010.01 kHz J3";
    QTest::newRow("no mode") << "DWD" << 147.3 << ""
                             << "DWD — 147.3 kHz";
  }
  void titleReadsAsPlayersShowIt() {
    QFETCH(QString, station);
    QFETCH(double, khz);
    QFETCH(QString, mode);
    QFETCH(QString, title);
    QCOMPARE(IcecastFeature::titleFor(station, khz, mode), title);
  }

  void addresses_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::newRow("full") << "icecast://radio.example:8010/ekd500.opus"
                          << "radio.example:8010/ekd500.opus";
    QTest::newRow("default port") << "icecast://127.0.0.1/rx"
                                  << "127.0.0.1:8000/rx";
    QTest::newRow("http") << "http://host:8000/a.ogg"
                          << "host:8000/a.ogg";
    QTest::newRow("no mount") << "icecast://host:8000/"
                              << "";
    QTest::newRow("a password in it") << "icecast://source:secret@host:8000/rx"
                                      << "";
    QTest::newRow("other scheme") << "ftp://host/rx"
                                  << "";
    QTest::newRow("no address") << "rx.opus"
                                << "";
  }
  void addresses() {
    QFETCH(QString, url);
    QFETCH(QString, shown);
    QString why;
    const auto t = IcecastLink::Target::parse(url, &why);
    QCOMPARE(t ? t->shown() : QString(), shown);
    QCOMPARE(why.isEmpty(), !shown.isEmpty());
  }
};

QTEST_MAIN(TestStream)
#include "tst_stream.moc"
