#pragma once

#include <QObject>

#include <functional>

// SIGTERM (systemd's stop, a desktop's logout) and SIGINT (Ctrl+C) run `end` in the event loop,
// so that the program closes in order (a recording closed whole, a timer's run noted as cut
// short) rather than being cut off. Once: a second signal while ending does nothing more. On
// Windows the console's Ctrl+C, Ctrl+Break and closing, a logoff and a shutdown do the same.
void endOnSignals(QObject *owner, std::function<void()> end);
