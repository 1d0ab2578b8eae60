#pragma once

#include "CommandLine.h"
#include "Settings.h"

// What each feature starts with: what the program remembers, with what the command line gave
// laid over it, merged here and nowhere else. Each empty value of the command line keeps what
// is remembered; "off" switches a server, the certificate or the host names off; a folder or a
// certificate is taken as an absolute path; --rigctld-network confirms the address served.
struct StartSettings {
  RigctlSettings rigctl;
  SoundSettings sound;
  RecordingSettings recording;
  WebSettings web;
  IcecastSettings icecast;
  QString language; // remembered by a running panel or service only; empty: as remembered

  static StartSettings merge(const CommandLine &cmd, const Settings &stored);
};
