#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for, read before any window exists, so that --help, --version,
// --list-ports and the subcommands work without a display.
struct CommandLine {
  enum class Action {
    RunPanel,
    Help,
    Version,
    ListPorts,
    ListAudioInputs,
    Import,
    Export,
    Schedule,
    WebPassword,
    IcecastPassword, // the Icecast source password, from standard input
    Timers,          // the timers with their next runs and overlaps
    Serve,           // the link and the servers without a window
    Error
  };

  Action action = Action::RunPanel;
  QString text; // help or version text, or the error

  QString port; // empty: the remembered port, else the default
  bool simulate = false;
  bool threeWire = false;
  QString screenshot;
  int quietMs = -1;    // -1: the default
  QString simDelivery; // "whole", "char", "usb[:N[:MS]]"
  QString file;        // of a subcommand
  QString format;      // export: "csv", "gqrx" or empty (by the file's name)
  bool home = false;   // work in the user's own folder for the list
  QString rigctld;     // "[ADDRESS:]PORT" to serve the rigctld protocol; empty: as remembered
  bool rigctldNetwork = false;    // an address other than loopback is meant
  QString language;               // "de" or "en"; empty: as remembered, else the system's
  QString web;                    // "[ADDRESS:]PORT" to serve the web page; empty: as remembered
  QString webCertificate, webKey; // PEM files for TLS; empty: as remembered
  QString webHosts;     // further host names of the page, comma-separated; "off"; empty: remembered
  QString role;         // web-password: "operate" or "listen"
  QString audioInput;   // an input's name or id, "off"; empty: as remembered
  int audioBitrate = 0; // of the sound for the pages, bits per second; 0: as remembered
  QString recordings;   // the recordings' folder; empty: as remembered
  QString recordingFormat; // "opus", "flac"; empty: as remembered
  QString icecast;         // "icecast://host:port/mount" to stream to, "off"; empty: as remembered

  static CommandLine parse(const QStringList &arguments);
};
