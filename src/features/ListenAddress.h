#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

// Where a server listens, as the command line and the settings write it: "[ADDRESS:]PORT",
// loopback where no address is given, an IPv6 address bare or in brackets.
struct ListenAddress {
  QHostAddress address{QHostAddress::LocalHost};
  quint16 port = 0;

  static std::optional<ListenAddress> parse(const QString &text);
  // What parse() reads back: "127.0.0.1:4532", "[::1]:4532".
  QString text() const;
};
