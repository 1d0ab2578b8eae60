// The web page: its guard (passwords kept as salted slow hashes, sign-in by role, failures
// slowed per address, sessions that end, the Origin, the cookie); the request reader and the
// page's messages as tables; then the server over real sockets against the simulated receiver:
// answers to good and bad requests, sign-in, roles on the live channel, bounds, TLS.
#include "CommandSet.h"
#include "FakeRecorder.h"
#include "FrameBudget.h"
#include "HttpRequest.h"
#include "OnAirMatcher.h"
#include "PageChannel.h"
#include "PageChannels.h"
#include "PageSearch.h"
#include "PanelMirror.h"
#include "Receiver.h"
#include "RecordSet.h"
#include "Schedule.h"
#include "SearchTurns.h"
#include "SimulatedPort.h"
#include "SoundPackets.h"
#include "SoundStream.h"
#include "StationFile.h"
#include "StationStore.h"
#include "UnderWine.h"
#include "WebAuth.h"
#include "WebGuard.h"
#include "WebMessages.h"
#include "WebPanel.h"

#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCipher>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

#include <atomic>
#include <functional>

#include <memory>
#include <thread>

using Role = WebAuth::Role;

namespace {
// The test certificate for localhost and its key.
WebPanel::Tls testTls() {
  const QString fixtures = QStringLiteral(EKD_FIXTURES);
  return {fixtures + QStringLiteral("/web-tls.crt"), fixtures + QStringLiteral("/web-tls.key")};
}
// wine's Schannel is no TLS server: there the TLS tests are the Linux suite's.
#define SKIP_WITHOUT_A_TLS_SERVER()                                                                \
  if (underWine())                                                                                 \
  QSKIP("wine's Schannel is no TLS server; the Linux suite covers TLS")

void spin(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// One request on its own connection; the whole answer (the server closes after each).
QByteArray exchange(quint16 port, const QByteArray &request, QTcpSocket *socket = nullptr) {
  QTcpSocket own;
  QTcpSocket &s = socket ? *socket : own;
  if (s.state() != QAbstractSocket::ConnectedState)
    s.connectToHost(QHostAddress::LocalHost, port);
  QByteArray got;
  QElapsedTimer t;
  t.start();
  bool sent = false;
  while (t.elapsed() < 5000) {
    spin(2);
    if (!sent && s.state() == QAbstractSocket::ConnectedState) {
      s.write(request);
      sent = true;
    }
    got += s.readAll();
    if (sent && s.state() == QAbstractSocket::UnconnectedState)
      break;
  }
  return got + s.readAll();
}

// A text frame as a client sends it (masked) or as only a server may (unmasked).
QByteArray frame(const QByteArray &payload, bool masked, quint8 opcode = 0x1) {
  QByteArray f(1, char(0x80 | opcode));
  const quint8 mask = masked ? 0x80 : 0;
  const auto n = quint64(payload.size());
  if (n < 126) {
    f += char(mask | n);
  } else if (n < 65536) {
    f += char(mask | 126);
    f += char(n >> 8);
    f += char(n & 0xff);
  } else {
    f += char(mask | 127);
    for (int shift = 56; shift >= 0; shift -= 8)
      f += char((n >> shift) & 0xff);
  }
  if (!masked)
    return f + payload;
  const QByteArray key("\x12\x34\x56\x78", 4);
  f += key;
  for (qsizetype i = 0; i < payload.size(); ++i)
    f += char(payload[i] ^ key[i % 4]);
  return f;
}

// The frames a server sent (unmasked), taken from the front of `buffer` while whole.
QList<QPair<int, QByteArray>> serverFrames(QByteArray &buffer) {
  QList<QPair<int, QByteArray>> out;
  for (;;) {
    if (buffer.size() < 2)
      return out;
    const auto *b = reinterpret_cast<const uchar *>(buffer.constData());
    qint64 length = b[1] & 0x7f;
    qsizetype at = 2;
    if (length == 126) {
      if (buffer.size() < 4)
        return out;
      length = qFromBigEndian<quint16>(b + 2);
      at = 4;
    } else if (length == 127) {
      if (buffer.size() < 10)
        return out;
      length = qint64(qFromBigEndian<quint64>(b + 2));
      at = 10;
    }
    if (buffer.size() < at + length)
      return out;
    out.append({b[0] & 0x0f, buffer.mid(at, length)});
    buffer.remove(0, at + length);
  }
}

int statusOf(const QByteArray &answer) {
  return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

QByteArray bodyOf(const QByteArray &answer) { return answer.mid(answer.indexOf("\r\n\r\n") + 4); }

QByteArray headerOf(const QByteArray &answer, const QByteArray &name) {
  for (const QByteArray &line : answer.left(answer.indexOf("\r\n\r\n")).split('\n')) {
    if (line.toLower().startsWith(name.toLower() + ':'))
      return line.mid(name.size() + 1).trimmed();
  }
  return QByteArray();
}

// The receiver, a small station list and a web page on a free loopback port.
struct Rig {
  QTemporaryDir dir;
  Receiver receiver{std::make_unique<SimulatedPort>()};
  StationFile file;
  StationStore store{&file};
  RecordSet records{&store};
  Schedule schedule;
  OnAirMatcher onAir{&receiver, &schedule};
  std::unique_ptr<WebPanel> web;
  quint16 port = 0;
  QByteArray host;

  explicit Rig(const QString &operate = QString(), const QString &listen = QString(),
               const WebPanel::Tls &tls = {}) {
    file.open(dir.filePath(QStringLiteral("ekd500.mdb")));
    std::vector<Station> list;
    for (const auto &[name, khz] :
         {std::pair{"Radio Bremen", 6190.0}, {"DCF77", 77.5}, {"Radio Romania", 9610.0}}) {
      Station st;
      st.station = QString::fromUtf8(name);
      st.qrg = khz;
      st.m = QStringLiteral("2");
      st.b = QStringLiteral("5");
      list.push_back(st);
    }
    store.addAll(list);
    records.load();
    web = std::make_unique<WebPanel>(WebPanel::Sources{&receiver, &records, &schedule, &onAir});
    web->setPasswords(operate, listen);
    if (!web->listen(QHostAddress::LocalHost, 0, tls))
      qWarning("%s", qPrintable(web->error()));
    port = web->port();
    host = "127.0.0.1:" + QByteArray::number(port);
  }
  QByteArray origin() const { return (web->tls() ? "https://" : "http://") + host; }
  // Stations named by their number, at 3000 kHz and up, added to the list the pages search.
  void addStations(int count, const std::function<QString(int)> &name) {
    std::vector<Station> list;
    for (int i = 0; i < count; ++i) {
      Station st;
      st.station = name(i);
      st.qrg = 3000.0 + i;
      list.push_back(st);
    }
    store.addAll(list);
    records.load();
  }
  QByteArray signIn(const QString &password, QByteArray *cookie = nullptr) {
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("password"), password}})
                                .toJson(QJsonDocument::Compact);
    const QByteArray answer =
        exchange(port, "POST /signin HTTP/1.1\r\nHost: " + host + "\r\nOrigin: " + origin() +
                           "\r\nContent-Type: application/json\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\n\r\n" + body);
    if (cookie)
      *cookie = headerOf(answer, "Set-Cookie").split(';').first();
    return answer;
  }
  Station station(const char *name) const {
    for (const Station &st : records.stations()) {
      if (st.station == QLatin1String(name))
        return st;
    }
    return {};
  }
};

// Sign-ins sent together, each from its address, with a cookie; their whole answers, and when
// each was complete (ms after sending) if asked.
QList<QByteArray> signInsTogether(const Rig &rig,
                                  const QList<std::pair<const char *, QByteArray>> &tries,
                                  const char *password, QList<qint64> *doneAfter = nullptr) {
  const QByteArray body = QByteArray("{\"password\":\"") + password + "\"}";
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
  for (const auto &[from, cookie] : tries) {
    auto s = std::make_unique<QTcpSocket>();
    s->bind(QHostAddress(QLatin1String(from)));
    s->connectToHost(QHostAddress::LocalHost, rig.port);
    s->waitForConnected(3000);
    sockets.push_back(std::move(s));
  }
  QElapsedTimer t;
  t.start();
  for (size_t i = 0; i < sockets.size(); ++i) {
    const QByteArray &cookie = tries[qsizetype(i)].second;
    sockets[i]->write("POST /signin HTTP/1.1\r\nHost: " + rig.host + "\r\nOrigin: " + rig.origin() +
                      (cookie.isEmpty() ? QByteArray() : "\r\nCookie: " + cookie) +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
  }
  QList<QByteArray> answers(qsizetype(sockets.size()));
  QList<qint64> done(qsizetype(sockets.size()), -1);
  while (t.elapsed() < 20000) {
    spin(5);
    bool all = true;
    for (size_t i = 0; i < sockets.size(); ++i) {
      answers[qsizetype(i)] += sockets[i]->readAll();
      const bool closed = sockets[i]->state() == QAbstractSocket::UnconnectedState;
      if (closed && done[qsizetype(i)] < 0)
        done[qsizetype(i)] = t.elapsed();
      all = all && closed;
    }
    if (all)
      break;
  }
  if (doneAfter)
    *doneAfter = done;
  return answers;
}

// A live channel opened by hand on `s` (from the address `from`, if given), as a browser asks
// for it; the server's answer to the handshake.
QByteArray openRawChannel(QTcpSocket &s, const Rig &rig, const char *from = nullptr) {
  if (from)
    s.bind(QHostAddress(QLatin1String(from)));
  s.connectToHost(QHostAddress::LocalHost, rig.port);
  if (!s.waitForConnected(3000))
    return QByteArray();
  s.write("GET /live HTTP/1.1\r\nHost: " + rig.host + "\r\nOrigin: " + rig.origin() +
          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: "
          "13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
  QByteArray got;
  QElapsedTimer t;
  t.start();
  while (!got.contains("\r\n\r\n") && t.elapsed() < 3000) {
    spin(5);
    got += s.readAll();
  }
  return got;
}

// A page's live channel: what it was sent, by kind.
struct Page {
  QWebSocket socket;
  QList<QJsonObject> got;
  explicit Page(const QByteArray &origin) : socket(QString::fromLatin1(origin)) {
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
      got << QJsonDocument::fromJson(text.toUtf8()).object();
    });
  }
  bool open(quint16 port, const QByteArray &cookie = QByteArray()) {
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
    if (!cookie.isEmpty())
      request.setRawHeader("Cookie", cookie);
    socket.open(request);
    QElapsedTimer t;
    t.start();
    while (socket.state() != QAbstractSocket::ConnectedState && t.elapsed() < 3000 &&
           !(socket.state() == QAbstractSocket::UnconnectedState && t.elapsed() > 100))
      spin(5);
    return socket.state() == QAbstractSocket::ConnectedState;
  }
  void send(const char *json) { socket.sendTextMessage(QString::fromUtf8(json)); }
  // The newest message of a kind, waited for up to 3 s.
  QJsonObject last(const char *kind, qsizetype after = 0) {
    QElapsedTimer t;
    t.start();
    do {
      for (qsizetype i = got.size() - 1; i >= after; --i) {
        if (got[i].value(QLatin1String("t")).toString() == QLatin1String(kind))
          return got[i];
      }
      spin(5);
    } while (t.elapsed() < 3000);
    return {};
  }
};

// Until the link runs: the port open and a status reply decoded.
bool running(Receiver &r) {
  r.link().clickRs232();
  QElapsedTimer t;
  t.start();
  while ((!r.canSend() || r.state().statusReplies == 0) && t.elapsed() < 5000)
    spin(10);
  return r.canSend() && r.state().statusReplies > 0;
}
} // namespace

// Under wine the link's pause (an event loop inside a timer's event) now and then sleeps for
// minutes through everything that should wake it; the Linux suite runs these.
#define START_THE_RECEIVER(r)                                                                      \
  do {                                                                                             \
    if (underWine())                                                                               \
      QSKIP("wine: the link's pause sleeps through its wake-up now and then");                     \
    QVERIFY(running(r));                                                                           \
  } while (false)

