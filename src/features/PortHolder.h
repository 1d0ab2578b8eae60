#pragma once

#include <QHostAddress>
#include <QString>

// A TCP port this program wanted and another program holds: who holds it, where it can be found
// instead, and what to tell the user.
namespace PortHolder {
// True when listening there fails because the address is in use.
bool taken(const QHostAddress &address, quint16 port);
// "python3 (PID 4711)", where the system tells (Linux, a program of the same user or root);
// else empty.
QString holder(quint16 port);
// The first free port after `port` (up to 50 on), 0 when none.
quint16 freeNear(const QHostAddress &address, quint16 port);
// What to say and do: "Port 8080 is held by python3 (PID 4711). Free is 8081: …". `option`
// names the command-line option that sets the port ("--web").
QString advice(quint16 port, const QString &holder, quint16 free, const QString &option);
} // namespace PortHolder
