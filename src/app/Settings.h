#pragma once

#include "IcecastFeature.h"
#include "RecordingFeature.h"
#include "RigctlFeature.h"
#include "SoundFeature.h"
#include "WebFeature.h"

#include <QByteArray>
#include <QString>

// Everything the program remembers between starts, each key in one place
// (~/.config/ekd500/ekd500.conf on Linux).
class Settings {
public:
  Settings();

  // The serial port that opened last; empty when none has.
  QString port() const;
  void setPort(const QString &device);

  // The servers beside the panel, each as its feature keeps it.
  RigctlSettings rigctl() const;
  void setRigctl(const RigctlSettings &settings);
  // All but the passwords, which setWebPassword() alone writes.
  WebSettings web() const;
  void setWeb(const WebSettings &settings);
  SoundSettings sound() const;
  void setSound(const SoundSettings &settings);
  // The Icecast stream, its source password with it (which setIcecastPassword() alone writes).
  IcecastSettings icecast() const;
  void setIcecast(const IcecastSettings &settings);
  // Icecast's source protocol sends the password itself, so it cannot be kept as a hash: it is
  // kept in the settings file, which is made private to its owner first, and never logged.
  void setIcecastPassword(const QString &password);
  RecordingSettings recording() const;
  void setRecording(const RecordingSettings &settings);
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
