#pragma once

#include "ProgramCore.h"

// The program without a window, for a small computer beside the receiver that the house
// reaches by browser: the link (the port opened at the start), the station file, the rigctld
// server and the web page as remembered or given. It says what it does on stderr (the journal
// under systemd) and ends cleanly on SIGTERM or SIGINT: the servers closed, the file's lock let
// go.
class Service : public QObject {
  Q_OBJECT
public:
  explicit Service(const CommandLine &cmd);
  ~Service() override;

  // Runs until a signal ends it; the process's exit code.
  int run();

private:
  ProgramCore m_core;
};
