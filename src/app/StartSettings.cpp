/*
 * Builds the settings for one start by copying the stored ones group by group and then overwriting
 * single fields from the command line. Neither source is changed, and language alone skips the
 * stored side.
 */
#include "StartSettings.h"

#include <QDir>
#include <QFileInfo>

StartSettings StartSettings::merge(const CommandLine &cmd, const Settings &stored) {
  StartSettings s;
  const QLatin1String off = ServerFeature::Off;

  s.rigctl = stored.rigctl();
  if (!cmd.rigctld.isEmpty())
    s.rigctl.listen = cmd.rigctld;
  // Confirmed on this command line, or with the address remembered (an "off" keeps it).
  s.rigctl.network =
      cmd.rigctldNetwork || ((cmd.rigctld.isEmpty() || cmd.rigctld == off) && s.rigctl.network);

  s.sound = stored.sound();
  if (!cmd.audioInput.isEmpty())
    s.sound.input = cmd.audioInput;
  // Zero or a negative number counts as not given.
  if (cmd.audioBitrate > 0)
    s.sound.bitrate = cmd.audioBitrate;

  s.recording = stored.recording();
  if (!cmd.recordings.isEmpty())
    s.recording.folder = QDir(cmd.recordings).absolutePath();
  if (const auto format = RecordingFile::formatNamed(cmd.recordingFormat))
    s.recording.format = *format;

  s.icecast = stored.icecast();
  // Off leaves the stored url in place, while an address given also sets on.
  if (cmd.icecast == off) {
    s.icecast.on = false;
  } else if (!cmd.icecast.isEmpty()) {
    s.icecast.url = cmd.icecast;
    s.icecast.on = true;
  }
  s.web = stored.web();
  if (!cmd.web.isEmpty())
    s.web.listen = cmd.web;
  // Certificate and key change together, so a new one is never paired with the other's stored
  // value.
  if (cmd.webCertificate == off) {
    s.web.certificate.clear();
    s.web.key.clear();
  } else if (!cmd.webCertificate.isEmpty()) {
    s.web.certificate = QFileInfo(cmd.webCertificate).absoluteFilePath();
    s.web.key = QFileInfo(cmd.webKey).absoluteFilePath();
  }
  if (!cmd.webHosts.isEmpty())
    s.web.hosts = cmd.webHosts == off ? QString() : cmd.webHosts;

  s.language = cmd.language;
  return s;
}
