/*
 * Finds out who holds a TCP port and what to do about it. Nothing is kept between calls: taken()
 * and freeNear() try a real listen, holder() reads Linux's /proc, and advice() only words what the
 * caller passes in from them. Each answer is true for the moment of asking, so a port found free
 * can be gone before the caller listens on it.
 */
#include "PortHolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTcpServer>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace PortHolder {
namespace {
QString tr(const char *text) { return QCoreApplication::translate("PortHolder", text); }

#ifdef Q_OS_LINUX
// The sockets listening on the port, by inode, from the kernel's tables.
QSet<QByteArray> listeningInodes(quint16 port) {
  QSet<QByteArray> inodes;
  // IPv4 and IPv6 sockets stand in separate tables; one that can't be opened is passed over.
  for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    QFile f(QString::fromLatin1(table));
    if (!f.open(QIODevice::ReadOnly))
      continue;
    f.readLine(); // the header
    while (!f.atEnd()) {
      const QList<QByteArray> fields = f.readLine().simplified().split(' ');
      // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
      if (fields.size() < 10 || fields[3] != "0A") // 0A: listening
        continue;
      bool ok = false;
      // The port is the hexadecimal part after the colon: "0100007F:1F90" gives 1F90, which is
      // 8080. The address is not compared, so a listener on another address counts too.
      const uint localPort = fields[1].mid(fields[1].indexOf(':') + 1).toUInt(&ok, 16);
      if (ok && localPort == port)
        inodes.insert(fields[9]);
    }
  }
  return inodes;
}
#endif
} // namespace

// Other failures, such as a port the user may not open, give false. The probe lets the port go on
// return.
bool taken(const QHostAddress &address, quint16 port) {
  QTcpServer probe;
  if (probe.listen(address, port))
    return false;
  return probe.serverError() == QAbstractSocket::AddressInUseError;
}

QString holder(quint16 port) {
#ifdef Q_OS_LINUX
  const QSet<QByteArray> inodes = listeningInodes(port);
  if (inodes.isEmpty())
    return {};
  const QDir proc(QStringLiteral("/proc"));
  for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (!pid.front().isDigit())
      continue;
    // Another user's descriptors are not readable: such a holder stays unnamed.
    const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
    // QDir::System is needed to list these links, since their "socket:[…]" targets are no existing
    // files.
    for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
      char target[64] = {};
      const ssize_t n =
          ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
      // "socket:[12345]"
      const QByteArray link(target, n > 0 ? n : 0);
      // "socket:[" is 8 characters long, so "socket:[12345]" leaves "12345]" and then 12345, as
      // the table writes it. A failed readlink leaves an empty link, which is skipped here.
      if (!link.startsWith("socket:[") || !inodes.contains(link.mid(8).chopped(1)))
        continue;
      QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
      const QString name =
          comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
      return name.isEmpty() ? tr("PID %1").arg(pid) : tr("%1 (PID %2)").arg(name, pid);
    }
  }
#else
  Q_UNUSED(port);
#endif
  return {};
}

quint16 freeNear(const QHostAddress &address, quint16 port) {
  // From 8080 it tries 8081 to 8130; from 65535 the loop doesn't run and the result is 0.
  for (int p = port + 1; p <= std::min(65535, port + 50); ++p) {
    QTcpServer probe;
    if (probe.listen(address, quint16(p)))
      return quint16(p);
  }
  return 0;
}

QString advice(quint16 port, const QString &holder, quint16 free, const QString &option) {
  // The port goes in as a string so that both values are filled in by one arg() call, and a "%1"
  // in a program's name stays as it is.
  QString s = holder.isEmpty()
                  ? tr("Den Port %1 hält schon ein anderes Programm.").arg(port)
                  : tr("Den Port %1 hält schon %2.").arg(QString::number(port), holder);
  if (free)
    s += QLatin1Char(' ') + tr("Frei ist etwa %1 (%2 %1); oder das andere Programm beenden.")
                                .arg(QString::number(free), option);
  else
    s += QLatin1Char(' ') +
         tr("Mit %1 einen anderen Port wählen oder das andere Programm beenden.").arg(option);
  return s;
}
} // namespace PortHolder
