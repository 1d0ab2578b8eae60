#pragma once

#include "CommandLine.h"
#include "EkdPort.h"
#include "Settings.h"

#include <memory>

// The port the receiver is reached through: the simulated receiver when asked for, else the
// serial port the command line names, the one that opened last, or the system's first.
std::unique_ptr<EkdPort> choosePort(const CommandLine &cmd, const Settings &settings);
