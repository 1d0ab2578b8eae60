#pragma once

#include "IcecastLink.h"
#include "OggOpusWriter.h"
#include "ServerFeature.h"

#include <QTimer>

#include <functional>

class Receiver;
class SoundStream;

// What the Icecast stream keeps between starts. The source password is written by
// `ekd500 icecast-password` alone.
struct IcecastSettings {
  QString url;    // "icecast://host:port/mount", or empty when never set
  bool on = true; // switched off (from the menu, --icecast off), the address is kept
  QString password;
  QString name = QStringLiteral("EKD 500");
  QString description = QStringLiteral("RFT EKD 500 shortwave receiver");
  QString genre = QStringLiteral("Shortwave");
};

// The receiver's sound to an Icecast server, which relays it to any number of players: the
// Opus packets the pages get, in Ogg pages, sent once. The stream's title follows the receiver
// once a tune has settled ("Radio Nacht — 6005 kHz A3"). A server that goes away is tried
// again by itself, after 1, 2, then every 3 s; a wrong password or a mount another source holds
// is said once and not tried again until the operator switches it on again. Whatever Icecast
// does, the poll and the pages' sound go on.
class IcecastFeature : public ServerFeature {
  Q_OBJECT
public:
  static constexpr int SettleMs = 2000;      // a title waits for the tuning to rest this long
  static constexpr int FirstRetryMs = 1000;  // then twice as long, up to
  static constexpr int LastRetryMs = 3000;   //   this
  static constexpr qint64 MaxQueued = 64000; // bytes waiting for a slow server; more is dropped

  IcecastFeature(SoundStream *stream, Receiver *receiver, const IcecastSettings &settings,
                 QObject *parent = nullptr);
  ~IcecastFeature() override;

  void start(const IcecastSettings &asked);
  void stop() override;
  QString request(bool on) override;
  // "where" the mount, "listening" while it streams, "clients" 1 while it is switched on.
  Status status() const override;
  // An address is set (now or at an earlier start): the menu offers the switch.
  bool offered() const { return !m_settings.url.isEmpty(); }

  IcecastSettings settings() const { return m_settings; }
  // The title now sent (empty before the first).
  QString title() const { return m_title; }
  // The station at the receiver's frequency (the list's, else the schedule's broadcast).
  std::function<QString(double khz)> stationAt;
  // How a title reads: the station where known, the frequency and the mode.
  static QString titleFor(const QString &station, double khz, const QString &mode);

private:
  void connectNow();
  void opened();
  void failed(IcecastLink::Failure failure, const QString &detail);
  void sound(const QByteArray &wire);
  void settleTitle();
  QString titleNow() const;
  void sendPages(const QByteArray &pages);
  void switchOff();
  void remember(const IcecastSettings &settings);

  SoundStream *m_stream;
  Receiver *m_receiver;
  IcecastSettings m_settings;
  IcecastLink m_link;
  OggOpusWriter m_writer;
  std::optional<IcecastLink::Target> m_target;
  QTimer m_retry, m_settle;
  int m_retryMs = FirstRetryMs;
  bool m_on = false, m_connected = false, m_listening = false;
  bool m_awaySaid = false; // the server's absence was logged once
  QString m_title;
};
