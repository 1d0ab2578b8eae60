#pragma once

#include <QString>

// What the program does without a display: each returns the process's exit code and writes
// one line to stdout or stderr.
namespace Subcommands {
int listPorts();
// The sound inputs by id and name, the system's default marked.
int listAudioInputs();
int importStations(const QString &file);
int exportStations(const QString &file, const QString &format);
int loadSchedule(const QString &file);
// Sets the web page's password of a role ("operate", "listen") from standard input (not
// echoed at a terminal, asked twice there); an empty one removes it.
int webPassword(const QString &role);
// Sets the Icecast source password from standard input (empty: removes it).
int icecastPassword();
// The recording timers of the list here: each with its times, days and next run (UTC), then
// the pairs one receiver cannot serve.
int listTimers();
// One line on stderr, "ekd500: why"; exit code 1.
int fail(const QString &why);
} // namespace Subcommands
