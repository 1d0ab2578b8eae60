#pragma once

#include <QHostAddress>
#include <QMutex>
#include <QStringList>

// The addresses the operator has signed in from, newest last: when the page's places run out
// (connections, TLS handshakes), a connection from one of them takes a stranger's place
// rather than being turned away. Exact addresses, never a network: a house's browsers share
// one. Read from the TLS door's thread too.
class OwnerAddresses {
public:
  static constexpr int Kept = 32;

  void add(const QHostAddress &address) {
    const QMutexLocker lock(&m_mutex);
    const QString a = address.toString();
    m_addresses.removeAll(a);
    m_addresses.append(a);
    while (m_addresses.size() > Kept)
      m_addresses.removeFirst();
  }
  bool contains(const QHostAddress &address) const {
    const QMutexLocker lock(&m_mutex);
    return m_addresses.contains(address.toString());
  }

private:
  mutable QMutex m_mutex;
  QStringList m_addresses;
};
