/*
 * Keeps the program's settings in QSettings, opened anew in each call, so no values are cached
 * here and separate Settings objects see the same store. Readers turn missing entries into
 * defaults and, for sound and recording, force values into the allowed range; writers store what
 * they are given. Passwords take a path of their own through writePrivately(), which restricts the
 * file before writing, and the group writers leave them alone. On Windows the constructor chooses
 * the file format for the whole process, so a Settings has to be made before the store is used.
 */
#include "Settings.h"

#include "AppLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

// The threshold is info: debug messages of this category stay silent unless a logging rule turns
// them on.
Q_LOGGING_CATEGORY(lcApp, "ekd500.app", QtInfoMsg)

namespace {
// The part before the slash is the section in the settings file. Changing a key orphans the value
// users already have under the old one.
const QString PortKey = QStringLiteral("serial/port");
const QString RigctldKey = QStringLiteral("rigctld/listen");
const QString WebKey = QStringLiteral("web/listen");
const QString WebCertificateKey = QStringLiteral("web/certificate");
const QString WebKeyKey = QStringLiteral("web/key");
const QString WebHostsKey = QStringLiteral("web/hosts");
const QString RigctldNetworkKey = QStringLiteral("rigctld/network-confirmed");
const QString SoundInputKey = QStringLiteral("sound/input");
const QString SoundBitrateKey = QStringLiteral("sound/bitrate");
const QString SoundFrameKey = QStringLiteral("sound/frame-ms");
const QString RecordingFolderKey = QStringLiteral("recordings/folder");
const QString RecordingBitrateKey = QStringLiteral("recordings/bitrate");
const QString RecordingFormatKey = QStringLiteral("recordings/format");
// A prefix, not a key: the window "log" is kept under "windows/log".
const QString GeometryGroup = QStringLiteral("windows/");
const QString AccessRefusedKey = QStringLiteral("access/refused");
const QString LanguageKey = QStringLiteral("language");
} // namespace

// On Windows the settings are a file of the user's own (%APPDATA%\ekd500\ekd500.ini, private to
// the user by the profile's permissions), not the registry: copied, saved and read as on Linux.
// A XDG_CONFIG_HOME names the folder as it does there, read as each Settings is made (a test
// sets it after the start).
Settings::Settings() {
#ifdef Q_OS_WIN
  // Acts on QSettings objects made afterwards without an explicit format, which is how this file
  // makes them all.
  QSettings::setDefaultFormat(QSettings::IniFormat);
  const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
  // Unset and empty are treated alike and leave Qt's usual folder in place.
  if (!home.isEmpty())
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home);
#endif
}

QString Settings::port() const { return QSettings().value(PortKey).toString(); }
void Settings::setPort(const QString &device) { QSettings().setValue(PortKey, device); }

SoundSettings Settings::sound() const {
  const QSettings s;
  SoundSettings out;
  out.input = s.value(SoundInputKey).toString();
  // The struct's own default applies only where the key is missing. Text that is no number reads
  // as 0 and is then clamped like any other value.
  out.bitrate = std::clamp(s.value(SoundBitrateKey, out.bitrate).toInt(), SoundStream::MinBitrate,
                           SoundStream::MaxBitrate);
  // Two frame lengths are possible: 10 stays 10, while 15, 40 or unreadable text becomes 20.
  out.frameMs = s.value(SoundFrameKey, out.frameMs).toInt() == 10 ? 10 : 20;
  return out;
}
// Nothing is clamped on writing; sound() does that on reading, which also covers a file edited by
// hand.
void Settings::setSound(const SoundSettings &settings) {
  QSettings s;
  s.setValue(SoundInputKey, settings.input);
  s.setValue(SoundBitrateKey, settings.bitrate);
  s.setValue(SoundFrameKey, settings.frameMs);
}

RecordingSettings Settings::recording() const {
  const QSettings s;
  RecordingSettings out;
  out.folder = s.value(RecordingFolderKey).toString();
  out.bitrate = std::clamp(s.value(RecordingBitrateKey, out.bitrate).toInt(),
                           RecordingFile::MinBitrate, RecordingFile::MaxBitrate);
  // The format is stored as its file suffix, not as a number, so the order of the enum does not
  // matter. A missing or unknown suffix gives Opus.
  out.format = RecordingFile::formatNamed(s.value(RecordingFormatKey).toString())
                   .value_or(RecordingFile::Format::Opus);
  return out;
}
void Settings::setRecording(const RecordingSettings &settings) {
  QSettings s;
  s.setValue(RecordingFolderKey, settings.folder);
  s.setValue(RecordingBitrateKey, settings.bitrate);
  // formatNamed() must understand whatever suffix() yields, or the choice is lost at the next
  // start.
  s.setValue(RecordingFormatKey, RecordingFile::suffix(settings.format));
}

