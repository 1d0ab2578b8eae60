#pragma once

#include <QByteArray>
#include <QString>

// Everything the program remembers between starts, each key in one place
// (~/.config/ekd500/ekd500.conf on Linux).
class Settings {
public:
  // The serial port that opened last; empty when none has.
  QString port() const;
  void setPort(const QString &device);

  // The rigctld server: "[ADDRESS:]PORT", "off", or empty when never set.
  QString rigctld() const;
  void setRigctld(const QString &listen);
  // The operator confirmed serving rigctld on the remembered address beyond loopback.
  bool rigctldNetwork() const;
  void setRigctldNetwork(bool confirmed);

  // The web page: "[ADDRESS:]PORT", "off", or empty when never set; the certificate and key
  // (PEM files) it is served with over TLS, empty for none.
  QString web() const;
  void setWeb(const QString &listen);
  QString webCertificate() const;
  QString webKey() const;
  void setWebTls(const QString &certificate, const QString &key);
  // Further names the page is reached under (beyond this computer's own), comma-separated.
  QString webHosts() const;
  void setWebHosts(const QString &names);
  // The web page's passwords by role ("operate", "listen") as stored: a salted, slow hash,
  // never the password. The file is made private to its owner before the hash is written.
  QString webPassword(const QString &role) const;
  void setWebPassword(const QString &role, const QString &stored);
  // The file readable and writable by its owner only, made empty where it is missing; false
  // when that cannot be done.
  static bool makePrivate(const QString &file);

  // The Access file at the list's place that could not be read ("path|size|modified"): its
  // stations are not offered again until it changes.
  QString accessRefused() const;
  void setAccessRefused(const QString &fingerprint);

  // The language chosen on the command line or in the menu ("de", "en"); empty: the system's.
  QString language() const;
  void setLanguage(const QString &language);

  // The extra windows' places and sizes, by the window's name.
  QByteArray geometry(const QString &window) const;
  void setGeometry(const QString &window, const QByteArray &geometry);

  // Where the station list lives: the working directory, as the panel always had it.
  static QString stationFilePath();
};
