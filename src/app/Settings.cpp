#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString PortKey = QStringLiteral("serial/port");
const QString RigctldKey = QStringLiteral("rigctld/listen");
const QString WebKey = QStringLiteral("web/listen");
const QString WebCertificateKey = QStringLiteral("web/certificate");
const QString WebKeyKey = QStringLiteral("web/key");
const QString RigctldNetworkKey = QStringLiteral("rigctld/network-confirmed");
const QString GeometryGroup = QStringLiteral("windows/");
const QString AccessRefusedKey = QStringLiteral("access/refused");
const QString LanguageKey = QStringLiteral("language");
} // namespace

QString Settings::port() const { return QSettings().value(PortKey).toString(); }
void Settings::setPort(const QString &device) { QSettings().setValue(PortKey, device); }

QString Settings::rigctld() const { return QSettings().value(RigctldKey).toString(); }
void Settings::setRigctld(const QString &listen) { QSettings().setValue(RigctldKey, listen); }

bool Settings::rigctldNetwork() const { return QSettings().value(RigctldNetworkKey).toBool(); }
void Settings::setRigctldNetwork(bool confirmed) {
  QSettings().setValue(RigctldNetworkKey, confirmed);
}

QString Settings::accessRefused() const { return QSettings().value(AccessRefusedKey).toString(); }
void Settings::setAccessRefused(const QString &fingerprint) {
  QSettings().setValue(AccessRefusedKey, fingerprint);
}

QString Settings::language() const { return QSettings().value(LanguageKey).toString(); }
void Settings::setLanguage(const QString &language) { QSettings().setValue(LanguageKey, language); }

QByteArray Settings::geometry(const QString &window) const {
  return QSettings().value(GeometryGroup + window).toByteArray();
}
void Settings::setGeometry(const QString &window, const QByteArray &geometry) {
  QSettings().setValue(GeometryGroup + window, geometry);
}

QString Settings::stationFilePath() {
  return QDir::current().filePath(QStringLiteral("ekd500.mdb"));
}

QString Settings::web() const { return QSettings().value(WebKey).toString(); }
void Settings::setWeb(const QString &listen) { QSettings().setValue(WebKey, listen); }
QString Settings::webCertificate() const { return QSettings().value(WebCertificateKey).toString(); }
QString Settings::webKey() const { return QSettings().value(WebKeyKey).toString(); }
void Settings::setWebTls(const QString &certificate, const QString &key) {
  QSettings s;
  s.setValue(WebCertificateKey, certificate);
  s.setValue(WebKeyKey, key);
}

QString Settings::webHosts() const {
  return QSettings().value(QStringLiteral("web/hosts")).toString();
}

void Settings::setWebHosts(const QString &names) {
  QSettings().setValue(QStringLiteral("web/hosts"), names);
}

QString Settings::webPassword(const QString &role) const {
  return QSettings().value(QStringLiteral("web/password-") + role).toString();
}

void Settings::setWebPassword(const QString &role, const QString &stored) {
  QSettings s;
  // Made private before the first hash goes in: the settings file is written through a
  // temporary file that takes the permissions of the file it replaces.
  if (!makePrivate(s.fileName()))
    qWarning("ekd500: %s cannot be made private to its owner", qPrintable(s.fileName()));
  if (stored.isEmpty())
    s.remove(QStringLiteral("web/password-") + role);
  else
    s.setValue(QStringLiteral("web/password-") + role, stored);
  s.sync();
  // Even a slow hash is better not handed to every account on the machine.
  QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool Settings::makePrivate(const QString &file) {
  constexpr QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  if (QFileInfo::exists(file))
    return QFile::setPermissions(file, owner);
  if (!QDir().mkpath(QFileInfo(file).absolutePath()))
    return false;
  QFile f(file);
  return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, owner);
}