class TestWeb : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Hashes: the same password with the same salt gives the same form, another salt another;
  // a wrong password, and malformed or tampered forms, never verify.
  void passwordHash() {
    const QByteArray salt("0123456789abcdef");
    const QString stored = WebAuth::hashPassword(QStringLiteral("geheim"), 1000, salt);
    QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
    QVERIFY(!stored.contains(QLatin1String("geheim")));
    QCOMPARE(WebAuth::hashPassword(QStringLiteral("geheim"), 1000, salt), stored);
    QVERIFY(WebAuth::hashPassword(QStringLiteral("geheim"), 1000) != stored); // a random salt
    QVERIFY(WebAuth::verify(QStringLiteral("geheim"), stored));
    QVERIFY(WebAuth::verify(QStringLiteral("geheim"),
                            WebAuth::hashPassword(QStringLiteral("geheim"), 1000)));
    QVERIFY(!WebAuth::verify(QStringLiteral("Geheim"), stored));
    QVERIFY(!WebAuth::verify(QString(), stored));
    QVERIFY(WebAuth::verify(QStringLiteral("Grüße ✓"),
                            WebAuth::hashPassword(QStringLiteral("Grüße ✓"), 1000)));
  }
  void malformedStoredForms_data() {
    QTest::addColumn<QString>("stored");
    const QString good = WebAuth::hashPassword(QStringLiteral("x"), 1000, "saltsaltsaltsalt");
    const QStringList p = good.split(QLatin1Char('$'));
    QTest::newRow("empty") << QString();
    QTest::newRow("plain text") << QStringLiteral("x");
    QTest::newRow("other scheme") << QString(good).replace(QLatin1String("pbkdf2-sha256"),
                                                           QLatin1String("md5"));
    QTest::newRow("too few rounds") << QStringList{p[0], QStringLiteral("1"), p[2], p[3]}.join('$');
    QTest::newRow("rounds for hours")
        << QStringList{p[0], QStringLiteral("999999999"), p[2], p[3]}.join('$');
    QTest::newRow("bad base64") << QStringList{p[0], p[1], QStringLiteral("!!"), p[3]}.join('$');
    QTest::newRow("short hash") << QStringList{p[0], p[1], p[2], QStringLiteral("AAAA")}.join('$');
    QTest::newRow("extra part") << good + QStringLiteral("$x");
  }
  void malformedStoredForms() {
    QFETCH(QString, stored);
    QVERIFY(!WebAuth::verify(QStringLiteral("x"), stored));
  }

  // Operate's password opens an operating session, listen's a listening one; no password set:
  // nobody signs in.
  void rolesBySignIn() {
    WebAuth auth;
    const QHostAddress from(QStringLiteral("192.168.1.20"));
    QVERIFY(!auth.hasPassword());
    QCOMPARE(auth.signIn(QString(), from, 0).role, Role::None);
    auth.setStored(Role::Operate, WebAuth::hashPassword(QStringLiteral("operate"), 1000));
    auth.setStored(Role::Listen, WebAuth::hashPassword(QStringLiteral("listen"), 1000));
    const auto op = auth.signIn(QStringLiteral("operate"), from, 0);
    const auto li = auth.signIn(QStringLiteral("listen"), from, 0);
    QCOMPARE(op.role, Role::Operate);
    QCOMPARE(li.role, Role::Listen);
    QVERIFY(op.token.size() >= 40 && op.token != li.token);
    QCOMPARE(auth.roleOf(op.token, 1000), Role::Operate);
    QCOMPARE(auth.roleOf(li.token, 1000), Role::Listen);
    QCOMPARE(auth.roleOf(QStringLiteral("guessed"), 1000), Role::None);
    QCOMPARE(auth.roleOf(QString(), 1000), Role::None);
    auth.signOut(op.token);
    QCOMPARE(auth.roleOf(op.token, 2000), Role::None);
    // A session unused for longer than its idle time ends; one in use lives on.
    QCOMPARE(auth.roleOf(li.token, WebAuth::SessionIdleMs), Role::Listen);
    QCOMPARE(auth.roleOf(li.token, 2 * WebAuth::SessionIdleMs), Role::Listen);
    QCOMPARE(auth.roleOf(li.token, 3 * WebAuth::SessionIdleMs + 1), Role::None);
    QCOMPARE(auth.sessions(), 0);
  }

  // Failures from one address: three free, then 1 s, 2 s, 4 s … to wait, a try in the wait
  // refused unchecked (even the right password); another address is not held up; a success
  // clears the count.
  void failuresAreSlowedDown() {
    WebAuth auth;
    auth.setStored(Role::Operate, WebAuth::hashPassword(QStringLiteral("right"), 1000));
    const QHostAddress a(QStringLiteral("10.0.0.5")), b(QStringLiteral("10.0.0.6"));
    qint64 t = 0;
    for (int i = 0; i < 2; ++i)
      QCOMPARE(auth.signIn(QStringLiteral("wrong"), a, t).retryAfterMs, 0);
    QCOMPARE(auth.signIn(QStringLiteral("wrong"), a, t).retryAfterMs, 0); // the third: now wait
    const auto held = auth.signIn(QStringLiteral("right"), a, t + 500);
    QCOMPARE(held.role, Role::None);
    QCOMPARE(held.retryAfterMs, 500);
    QCOMPARE(auth.signIn(QStringLiteral("right"), b, t + 500).role, Role::Operate);
    t += 1000;
    QCOMPARE(auth.signIn(QStringLiteral("wrong"), a, t).role, Role::None); // the fourth
    QCOMPARE(auth.signIn(QStringLiteral("right"), a, t + 1999).retryAfterMs, 1);
    t += 2000;
    QCOMPARE(auth.signIn(QStringLiteral("right"), a, t).role, Role::Operate);
    // Cleared: three free failures again.
    for (int i = 0; i < 2; ++i)
      auth.signIn(QStringLiteral("wrong"), a, t);
    QCOMPARE(auth.signIn(QStringLiteral("right"), a, t).role, Role::Operate);
    // The wait doubles and stops growing at a minute.
    qint64 wait = 0;
    for (int i = 0; i < 40; ++i) {
      QCOMPARE(auth.signIn(QStringLiteral("wrong"), a, t).role, Role::None);
      // Asked again at once: the wait now due (a try with no wait due counts as a failure).
      const qint64 next = auth.signIn(QStringLiteral("wrong"), a, t).retryAfterMs;
      QVERIFY(next >= wait && next <= WebAuth::MaxWaitMs);
      wait = next;
      t += wait;
    }
    QCOMPARE(wait, WebAuth::MaxWaitMs);
  }

  // The Origin a request carries against the Host it was sent to.
  // In steps: one try at a time from an address; the check reads the passwords as they were
  // when it began; finishing counts it.
  void oneTryAtATime() {
    WebAuth auth;
    auth.setStored(Role::Operate, WebAuth::hashPassword(QStringLiteral("right"), 1000));
    const QHostAddress a(QStringLiteral("192.0.2.1")), b(QStringLiteral("192.0.2.2"));
    const WebAuth::Attempt first = auth.begin(a, 0);
    QVERIFY(first.admitted);
    const WebAuth::Attempt again = auth.begin(a, 0);
    QVERIFY(!again.admitted);
    QCOMPARE(again.retryAfterMs, WebAuth::TryingWaitMs);
    QVERIFY(auth.begin(b, 0).admitted); // another address is not held up
    auth.setStored(Role::Operate, WebAuth::hashPassword(QStringLiteral("changed"), 1000));
    QCOMPARE(WebAuth::check(QStringLiteral("right"), first), Role::Operate);
    const WebAuth::SignIn in = auth.finish(Role::Operate, a, 10);
    QCOMPARE(in.role, Role::Operate);
    QCOMPARE(auth.roleOf(in.token, 20), Role::Operate);
    QVERIFY(auth.begin(a, 20).admitted); // finished: the next may try
  }

  void origin_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("same") << "http://192.168.1.5:8080"
                          << "192.168.1.5:8080" << false << true;
    QTest::newRow("same, by name") << "http://Funk.local:8080"
                                   << "funk.local:8080" << false << true;
    QTest::newRow("default port") << "https://funk.local"
                                  << "funk.local:443" << true << true;
    QTest::newRow("IPv6") << "http://[::1]:8080"
                          << "[::1]:8080" << false << true;
    QTest::newRow("other host") << "http://evil.example:8080"
                                << "192.168.1.5:8080" << false << false;
    QTest::newRow("other port") << "http://192.168.1.5:9090"
                                << "192.168.1.5:8080" << false << false;
    QTest::newRow("http to https") << "http://funk.local"
                                   << "funk.local" << true << false;
    QTest::newRow("no origin") << ""
                               << "192.168.1.5:8080" << false << false;
    QTest::newRow("null") << "null"
                          << "192.168.1.5:8080" << false << false;
    QTest::newRow("no host") << "http://192.168.1.5:8080"
                             << "" << false << false;
    QTest::newRow("with a path") << "http://192.168.1.5:8080/x"
                                 << "192.168.1.5:8080" << false << false;
  }
  void origin() {
    QFETCH(QString, origin);
    QFETCH(QString, host);
    QFETCH(bool, tls);
    QFETCH(bool, allowed);
    QCOMPARE(WebAuth::originAllowed(origin, host, tls), allowed);
  }

  // The cookie keeps the token from scripts and other sites, and is read back from a header:
  // only from the cookie of the port it was issued on (browsers hand every port on a host the
  // same cookies), with the __Host- prefix over TLS.
  void cookie() {
    const QByteArray plain = WebAuth::cookie(QStringLiteral("abc"), 8500, false);
    QVERIFY(plain.startsWith("ekd500_session_8500=abc;"));
    QVERIFY(plain.contains("HttpOnly") && plain.contains("SameSite=Strict") &&
            plain.contains("Path=/") && !plain.contains("Secure"));
    const QByteArray tls = WebAuth::cookie(QStringLiteral("abc"), 8500, true);
    QVERIFY(tls.startsWith("__Host-ekd500_session_8500=abc;") && tls.contains("; Secure") &&
            !tls.contains("Domain"));
    QVERIFY(WebAuth::clearingCookie(8500, false).contains("Max-Age=0"));
    const struct {
      const char *header;
      quint16 port;
      bool tls;
      const char *token;
    } cases[] = {{"theme=dark; ekd500_session_8500=abc-_1; x=y", 8500, false, "abc-_1"},
                 {"theme=dark", 8500, false, ""},
                 {"xekd500_session_8500=abc", 8500, false, ""},
                 {"ekd500_session_8599=other", 8500, false, ""}, // another port's session
                 {"ekd500_session_85000=abc", 8500, false, ""},
                 {"ekd500_session=old", 8500, false, ""},
                 {"ekd500_session_8500=plain", 8500, true, ""}, // not the TLS cookie
                 {"__Host-ekd500_session_8500=t", 8500, true, "t"}};
    for (const auto &c : cases)
      QCOMPARE(WebAuth::tokenFrom(c.header, c.port, c.tls), QLatin1String(c.token));
  }

  // Failed sign-ins count by IPv4 address, and by an IPv6 address's /64: the addresses of one
  // network share a counter.
  void failuresCountedByNetwork() {
    const struct {
      const char *a, *b;
      bool together;
    } cases[] = {{"10.0.0.5", "10.0.0.6", false},
                 {"2001:db8:1:2::1", "2001:db8:1:2:ffff::7", true},
                 {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
                 {"::ffff:10.0.0.5", "10.0.0.5", false}}; // the server maps these first
    for (const auto &c : cases)
      QCOMPARE(WebAuth::failureKey(QHostAddress(QLatin1String(c.a))) ==
                   WebAuth::failureKey(QHostAddress(QLatin1String(c.b))),
               c.together);
    WebAuth auth;
    auth.setStored(Role::Operate, WebAuth::hashPassword(QStringLiteral("right"), 1000));
    for (int i = 0; i < WebAuth::FreeFailures; ++i) {
      const QHostAddress next(QStringLiteral("2001:db8:1:2::%1").arg(i + 1));
      QCOMPARE(auth.signIn(QStringLiteral("wrong"), next, 0).retryAfterMs, 0);
    }
    QVERIFY(
        auth.signIn(QStringLiteral("right"), QHostAddress(QStringLiteral("2001:db8:1:2::99")), 1)
            .retryAfterMs > 0);
  }

  // The request reader: whole, incomplete, and every way a request is refused, with its status.
  void httpRequests_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state"); // 0 incomplete, 1 complete, else the status refused with
    const QByteArray get = "GET /session?x=1 HTTP/1.1\r\nHost: a\r\n";
    QTest::newRow("whole") << get + "\r\n" << 1;
    QTest::newRow("head not ended") << get << 0;
    QTest::newRow("body not all there")
        << QByteArray("POST /signin HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\nab") << 0;
    QTest::newRow("body there")
        << QByteArray("POST /signin HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\nab") << 1;
    QTest::newRow("HTTP/1.0 without Host") << QByteArray("GET / HTTP/1.0\r\n\r\n") << 1;
    QTest::newRow("HTTP/1.1 without Host") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("not HTTP") << QByteArray("hello there\r\n\r\n") << 400;
    QTest::newRow("two blanks") << QByteArray("GET  / HTTP/1.1\r\nHost: a\r\n\r\n") << 400;
    QTest::newRow("target without /")
        << QByteArray("GET http://x/ HTTP/1.1\r\nHost: a\r\n\r\n") << 400;
    QTest::newRow("HTTP/2.0") << QByteArray("GET / HTTP/2.0\r\nHost: a\r\n\r\n") << 505;
    QTest::newRow("folded header") << get + " more\r\n\r\n" << 400;
    QTest::newRow("blank before colon") << QByteArray("GET / HTTP/1.1\r\nHost : a\r\n\r\n") << 400;
    QTest::newRow("control in value") << get + "X: a\x01b\r\n\r\n" << 400;
    QTest::newRow("chunked") << get + "Transfer-Encoding: chunked\r\n\r\n" << 501;
    QTest::newRow("two lengths") << get + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab" << 400;
    QTest::newRow("length not a number") << get + "Content-Length: -1\r\n\r\n" << 400;
    QTest::newRow("body too large") << get + "Content-Length: 2049\r\n\r\n" << 413;
    QTest::newRow("huge length") << get + "Content-Length: 99999999999999\r\n\r\n" << 413;
    QTest::newRow("head too large, ended")
        << get + "X: " + QByteArray(HttpRequest::MaxHead, 'a') + "\r\n\r\n"
        << 431;
    QTest::newRow("head too large, unended")
        << get + "X: " + QByteArray(HttpRequest::MaxHead, 'a') << 431;
    QTest::newRow("target too long")
        << "GET /" + QByteArray(HttpRequest::MaxTarget, 'a') + " HTTP/1.1\r\nHost: a\r\n\r\n"
        << 431;
  }
  void httpRequests() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    const HttpRequest::Parsed p = HttpRequest::parse(bytes);
    switch (state) {
    case 0:
      QCOMPARE(p.state, HttpRequest::State::Incomplete);
      break;
    case 1:
      QCOMPARE(p.state, HttpRequest::State::Complete);
      QCOMPARE(p.consumed, bytes.size());
      break;
    default:
      QCOMPARE(p.state, HttpRequest::State::Bad);
      QCOMPARE(p.status, state);
    }
  }

  // The one range a player asks of a body of 1000 bytes: served as asked, clipped to the end,
  // unsatisfiable past it, or (several, another unit, malformed) the whole body.
  void byteRanges_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("first"); // -1: the whole body; -2: unsatisfiable
    QTest::addColumn<int>("last");
    const struct {
      const char *name, *header;
      int first, last;
    } rows[] = {
        {"none", "", -1, 0},
        {"from on", "bytes=100-", 100, 999},
        {"span", "bytes=0-99", 0, 99},
        {"clipped", "bytes=900-5000", 900, 999},
        {"suffix", "bytes=-10", 990, 999},
        {"suffix beyond", "bytes=-5000", 0, 999},
        {"last byte", "bytes=999-999", 999, 999},
        {"past the end", "bytes=1000-", -2, 0},
        {"empty suffix", "bytes=-0", -2, 0},
        {"backwards", "bytes=50-10", -1, 0},
        {"several", "bytes=0-1,5-6", -1, 0},
        {"other unit", "items=0-1", -1, 0},
        {"no numbers", "bytes=-", -1, 0},
        {"signs", "bytes=+1-5", -1, 0},
        {"huge", "bytes=99999999999999999999-", -1, 0},
    };
    for (const auto &r : rows)
      QTest::newRow(r.name) << QByteArray(r.header) << r.first << r.last;
  }
  void byteRanges() {
    QFETCH(QByteArray, header);
    QFETCH(int, first);
    QFETCH(int, last);
    const auto range = HttpRequest::byteRange(header, 1000);
    if (first == -1) {
      QVERIFY(!range);
      return;
    }
    QVERIFY(range);
    QCOMPARE(range->satisfiable, first != -2);
    if (first >= 0) {
      QCOMPARE(range->first, qint64(first));
      QCOMPARE(range->last, qint64(last));
    }
  }

  void httpRequestParts() {
    const auto p = HttpRequest::parse("GET /live?a=b HTTP/1.1\r\nHost: x:1\r\nConnection: "
                                      "keep-alive, Upgrade\r\nUPGRADE:  WebSocket \r\n\r\nrest");
    QCOMPARE(p.state, HttpRequest::State::Complete);
    QCOMPARE(p.request.path, QByteArray("/live"));
    QCOMPARE(p.request.query, QByteArray("a=b"));
    QCOMPARE(p.request.header("upgrade"), QByteArray("WebSocket"));
    QVERIFY(p.request.headerHasToken("connection", "upgrade"));
    QVERIFY(p.request.headerHasToken("upgrade", "websocket"));
    QVERIFY(!p.request.headerHasToken("connection", "close"));
    QCOMPARE(p.consumed, qsizetype(92)); // what follows the head is not this request's
  }

  // A page's frames read in whatever pieces they come: masked ones of every length form give
  // their messages whole (fragments joined, pings to answer); what a browser never sends ends
  // the channel with the standard's code, and nothing after it is read.
  void pageFrames_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("events"); // "text:…", "ping:…", "pong", "close:code"
    QTest::addColumn<int>("error");          // the close code asked for; 0: none
    const QByteArray big(70000, 'x');
    const auto fragment = [](const QByteArray &payload, quint8 opcode, bool fin) {
      QByteArray f = frame(payload, true, opcode);
      if (!fin)
        f[0] = char(opcode);
      return f;
    };
    QTest::newRow("short") << frame("hello", true) << QStringList{"text:hello"} << 0;
    QTest::newRow("empty") << frame("", true) << QStringList{"text:"} << 0;
    QTest::newRow("16-bit length")
        << frame(QByteArray(300, 'a'), true) << QStringList{"text:" + QString(300, 'a')} << 0;
    QTest::newRow("64-bit length") << frame(big, true) << QStringList{"text:" + QString(big)} << 0;
    QTest::newRow("ping, then close")
        << frame("p", true, 0x9) + frame("\x03\xe8", true, 0x8) + frame("after", true)
        << QStringList{"ping:p", "close:1000"} << 0;
    QTest::newRow("close without a code") << frame("", true, 0x8) << QStringList{"close:1005"} << 0;
    // Codes no endpoint may send are a protocol error, answered 1002, never echoed.
    QTest::newRow("close 1006") << frame("\x03\xee", true, 0x8) << QStringList{} << 1002;
    QTest::newRow("close 999") << frame("\x03\xe7", true, 0x8) << QStringList{} << 1002;
    QTest::newRow("close 5000") << frame("\x13\x88", true, 0x8) << QStringList{} << 1002;
    QTest::newRow("close 1015") << frame("\x03\xf7", true, 0x8) << QStringList{} << 1002;
    QTest::newRow("close 2999, reserved") << frame("\x0b\xb7", true, 0x8) << QStringList{} << 1002;
    QTest::newRow("close 4000, a page's own")
        << frame("\x0f\xa0", true, 0x8) << QStringList{"close:4000"} << 0;
    QTest::newRow("close 1001 with a reason")
        << frame(QByteArray("\x03\xe9") + "bye", true, 0x8) << QStringList{"close:1001"} << 0;
    QTest::newRow("close reason not UTF-8")
        << frame("\x03\xe8\xff", true, 0x8) << QStringList{} << 1007;
    QTest::newRow("pong") << frame("x", true, 0xA) << QStringList{"pong"} << 0;
    QTest::newRow("several") << frame("a", true) + frame("b", true)
                             << QStringList{"text:a", "text:b"} << 0;
    QTest::newRow("fragments with a ping between")
        << fragment("Grü", 0x1, false) + frame("p", true, 0x9) + fragment("ße", 0x0, true)
        << QStringList{"ping:p", QStringLiteral("text:Grüße")} << 0;
    QTest::newRow("unmasked") << frame("hello", false) << QStringList{} << 1002;
    QTest::newRow("unmasked after masked")
        << frame("a", true) + frame("b", false) + frame("c", true) << QStringList{"text:a"} << 1002;
    // A payload that looks like an unmasked head is payload all the same.
    QTest::newRow("head-like payload")
        << frame("\x01\x01x", true) << QStringList{QStringLiteral("text:\x01\x01x")} << 0;
    QTest::newRow("binary") << frame("b", true, 0x2) << QStringList{} << 1003;
    QTest::newRow("not UTF-8") << frame("\xff\xfe", true) << QStringList{} << 1007;
    QTest::newRow("too long, by its head")
        << frame(QByteArray(90000, 'x'), true).left(14) << QStringList{} << 1009;
    QTest::newRow("too long in fragments") << fragment(QByteArray(60000, 'a'), 0x1, false) +
                                                  fragment(QByteArray(30000, 'a'), 0x0, true)
                                           << QStringList{} << 1009;
    QTest::newRow("continuation without a start")
        << fragment("x", 0x0, true) << QStringList{} << 1002;
    QTest::newRow("new message inside one")
        << fragment("a", 0x1, false) + frame("b", true) << QStringList{} << 1002;
    QTest::newRow("long ping") << frame(QByteArray(126, 'p'), true, 0x9) << QStringList{} << 1002;
    QTest::newRow("fragmented ping") << fragment("p", 0x9, false) << QStringList{} << 1002;
    QTest::newRow("reserved bit") << QByteArray("\xc1\x80\0\0\0\0", 6) << QStringList{} << 1002;
    QTest::newRow("unknown opcode") << frame("x", true, 0x3) << QStringList{} << 1002;
  }
  void pageFrames() {
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, events);
    QFETCH(int, error);
    for (const qsizetype piece : {stream.size(), qsizetype(1), qsizetype(3), qsizetype(1000)}) {
      PageFrames frames(80000);
      QStringList got;
      int failed = 0;
      for (qsizetype i = 0; i < qMax<qsizetype>(stream.size(), 1); i += qMax<qsizetype>(piece, 1)) {
        const auto part = QByteArrayView(stream).sliced(i, qMin(piece, stream.size() - i));
        for (const PageFrames::Event &e : frames.feed(part)) {
          switch (e.kind) {
          case PageFrames::Event::Text:
            got << "text:" + QString::fromUtf8(e.payload);
            break;
          case PageFrames::Event::Ping:
            got << "ping:" + QString::fromUtf8(e.payload);
            break;
          case PageFrames::Event::Pong:
            got << QStringLiteral("pong");
            break;
          case PageFrames::Event::Close:
            got << QStringLiteral("close:%1").arg(e.code);
            break;
          case PageFrames::Event::Error:
            QCOMPARE(failed, 0);
            failed = e.code;
            break;
          }
        }
      }
      QCOMPARE(got, events);
      QCOMPARE(failed, error);
      QCOMPARE(frames.ended(), error != 0 || events.join(' ').contains("close:"));
    }
  }

  // The server's side of the handshake and its frames, as the standard's own example has them.
  void pageChannelForms() {
    QCOMPARE(PageChannel::acceptKey("dGhlIHNhbXBsZSBub25jZQ=="),
             QByteArray("s3pPLMBiTxaQ9kYGzzhZRbK+xOo="));
    QCOMPARE(PageChannel::frame(0x1, "Hello"), QByteArray("\x81\x05Hello"));
    QCOMPARE(PageChannel::frame(0x2, QByteArray(256, 'a')).left(4),
             QByteArray("\x82\x7e\x01\x00", 4));
    QCOMPARE(PageChannel::frame(0x2, QByteArray(65536, 'a')).left(10),
             QByteArray("\x82\x7f\0\0\0\0\0\x01\0\0", 10));
  }

  // What a page may ask: each value checked and in range, anything else refused with a reason.
  void pageMessages_data() {
    using C = WebMessages::Command;
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("kind"); // -1: refused
    QTest::addColumn<double>("khz");
    QTest::addColumn<qint64>("number");
    QTest::newRow("typed with comma") << QByteArray(R"({"op":"frequency","khz":"6070,5"})")
                                      << int(C::Frequency) << 6070.5 << qint64(0);
    QTest::newRow("number") << QByteArray(R"({"op":"frequency","khz":9610})") << int(C::Frequency)
                            << 9610.0 << qint64(0);
    QTest::newRow("lowest") << QByteArray(R"({"op":"frequency","khz":"14"})") << int(C::Frequency)
                            << 14.0 << qint64(0);
    QTest::newRow("below the range")
        << QByteArray(R"({"op":"frequency","khz":"13.99"})") << -1 << 0.0 << qint64(0);
    QTest::newRow("above the range")
        << QByteArray(R"({"op":"frequency","khz":30000.01})") << -1 << 0.0 << qint64(0);
    QTest::newRow("words for a frequency")
        << QByteArray(R"({"op":"frequency","khz":"6070eC01D01"})") << -1 << 0.0 << qint64(0);
    QTest::newRow("no frequency") << QByteArray(R"({"op":"frequency"})") << -1 << 0.0 << qint64(0);
    QTest::newRow("mode") << QByteArray(R"({"op":"mode","digit":4})") << int(C::Mode) << 0.0
                          << qint64(4);
    QTest::newRow("mode 9") << QByteArray(R"({"op":"mode","digit":9})") << -1 << 0.0 << qint64(0);
    QTest::newRow("mode as text") << QByteArray(R"({"op":"mode","digit":"4"})") << -1 << 0.0
                                  << qint64(0);
    QTest::newRow("bandwidth 3.5")
        << QByteArray(R"({"op":"bandwidth","digit":3.5})") << -1 << 0.0 << qint64(0);
    QTest::newRow("bandwidth") << QByteArray(R"({"op":"bandwidth","digit":8})") << int(C::Bandwidth)
                               << 0.0 << qint64(8);
    QTest::newRow("step down") << QByteArray(R"({"op":"step","dir":"down"})") << int(C::Step) << 0.0
                               << qint64(-1);
    QTest::newRow("step sideways")
        << QByteArray(R"({"op":"step","dir":"left"})") << -1 << 0.0 << qint64(0);
    QTest::newRow("channel up") << QByteArray(R"({"op":"channel","dir":"up"})") << int(C::Channel)
                                << 0.0 << qint64(1);
    QTest::newRow("call 99") << QByteArray(R"({"op":"call","channel":99})") << int(C::CallChannel)
                             << 0.0 << qint64(99);
    QTest::newRow("call 100") << QByteArray(R"({"op":"call","channel":100})") << -1 << 0.0
                              << qint64(0);
    QTest::newRow("station") << QByteArray(R"({"op":"station","id":12})") << int(C::Station) << 0.0
                             << qint64(12);
    QTest::newRow("station 0") << QByteArray(R"({"op":"station","id":0})") << -1 << 0.0
                               << qint64(0);
    QTest::newRow("search") << QByteArray(R"({"op":"stations","text":"Radio"})") << int(C::Stations)
                            << 0.0 << qint64(0);
    QTest::newRow("search not text")
        << QByteArray(R"({"op":"onAirNow","text":[1]})") << -1 << 0.0 << qint64(0);
    QTest::newRow("unknown") << QByteArray(R"({"op":"format"})") << -1 << 0.0 << qint64(0);
    QTest::newRow("an array") << QByteArray(R"([{"op":"mode","digit":4}])") << -1 << 0.0
                              << qint64(0);
    QTest::newRow("not JSON") << QByteArray("mode 4") << -1 << 0.0 << qint64(0);
  }
  void pageMessages() {
    QFETCH(QByteArray, json);
    QFETCH(int, kind);
    const WebMessages::Read read = WebMessages::read(json);
    if (kind < 0) {
      QVERIFY(!read.command);
      QVERIFY(!read.error.isEmpty());
      return;
    }
    QVERIFY2(read.command, qPrintable(read.error));
    QCOMPARE(int(read.command->kind), kind);
    QTEST(read.command->khz, "khz");
    QTEST(read.command->number, "number");
  }

  // The frames' allowance: a burst, then a rate; spent, it says how long until a frame is free.
  void frameBudget() {
    FrameBudget b(60, 240);
    QVERIFY(b.pay(240, 0));
    QCOMPARE(b.msUntilFree(0), qint64(17)); // one frame's refill at 60 a second, rounded up
    QVERIFY(!b.pay(1, 0));
    QVERIFY(b.pay(59, 1000)); // 60 back, 1 owed: 59 more leaves it at 0
    QVERIFY(!b.pay(1, 1000));
    QCOMPARE(b.debtInBursts(), 1.0 / 240);
    QVERIFY(b.pay(240, 10000)); // refilled to the burst, not beyond
    QVERIFY(!b.pay(1, 10000));
    QCOMPARE(b.msUntilFree(10000) > 0, true);
    QCOMPARE(b.msUntilFree(20000), qint64(0));
  }

  // A page flooding frames of any kind (pings, empty fragments, commands the role may not
  // give) is read at its allowance, then closed with 1008 when it keeps on, and its network
  // is held off for a while; a page of another network is served meanwhile; a page sending
  // within its allowance is never closed.
  void framesArePaidFor_data() {
    QTest::addColumn<QByteArray>("start"); // sent once before
    QTest::addColumn<QByteArray>("one");
    const auto notLast = [](QByteArray f) {
      return f.replace(0, 1, QByteArray(1, char(f[0] & 0x0f)));
    };
    QTest::newRow("pings") << QByteArray() << frame("", true, 0x9);
    QTest::newRow("empty fragments")
        << notLast(frame("", true, 0x1)) << notLast(frame("", true, 0x0));
    QTest::newRow("commands") << QByteArray() << frame(R"({"op":"mode","digit":9})", true);
  }
  void framesArePaidFor() {
    if (underWine())
      QSKIP("wine: a channel closed while its page still floods holds the server's thread in the "
            "socket until the page stops (now and then)");
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, one);
    Rig rig;
    const auto channel = [&rig](const char *from) {
      auto s = std::make_unique<QTcpSocket>();
      QByteArray head = openRawChannel(*s, rig, from);
      return std::make_pair(std::move(s), head);
    };
    // Within its allowance: 20 a second for 3 s, every one read, the channel kept.
    {
      auto [gentle, head] = channel("127.0.7.1");
      QVERIFY2(head.startsWith("HTTP/1.1 101"), head.constData());
      gentle->write(start);
      for (int i = 0; i < 60; ++i) {
        gentle->write(one);
        spin(50);
      }
      QCOMPARE(gentle->state(), QAbstractSocket::ConnectedState);
    }
    auto [flood, head] = channel("127.0.7.2");
    QVERIFY2(head.startsWith("HTTP/1.1 101"), head.constData());
    QByteArray many = start;
    for (int i = 0; i < 20000; ++i)
      many += one;
    flood->write(many);
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (flood->state() == QAbstractSocket::ConnectedState && t.elapsed() < 10000) {
      spin(5);
      got += flood->readAll();
    }
    got += flood->readAll();
    QVERIFY2(flood->state() != QAbstractSocket::ConnectedState, "still open after 10 s");
    QVERIFY2(got.contains(QByteArray("\x88\x11\x03\xf0too many frames", 19)),
             got.right(40).toHex().constData());
    if (one.startsWith('\x89')) { // pongs answered: no more than the allowance's reading
      const qsizetype pongs = got.count(QByteArray("\x8a\x00", 2));
      const qsizetype bound = qsizetype(PageChannel::FrameBurst) +
                              (PageChannel::MaxOverruns + 1) * (PageChannel::MaxReadPerTurn / 6);
      QVERIFY2(pongs <= bound,
               qPrintable(QStringLiteral("%1 pongs, bound %2").arg(pongs).arg(bound)));
    }
    // Its network waits; another is served.
    auto [again, refused] = channel("127.0.7.2");
    QVERIFY2(refused.startsWith("HTTP/1.1 429"), refused.constData());
    auto [other, served] = channel("127.0.7.3");
    QVERIFY2(served.startsWith("HTTP/1.1 101"), served.constData());
  }

  // The searches' turns under any interleaving of arrivals, closes and clock ticks, the clock
  // moving on between any two of its readings (a millisecond ticking inside a decision once left
  // it without a page): a decision always names a page or a wait, each page keeps its interval,
  // all pages keep the share, and every page asking is served.
  void searchTurnsHoldUnderAnyInterleaving_data() {
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("maxTickMs"); // the clock moves 0..this at every reading
    QTest::addColumn<int>("costUs");    // what a search costs
    QTest::newRow("one page, ticking at every reading") << 1 << 1 << 0;
    QTest::newRow("few pages, cheap searches") << 3 << 1 << 50;
    QTest::newRow("many pages, dear searches") << 24 << 3 << 4000;
    QTest::newRow("many pages, a coarse clock") << 24 << 40 << 200;
  }
  void searchTurnsHoldUnderAnyInterleaving() {
    QFETCH(int, pages);
    QFETCH(int, maxTickMs);
    QFETCH(int, costUs);
    constexpr qint64 Interval = 100;
    constexpr int Share = 5;
    QRandomGenerator random(quint32(pages * 1000 + maxTickMs));
    qint64 clock = 0;
    SearchTurns turns(Interval, Share, [&] { return clock += random.bounded(maxTickMs + 1); });
    std::vector<int> ids(static_cast<size_t>(pages)); // the pages, by address
    std::map<SearchTurns::Page, qint64> lastServed, askedAt;
    qint64 spentUs = 0, served = 0, longestWait = 0;
    for (int step = 0; step < 200000; ++step) {
      const SearchTurns::Page page = &ids[size_t(random.bounded(pages))];
      switch (random.bounded(8)) {
      case 0:
        turns.forget(page);
        lastServed.erase(page);
        askedAt.erase(page);
        break;
      case 1:
      case 2:
        turns.ask(page);
        askedAt.try_emplace(page, clock);
        break;
      default: {
        const SearchTurns::Next next = turns.next();
        if (!next.page) {
          QVERIFY2(next.waitMs > 0 || (next.waitMs == -1 && !turns.waiting()),
                   qPrintable(QStringLiteral("no page and a wait of %1").arg(next.waitMs)));
          if (next.waitMs > 0)
            clock += std::min<qint64>(next.waitMs, 5 * Interval); // as the timer would
          break;
        }
        // (The message is made only on failure: it reads the entry found.)
        if (const auto last = lastServed.find(*next.page);
            last != lastServed.end() && clock - last->second < Interval)
          QFAIL(qPrintable(QStringLiteral("served again after %1 ms").arg(clock - last->second)));
        QVERIFY(askedAt.count(*next.page));
        longestWait = std::max(longestWait, clock - askedAt[*next.page]);
        askedAt.erase(*next.page);
        lastServed[*next.page] = clock;
        clock += costUs / 1000;
        turns.spent(costUs);
        spentUs += costUs;
        ++served;
      }
      }
    }
    QVERIFY2(served > 100, qPrintable(QString::number(served)));
    QVERIFY2(double(spentUs) / 1000.0 <= double(clock) * Share / 100.0 + costUs / 1000.0,
             qPrintable(QStringLiteral("%1 ms of %2").arg(spentUs / 1000).arg(clock)));
    // In turn: nobody waits much longer than a round of everybody's searches at the share.
    const qint64 round = pages * std::max<qint64>(Interval / pages, costUs * 100 / Share / 1000);
    QVERIFY2(longestWait <= 3 * round + 10 * Interval,
             qPrintable(QStringLiteral("waited %1 ms; a round is %2").arg(longestWait).arg(round)));
  }

  void searchTextIsBounded() {
    const auto read =
        WebMessages::read(R"({"op":"stations","text":")" + QByteArray(500, 'x') + R"("})");
    QVERIFY(read.command);
    QCOMPARE(read.command->text.size(), WebMessages::MaxSearch);
  }

  // The server's answers to plain requests: without a password on loopback, and with one.
  void answers_data() {
    QTest::addColumn<bool>("password");
    QTest::addColumn<QByteArray>("request"); // HOST stands for the server's own host and port
    QTest::addColumn<int>("status");
    const QByteArray h = "\r\nHost: HOST\r\n\r\n";
    QTest::newRow("page") << false << "GET / HTTP/1.1" + h << 200;
    QTest::newRow("script") << false << "GET /panel.js HTTP/1.1" + h << 200;
    QTest::newRow("style") << false << "GET /panel.css HTTP/1.1" + h << 200;
    QTest::newRow("by localhost") << false
                                  << QByteArray("GET / HTTP/1.1\r\nHost: localhost:1\r\n\r\n")
                                  << 200;
    QTest::newRow("another host's name, no password")
        << false << QByteArray("GET /session HTTP/1.1\r\nHost: evil.example:80\r\n\r\n") << 403;
    QTest::newRow("another host's name, password")
        << true << QByteArray("GET /session HTTP/1.1\r\nHost: radio.lan:80\r\n\r\n") << 403;
    QTest::newRow("this computer's name, password")
        << true
        << "GET /session HTTP/1.1\r\nHost: " + QHostInfo::localHostName().toLatin1() + ":80\r\n\r\n"
        << 200;
    QTest::newRow("unknown path") << false << "GET /etc/passwd HTTP/1.1" + h << 404;
    QTest::newRow("dot dot") << false << "GET /../panel.js HTTP/1.1" + h << 404;
    QTest::newRow("POST the page") << false << "POST / HTTP/1.1" + h << 405;
    QTest::newRow("GET sign-in") << true << "GET /signin HTTP/1.1" + h << 405;
    QTest::newRow("sign-in without Origin")
        << true << QByteArray("POST /signin HTTP/1.1\r\nHost: HOST\r\nContent-Length: 2\r\n\r\n{}")
        << 403;
    QTest::newRow("sign-in from elsewhere")
        << true
        << QByteArray("POST /signin HTTP/1.1\r\nHost: HOST\r\nOrigin: http://evil.example\r\n"
                      "Content-Length: 2\r\n\r\n{}")
        << 403;
    QTest::newRow("channel not upgraded") << false << "GET /live HTTP/1.1" + h << 426;
    const QByteArray ws = "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: "
                          "13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
    QTest::newRow("channel without sign-in")
        << true << "GET /live HTTP/1.1\r\nHost: HOST\r\nOrigin: http://HOST\r\n" + ws << 401;
    QTest::newRow("channel from elsewhere")
        << false << "GET /live HTTP/1.1\r\nHost: HOST\r\nOrigin: http://evil.example\r\n" + ws
        << 403;
    QTest::newRow("channel of another version")
        << false
        << "GET /live HTTP/1.1\r\nHost: HOST\r\nOrigin: http://HOST\r\n" +
               QByteArray(ws).replace("Version: 13", "Version: 8")
        << 426;
    QTest::newRow("channel with a short key")
        << false
        << "GET /live HTTP/1.1\r\nHost: HOST\r\nOrigin: http://HOST\r\n" +
               QByteArray(ws).replace("dGhlIHNhbXBsZSBub25jZQ==", "c2hvcnQ=")
        << 400;
    QTest::newRow("channel without a key")
        << false
        << QByteArray("GET /live HTTP/1.1\r\nHost: HOST\r\nOrigin: http://HOST\r\nUpgrade: "
                      "websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n\r\n")
        << 400;
    QTest::newRow("channel without Origin")
        << false << "GET /live HTTP/1.1\r\nHost: HOST\r\n" + ws << 403;
    QTest::newRow("garbage") << false << QByteArray("\x16\x03\x01\x02\x01\r\n\r\n") << 400;
    QTest::newRow("too large") << false << "GET / HTTP/1.1\r\nX: " + QByteArray(9000, 'a') + h
                               << 431;
  }
  void answers() {
    QFETCH(bool, password);
    QFETCH(QByteArray, request);
    Rig rig(password ? WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000) : QString());
    QVERIFY(rig.web->isListening());
    const QByteArray answer = exchange(rig.port, request.replace("HOST", rig.host));
    QTEST(statusOf(answer), "status");
    QCOMPARE(headerOf(answer, "Connection"), QByteArray("close"));
    QVERIFY(headerOf(answer, "Content-Security-Policy").contains("default-src 'self'"));
    QCOMPARE(headerOf(answer, "Content-Length").toInt(), bodyOf(answer).size());
  }

  // The page is the program's own, in its language; the texts for its script stay data.
  void pageIsEmbedded() {
    Rig rig;
    const QByteArray page =
        bodyOf(exchange(rig.port, "GET / HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n"));
    QVERIFY(page.contains("<script src=\"panel.js\""));
    QVERIFY(!page.contains("{{"));
    QVERIFY(page.contains("Jetzt auf Sendung"));
    QVERIFY(!page.contains("http://") && !page.contains("https://")); // nothing from elsewhere
  }

  // Sign-in: a wrong password is refused and slowed down, the right one gives a cookie of its
  // role; sign-out ends it.
  void signIn() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000),
            WebAuth::hashPassword(QStringLiteral("listen-pw"), 1000));
    for (int i = 0; i < WebAuth::FreeFailures; ++i)
      QCOMPARE(statusOf(rig.signIn(QStringLiteral("wrong"))), 401);
    const QByteArray held = rig.signIn(QStringLiteral("operate-pw"));
    QCOMPARE(statusOf(held), 429); // refused unchecked, even the right one
    QCOMPARE(headerOf(held, "Retry-After"), QByteArray("1"));
    spin(1100);
    QByteArray cookie;
    const QByteArray in = rig.signIn(QStringLiteral("operate-pw"), &cookie);
    QCOMPARE(statusOf(in), 200);
    QCOMPARE(QJsonDocument::fromJson(bodyOf(in)).object().value("role").toString(),
             QStringLiteral("operate"));
    const QByteArray setCookie = headerOf(in, "Set-Cookie");
    QVERIFY(setCookie.contains("HttpOnly") && setCookie.contains("SameSite=Strict"));
    QVERIFY(!setCookie.contains("Secure")); // no TLS here
    const auto session = [&](const QByteArray &c) {
      return QJsonDocument::fromJson(
                 bodyOf(exchange(rig.port, "GET /session HTTP/1.1\r\nHost: " + rig.host +
                                               "\r\nCookie: " + c + "\r\n\r\n")))
          .object()
          .value("role")
          .toString();
    };
    QCOMPARE(session(cookie), QStringLiteral("operate"));
    QCOMPARE(session(WebAuth::cookieName(rig.port, false) + "=guessed"), QStringLiteral("none"));
    // The same token under another port's name: that program's session, not this one's.
    const QByteArray token = cookie.mid(cookie.indexOf('=') + 1);
    QCOMPARE(session(WebAuth::cookieName(quint16(rig.port + 1), false) + '=' + token),
             QStringLiteral("none"));
    const QByteArray out = exchange(rig.port, "POST /signout HTTP/1.1\r\nHost: " + rig.host +
                                                  "\r\nOrigin: " + rig.origin() +
                                                  "\r\nCookie: " + cookie + "\r\n\r\n");
    QCOMPARE(statusOf(out), 200);
    QVERIFY(headerOf(out, "Set-Cookie").contains("Max-Age=0"));
    QCOMPARE(session(cookie), QStringLiteral("none"));
  }

  // A password is checked away from the program's thread: the event loop keeps turning while a
  // sign-in with the full number of rounds is checked, and a second try from the same address
  // meanwhile is told to wait (not checked in parallel, past the slowing down).
  void signInDoesNotStall() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw")));
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(5);
    connect(&tick, &QTimer::timeout, this,
            [&] { longest = std::max(longest, sinceTick.restart()); });
    const QByteArray body = R"({"password":"operate-pw"})";
    const QByteArray request =
        "POST /signin HTTP/1.1\r\nHost: " + rig.host + "\r\nOrigin: " + rig.origin() +
        "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, rig.port);
    QVERIFY(first.waitForConnected(3000));
    first.write(request);
    sinceTick.start();
    tick.start();
    spin(50); // the first is being checked now
    const QByteArray second = exchange(rig.port, request);
    QCOMPARE(statusOf(second), 429);
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (first.state() == QAbstractSocket::ConnectedState && t.elapsed() < 10000) {
      spin(5);
      got += first.readAll();
    }
    got += first.readAll();
    tick.stop();
    QCOMPARE(statusOf(got), 200);
    QVERIFY2(longest < 100,
             qPrintable(QStringLiteral("the event loop stood for %1 ms").arg(longest)));
  }

  // The live channel: it carries the state to every page; an operator's set goes into the one
  // queue and onto the line, a listener's is refused and nothing is queued; a page from
  // elsewhere gets no channel at all.
  void rolesOnTheChannel() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000),
            WebAuth::hashPassword(QStringLiteral("listen-pw"), 1000));
    START_THE_RECEIVER(rig.receiver);
    QByteArray operateCookie, listenCookie;
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("operate-pw"), &operateCookie)), 200);
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("listen-pw"), &listenCookie)), 200);

    Page stranger("http://evil.example");
    QVERIFY(!stranger.open(rig.port, operateCookie));
    Page nobody(rig.origin());
    QVERIFY(!nobody.open(rig.port));

    Page op(rig.origin()), li(rig.origin());
    QVERIFY(op.open(rig.port, operateCookie));
    QVERIFY(li.open(rig.port, listenCookie));
    QCOMPARE(rig.web->channelCount(), 2);
    QCOMPARE(li.last("hello").value("role").toString(), QStringLiteral("listen"));
    QCOMPARE(op.last("hello").value("role").toString(), QStringLiteral("operate"));
    QVERIFY(!li.last("state").value("display").toString().isEmpty());

    auto &port = *static_cast<SimulatedPort *>(rig.receiver.port());
    QString line;
    connect(&port, &SimulatedPort::written, this,
            [&line](const QByteArray &b) { line += QString::fromLatin1(b); });
    const qsizetype before = li.got.size();
    li.send(R"({"op":"mode","digit":4})");
    QVERIFY(li.last("refused", before).value("why").toString().contains("Zuhören"));
    spin(300);
    QVERIFY2(!line.contains("m4"), qPrintable(line));

    const qsizetype seen = li.got.size();
    op.send(R"({"op":"mode","digit":4})");
    QTRY_VERIFY_WITH_TIMEOUT(line.contains("D01m4C01"), 3000);
    // Both pages see the receiver's answer: the J3 key lit.
    QTRY_COMPARE_WITH_TIMEOUT(li.last("state", seen).value("mode").toInt(), 4, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(op.last("state").value("mode").toInt(), 4, 3000);

    // A station from the list by its key: the record's own values go out.
    const Station bremen = rig.station("Radio Bremen");
    QVERIFY(bremen.id > 0);
    op.send(
        QByteArray(R"({"op":"station","id":)" + QByteArray::number(bremen.id) + "}").constData());
    QTRY_VERIFY_WITH_TIMEOUT(
        line.contains(
            CommandSet::tune(QStringLiteral("6190.00"), QStringLiteral("2"), QStringLiteral("5"))),
        3000);
    QTRY_COMPARE_WITH_TIMEOUT(op.last("state").value("station").toString(),
                              QStringLiteral("Radio Bremen"), 3000);
    const qsizetype gone = op.got.size();
    op.send(R"({"op":"station","id":999999})");
    QVERIFY(!op.last("refused", gone).isEmpty());

    // A search, as a listener may.
    const qsizetype searched = li.got.size();
    li.send(R"({"op":"stations","text":"radio"})");
    const QJsonArray rows = li.last("stations", searched).value("rows").toArray();
    QCOMPARE(rows.size(), 2);
    // M and B named as the panel's keys name them, the digits kept beside.
    const QJsonObject first = rows.at(0).toObject();
    QCOMPARE(first.value("mode").toString(), QStringLiteral("A3"));
    QCOMPARE(first.value("bandwidth").toString(), QStringLiteral("3100"));
    QCOMPARE(first.value("modeName").toString(), QStringLiteral("A3 (AM)"));
    QCOMPARE(first.value("m").toString(), QStringLiteral("2"));

    // A station added on the panel: the pages are told to ask again, and find it. The list
    // sorted to follow the receiver is no news.
    const qsizetype sorted = li.got.size();
    QVERIFY(rig.records.setSort(QStringLiteral("QRG DESC")));
    spin(100);
    QVERIFY(std::none_of(li.got.begin() + sorted, li.got.end(), [](const QJsonObject &m) {
      return m.value("t").toString() == QLatin1String("stationsChanged");
    }));
    const qsizetype added = li.got.size();
    rig.records.addNew();
    rig.records.setText(RecordSet::FStation, QStringLiteral("Radio Nova"));
    rig.records.setText(RecordSet::FQrg, QStringLiteral("5960,00"));
    QVERIFY(rig.records.update());
    QVERIFY(!li.last("stationsChanged", added).isEmpty());
    li.send(R"({"op":"stations","text":"nova"})");
    QTRY_COMPARE_WITH_TIMEOUT(li.last("stations", added).value("rows").toArray().size(), 1, 3000);

    // Signing out closes that session's channel.
    exchange(rig.port, "POST /signout HTTP/1.1\r\nHost: " + rig.host + "\r\nOrigin: " +
                           rig.origin() + "\r\nCookie: " + listenCookie + "\r\n\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(li.socket.state(), QAbstractSocket::UnconnectedState, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.web->channelCount(), 1, 3000);
    // A new password ends every session.
    rig.web->setPasswords(WebAuth::hashPassword(QStringLiteral("another-pw"), 1000), QString());
    QTRY_COMPARE_WITH_TIMEOUT(op.socket.state(), QAbstractSocket::UnconnectedState, 3000);
  }

  // A level alone goes to the pages at the panel's repaint pace, not at every reading; a
  // change of frequency goes at once.
  void levelsArePaced() {
    Rig rig;
    START_THE_RECEIVER(rig.receiver);
    Page page(rig.origin());
    QVERIFY(page.open(rig.port));
    const quint64 readings = rig.receiver.state().levelReadings;
    const qsizetype before = page.got.size();
    spin(2000);
    const auto states =
        std::count_if(page.got.begin() + before, page.got.end(), [](const QJsonObject &m) {
          return m.value("t").toString() == QLatin1String("state");
        });
    const quint64 read = rig.receiver.state().levelReadings - readings;
    QVERIFY2(read > 40, qPrintable(QString::number(read)));
    QVERIFY2(states >= 10 && states <= 2000 / PanelMirror::LevelPaceMs + 3,
             qPrintable(QStringLiteral("%1 states for %2 readings").arg(states).arg(read)));
    const qsizetype asked = page.got.size();
    page.send(R"({"op":"frequency","khz":"6070"})");
    QTRY_COMPARE_WITH_TIMEOUT(page.last("state", asked).value("khz").toDouble(), 6070.0, 3000);
  }

  // A search answers at most so many rows, and says when there were more.
  void searchesAreBounded() {
    Rig rig;
    rig.addStations(PanelMirror::MaxRows + 5,
                    [](int i) { return QStringLiteral("Bake %1").arg(i); });
    Page page(rig.origin());
    QVERIFY(page.open(rig.port));
    qsizetype before = page.got.size();
    page.send(R"({"op":"stations","text":"bake"})");
    QJsonObject answer = page.last("stations", before);
    QCOMPARE(answer.value("rows").toArray().size(), PanelMirror::MaxRows);
    QVERIFY(answer.value("more").toBool());
    before = page.got.size();
    page.send(R"({"op":"stations","text":"Bake 20"})"); // 20 and 200 to 204
    answer = page.last("stations", before);
    QCOMPARE(answer.value("rows").toArray().size(), 6);
    QVERIFY(!answer.value("more").toBool());
  }

  // One address holding its most idle connections leaves every other address served; a new
  // address gets in while the rest is full of old ones; over TLS, connections that never say
  // hello hold no one else's handshake back.
  void noOneAddressTakesThePage() {
    for (const bool tls : {false, true}) {
      if (tls && underWine())
        continue; // wine's Schannel is no TLS server
      Rig rig(tls ? WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000) : QString(),
              QString(), tls ? testTls() : WebPanel::Tls{});
      QVERIFY(rig.web->isListening());
      auto idle = [&rig](const char *from) {
        auto *s = new QTcpSocket(rig.web.get());
        s->bind(QHostAddress(QLatin1String(from)));
        s->connectToHost(QHostAddress::LocalHost, rig.port);
        return s;
      };
      const int held = tls ? 40 : WebPanel::MaxPerAddress; // TLS: far beyond its share
      for (int i = 0; i < held; ++i)
        idle("127.0.0.1");
      spin(300);
      QElapsedTimer t;
      t.start();
      if (tls) {
        QSslSocket client;
        client.setPeerVerifyMode(QSslSocket::VerifyNone);
        client.bind(QHostAddress(QStringLiteral("127.0.0.2")));
        client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), rig.port);
        QTRY_VERIFY_WITH_TIMEOUT(client.isEncrypted(), 5000);
        QVERIFY2(t.elapsed() < WebPanel::HandshakeMs, qPrintable(QString::number(t.elapsed())));
        continue;
      }
      QTcpSocket more;
      QCOMPARE(
          statusOf(exchange(rig.port, "GET / HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n", &more)),
          503); // this address has its share
      for (const char *other : {"127.0.0.2", "127.0.0.3"}) {
        QTcpSocket s;
        s.bind(QHostAddress(QLatin1String(other)));
        QCOMPARE(
            statusOf(exchange(rig.port, "GET / HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n", &s)),
            200);
      }
      // More addresses, each up to its share, fill what is not kept for new ones.
      int taken = WebPanel::MaxPerAddress;
      for (const char *other : {"127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.8"})
        for (int i = 0; i < WebPanel::MaxPerAddress &&
                        taken < WebPanel::MaxClients - WebPanel::KeptForNewAddresses;
             ++i, ++taken)
          idle(other);
      spin(300);
      QTcpSocket old;
      old.bind(QHostAddress(QStringLiteral("127.0.0.4")));
      QCOMPARE(
          statusOf(exchange(rig.port, "GET / HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n", &old)),
          503);
      QTcpSocket fresh;
      fresh.bind(QHostAddress(QStringLiteral("127.0.0.7")));
      QCOMPARE(
          statusOf(exchange(rig.port, "GET / HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n", &fresh)),
          200);
    }
  }

  // A local program without the password, racing the operator's page from another loopback
  // address as it opens its channel, gets no channel and tunes nothing, time after time.
  void localProgramRacingTheOperator() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString());
    START_THE_RECEIVER(rig.receiver);
    QByteArray operate;
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("operate-pw"), &operate)), 200);
    const double khz = *rig.receiver.state().frequencyKhz();
    for (int round = 0; round < 20; ++round) {
      Page page(rig.origin());
      page.socket.open([&] {
        QNetworkRequest r(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(rig.port)));
        r.setRawHeader("Cookie", operate);
        return r;
      }());
      int status = 0;
      auto other = rawChannel(rig, "127.0.0.3", {}, 0, &status);
      QCOMPARE(status, 401);
      other->write(frame(R"({"op":"frequency","khz":12345})", true));
      QTRY_COMPARE(page.socket.state(), QAbstractSocket::ConnectedState);
    }
    spin(300);
    QCOMPARE(*rig.receiver.state().frequencyKhz(), khz);
  }

  // Listeners' channels are bounded, leaving room for sign-ins; the operator's channel is let
  // in when they are full, the listener heard from least recently making room.
  void operatorGetsInPastListeners() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000),
            WebAuth::hashPassword(QStringLiteral("listen-pw"), 1000));
    QByteArray listen, operate;
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("listen-pw"), &listen)), 200);
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("operate-pw"), &operate)), 200);
    std::vector<std::unique_ptr<QTcpSocket>> channels;
    // A channel's handshake on a socket of its own from an address; the answer's status.
    const auto open = [&](const char *from, const QByteArray &cookie) {
      int status = 0;
      channels.push_back(rawChannel(rig, from, cookie, 0, &status));
      return status;
    };
    const char *addresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4"};
    for (int i = 0; i < WebPanel::MaxListenerChannels; ++i) {
      QCOMPARE(open(addresses[i / WebPanel::MaxPerAddress], listen), 101);
      spin(2); // heard in order: the first is the quietest
    }
    QTRY_COMPARE(rig.web->channelCount(), WebPanel::MaxListenerChannels);
    QCOMPARE(open("127.0.0.5", listen), 503);
    QTcpSocket *first = channels.front().get();
    first->readAll(); // what it was sent so far
    QCOMPARE(open("127.0.0.6", operate), 101);
    QByteArray told;
    QTRY_VERIFY_WITH_TIMEOUT((told += first->readAll()).contains("room for the operator"), 5000);
    QTRY_COMPARE(rig.web->channelCount(), WebPanel::MaxListenerChannels);
    QCOMPARE(channels[1]->state(), QAbstractSocket::ConnectedState);
  }

  // A channel from an address of its own, opened by hand, so that many come from more than one
  // address and one can stop reading; with the answer's status, read off before it returns.
  static std::unique_ptr<QTcpSocket> rawChannel(Rig &rig, const char *from,
                                                const QByteArray &cookie = {},
                                                int receiveBuffer = 0, int *status = nullptr) {
    auto s = std::make_unique<QTcpSocket>();
    if (receiveBuffer > 0)
      s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBuffer);
    s->bind(QHostAddress(QLatin1String(from)));
    s->connectToHost(QHostAddress::LocalHost, rig.port);
    s->waitForConnected(3000);
    s->write("GET /live HTTP/1.1\r\nHost: " + rig.host + "\r\nOrigin: " + rig.origin() +
             (cookie.isEmpty() ? QByteArray() : "\r\nCookie: " + cookie) +
             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13"
             "\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (!got.contains("\r\n\r\n") && t.elapsed() < 5000) {
      spin(5);
      got = s->peek(s->bytesAvailable());
    }
    if (status)
      *status = statusOf(got);
    s->read(got.indexOf("\r\n\r\n") + 4);
    return s;
  }

  // Both roles may listen, a bounded number of pages at once (one more is told so), each gets
  // the same packets, and the capture is wanted exactly while one listens.
  void soundListenersBounded() {
    Rig rig;
    SoundStream stream;
    rig.web->setSound(&stream);
    std::vector<std::unique_ptr<QTcpSocket>> pages;
    std::vector<QByteArray> read(WebPanel::MaxSoundListeners + 1);
    std::vector<QList<QPair<int, QByteArray>>> sent(WebPanel::MaxSoundListeners + 1);
    const char *addresses[] = {"127.0.0.2", "127.0.0.3"};
    for (int i = 0; i <= WebPanel::MaxSoundListeners; ++i) {
      pages.push_back(rawChannel(rig, addresses[i / WebPanel::MaxPerAddress]));
      pages.back()->write(frame(R"({"op":"listen","codec":"opus"})", true));
      QTRY_COMPARE(stream.listeners(), std::min(i + 1, int(WebPanel::MaxSoundListeners)));
    }
    // Everything page i was sent so far (read again at each call, kept).
    const auto framesOf = [&](size_t i) {
      read[i] += pages[i]->readAll();
      sent[i] += serverFrames(read[i]);
      return sent[i];
    };
    const auto audioTold = [](const QList<QPair<int, QByteArray>> &frames) {
      QJsonObject last;
      for (const auto &[op, payload] : frames) {
        const QJsonObject o = QJsonDocument::fromJson(payload).object();
        if (op == 1 && o.value(QLatin1String("t")).toString() == QLatin1String("audio"))
          last = o;
      }
      return last;
    };
    QTRY_VERIFY(!audioTold(framesOf(WebPanel::MaxSoundListeners)).isEmpty());
    const QJsonObject refused = audioTold(framesOf(WebPanel::MaxSoundListeners));
    QCOMPARE(refused.value(QLatin1String("codec")).toString(), QStringLiteral("off"));
    QVERIFY(refused.value(QLatin1String("why"))
                .toString()
                .contains(QString::number(WebPanel::MaxSoundListeners)));
    QCOMPARE(rig.web->soundListeners(), WebPanel::MaxSoundListeners);

    std::vector<qint16> silence(SoundStream::Rate / 50);
    stream.feed(silence.data(), qsizetype(silence.size()), 1000.0);
    for (int i = 0; i < WebPanel::MaxSoundListeners; ++i) {
      const auto packet = [&] {
        std::optional<SoundPackets::Packet> p;
        for (const auto &[op, payload] : framesOf(size_t(i))) {
          if (op == 2)
            p = SoundPackets::read(payload);
        }
        return p;
      };
      QTRY_VERIFY(packet().has_value());
      QCOMPARE(packet()->seq, 0u);
      QCOMPARE(packet()->capturedMs, 1000.0);
    }
    spin(50);
    for (const auto &[op, payload] : framesOf(WebPanel::MaxSoundListeners))
      QVERIFY(op != 2); // the refused page gets no sound

    pages.front()->abort(); // a page goes: its place is free
    QTRY_COMPARE(stream.listeners(), WebPanel::MaxSoundListeners - 1);
    pages.back()->write(frame(R"({"op":"listen","codec":"pcm"})", true));
    QTRY_COMPARE(
        audioTold(framesOf(WebPanel::MaxSoundListeners)).value(QLatin1String("codec")).toString(),
        QStringLiteral("pcm"));
    for (auto &p : pages)
      p->abort();
    QTRY_VERIFY(!stream.wanted());
  }

  // Every place for the sound taken by listeners' pages, the operator may still listen: a page
  // of the network holding the most places yields, and is told why; another listener is not let
  // in for it.
  void operatorAlwaysListens() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000),
            WebAuth::hashPassword(QStringLiteral("listen-pw"), 1000));
    QByteArray listen, operate;
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("listen-pw"), &listen)), 200);
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("operate-pw"), &operate)), 200);
    SoundStream stream;
    rig.web->setSound(&stream);
    // The last "audio" message a page was sent so far (its bytes kept across calls).
    struct Listening {
      std::unique_ptr<QTcpSocket> socket;
      QByteArray read;
      QJsonObject audio;
      QJsonObject told() {
        read += socket->readAll();
        for (const auto &[op, payload] : serverFrames(read)) {
          const QJsonObject o = QJsonDocument::fromJson(payload).object();
          if (op == 1 && o.value(QLatin1String("t")).toString() == QLatin1String("audio"))
            audio = o;
        }
        return audio;
      }
    };
    std::vector<Listening> pages;
    const auto ask = [&](const char *from, const QByteArray &cookie) {
      pages.push_back({rawChannel(rig, from, cookie), {}, {}});
      pages.back().socket->write(frame(R"({"op":"listen","codec":"opus"})", true));
      return &pages.back();
    };
    pages.reserve(WebPanel::MaxSoundListeners + 3);
    for (int i = 0; i < WebPanel::MaxSoundListeners; ++i) {
      ask(i < 2 ? "127.0.0.4" : "127.0.0.2", listen);
      QTRY_COMPARE(stream.listeners(), i + 1);
    }
    Listening *op = ask("127.0.0.3", operate);
    QTRY_COMPARE(op->told().value(QLatin1String("codec")).toString(), QStringLiteral("opus"));
    QCOMPARE(stream.listeners(), WebPanel::MaxSoundListeners);
    QCOMPARE(rig.web->soundListeners(), WebPanel::MaxSoundListeners);
    int yielded = -1;
    QTRY_VERIFY([&] {
      for (int i = 0; i < WebPanel::MaxSoundListeners; ++i) {
        if (pages[size_t(i)].told().value(QLatin1String("codec")).toString() ==
            QLatin1String("off"))
          yielded = i;
      }
      return yielded >= 0;
    }());
    QVERIFY2(yielded >= 2, "a page of the network with the most places yields");
    QVERIFY(!pages[size_t(yielded)].audio.value(QLatin1String("why")).toString().isEmpty());
    Listening *late = ask("127.0.0.5", listen);
    QTRY_COMPARE(late->told().value(QLatin1String("codec")).toString(), QStringLiteral("off"));
    QCOMPARE(stream.listeners(), WebPanel::MaxSoundListeners);
  }

  // A recording asked for from an operating page reaches the program; its state reaches every
  // page, the file by its name alone (not where the program keeps it); a listener's is refused.
  void recordFromThePage() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000),
            WebAuth::hashPassword(QStringLiteral("listen-pw"), 1000));
    FakeRecorder recorder;
    rig.receiver.setRecorder(&recorder);
    QByteArray operate, listen;
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("operate-pw"), &operate)), 200);
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("listen-pw"), &listen)), 200);
    Page op(rig.origin()), li(rig.origin());
    QVERIFY(op.open(rig.port, operate));
    QVERIFY(li.open(rig.port, listen));
    QVERIFY(!op.last("hello").isEmpty());
    QVERIFY(!li.last("hello").isEmpty());
    li.send(R"({"op":"record","on":true})");
    QVERIFY(!li.last("refused").isEmpty());
    op.send(R"({"op":"record","on":true})");
    QTRY_COMPARE(recorder.started, 1);
    rig.web->showRecording({true, QStringLiteral("/home/x/Music/ekd500/a_6005kHz.opus"), 12, {}});
    const QJsonObject shown = li.last("recording");
    QCOMPARE(shown.value(QLatin1String("file")).toString(), QStringLiteral("a_6005kHz.opus"));
    QCOMPARE(shown.value(QLatin1String("seconds")).toInt(), 12);
    QVERIFY(shown.value(QLatin1String("on")).toBool());
    // A timer's recording is not the page's to end: refused with the timer's words.
    const QString why = QStringLiteral("Der Empfänger nimmt für den Timer „X“ auf.");
    rig.receiver.submit(RequestOrigin::Timer, ReceiverRequest::hold(why));
    recorder.runs = true;
    const qsizetype seen = op.got.size();
    op.send(R"({"op":"record","on":false})");
    QCOMPARE(op.last("refused", seen).value(QLatin1String("why")).toString(), why);
    QCOMPARE(recorder.ended, 0);
    rig.receiver.setRecorder(nullptr);
  }

  // A page's channel lives on its own connection: the program listens on the page's port and
  // nowhere else, so no other local program has a door to knock on (Linux: from /proc).
  void noDoorBesideThePage() {
#if defined(Q_OS_LINUX)
    Rig rig;
    Page page(rig.origin());
    QVERIFY(page.open(rig.port, {}));
    QVERIFY(!page.last("hello").isEmpty());
    QSet<QString> ours;
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System)) {
      const QString target =
          fd.symLinkTarget().isEmpty() ? QFile::symLinkTarget(fd.filePath()) : fd.symLinkTarget();
      if (target.contains(QLatin1String("socket:[")))
        ours << target.section(QLatin1Char('['), 1).chopped(1);
    }
    QList<int> listening;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
      QFile f(QString::fromLatin1(table));
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QList<QByteArray> lines = f.readAll().split('\n');
      for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> cols = line.simplified().split(' ');
        if (cols.size() > 9 && cols[3] == "0A" && ours.contains(QString::fromLatin1(cols[9])))
          listening << cols[1].split(':').last().toInt(nullptr, 16);
      }
    }
    QCOMPARE(listening, QList<int>{rig.port});
