#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include <vector>

class QSslSocket;
class QTcpServer;
class QTcpSocket;

// Where the page's connections come in: a plain or a TLS server on the address asked for. A TLS
// handshake holds a place of its own, apart from the served clients and for a short time, so
// that many that never say hello keep no one out; what comes through is `arrived`.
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
  // `pendingRoom`: connections the program takes at once beyond the handshakes.
  bool listen(const QHostAddress &address, quint16 port, const Tls &tls, int pendingRoom);
  void close();
  bool isListening() const;
  quint16 port() const;
  bool tls() const { return m_tls; }
  QString error() const { return m_error; }

  // An IPv4 peer reached over a dual-stack socket counts as its IPv4 address.
  static QHostAddress plain(const QHostAddress &a);

Q_SIGNALS:
  // A connection to serve (a TLS one encrypted already), the listener its parent.
  void arrived(QTcpSocket *socket);

private:
  void handshakeStarted(QSslSocket *socket);

  QTcpServer *m_server = nullptr;
  bool m_tls = false;
  QString m_error;
  std::vector<QPointer<QSslSocket>> m_handshakes; // under way
};