RigctlSettings Settings::rigctl() const {
  const QSettings s;
  // Filled by position, so the order must follow the struct's fields. Without an entry the network
  // confirmation reads as false.
  return {s.value(RigctldKey).toString(), s.value(RigctldNetworkKey).toBool()};
}
void Settings::setRigctl(const RigctlSettings &settings) {
  QSettings s;
  s.setValue(RigctldKey, settings.listen);
  s.setValue(RigctldNetworkKey, settings.network);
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

// Worked out at each call: started in /data it gives /data/ekd500.mdb, and a later change of the
// working directory changes the answer.
QString Settings::stationFilePath() {
  return QDir::current().filePath(QStringLiteral("ekd500.mdb"));
}

WebSettings Settings::web() const {
  const QSettings s;
  // All six values are strings filled by position, so the compiler would not notice a swap;
  // exchanging the last two would give each role the other's hash.
  return {s.value(WebKey).toString(),
          s.value(WebCertificateKey).toString(),
          s.value(WebKeyKey).toString(),
          s.value(WebHostsKey).toString(),
          webPassword(QStringLiteral("operate")),
          webPassword(QStringLiteral("listen"))};
}
void Settings::setWeb(const WebSettings &settings) {
  QSettings s;
  s.setValue(WebKey, settings.listen);
  s.setValue(WebCertificateKey, settings.certificate);
  s.setValue(WebKeyKey, settings.key);
  s.setValue(WebHostsKey, settings.hosts);
}

namespace {
const QString IcecastKey = QStringLiteral("icecast/url");
const QString IcecastOnKey = QStringLiteral("icecast/on");
const QString IcecastPasswordKey = QStringLiteral("icecast/password");
const QString IcecastNameKey = QStringLiteral("icecast/name");
const QString IcecastDescriptionKey = QStringLiteral("icecast/description");
const QString IcecastGenreKey = QStringLiteral("icecast/genre");
} // namespace

IcecastSettings Settings::icecast() const {
  const QSettings s;
  IcecastSettings i;
  i.url = s.value(IcecastKey).toString();
  // On unless switched off: a store that holds an address but no switch counts as on.
  i.on = s.value(IcecastOnKey, true).toBool();
  i.password = s.value(IcecastPasswordKey).toString();
  // The default stands in only for a missing key; a name saved as empty stays empty.
  i.name = s.value(IcecastNameKey, i.name).toString();
  i.description = s.value(IcecastDescriptionKey, i.description).toString();
  i.genre = s.value(IcecastGenreKey, i.genre).toString();
  return i;
}

void Settings::setIcecast(const IcecastSettings &settings) {
  QSettings s;
  s.setValue(IcecastKey, settings.url);
  s.setValue(IcecastOnKey, settings.on);
  s.setValue(IcecastNameKey, settings.name);
  s.setValue(IcecastDescriptionKey, settings.description);
  s.setValue(IcecastGenreKey, settings.genre);
}

namespace {
// Where a role's password hash is kept ("operate", "listen").
QString passwordKey(const QString &role) { return QStringLiteral("web/password-") + role; }

// A secret (or its hash) written under `key`, empty: removed. The file is made private before
// it goes in: the settings file is written through a temporary file that takes the permissions
// of the file it replaces.
void writePrivately(const QString &key, const QString &value) {
  // The file name must be a real path for the permission calls, which on Windows depends on the
  // format set in the constructor.
  QSettings s;
  if (!Settings::makePrivate(s.fileName()))
    qCWarning(lcApp, "%s cannot be made private to its owner", qPrintable(s.fileName()));
  if (value.isEmpty())
    s.remove(key);
  else
    s.setValue(key, value);
  // Writes at once instead of when the object goes away, so the permissions set next apply to the
  // file that already holds the new value.
  s.sync();
  QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

void Settings::setIcecastPassword(const QString &password) {
  writePrivately(IcecastPasswordKey, password);
}

QString Settings::webPassword(const QString &role) const {
  return QSettings().value(passwordKey(role)).toString();
}

// An empty hash removes the role's entry, after which webPassword() returns an empty text again.
void Settings::setWebPassword(const QString &role, const QString &stored) {
  writePrivately(passwordKey(role), stored);
}

bool Settings::makePrivate(const QString &file) {
  constexpr QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // An existing file keeps its content; only its permissions change, and its folder is left alone.
  if (QFileInfo::exists(file))
    return QFile::setPermissions(file, owner);
  // The folder is made the owner's alone whatever the umask, at once (never open for a moment):
  // one that others may write lets them replace the file.
  const QString folder = QFileInfo(file).absolutePath();
  if (!QFileInfo::exists(folder) &&
      (!QDir().mkpath(QFileInfo(folder).absolutePath()) ||
       !QDir().mkdir(folder,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)))
    return false;
  QFile f(file);
  // NewOnly fails if the file has appeared since the check above, so a file made meanwhile is
  // neither emptied nor taken over. The permissions are given at creation, not added later.
  return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, owner);
}
