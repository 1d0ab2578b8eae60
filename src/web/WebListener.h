#pragma once

#include "OwnerAddresses.h"

#include <QHostAddress>
#include <QObject>

class QTcpServer;
class QTcpSocket;
class QThread;
class TlsDoor;

// Where the page's connections come in: a plain or a TLS server on the address asked for. TLS
// handshakes run on a thread of their own (a flood of them costs the poll cycle nothing), each
// holding a place apart from the served clients for a short time, so that many that never say
// hello keep no one out; what comes through is `arrived`, on this object's thread.
class WebListener : public QObject {
  Q_OBJECT
public:
  static constexpr int MaxHandshakes = 64;
  static constexpr int MaxHandshakesPerAddress = 4;
  static constexpr int HandshakeMs = 3000;

  struct Tls {
    QString certificate, key; // PEM files; both empty: no TLS
    bool on() const { return !certificate.isEmpty() || !key.isEmpty(); }
  };

  using QObject::QObject;
  ~WebListener() override;

  // False with error(): the port is taken or the certificate does not load or fit its key.
  bool listen(const QHostAddress &address, quint16 port, const Tls &tls);
  void close();
  bool isListening() const;
  quint16 port() const;
  bool tls() const { return m_tls; }
  QString error() const { return m_error; }
  // Handshakes under way (tests).
  int handshakes() const;

  // An IPv4 peer reached over a dual-stack socket counts as its IPv4 address.
  static QHostAddress plain(const QHostAddress &a);
  // Whose connections go ahead of strangers' when the places run out.
  OwnerAddresses &owners() { return m_owners; }

Q_SIGNALS:
  // A connection to serve (a TLS one encrypted already), the listener its parent.
  void arrived(QTcpSocket *socket);

private:
  void acceptPlain();

  QTcpServer *m_server = nullptr; // plain
  QThread *m_doorThread = nullptr;
  TlsDoor *m_door = nullptr; // TLS, living on m_doorThread
  bool m_tls = false;
  quint16 m_port = 0;
  QString m_error;
  OwnerAddresses m_owners;
};
