#include "Settings.h"

#include <QDir>
#include <QSettings>

namespace {
const QString PortKey = QStringLiteral("serial/port");
const QString RigctldKey = QStringLiteral("rigctld/listen");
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
