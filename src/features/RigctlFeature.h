#pragma once

#include "RigctlServer.h"
#include "ServerFeature.h"

#include <functional>

// What the rigctld server keeps between starts.
struct RigctlSettings {
  QString listen;       // "[ADDRESS:]PORT", "off", or empty when never set
  bool network = false; // the operator confirmed the remembered address beyond loopback
};

// The rigctld protocol served to other programs. Off unless asked for, now or at an earlier
// start. The protocol has no sign-in, so an address beyond loopback is served only when
// confirmed (on the command line, or by confirmNetwork from the menu), and named in a warning
// while it is served.
class RigctlFeature : public ServerFeature {
  Q_OBJECT
public:
  RigctlFeature(Receiver *receiver, const RigctlSettings &settings, QObject *parent = nullptr);

  // Serves what `asked` says ("off" is remembered at once, an address once it is served);
  // `asked.network` confirms an address beyond loopback.
  void start(const RigctlSettings &asked);
  void stop() override;
  // `confirmed`: an address beyond loopback is meant.
  void switchOn(bool on, bool confirmed);
  QString request(bool on) override;
  Status status() const override;

  RigctlSettings settings() const { return m_settings; }
  RigctlServer &server() { return m_server; }
  // Asked before the server listens beyond loopback from the menu.
  std::function<bool(const QString &where)> confirmNetwork;

private:
  QString where() const;
  void remember(const RigctlSettings &settings);

  RigctlServer m_server;
  RigctlSettings m_settings;
  ListenAddress m_at{QHostAddress(QHostAddress::LocalHost), RigctlServer::DefaultPort};
};
