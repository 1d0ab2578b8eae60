// The receiver's modes and filters through every other program's words: gqrx bookmarks, CSV
// lists, ADIF logs and rigctld clients read from one table, agree on what each setting is,
// and give back what they were given.
#include "Adif.h"
#include "ModeMap.h"
#include "ReceiverModes.h"
#include "ReceiverNames.h"
#include "RigctlProtocol.h"
#include "StationFormats.h"

#include <QTest>
#include <QTimeZone>

using ReceiverModes::Format;
using ReceiverModes::Setting;

class TestModes : public QObject {
  Q_OBJECT

  static QString text(Setting s) { return QStringLiteral("%1/%2").arg(s.mode).arg(s.bandwidth); }

  static std::vector<Setting> allSettings() {
    std::vector<Setting> all;
    for (int m = 1; m <= 8; ++m)
      for (int b = 1; b <= 8; ++b)
        all.push_back({m, b});
    return all;
  }

private Q_SLOTS:
  // What each program is told, by the kind of setting; the three always name the same thing.
  void namesAgree_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("bandwidth");
    QTest::addColumn<QString>("gqrx");
    QTest::addColumn<QString>("rigctl");
    QTest::addColumn<QString>("adif"); // mode/submode
    QTest::newRow("A1 400") << 1 << 2 << "CW-U"
                            << "CW"
                            << "CW/";
    QTest::newRow("A3 6000") << 2 << 6 << "AM"
                             << "AM"
                             << "AM/";
    QTest::newRow("A3 3000+") << 2 << 7 << "AM"
                              << "AM"
                              << "AM/";
    QTest::newRow("R3 3100: a carrier, heard as AM") << 3 << 5 << "AM"
                                                     << "AM"
                                                     << "AM/";
    QTest::newRow("R3 3000+: its sideband") << 3 << 7 << "USB"
                                            << "USB"
                                            << "SSB/USB";
    QTest::newRow("R3 3000-") << 3 << 8 << "LSB"
                              << "LSB"
                              << "SSB/LSB";
    QTest::newRow("J3 3100") << 4 << 5 << "USB"
                             << "USB"
                             << "SSB/USB";
    QTest::newRow("J3 3000-") << 4 << 8 << "LSB"
                              << "LSB"
                              << "SSB/LSB";
    QTest::newRow("Br8 3000+") << 5 << 7 << "USB"
                               << "USB"
                               << "SSB/USB";
    QTest::newRow("B8 3000-") << 6 << 8 << "LSB"
                              << "LSB"
                              << "SSB/LSB";
    QTest::newRow("F0 750") << 7 << 3 << "Narrow FM"
                            << "RTTY"
                            << "RTTY/";
    QTest::newRow("F+ 750") << 8 << 3 << "Narrow FM"
                            << "RTTYR"
                            << "RTTY/";
  }
  void namesAgree() {
    QFETCH(int, mode);
    QFETCH(int, bandwidth);
    QTEST(ModeMap::gqrxModulation(mode, bandwidth), "gqrx");
    const auto rig = RigctlProtocol::toProtocol(mode, bandwidth);
    QVERIFY(rig);
    QTEST(rig->token, "rigctl");
    QCOMPARE(rig->passband, bandwidthHz(bandwidth));
    const auto [adifMode, submode] = Adif::mode(mode, bandwidth);
    QTEST(adifMode + QLatin1Char('/') + submode, "adif");
  }

  // Every one of the 64 settings comes back from each format exactly: gqrx by its tag, CSV and
  // ADIF by the receiver's digits they carry, rigctld because a client that writes back what it
  // read leaves the setting alone. Without the extras (another program's file, a client that
  // knows nothing of the setting) a setting comes back as what it sounds like, so that it is
  // told the same again.
  void everySettingBackFromEachFormat() {
    std::vector<Station> stations;
    std::vector<ReceptionLog::Entry> entries;
    for (const Setting s : allSettings()) {
      stations.push_back({0,
                          text(s),
                          5000.0 + s.mode * 10 + s.bandwidth,
                          QString::number(s.mode),
                          QString::number(s.bandwidth),
                          {}});
      ReceptionLog::Entry e;
      e.utc = QStringLiteral("2026-12-13T20:15:03Z");
      e.khz = 5000.0 + s.mode * 10 + s.bandwidth;
      e.mode = QString::number(s.mode);
      e.bandwidth = QString::number(s.bandwidth);
      e.station = text(s);
      entries.push_back(e);
    }
    const QDateTime created(QDate(2026, 12, 14), QTime(8, 0), QTimeZone::utc());
    const QByteArray gqrx = StationFormats::writeGqrx(stations);
    const QByteArray csv = StationFormats::writeCsv(stations);
    const Adif::File adif = Adif::read(Adif::write(entries, created, QStringLiteral("0")));
    const ImportResult fromGqrx = StationFormats::parse(gqrx, StationFormats::Format::Gqrx);
    const ImportResult fromCsv = StationFormats::parse(csv, StationFormats::Format::Csv);
    QCOMPARE(fromGqrx.stations.size(), stations.size());
    QCOMPARE(fromCsv.stations.size(), stations.size());
    QCOMPARE(adif.records.size(), entries.size());

    QStringList wrong;
    for (size_t i = 0; i < stations.size(); ++i) {
      const Setting s = allSettings()[i];
      auto check = [&](const char *format, const QString &m, const QString &b) {
        if (m != QString::number(s.mode) || b != QString::number(s.bandwidth))
          wrong << QStringLiteral("%1 %2 came back %3/%4").arg(format, text(s), m, b);
      };
      check("gqrx", fromGqrx.stations[i].m, fromGqrx.stations[i].b);
      check("CSV", fromCsv.stations[i].m, fromCsv.stations[i].b);
      const auto entry = Adif::toEntry(adif.records[i]);
      QVERIFY(entry);
      check("ADIF", entry->mode, entry->bandwidth);
      const auto told = RigctlProtocol::toProtocol(s.mode, s.bandwidth);
      const auto set = RigctlProtocol::fromProtocol(told->token, told->passband, s);
      check("rigctld", QString::number(set->mode), QString::number(set->bandwidth));

      for (const Format f : {Format::Gqrx, Format::Rigctl, Format::Adif}) {
        const auto h = ReceiverModes::heard(s, f);
        const auto plain = ReceiverModes::read(f, h->name, h->submode, h->widthHz);
        QVERIFY(plain);
        const auto again = ReceiverModes::heard(*plain, f);
        if (again->name != h->name || again->submode != h->submode)
          wrong << QStringLiteral("%1 without the setting (format %2): %3 %4 came back as %5 %6")
                       .arg(text(s))
                       .arg(int(f))
                       .arg(h->name, h->submode, again->name, again->submode);
      }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
  }

  // Another program's words, with no setting beside them.
  void foreignNames_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("submode");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("setting"); // empty: no counterpart
    QTest::newRow("gqrx USB") << int(Format::Gqrx) << "USB"
                              << "" << 2400 << "4/7";
    QTest::newRow("gqrx CW-L 200 Hz") << int(Format::Gqrx) << "CW-L"
                                      << "" << 200 << "1/1";
    QTest::newRow("gqrx WFM") << int(Format::Gqrx) << "WFM (stereo)"
                              << "" << 160000 << "7/6";
    QTest::newRow("gqrx AM, no width") << int(Format::Gqrx) << "AM"
                                       << "" << 0 << "2/6";
    QTest::newRow("gqrx DRM") << int(Format::Gqrx) << "DRM"
                              << "" << 10000 << "";
    QTest::newRow("rigctld PKTLSB") << int(Format::Rigctl) << "PKTLSB"
                                    << "" << 0 << "4/8";
    QTest::newRow("rigctld CW 2.4 kHz: CW's widest") << int(Format::Rigctl) << "CW"
                                                     << "" << 2400 << "1/4";
    QTest::newRow("rigctld SAM 5 kHz") << int(Format::Rigctl) << "SAM"
                                       << "" << 5000 << "2/6";
    QTest::newRow("rigctld FM") << int(Format::Rigctl) << "FM"
                                << "" << 0 << "";
    QTest::newRow("ADIF SSB LSB") << int(Format::Adif) << "SSB"
                                  << "LSB" << -1 << "4/8";
    QTest::newRow("ADIF SSB, no submode") << int(Format::Adif) << "SSB"
                                          << "" << -1 << "4/7";
    QTest::newRow("ADIF RTTY") << int(Format::Adif) << "RTTY"
                               << "" << -1 << "7/3";
    QTest::newRow("ADIF FM, as this program once wrote F0") << int(Format::Adif) << "FM"
                                                            << "" << -1 << "7/3";
  }
  void foreignNames() {
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(QString, submode);
    QFETCH(int, width);
    const auto s = ReceiverModes::read(Format(format), name, submode, width);
    QTEST(s ? text(*s) : QString(), "setting");
  }
};

QTEST_GUILESS_MAIN(TestModes)
#include "tst_modes.moc"