#else
    QSKIP("the sockets are read from /proc");
#endif
  }

  // While a timer records, the page's sets are refused with the panel's words and nothing is
  // queued; once it is done, they go through again.
  void setsRefusedWhileATimerRecords() {
    Rig rig;
    START_THE_RECEIVER(rig.receiver);
    Page page(rig.origin());
    QVERIFY(page.open(rig.port, {}));
    QVERIFY(!page.last("hello").isEmpty());
    const QString why =
        QStringLiteral("Der Empfänger nimmt für den Timer „X“ auf (bis 21:00:15 UTC).");
    rig.receiver.submit(RequestOrigin::Timer, ReceiverRequest::hold(why));
    const QString before = rig.receiver.link().variables().Befehl;
    page.send(R"({"op":"frequency","khz":9610})");
    QCOMPARE(page.last("refused").value(QLatin1String("why")).toString(), why);
    const qsizetype seen = page.got.size();
    page.send(R"({"op":"mode","digit":4})");
    QCOMPARE(page.last("refused", seen).value(QLatin1String("why")).toString(), why);
    QCOMPARE(rig.receiver.link().variables().Befehl, before);
    rig.receiver.submit(RequestOrigin::Timer, ReceiverRequest::release());
    page.send(R"({"op":"frequency","khz":9610})");
    QTRY_COMPARE(rig.receiver.link().variables().Befehl,
                 CommandSet::frequency(CommandSet::khz(9610)));
  }

  // The recordings the log names: listed to a signed-in page (a listener too), newest first and
  // searchable; a file served whole as the socket takes it, only by a name of that list, only
  // to a page signed in and only for this page.
  void recordingsListedAndServed() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000),
            WebAuth::hashPassword(QStringLiteral("listen-pw"), 1000));
    QTemporaryDir dir;
    const QString file =
        dir.filePath(QStringLiteral("20261214T210000Z_6005kHz_A3_Radio-Nacht.opus"));
    QByteArray sound(700 * 1024, '\0');
    for (int i = 0; i < sound.size(); ++i)
      sound[i] = char(i * 7 % 251);
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(sound);
    }
    const QString levels =
        dir.filePath(QStringLiteral("20261214T210000Z_6005kHz_A3_Radio-Nacht.levels.csv"));
    {
      QFile f(levels);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("utc;min_dbuv;max_dbuv;held_dbuv\n2026-12-14T20:59:45Z;40;45;0\n");
    }
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("not for the page");
    secret.close();
    rig.web->recordings = [&] {
      return std::vector<WebMessages::RecordingRow>{
          {file, QStringLiteral("2026-12-14T20:59:45Z"), QStringLiteral("Radio Nacht"),
           QStringLiteral("Aufnahme (Timer)"), 6005, 3735, levels},
          {dir.filePath(QStringLiteral("20261213T210000Z_9420kHz_A3_Andere.opus")),
           QStringLiteral("2026-12-13T20:59:45Z"),
           QStringLiteral("Andere"),
           {},
           9420,
           60,
           {}}};
    };
    QByteArray listen;
    QCOMPARE(statusOf(rig.signIn(QStringLiteral("listen-pw"), &listen)), 200);
    Page page(rig.origin());
    QVERIFY(page.open(rig.port, listen));
    QVERIFY(!page.last("hello").isEmpty());
    page.send(R"({"op":"recordings","text":"nacht"})");
    const QJsonObject found = page.last("recordings");
    const QJsonArray rows = found.value(QLatin1String("rows")).toArray();
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    QCOMPARE(row.value(QLatin1String("name")).toString(), QFileInfo(file).fileName());
    QCOMPARE(row.value(QLatin1String("length")).toString(), QStringLiteral("62:15"));
    QCOMPARE(row.value(QLatin1String("levels")).toString(), QFileInfo(levels).fileName());
    QVERIFY(!row.value(QLatin1String("name")).toString().contains(dir.path()));

    const auto get = [&rig](const QByteArray &path, const QByteArray &cookie,
                            const QByteArray &extra = {}) {
      return exchange(rig.port, "GET " + path + " HTTP/1.1\r\nHost: " + rig.host +
                                    (cookie.isEmpty() ? QByteArray() : "\r\nCookie: " + cookie) +
                                    extra + "\r\n\r\n");
    };
    const QByteArray name = "/recordings/" + QFileInfo(file).fileName().toUtf8();
    const QByteArray whole = get(name, listen, "\r\nSec-Fetch-Site: same-origin");
    QCOMPARE(statusOf(whole), 200);
    QCOMPARE(headerOf(whole, "Content-Type"), QByteArray("audio/ogg"));
    QCOMPARE(headerOf(whole, "Content-Length").toLongLong(), qint64(sound.size()));
    QVERIFY(bodyOf(whole) == sound);
    QCOMPARE(headerOf(whole, "Accept-Ranges"), QByteArray("bytes"));
    // A player learning the length and seeking.
    const QByteArray size = QByteArray::number(sound.size());
    const QByteArray rest = get(name, listen, "\r\nRange: bytes=1000-");
    QCOMPARE(statusOf(rest), 206);
    QCOMPARE(headerOf(rest, "Content-Range"),
             "bytes 1000-" + QByteArray::number(sound.size() - 1) + '/' + size);
    QVERIFY(bodyOf(rest) == sound.mid(1000));
    const QByteArray span = get(name, listen, "\r\nRange: bytes=10-19");
    QCOMPARE(statusOf(span), 206);
    QVERIFY(bodyOf(span) == sound.mid(10, 10));
    const QByteArray beyond = get(name, listen, "\r\nRange: bytes=" + size + "-");
    QCOMPARE(statusOf(beyond), 416);
    QCOMPARE(headerOf(beyond, "Content-Range"), "bytes */" + size);
    QCOMPARE(statusOf(get("/recordings/" + QFileInfo(levels).fileName().toUtf8(), listen)), 200);
    QCOMPARE(statusOf(get(name, {})), 401);
    // Only for this page, whichever of the three headers a browser sends.
    const struct {
      QByteArray headers;
      int status;
    } sites[] = {
        {"\r\nSec-Fetch-Site: cross-site", 403},
        {"\r\nOrigin: https://evil.example", 403},
        {"\r\nOrigin: null", 403},
        {"\r\nReferer: https://evil.example/listen.html", 403},
        {"\r\nReferer: http://127.0.0.1:1/", 403},
        {"\r\nOrigin: " + rig.origin(), 200},
        {"\r\nReferer: " + rig.origin() + "/", 200},
        {"\r\nSec-Fetch-Site: same-origin\r\nReferer: " + rig.origin() + "/#x", 200},
    };
    for (const auto &c : sites)
      QVERIFY2(statusOf(get(name, listen, c.headers)) == c.status, c.headers.constData());
    QCOMPARE(statusOf(get("/recordings/secret.txt", listen)), 404);
    QCOMPARE(statusOf(get("/recordings/..%2Fsecret.txt", listen)), 404);
    QCOMPARE(statusOf(get("/recordings/20261213T210000Z_9420kHz_A3_Andere.opus", listen)), 404);
  }

  // Downloads hold places as requests do, per address and in all: one address opening many and
  // never reading is refused past its share while others are served, and a download left
  // unread is closed after a time, its place free again.
  void downloadsHoldPlaces() {
    Rig rig;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("20261214T210000Z_6005kHz_A3_Lang.opus"));
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      const QByteArray block(1024 * 1024, 'x');
      for (int i = 0; i < 24; ++i) // more than any socket buffers hold
        f.write(block);
    }
    rig.web->recordings = [&] {
      return std::vector<WebMessages::RecordingRow>{{file,
                                                     QStringLiteral("2026-12-14T20:59:45Z"),
                                                     QStringLiteral("Lang"),
                                                     {},
                                                     6005,
                                                     3600,
                                                     {}}};
    };
    const QByteArray get = "GET /recordings/" + QFileInfo(file).fileName().toUtf8() +
                           " HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n";
    std::vector<std::unique_ptr<QTcpSocket>> unread;
    for (int i = 0; i < WebPanel::MaxPerAddress; ++i) {
      auto s = std::make_unique<QTcpSocket>();
      s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
      s->setReadBufferSize(4096); // and never read
      s->bind(QHostAddress(QStringLiteral("127.0.0.2")));
      s->connectToHost(QHostAddress::LocalHost, rig.port);
      QVERIFY(s->waitForConnected(3000));
      s->write(get);
      unread.push_back(std::move(s));
    }
    QTRY_COMPARE(rig.web->downloads(), WebPanel::MaxPerAddress);
    const auto page = [&rig](const char *from) {
      QTcpSocket s;
      s.bind(QHostAddress(QLatin1String(from)));
      return statusOf(exchange(rig.port, "GET / HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n", &s));
    };
    QCOMPARE(page("127.0.0.2"), 503);
    QCOMPARE(page("127.0.0.3"), 200);
    rig.web->setDownloadIdle(300);
    QTRY_COMPARE_WITH_TIMEOUT(rig.web->downloads(), 0, 5000);
    QCOMPARE(page("127.0.0.2"), 200);
    for (auto &s : unread) { // read now, each ends cut short
      s->setReadBufferSize(0);
      QTRY_COMPARE(s->state(), QAbstractSocket::UnconnectedState);
    }
  }

  // A page that stops reading loses the oldest sound and keeps its channel: what it reads
  // later is the newest sound, with a gap its sequence numbers show, and the channel was
  // never closed for the backlog that sound alone would have made.
  void slowListenerLosesOldest() {
    if (underWine())
      QSKIP("wine takes a socket's writes beyond its send buffer where no program sees them");
    Rig rig;
    SoundStream stream;
    rig.web->setSound(&stream);
    auto page = rawChannel(rig, "127.0.0.2", {}, 4096);
    page->write(frame(R"({"op":"listen","codec":"pcm"})", true));
    QTRY_VERIFY(stream.wanted());
    const int frames = 3000; // a minute of 20 ms frames: 1.5 MB, three times the text bound
    std::vector<qint16> samples(SoundStream::Rate / 50, 1000);
    for (int i = 0; i < frames; ++i) {
      stream.feed(samples.data(), qsizetype(samples.size()), 20.0 * i);
      if (i % 50 == 0)
        spin(1);
    }
    spin(100);
    QByteArray buffer;
    std::vector<quint32> seqs;
    QElapsedTimer t;
    t.start();
    while ((seqs.empty() || seqs.back() != quint32(frames - 1)) && t.elapsed() < 10000) {
      spin(5);
      buffer += page->readAll();
      for (const auto &[op, payload] : serverFrames(buffer)) {
        if (op == 2)
          seqs.push_back(SoundPackets::read(payload)->seq);
      }
    }
    QCOMPARE(page->state(), QAbstractSocket::ConnectedState);
    QVERIFY(!seqs.empty());
    QCOMPARE(seqs.back(), quint32(frames - 1));
    QVERIFY2(seqs.size() < size_t(frames) / 2, qPrintable(QString::number(seqs.size())));
    QVERIFY(std::is_sorted(seqs.begin(), seqs.end()));
  }

  // The owner is not locked out: a browser that signed in before carries a signed device
  // cookie and counts apart from a stranger guessing behind the same address; a forged one
  // counts for nothing. Many addresses trying at once wait their turn, none is refused.
  void ownerNotLockedOut() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString());
    const auto together = [&rig](const QList<std::pair<const char *, QByteArray>> &tries,
                                 const char *password) {
      return signInsTogether(rig, tries, password);
    };
    const QByteArray owner = together({{"127.0.0.1", {}}}, "operate-pw").front();
    QCOMPARE(statusOf(owner), 200);
    QByteArray device;
    for (const QByteArray &line : owner.split('\n')) {
      if (line.startsWith("Set-Cookie: ekd500_device_"))
        device = line.mid(12).split(';').first();
    }
    QVERIFY2(!device.isEmpty(), owner.constData());
    // A stranger at the same address guesses until the address must wait.
    for (int i = 0; i <= WebAuth::FreeFailures; ++i)
      together({{"127.0.0.1", {}}}, "guess");
    QCOMPARE(statusOf(together({{"127.0.0.1", {}}}, "operate-pw").front()), 429);
    const QByteArray forged = device.left(device.indexOf('.') + 1) + "AAAA";
    QCOMPARE(statusOf(together({{"127.0.0.1", forged}}, "operate-pw").front()), 429);
    QCOMPARE(statusOf(together({{"127.0.0.1", device}}, "operate-pw").front()), 200);
    // Six addresses at once: all checked (wrong, 401), none turned away for a busy pool.
    const QList<QByteArray> many = together({{"127.0.0.2", {}},
                                             {"127.0.0.3", {}},
                                             {"127.0.0.4", {}},
                                             {"127.0.0.5", {}},
                                             {"127.0.0.6", {}},
                                             {"127.0.0.7", {}}},
                                            "guess");
    for (const QByteArray &a : many)
      QCOMPARE(statusOf(a), 401);
  }

  // Twenty addresses hold every place with idle connections, reopened as they close: the
  // operator, from the address it signed in from before, still gets in every time (a
  // stranger's idle connection gives way); a stranger, when all is full, does not.
  void ownerAheadOfIdleConnections() {
    if (underWine())
      QSKIP("forty connections at once take wine longer than the test gives them");
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString());
    const QByteArray first = signInsTogether(rig, {{"127.0.0.1", {}}}, "operate-pw").front();
    QCOMPARE(statusOf(first), 200);
    // The browser's device cookie, as it keeps it for the page.
    QByteArray device;
    for (const QByteArray &line : first.left(first.indexOf("\r\n\r\n")).split('\n')) {
      if (line.toLower().startsWith("set-cookie:") && line.contains("ekd500_device_"))
        device = line.mid(11).trimmed().split(';').first();
    }
    QVERIFY(!device.isEmpty());
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    int fresh = 0;
    const auto holdEverything = [&] {
      std::erase_if(idle, [](const auto &s) {
        return s->state() != QAbstractSocket::ConnectedState || s->bytesAvailable() > 0;
      });
      // As many as the page has places, and some: connected without waiting, this thread
      // being the server's too.
      for (int a = 1; a <= 20; ++a) {
        for (int i = 0; i < 2; ++i) {
          auto s = std::make_unique<QTcpSocket>();
          s->bind(QHostAddress(QStringLiteral("127.0.3.%1").arg(a)));
          s->connectToHost(QHostAddress::LocalHost, rig.port);
          idle.push_back(std::move(s));
        }
      }
      spin(300);
      // The places kept for addresses holding none, taken by addresses new each time.
      for (int i = 0; i < WebPanel::KeptForNewAddresses; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(
            QHostAddress(QStringLiteral("127.0.%1.%2").arg(10 + fresh / 250).arg(1 + fresh % 250)));
        ++fresh;
        s->connectToHost(QHostAddress::LocalHost, rig.port);
        idle.push_back(std::move(s));
      }
      spin(100);
    };
    holdEverything();
    // Full: a stranger is turned away.
    QCOMPARE(statusOf(signInsTogether(rig, {{"127.0.4.1", {}}}, "operate-pw").front()), 503);
    int in = 0;
    for (int i = 0; i < 20; ++i) {
      holdEverything();
      in += statusOf(signInsTogether(rig, {{"127.0.0.1", {}}}, "operate-pw").front()) == 200;
    }
    QCOMPARE(in, 20);
    // The same browser from addresses it never signed in from (a phone on another network),
    // known by its device cookie: in every time too.
    int known = 0;
    for (int i = 0; i < 20; ++i) {
      holdEverything();
      const QByteArray from = "127.0.5." + QByteArray::number(i + 1);
      known +=
          statusOf(signInsTogether(rig, {{from.constData(), device}}, "operate-pw").front()) == 200;
    }
    QCOMPARE(known, 20);
  }

  // Every place taken by an address of its own: a browser that signed in before is heard out
  // beyond the places and let in by its device cookie; a forged cookie, or none, is not.
  void knownBrowserBeyondThePlaces() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString());
    const QByteArray first = signInsTogether(rig, {{"127.0.0.1", {}}}, "operate-pw").front();
    QByteArray device;
    for (const QByteArray &line : first.left(first.indexOf("\r\n\r\n")).split('\n')) {
      if (line.toLower().startsWith("set-cookie:") && line.contains("ekd500_device_"))
        device = line.mid(11).trimmed().split(';').first();
    }
    QVERIFY(!device.isEmpty());
    QByteArray forged = device;
    const qsizetype id = forged.indexOf('=') + 3; // within the id, whose signature no longer holds
    forged[id] = forged.at(id) == 'A' ? 'B' : 'A';
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    int fresh = 0;
    const auto fill = [&](int n) {
      for (int i = 0; i < n; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(QHostAddress(QStringLiteral("127.0.8.%1").arg(++fresh)));
        s->connectToHost(QHostAddress::LocalHost, rig.port);
        idle.push_back(std::move(s));
      }
      spin(300);
    };
    fill(WebPanel::MaxClients);
    const struct {
      const char *from;
      QByteArray cookie;
      const char *password;
      int status;
    } tries[] = {{"127.0.9.1", {}, "guess", 503},
                 {"127.0.9.2", forged, "guess", 503},
                 {"127.0.9.3", device, "operate-pw", 200},
                 {"127.0.9.4", forged, "guess", 503},
                 {"127.0.9.5", device, "operate-pw", 200}};
    for (const auto &t : tries) {
      QCOMPARE(statusOf(signInsTogether(rig, {{t.from, t.cookie}}, t.password).front()), t.status);
      fill(1); // the place its stranger gave up, taken again
    }
  }

  // With the real cost of a check and twenty addresses guessing at once, the owner's browser
  // (its device cookie) is checked ahead of them: in within a few checks, before most of the
  // strangers are answered.
  void ownerCheckedAheadOfStrangers() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw")), QString());
    const QByteArray first = signInsTogether(rig, {{"127.0.0.1", {}}}, "operate-pw").front();
    QByteArray device;
    for (const QByteArray &line : first.split('\n')) {
      if (line.startsWith("Set-Cookie: ekd500_device_"))
        device = line.mid(12).split(';').first();
    }
    QVERIFY2(!device.isEmpty(), first.constData());
    QList<std::pair<const char *, QByteArray>> tries;
    std::vector<QByteArray> addresses;
    for (int i = 0; i < 20; ++i)
      addresses.push_back("127.0.2." + QByteArray::number(i + 1));
    for (const QByteArray &a : addresses)
      tries.append({a.constData(), QByteArray()});
    tries.append({"127.0.0.1", QByteArray(device)});
    QList<qint64> done;
    const QList<QByteArray> answers = signInsTogether(rig, tries, "guess", &done);
    QCOMPARE(statusOf(answers.back()), 401); // checked, and wrong
    // Asked last, answered before most of them (by order, whatever a slow build's checks cost).
    const qint64 owner = done.back();
    const auto after =
        std::count_if(done.begin(), done.end() - 1, [owner](qint64 at) { return at > owner; });
    QVERIFY2(owner >= 0 && after >= qsizetype(addresses.size()) / 2,
             qPrintable(QStringLiteral("owner at %1 ms, %2 of %3 strangers answered later")
                            .arg(owner)
                            .arg(after)
                            .arg(addresses.size())));
  }

  // A page searching as fast as it can is answered at most every SearchIntervalMs, and the
  // answer it ends with is the one to what it asked last.
  void searchesArePaced() {
    Rig rig;
    rig.addStations(20,
                    [](int i) { return QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0')); });
    Page page(rig.origin());
    QVERIFY(page.open(rig.port));
    const qsizetype before = page.got.size();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 20; ++i)
      page.send(QStringLiteral(R"({"op":"stations","text":"n%1"})")
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .toUtf8()
                    .constData());
    spin(400);
    QTRY_VERIFY_WITH_TIMEOUT(!page.last("stations", before).isEmpty(), 3000);
    spin(int(WebPanel::SearchIntervalMs) * 2);
    int answers = 0;
    QJsonObject last;
    for (qsizetype i = before; i < page.got.size(); ++i) {
      if (page.got[i].value(QLatin1String("t")).toString() == QLatin1String("stations")) {
        ++answers;
        last = page.got[i];
      }
    }
    const qint64 allowed = t.elapsed() / WebPanel::SearchIntervalMs + 2;
    QVERIFY2(answers >= 2 && answers <= allowed,
             qPrintable(QStringLiteral("%1 answers in %2 ms").arg(answers).arg(t.elapsed())));
    const QJsonArray rows = last.value("rows").toArray();
    QCOMPARE(rows.size(), 1);
    QVERIFY2(QJsonDocument(rows.first().toObject()).toJson().contains("n19"),
             QJsonDocument(rows.first().toObject()).toJson().constData());
  }

  // Without a password, on loopback: the computer's own user operates; a page sending a binary
  // message (kept for audio) or one too large is closed.
  void openOnLoopbackAndBounds() {
    Rig rig;
    Page page(rig.origin());
    QVERIFY(page.open(rig.port));
    QCOMPARE(page.last("hello").value("role").toString(), QStringLiteral("operate"));
    QCOMPARE(page.last("hello").value("signedIn").toBool(), false);
    page.socket.sendTextMessage(QString(int(WebPanel::MaxMessage) + 10, QLatin1Char('x')));
    QTRY_COMPARE_WITH_TIMEOUT(page.socket.state(), QAbstractSocket::UnconnectedState, 3000);
    Page binary(rig.origin());
    QVERIFY(binary.open(rig.port));
    binary.socket.sendBinaryMessage("abc");
    QTRY_COMPARE_WITH_TIMEOUT(binary.socket.state(), QAbstractSocket::UnconnectedState, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.web->channelCount(), 0, 3000);
  }

  // A client that sends a frame unmasked is no browser: the channel closes with the protocol
  // error; the same client masking its frames is served.
  void unmaskedFramesClose() {
    Rig rig;
    for (const bool masked : {true, false}) {
      QTcpSocket s;
      const QByteArray answer = openRawChannel(s, rig);
      QVERIFY2(answer.startsWith("HTTP/1.1 101"), answer.constData());
      QTRY_COMPARE_WITH_TIMEOUT(rig.web->channelCount(), 1, 3000);
      s.readAll();
      s.write(frame(R"({"op":"channel","dir":"up"})", masked));
      QByteArray got;
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 3000 && s.state() == QAbstractSocket::ConnectedState &&
             !(masked && got.contains("{\"t\":"))) {
        spin(5);
        got += s.readAll();
      }
      if (masked) { // answered, whatever the receiver's state
        QVERIFY2(got.contains("{\"t\":"), got.constData());
        QCOMPARE(s.state(), QAbstractSocket::ConnectedState);
      } else {
        QVERIFY2(got.endsWith(QByteArray("\x88\x02\x03\xea", 4)), got.toHex().constData());
        QCOMPARE(s.state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE_WITH_TIMEOUT(rig.web->channelCount(), 0, 3000);
      }
    }
  }

  // The page's server has a thread of its own: while the program's thread is busy (a long
  // turn of the poll cycle, a list being loaded), the page is still served, and a page's
  // commands sent together are carried out in order, each from where the one before left it.
  void servedBesideTheProgram() {
    Rig rig;
    QElapsedTimer t;
    t.start();
    std::atomic<qint64> servedAt{-1};
    std::thread browser([&] {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, rig.port);
      if (!s.waitForConnected(3000))
        return;
      s.write("GET / HTTP/1.1\r\nHost: " + rig.host + "\r\nConnection: close\r\n\r\n");
      QByteArray got;
      while (!got.contains("</html>") && s.waitForReadyRead(3000))
        got += s.readAll();
      if (got.startsWith("HTTP/1.1 200") && got.contains("</html>"))
        servedAt = t.elapsed();
    });
    QThread::msleep(1500); // this thread handles nothing meanwhile
    browser.join();
    QVERIFY2(servedAt >= 0 && servedAt < 1500, qPrintable(QString::number(servedAt)));

    START_THE_RECEIVER(rig.receiver);

    Page page(rig.origin());
    QVERIFY(page.open(rig.port));
    QCOMPARE(page.last("channel").value("number").toInt(), 1);
    const qsizetype before = page.got.size();
    for (int i = 0; i < 3; ++i)
      page.send(R"({"op":"channel","dir":"up"})");
    QList<int> channels;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          channels.clear();
          for (qsizetype i = before; i < page.got.size(); ++i) {
            if (page.got[i].value(QLatin1String("t")).toString() == QLatin1String("channel"))
              channels << page.got[i].value(QLatin1String("number")).toInt();
          }
          return channels.size() >= 3;
        }(),
        5000);
    QCOMPARE(channels, (QList<int>{2, 3, 4}));
  }

  // A dozen pages searching as fast as they can, for a text no station has in a long list, take no
  // more than the searches' share of the program's thread together, and each still gets
  // answers in turn.
  void searchesShareTheThread() {
    Rig rig;
    rig.addStations(100000, [](int i) { return QStringLiteral("Station %1").arg(i); });
    // What one search costs, measured here on the same list.
    PanelMirror mirror({&rig.receiver, &rig.records, &rig.schedule, &rig.onAir});
    const QString nothing = QStringLiteral("kein solcher sender");
    PageSearch::stations(mirror.searchSources(), nothing); // the copy is made once
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 10; ++i)
      PageSearch::stations(mirror.searchSources(), nothing);
    const double costMs = double(t.nsecsElapsed()) / 1e6 / 10;

    std::vector<std::unique_ptr<Page>> pages;
    for (int i = 0; i < WebPanel::MaxPerAddress; ++i) {
      pages.push_back(std::make_unique<Page>(rig.origin()));
      QVERIFY(pages.back()->open(rig.port));
    }
    const auto answers = [&pages](size_t i) {
      return qint64(
          std::count_if(pages[i]->got.begin(), pages[i]->got.end(), [](const QJsonObject &o) {
            return o.value(QLatin1String("t")).toString() == QLatin1String("stations");
          }));
    };
    // The server makes its index at the first search, which costs it a wait of its share: out
    // of the way before the measure.
    for (size_t i : {size_t(0), size_t(1)}) {
      pages[i]->send(R"({"op":"stations","text":"kein solcher sender"})");
      QTRY_VERIFY_WITH_TIMEOUT(answers(i) >= 1, 120000);
    }
    std::vector<qint64> before;
    for (size_t i = 0; i < pages.size(); ++i)
      before.push_back(answers(i));
    // Long enough for every page's turn at the share, twice over (a slow build searches slowly).
    const qint64 span = std::max<qint64>(
        3000, qint64(2 * double(pages.size()) * costMs * 100 / PageChannels::SearchSharePercent));
    const qint64 spentBefore = rig.web->searchSpentUs();
    t.restart();
    while (t.elapsed() < span) {
      for (auto &p : pages)
        p->send(R"({"op":"stations","text":"kein solcher sender"})");
      spin(20);
    }
    const qint64 window = t.elapsed();
    const qint64 spentUs = rig.web->searchSpentUs() - spentBefore;
    qint64 all = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
      QVERIFY2(answers(i) > before[i],
               qPrintable(QStringLiteral("page %1 of %2 got no turn in %3 ms "
                                         "(a search %4 ms)")
                              .arg(i)
                              .arg(pages.size())
                              .arg(window)
                              .arg(costMs)));
      all += answers(i) - before[i];
    }
    // The time the searches took, as the program measured each: a cost measured here before
    // the window is no measure of them on a machine whose load changes meanwhile. Twice the
    // share, for a loaded machine's uneven clock.
    const double busy = double(spentUs) / 1000.0 / double(window);
    qDebug("%lld searches, %.1f ms all told in %lld ms: %.1f %%", all, double(spentUs) / 1000.0,
           window, busy * 100);
    QVERIFY2(busy <= 2.0 * PageChannels::SearchSharePercent / 100.0,
             qPrintable(QStringLiteral("%1 searches, %2 ms in %3 ms: %4 % of the thread")
                            .arg(all)
                            .arg(double(spentUs) / 1000.0)
                            .arg(window)
                            .arg(busy * 100)));
  }

  // Requests one after another as fast as a client can send them: past the burst, one network
  // is answered 429 with the time to wait, another is served meanwhile, and after a pause the
  // first is served again.
  void requestsArePaced() {
    Rig rig;
    const auto get = [&rig](const char *from) {
      QTcpSocket s;
      s.bind(QHostAddress(QLatin1String(from)));
      return exchange(rig.port, "GET /recordings/none HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n",
                      &s);
    };
    // Until the first refusal: a loaded machine sends slower, and the pace refills meanwhile,
    // so no fixed count is sure to pass the burst. Without pacing none is ever refused.
    int served = 0;
    QByteArray told;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < WebGuard::RequestBurst * 20 && told.isEmpty(); ++i) {
      const QByteArray a = get("127.0.0.2");
      if (statusOf(a) == 429)
        told = a;
      else
        ++served;
    }
    QVERIFY2(!told.isEmpty(), "past the burst, a request is refused");
    // The whole burst first, and at most the pace's refill on top of it.
    QVERIFY2(served >= WebGuard::RequestBurst, qPrintable(QString::number(served)));
    QVERIFY2(served <=
                 WebGuard::RequestBurst + WebGuard::RequestsPerSecond * (t.elapsed() / 1000 + 1),
             qPrintable(QStringLiteral("%1 in %2 ms").arg(served).arg(t.elapsed())));
    QCOMPARE(headerOf(told, "Retry-After"), QByteArray("1"));
    QCOMPARE(statusOf(get("127.0.0.3")), 404);
    spin(1000);
    QCOMPARE(statusOf(get("127.0.0.2")), 404);
  }

  // Only so many at once: the next is told so and closed; a request sent too slowly is ended.
  void clientsAreBounded() {
    Rig rig;
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < WebPanel::MaxClients; ++i) {
      held.push_back(std::make_unique<QTcpSocket>());
      held.back()->connectToHost(QHostAddress::LocalHost, rig.port);
      held.back()->write("GET / HTTP/1.1\r\n"); // and never more
    }
    spin(300);
    const QByteArray refused =
        exchange(rig.port, "GET / HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n");
    QCOMPARE(statusOf(refused), 503);
    QElapsedTimer t;
    t.start();
    QByteArray late;
    while (t.elapsed() < WebPanel::RequestTimeoutMs + 3000 && late.isEmpty()) {
      spin(50);
      late = held.front()->readAll();
    }
    QCOMPARE(statusOf(late), 408);
    QCOMPARE(statusOf(exchange(rig.port, "GET / HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n")), 200);
  }

  // Beyond loopback only with a password; over TLS the cookie is Secure.
  void networkNeedsPasswordAndTls() {
    SKIP_WITHOUT_A_TLS_SERVER();
    Receiver receiver(std::make_unique<SimulatedPort>());
    WebPanel open({&receiver, nullptr, nullptr, nullptr});
    QVERIFY(!open.listen(QHostAddress::AnyIPv4, 0));
    QVERIFY(open.error().contains("Passwort"));
    QVERIFY(!open.isListening());

    const QString fixtures = QStringLiteral(EKD_FIXTURES);
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString(), testTls());
    QVERIFY(rig.web->tls());
    QVERIFY(rig.web->url().startsWith("https://127.0.0.1:"));
    QSslSocket tls;
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    tls.connectToHostEncrypted(QStringLiteral("127.0.0.1"), rig.port);
    QTRY_VERIFY_WITH_TIMEOUT(tls.isEncrypted(), 5000); // the server answers from this thread
    const QByteArray body = "{\"password\":\"operate-pw\"}";
    const QByteArray in =
        exchange(rig.port,
                 "POST /signin HTTP/1.1\r\nHost: " + rig.host + "\r\nOrigin: https://" + rig.host +
                     "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body,
                 &tls);
    QCOMPARE(statusOf(in), 200);
    QVERIFY(headerOf(in, "Set-Cookie").contains("; Secure"));
    QVERIFY(!headerOf(in, "Strict-Transport-Security").isEmpty());

    WebPanel missing({&receiver, nullptr, nullptr, nullptr});
    QVERIFY(!missing.listen(QHostAddress::LocalHost, 0,
                            {fixtures + "/none.crt", fixtures + "/none.key"}));
    QVERIFY(missing.error().contains("none.crt"));

    // A key that is not the certificate's is refused at the start, not at every handshake.
    WebPanel mismatched({&receiver, nullptr, nullptr, nullptr});
    mismatched.setPasswords(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString());
    QVERIFY(!mismatched.listen(QHostAddress::LocalHost, 0,
                               {fixtures + "/web-tls.crt", fixtures + "/web-tls-other.key"}));
    QVERIFY2(mismatched.error().contains("web-tls-other.key"), qPrintable(mismatched.error()));
    QVERIFY(!mismatched.isListening());
  }

  // With a password too, the Host must be this computer or a name given for it: a page of
  // another site reached through a name pointing here (DNS rebinding) spends no tries.
  void hostNamesWithAPassword() {
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString());
    const auto status = [&rig](const QByteArray &host) {
      return statusOf(exchange(rig.port, "GET /session HTTP/1.1\r\nHost: " + host + "\r\n\r\n"));
    };
    QCOMPARE(status("radio.lan:8500"), 403);
    QCOMPARE(status("rebound.example"), 403);
    rig.web->setHostNames({QStringLiteral(" Radio.LAN "), QString()});
    QCOMPARE(status("radio.lan:8500"), 200);
    QCOMPARE(status("RADIO.lan."), 200);
    QCOMPARE(status("rebound.example"), 403);
    QCOMPARE(status("127.0.0.1:1"), 200);
  }

  // Connections that never finish their handshake, closed by the client at once or held a
  // while, from one address and from many, leave the TLS door open: a browser still gets the
  // page, and no handshake stays counted.
  void tlsListenerOutlivesFloods() {
    SKIP_WITHOUT_A_TLS_SERVER();
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString(), testTls());
    QVERIFY(rig.web->isListening());
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    const auto from = [&](const QString &address) {
      flood.push_back(std::make_unique<QTcpSocket>());
      flood.back()->bind(QHostAddress(address));
      flood.back()->connectToHost(QHostAddress::LocalHost, rig.port);
    };
    const auto closeAll = [&flood] {
      for (size_t i = 0; i < flood.size(); ++i) {
        if (i % 8 == 0)
          spin(5);
        flood[i]->abort();
      }
      flood.clear();
    };
    for (int round = 0; round < 2; ++round) { // 200 from one address, closed within a moment
      for (int i = 0; i < 100; ++i)
        from(QStringLiteral("127.0.0.2"));
      spin(200);
      closeAll();
    }
    for (int a = 1; a <= 60; ++a) { // 60 addresses, each with its share, held a while
      for (int i = 0; i < WebPanel::MaxHandshakesPerAddress; ++i)
        from(QStringLiteral("127.0.1.%1").arg(a));
    }
    spin(1000);
    closeAll();
    QTRY_COMPARE(rig.web->handshakes(), 0);
    for (const char *browser : {"127.0.0.9", "127.0.0.2"}) {
      QSslSocket client;
      client.setPeerVerifyMode(QSslSocket::VerifyNone);
      client.bind(QHostAddress(QLatin1String(browser)));
      client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), rig.port);
      QTRY_VERIFY_WITH_TIMEOUT(client.isEncrypted(), 5000);
      QCOMPARE(
          statusOf(exchange(rig.port, "GET / HTTP/1.1\r\nHost: " + rig.host + "\r\n\r\n", &client)),
          200);
    }
  }

  // Sixteen addresses hold every handshake place with connections that never say hello,
  // reopened as they are dropped: the operator, from the address it signed in from before,
  // still gets its handshake and its sign-in every time (a stranger's gives way); a stranger
  // from elsewhere is not let in meanwhile.
  void ownerAheadOfAHandshakeFlood() {
    SKIP_WITHOUT_A_TLS_SERVER();
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString(), testTls());
    QVERIFY(rig.web->isListening());
    const QByteArray body = R"({"password":"operate-pw"})";
    const auto signIn = [&](const char *from) {
      QSslSocket client;
      client.setPeerVerifyMode(QSslSocket::VerifyNone);
      client.bind(QHostAddress(QLatin1String(from)));
      client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), rig.port);
      QElapsedTimer t;
      t.start();
      while (!client.isEncrypted() && client.state() != QAbstractSocket::UnconnectedState &&
             t.elapsed() < 5000)
        spin(5);
      if (!client.isEncrypted())
        return -1;
      return statusOf(
          exchange(rig.port,
                   "POST /signin HTTP/1.1\r\nHost: " + rig.host + "\r\nOrigin: " + rig.origin() +
                       "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body,
                   &client));
    };
    QCOMPARE(signIn("127.0.0.1"), 200);
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    const auto holdEveryPlace = [&] {
      std::erase_if(flood,
                    [](const auto &s) { return s->state() == QAbstractSocket::UnconnectedState; });
      while (flood.size() < size_t(WebPanel::MaxHandshakes) + 16) {
        for (int a = 1; a <= 16; ++a) {
          flood.push_back(std::make_unique<QTcpSocket>());
          flood.back()->bind(QHostAddress(QStringLiteral("127.0.5.%1").arg(a)));
          flood.back()->connectToHost(QHostAddress::LocalHost, rig.port);
        }
      }
      QTRY_COMPARE_WITH_TIMEOUT(rig.web->handshakes(), WebPanel::MaxHandshakes, 5000);
    };
    holdEveryPlace();
    QCOMPARE(signIn("127.0.6.1"), -1); // a stranger: no place
    int in = 0;
    for (int i = 0; i < 20; ++i) {
      holdEveryPlace();
      in += signIn("127.0.0.1") == 200;
    }
    QCOMPARE(in, 20);
    for (auto &s : flood)
      s->abort();
  }

  // A TLS handshake needs nothing of the program's own thread: with that thread busy (as under
  // a flood of searches, or the poll cycle's work), a browser on another thread still gets its
  // encrypted connection within its own time.
  void handshakesBesideTheProgramsThread() {
    SKIP_WITHOUT_A_TLS_SERVER();
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString(), testTls());
    QVERIFY(rig.web->isListening());
    std::atomic<qint64> encryptedAfter{-1};
    QThread browser;
    QObject onBrowser;
    onBrowser.moveToThread(&browser);
    browser.start();
    QMetaObject::invokeMethod(
        &onBrowser,
        [&encryptedAfter, port = rig.port] {
          QSslSocket client;
          client.setPeerVerifyMode(QSslSocket::VerifyNone);
          QElapsedTimer t;
          t.start();
          client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
          if (client.waitForEncrypted(8000))
            encryptedAfter = t.elapsed();
        },
        Qt::QueuedConnection);
    // The program's thread busy for 3 s.
    QThread::msleep(3000);
    browser.quit();
    browser.wait();
    QVERIFY2(encryptedAfter >= 0 && encryptedAfter < 2500,
             qPrintable(QStringLiteral("encrypted after %1 ms").arg(encryptedAfter.load())));
  }

  // TLS 1.2 only with forward secrecy: a client offering nothing but a static-RSA suite is
  // refused, one offering ECDHE gets in.
  void tlsSuites() {
    SKIP_WITHOUT_A_TLS_SERVER();
    Rig rig(WebAuth::hashPassword(QStringLiteral("operate-pw"), 1000), QString(), testTls());
    QVERIFY(rig.web->isListening());
    const struct {
      const char *cipher;
      QSsl::SslProtocol protocol;
      bool in;
    } cases[] = {{"AES128-SHA", QSsl::TlsV1_2, false},
                 {"AES256-GCM-SHA384", QSsl::TlsV1_2, false},
                 {"ECDHE-RSA-AES128-GCM-SHA256", QSsl::TlsV1_2, true}};
    for (const auto &c : cases) {
      const QSslCipher cipher(QLatin1String(c.cipher));
      if (cipher.isNull()) {
        qWarning("this OpenSSL lacks %s; case left out", c.cipher);
        continue;
      }
      QSslSocket client;
      QSslConfiguration config = client.sslConfiguration();
      config.setCiphers({cipher});
      config.setProtocol(c.protocol);
      config.setPeerVerifyMode(QSslSocket::VerifyNone);
      client.setSslConfiguration(config);
      bool failed = false;
      connect(&client, &QAbstractSocket::errorOccurred, &client, [&failed] { failed = true; });
      client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), rig.port);
      QTRY_VERIFY_WITH_TIMEOUT(client.isEncrypted() || failed, 5000);
      QVERIFY2(client.isEncrypted() == c.in, c.cipher);
    }
  }
};

QTEST_GUILESS_MAIN(TestWeb)
#include "tst_web.moc"
