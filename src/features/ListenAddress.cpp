/*
 * Turns a listen setting into an address and port and back; text that does not parse whole gives
 * nullopt.
 */
#include "ListenAddress.h"

#include <QUrl>

std::optional<ListenAddress> ListenAddress::parse(const QString &text) {
  QString host = QStringLiteral("127.0.0.1");
  QString number = text.trimmed();
  // The last colon splits, so "::1:4532" gives "::1" and 4532.
  const qsizetype colon = number.lastIndexOf(QLatin1Char(':'));
  if (colon >= 0) {
    host = number.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
      host = host.mid(1, host.size() - 2);
    number = number.mid(colon + 1);
  }
  bool ok = false;
  const uint port = number.toUInt(&ok);
  ListenAddress where;
  // Checked before narrowing to quint16, where 65536 would become 0.
  if (!ok || port == 0 || port > 65535 || !where.address.setAddress(host))
    return std::nullopt;
  where.port = quint16(port);
  return where;
}

QString ListenAddress::text() const {
  // As in a URL: an IPv6 address in its brackets.
  QUrl url;
  url.setHost(address.toString());
  url.setPort(port);
  return url.authority();
}
