#pragma once

#include "ServerFeature.h"
#include "WebPanel.h"

// What the web page keeps between starts. The passwords are written by `ekd500 web-password`
// alone; the rest where the page is switched or served otherwise.
struct WebSettings {
  QString listen;                          // "[ADDRESS:]PORT", "off", or empty when never set
  QString certificate, key;                // PEM files it is served with over TLS; empty: none
  QString hosts;                           // further names it is reached under, comma-separated
  QString operatePassword, listenPassword; // as stored (WebAuth::hashPassword)
};

// The front panel in a browser. Off unless asked for, now or at an earlier start; beyond
// loopback it needs a password (the page refuses to start without one) and warns, once a run,
// when it has no TLS.
class WebFeature : public ServerFeature {
  Q_OBJECT
public:
  WebFeature(const WebPanel::Sources &sources, const WebSettings &settings,
             QObject *parent = nullptr);

  // Serves what `asked` says: its certificate, key and host names remembered at once, "off"
  // too, an address once it is served.
  void start(const WebSettings &asked);
  void stop() override;
  void switchOn(bool on);
  QString request(bool on) override;
  // Serves the page at another place ("[ADDRESS:]PORT"), the one its status offered instead of
  // a taken port, say; remembered once it is served. The reason when it cannot.
  QString moveTo(const QString &where);
  Status status() const override;

  WebSettings settings() const { return m_settings; }
  WebPanel &page() { return m_page; }

private:
  void remember(const WebSettings &settings);

  WebPanel m_page;
  WebSettings m_settings;
  ListenAddress m_at{QHostAddress(QHostAddress::LocalHost), WebPanel::DefaultPort};
  QString m_instead;
};
