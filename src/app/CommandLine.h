#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for, read before any window exists, so that --help, --version,
// --list-ports and the subcommands work without a display.
struct CommandLine {
  enum class Action { RunPanel, Help, Version, ListPorts, Error };

  Action action = Action::RunPanel;
  QString text; // help or version text, or the error

  QString port; // empty: the remembered port, else the default
  bool simulate = false;
  bool threeWire = false;
  QString screenshot;
  int quietMs = -1;    // -1: the default
  QString simDelivery; // "whole", "char", "usb[:N[:MS]]"

  static CommandLine parse(const QStringList &arguments);
};
