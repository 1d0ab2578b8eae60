/*
 * Decides whether a web request is let in, by three independent tests: the name in its Host
 * header, the places its network already holds, and how fast that network asks. Host names are
 * stored in the form the header is reduced to, lower case without a final dot, so a plain
 * comparison suffices. Of the three tests only the pacing changes state.
 */
#include "WebGuard.h"

#include <QHostInfo>
#include <QNetworkInterface>

void WebGuard::setHostNames(const QStringList &names) {
  m_hostNames.clear();
  for (const QString &n : names) {
    QString name = n.trimmed().toLower();
    if (name.endsWith(QLatin1Char('.')))
      name.chop(1);
    if (!name.isEmpty())
      m_hostNames << name;
  }
}

bool WebGuard::hostAllowed(const HttpRequest &r, bool password) const {
  QByteArray host = r.header("host");
  // An IPv6 literal has colons of its own, so the brackets bound it: "[::1]:8080" gives "::1".
  if (host.startsWith('[')) {
    host = host.mid(1, host.indexOf(']') - 1);
  } else if (const qsizetype colon = host.lastIndexOf(':'); colon >= 0) {
    host = host.left(colon);
  }
  QString name = QString::fromLatin1(host).toLower();
  if (name.endsWith(QLatin1Char('.')))
    name.chop(1);
  const QHostAddress a(name);
  if (name == QLatin1String("localhost") || (!a.isNull() && a.isLoopback()))
    return true;
  if (!password)
    return false; // without a password this computer alone, by loopback
  // With one: this computer by its own name or addresses, and the names given.
  if (!a.isNull())
    return a.isEqual(m_address) || QNetworkInterface::allAddresses().contains(a);
  const QString self = QHostInfo::localHostName().toLower();
  const QString domain = QHostInfo::localDomainName().toLower();
  return m_hostNames.contains(name) || (!self.isEmpty() && name == self) ||
         name == self + QLatin1String(".local") ||
         (!domain.isEmpty() && name == self + QLatin1Char('.') + domain);
}

// With 32 places and 4 kept, a network already holding one gets no more once 28 are taken.
bool WebGuard::admits(int total, int mine) {
  return total < MaxClients && mine < MaxPerAddress &&
         (mine == 0 || total < MaxClients - KeptForNewAddresses);
}

bool WebGuard::paced(const QString &network, qint64 nowMs) {
  if (m_pace.size() > 4096) { // networks that asked long ago are full again anyway
    std::erase_if(m_pace, [nowMs](const auto &b) {
      return nowMs - b.second.at > 1000 * RequestBurst / RequestsPerSecond;
    });
  }
  auto [it, added] = m_pace.try_emplace(network, Bucket{double(RequestBurst), nowMs});
  Bucket &b = it->second;
  // Idle time gives back one request per 20 ms, up to 100.
  b.requests = std::min(double(RequestBurst),
                        b.requests + double(nowMs - b.at) * RequestsPerSecond / 1000.0);
  b.at = nowMs;
  if (b.requests < 1)
    return false;
  b.requests -= 1;
  return true;
}
