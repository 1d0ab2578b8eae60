// The page's live channels under floods, against the simulated receiver while the link polls:
// the poll rate with no page, then with each flood running (from a thread of its own, as an
// attacker's computer would be): pings, empty fragments and commands as fast as one channel
// can send them, pings from 12 channels of one address, and from 24 channels of two. Each is
// printed against the rate without a page. A closed channel is opened again at once. With
// "tls" after the seconds, the same over TLS. Prints figures; asserts nothing.
#include "PollCycleSplit.h"
#include "Receiver.h"
#include "SimulatedPort.h"
#include "WebPanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
QByteArray masked(quint8 first, const QByteArray &payload) {
  QByteArray f(1, char(first));
  f += char(0x80 | payload.size()); // short payloads only
  f += QByteArray(4, '\0');         // a zero mask: the payload as it stands
  return f + payload;
}

// Channels from `addresses`, `perAddress` each, writing `frame` as fast as the socket takes it
// and reading whatever comes back; one closed is opened again.
class Flood : public QObject {
public:
  Flood(quint16 port, QStringList addresses, int perAddress, QByteArray start, QByteArray frame,
        bool tls)
      : m_port(port), m_start(std::move(start)), m_tls(tls) {
    for (int i = 0; i < 256; ++i)
      m_many += frame;
    for (const QString &a : addresses)
      for (int i = 0; i < perAddress; ++i)
        m_from << a;
  }
  void run() {
    for (const QString &a : m_from)
      open(a);
    auto *pump = new QTimer(this);
    connect(pump, &QTimer::timeout, this, [this] {
      for (QTcpSocket *s : findChildren<QTcpSocket *>()) {
        if (s->state() != QAbstractSocket::ConnectedState)
          continue;
        s->readAll();
        if (s->property("open").toBool() && s->bytesToWrite() < 64 * 1024)
          s->write(m_many);
      }
    });
    pump->start(1);
  }

private:
  void open(const QString &from) {
    auto *s = new QSslSocket(this);
    s->setPeerVerifyMode(QSslSocket::VerifyNone);
    s->bind(QHostAddress(from));
    const auto ready = [this, s] {
      const QByteArray port = QByteArray::number(m_port);
      s->write("GET /live HTTP/1.1\r\nHost: 127.0.0.1:" + port +
               "\r\nOrigin: " + (m_tls ? "https" : "http") + "://127.0.0.1:" + port +
               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: "
               "13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n" +
               m_start);
      s->setProperty("open", true);
    };
    if (m_tls)
      connect(s, &QSslSocket::encrypted, s, ready);
    else
      connect(s, &QTcpSocket::connected, s, ready);
    connect(s, &QTcpSocket::disconnected, this, [this, s, from] {
      s->setProperty("open", false);
      s->deleteLater();
      QTimer::singleShot(10, this, [this, from] { open(from); });
    });
    if (m_tls)
      s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_port);
    else
      s->connectToHost(QHostAddress::LocalHost, m_port);
  }

  quint16 m_port;
  QByteArray m_start, m_many;
  QStringList m_from;
  bool m_tls;
};
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 15;
  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &port = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  WebPanel web({&receiver, nullptr, nullptr, nullptr});
  // "tls" after the seconds: the same floods over TLS, with the tests' certificate.
  const bool tls = argc > 2 && QByteArray(argv[2]) == "tls";
  const QString fixtures = QStringLiteral(EKD_FIXTURES);
  if (!web.listen(QHostAddress::LocalHost, 0,
                  tls ? WebPanel::Tls{fixtures + QStringLiteral("/web-tls.crt"),
                                      fixtures + QStringLiteral("/web-tls.key")}
                      : WebPanel::Tls{})) {
    std::printf("webflood: %s\n", qPrintable(web.error()));
    return 1;
  }
  link.clickRs232();
  PollCycleSplit split(port, link);

  const QByteArray ping = masked(0x89, {});
  const QByteArray fragmentStart = masked(0x01, {}), fragment = masked(0x00, {});
  const QByteArray command = masked(0x81, R"({"op":"mode","digit":9})");
  struct Kind {
    const char *name;
    QStringList addresses;
    int perAddress;
    QByteArray start, frame;
  };
  const std::vector<Kind> kinds = {
      {"no page", {}, 0, {}, {}},
      {"pings, 1 channel", {"127.0.0.2"}, 1, {}, ping},
      {"empty fragments, 1 channel", {"127.0.0.2"}, 1, fragmentStart, fragment},
      {"commands refused, 1 channel", {"127.0.0.2"}, 1, {}, command},
      {"pings, 12 channels of one address", {"127.0.0.3"}, 12, {}, ping},
      {"pings, 24 channels of two addresses", {"127.0.0.4", "127.0.0.5"}, 12, {}, ping},
  };
  double idle = 0;
  for (const Kind &k : kinds) {
    QThread attacker;
    attacker.start();
    auto *flood = new Flood(web.port(), k.addresses, k.perAddress, k.start, k.frame, tls);
    flood->moveToThread(&attacker);
    if (k.perAddress)
      QMetaObject::invokeMethod(flood, [flood] { flood->run(); });
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const quint64 levels = link.state().levelReadings;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double rate = double(link.state().levelReadings - levels) * 1000.0 / double(t.elapsed());
    if (idle == 0)
      idle = rate;
    std::printf("webflood%s, %s, %d s\tpoll rate %.1f /s, %.3f of the rate without a page\n",
                tls ? " over TLS" : "", k.name, seconds, rate, rate / idle);
    std::fflush(stdout);
    QMetaObject::invokeMethod(
        flood, [flood] { delete flood; }, Qt::BlockingQueuedConnection);
    attacker.quit();
    attacker.wait();
  }
  return 0;
}
