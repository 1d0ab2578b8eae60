// The web page under attack, against the poll rate: first idle (the pages' channels open, one
// of them listening to the sound), then each load in turn, each printed as its poll rate over
// idle's. The loads: 10 and 24 pages searching 100,000 stations, and the recordings of a
// 20,000-entry log, as fast as they can send (a search every millisecond, matching nothing);
// 3000 downloads of a recording asked for and never read; a flood of full TLS handshakes from
// 32 addresses. Beside it, the sound's delay at the program (fed every 20 ms, to the listening
// page's socket) under each load, and the page served to a new address while one address holds
// more than its share. The clients run on a thread of their own, as browsers are elsewhere.
// Prints figures; asserts nothing.
#include "BenchUtil.h"
#include "OnAirMatcher.h"
#include "PollCycleSplit.h"
#include "Receiver.h"
#include "RecordSet.h"
#include "Schedule.h"
#include "SimulatedPort.h"
#include "SoundPackets.h"
#include "SoundStream.h"
#include "StationFile.h"
#include "StationStore.h"
#include "WebPanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {
// Wall-clock time in ms with the microseconds kept as a fraction: 1,500 µs past a second adds 1.5.
// The capture in main() and the listening page both read this clock, so subtracting one reading
// from the other gives a delay.
double nowMs() {
  using namespace std::chrono;
  return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1e3;
}

// Builds a final WebSocket text frame as a client must send it, payload XORed with a four-byte
// key. The length has seven bits here and 126 and 127 mean a longer field follows, so a payload
// must stay below 126 bytes. The 29-byte listen request gives a second byte of 0x80 | 29 = 0x9d
// and a frame of 35 bytes.
QByteArray masked(const QByteArray &payload) {
  QByteArray f(1, char(0x81));
  f += char(0x80 | payload.size()); // searches are short
  const QByteArray key("\x1a\x2b\x3c\x4d", 4);
  f += key;
  for (qsizetype i = 0; i < payload.size(); ++i)
    f += char(payload[i] ^ key[i % 4]);
  return f;
}

// The clients, on their own thread.
class Clients : public QObject {
public:
  quint16 port = 0, tlsPort = 0;
  // Counted on the clients' thread and read by end() on the main thread while the loads still run,
  // hence atomic.
  std::atomic<long> answers{0}, handshakes{0}, downloadsAsked{0};
  // Guards delays, which the clients' thread appends to and the main thread empties through
  // takeDelays().
  std::mutex delaysLock;
  std::vector<double> delays; // ms, of sound packets to the listening page

  struct Page {
    QTcpSocket *socket;
    QByteArray buffer;
  };
  std::vector<Page *> pages;
  QTcpSocket *listener = nullptr;
  QByteArray listened;
  bool askedToListen = false; // once: asked again at every read it was a flood, and closed
  // Null until start() has run. They are made there, not in a constructor, so that they belong to
  // the clients' thread: a QTimer can't be started or stopped from another one.
  QTimer *searching = nullptr, *downloading = nullptr, *flooding = nullptr, *fetching = nullptr;
  // Fetches now under way. Touched on the clients' thread alone, so it needs no lock, as with
  // searchingPages and nextAddress.
  int readers = 0;
  std::atomic<long long> fetched{0};
  QByteArray search;
  int searchingPages = 0;
  std::vector<QTcpSocket *> unread;
  int nextAddress = 0;

  // Opens a live channel from the given loopback address, so that the server sees different peers
  // though all run on one machine. The request is written before the connection stands; the socket
  // holds it until then. The key in the server's answer isn't checked.
  QTcpSocket *channel(const QString &from) {
    auto *s = new QTcpSocket(this);
    s->bind(QHostAddress(from));
    s->connectToHost(QHostAddress::LocalHost, port);
    const QByteArray origin = "http://127.0.0.1:" + QByteArray::number(port);
    s->write("GET /live HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
             "\r\nOrigin: " + origin +
             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
             "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    return s;
  }

  // The frames a server sent, from the front of the buffer while whole.
  static QList<QPair<int, QByteArray>> frames(QByteArray &b) {
    QList<QPair<int, QByteArray>> out;
    // The answer to the upgrade comes before the first frame on the same stream. It is dropped up
    // to its blank line; until that has arrived the buffer is left alone.
    if (!b.isEmpty() && b.startsWith("HTTP/1.1")) {
      const qsizetype end = b.indexOf("\r\n\r\n");
      if (end < 0)
        return out;
      b.remove(0, end + 4);
    }
    while (b.size() >= 2) {
      // Taken anew on each pass, since the remove() below changes the buffer it points into.
      const auto *p = reinterpret_cast<const uchar *>(b.constData());
      qint64 n = p[1] & 0x7f;
      qsizetype at = 2;
      // The short length is either the size itself or a mark for a wider big-endian field. Bytes
      // 82 7e 05 00 give n = 1280 and at = 4, so the frame is whole at 1284 bytes. Server frames
      // carry no mask, so no key is skipped.
      if (n == 126) {
        if (b.size() < 4)
          break;
        n = qFromBigEndian<quint16>(p + 2);
        at = 4;
      } else if (n == 127) {
        if (b.size() < 10)
          break;
        n = qint64(qFromBigEndian<quint64>(p + 2));
        at = 10;
      }
      // A frame still arriving stays in the buffer, and the next readyRead tries it again from its
      // first byte.
      if (b.size() < at + n)
        break;
      out.append({p[0] & 0x0f, b.mid(at, n)});
      b.remove(0, at + n);
    }
    return out;
  }

  void start(int count) {
    for (int i = 0; i < count; ++i) {
      auto *page = new Page{channel(QStringLiteral("127.0.0.%1").arg(2 + i / 12)), {}};
      connect(page->socket, &QTcpSocket::readyRead, this, [this, page] {
        page->buffer += page->socket->readAll();
        for (const auto &[op, payload] : frames(page->buffer)) {
          if (op == 1 &&
              (payload.contains("\"t\":\"stations\"") || payload.contains("\"t\":\"recordings\"")))
            ++answers;
        }
      });
      pages.push_back(page);
    }
    listener = channel(QStringLiteral("127.0.0.20"));
    connect(listener, &QTcpSocket::readyRead, this, [this] {
      if (!std::exchange(askedToListen, true)) // the handshake answered: a client waits for it
        listener->write(masked(R"({"op":"listen","codec":"pcm"})"));
      listened += listener->readAll();
      for (const auto &[op, payload] : frames(listened)) {
        if (op != 2)
          continue;
        if (const auto p = SoundPackets::read(payload)) {
          std::lock_guard lock(delaysLock);
          delays.push_back(nowMs() - p->capturedMs);
        }
      }
    });
    searching = new QTimer(this);
    searching->setInterval(1);
    connect(searching, &QTimer::timeout, this, [this] {
      for (int i = 0; i < searchingPages && i < int(pages.size()); ++i)
        pages[size_t(i)]->socket->write(masked(search));
    });
    downloading = new QTimer(this);
    downloading->setInterval(3); // 3000 in about ten seconds
    connect(downloading, &QTimer::timeout, this, [this] {
      if (downloadsAsked >= 3000)
        return;
      ++downloadsAsked;
      auto *s = new QTcpSocket(this);
      s->setReadBufferSize(1); // and never read
      s->bind(QHostAddress(QStringLiteral("127.0.3.%1").arg(1 + nextAddress++ % 250)));
      s->connectToHost(QHostAddress::LocalHost, port);
      s->write("GET /recordings/long.opus HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
               "\r\n\r\n");
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    });
    fetching = new QTimer(this);
    fetching->setInterval(50);
    connect(fetching, &QTimer::timeout, this, [this] {
      // Four pages fetching the same recording whole, each again once it has it.
      if (readers >= 4)
        return;
      ++readers;
      auto *s = new QTcpSocket(this);
      s->bind(QHostAddress(QStringLiteral("127.0.6.%1").arg(readers)));
      s->connectToHost(QHostAddress::LocalHost, port);
      s->write("GET /recordings/long.opus HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
               "\r\n\r\n");
      connect(s, &QTcpSocket::readyRead, s, [this, s] { fetched += s->readAll().size(); });
      connect(s, &QTcpSocket::disconnected, s, [this, s] {
        --readers;
        s->deleteLater();
      });
    });
    flooding = new QTimer(this);
    flooding->setInterval(4);
    connect(flooding, &QTimer::timeout, this, [this] {
      auto *s = new QSslSocket(this);
      s->setPeerVerifyMode(QSslSocket::VerifyNone);
      s->bind(QHostAddress(QStringLiteral("127.0.4.%1").arg(1 + nextAddress++ % 32)));
      connect(s, &QSslSocket::encrypted, s, [this, s] {
        ++handshakes;
        s->abort();
        s->deleteLater();
      });
      connect(s, &QAbstractSocket::errorOccurred, s, [s] { s->deleteLater(); });
      s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), tlsPort);
    });
  }

  // Hands over the delays so far and leaves the list empty, in one step under the lock, so no
  // packet is lost or counted twice.
  std::vector<double> takeDelays() {
    std::lock_guard lock(delaysLock);
    return std::exchange(delays, {});
  }

  // One address holds more than its share of connections, idle; then the page is fetched 100
  // times from another address. The times to the whole answer, in ms (blocking: this is the
  // clients' thread).
  std::vector<double> fetchBesideAHog() {
    std::vector<QTcpSocket *> hog;
    // Four connections above the server's limit for one address, kept open until the fetches are
    // done.
    for (int i = 0; i < WebPanel::MaxPerAddress + 4; ++i) {
      auto *s = new QTcpSocket(this);
      s->bind(QHostAddress(QStringLiteral("127.0.5.1")));
      s->connectToHost(QHostAddress::LocalHost, port);
      s->waitForConnected(1000);
      hog.push_back(s);
    }
    QThread::msleep(300);
    std::vector<double> times;
    for (int i = 0; i < 100; ++i) {
      // Started before the connection is made, so the time covers connecting, waiting and the
      // whole answer.
      QElapsedTimer t;
      t.start();
      QTcpSocket s;
      s.bind(QHostAddress(QStringLiteral("127.0.5.2")));
      s.connectToHost(QHostAddress::LocalHost, port);
      // A fetch that can't connect, or isn't answered with 200, adds no time; the size of the
      // result is thus the number served.
      if (!s.waitForConnected(3000))
        continue;
      s.write("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
      QByteArray got;
      // Reads until the server closes the connection or sends nothing for 3 s. What came in
      // together with the close is picked up after the loop.
      while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(3000))
        got += s.readAll();
      got += s.readAll();
      if (got.startsWith("HTTP/1.1 200"))
        times.push_back(double(t.nsecsElapsed()) / 1e6);
      QThread::msleep(10); // a browser's pace, within the address's
    }
    for (QTcpSocket *s : hog)
      delete s;
    return times;
  }
};

// Sorts its own copy. An even count gives the upper of the two middle values, and an empty list 0.
double median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  // Length of each phase. At the default, eight phases take 160 s, before the fetches at the end.
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;

  QTemporaryDir dir;
  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &port = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  StationFile file;
  file.open(dir.filePath(QStringLiteral("ekd500.mdb")));
  StationStore store(&file);
  {
    std::vector<Station> list;
    for (int i = 0; i < 100000; ++i) {
      Station st;
      st.station = QStringLiteral("Station %1").arg(i);
      // Frequencies run from 150.0 to 25149.75 in steps of 0.25, so no two stations share one.
      st.qrg = 150.0 + i * 0.25;
      list.push_back(st);
    }
    store.addAll(list);
  }
  RecordSet records(&store);
  records.load();
  Schedule schedule;
  OnAirMatcher onAir(&receiver, &schedule);
  SoundStream sound;
  WebPanel web({&receiver, &records, &schedule, &onAir});
  WebPanel tlsWeb({&receiver, &records, &schedule, &onAir});
  const QString fixtures = QStringLiteral(EKD_FIXTURES);
  // Port 0 lets the system choose a free port; the clients are given the chosen ones below.
  if (!web.listen(QHostAddress::LocalHost, 0) ||
      !tlsWeb.listen(
          QHostAddress::LocalHost, 0,
          {fixtures + QStringLiteral("/web-tls.crt"), fixtures + QStringLiteral("/web-tls.key")})) {
    std::printf("websearch: %s %s\n", qPrintable(web.error()), qPrintable(tlsWeb.error()));
    return 1;
  }
  web.setSound(&sound);
  // A log of 20,000 recordings (as the program hands them over: read once, then kept).
  {
    // The block closes the file, and so flushes it, before anything can ask for it. It is the one
    // recording that exists on disk; the other rows of the log are names.
    QFile longOne(dir.filePath(QStringLiteral("long.opus")));
    longOne.open(QIODevice::WriteOnly);
    longOne.write(QByteArray(16 * 1024 * 1024, 'x'));
  }
  std::vector<WebMessages::RecordingRow> log;
  log.push_back({dir.filePath(QStringLiteral("long.opus")),
                 QStringLiteral("2026-12-14T20:00:00Z"),
                 QStringLiteral("Long"),
                 {},
                 6005,
                 3600,
                 {}});
  for (int i = 1; i < 20000; ++i)
    log.push_back({dir.filePath(QStringLiteral("rec%1.opus").arg(i)),
                   QStringLiteral("2026-12-14T20:00:00Z"),
                   QStringLiteral("Station %1").arg(i),
                   QStringLiteral("Aufnahme"),
                   6005,
                   60,
                   {}});
  // Returns by value, so each call copies all 20,000 rows, and that cost is part of what is
  // measured.
  web.recordings = [&log] { return log; };
  link.clickRs232();
  PollCycleSplit split(port, link);
  // The capture: 20 ms of sound every 20 ms, stamped with the time it was taken.
  QTimer capture;
  capture.setTimerType(Qt::PreciseTimer);
  // A fiftieth of a second's samples, which is 20 ms, to match the timer.
  std::vector<qint16> silence(SoundStream::Rate / 50);
  QObject::connect(&capture, &QTimer::timeout,
                   [&] { sound.feed(silence.data(), qsizetype(silence.size()), nowMs()); });
  capture.start(20);

  QThread browsers;
  browsers.start();
  // Made without a parent, since an object with a parent can't be moved to another thread. The
  // ports are set before the move, while no other thread can see it.
  auto *clients = new Clients;
  clients->port = web.port();
  clients->tlsPort = tlsWeb.port();
  clients->moveToThread(&browsers);
  QMetaObject::invokeMethod(clients, [clients] { clients->start(24); });

  struct Phase {
    const char *label;
    int pages;                    // searching; 0: none
    const char *search = nullptr; // what they send
    bool download = false, flood = false, fetch = false;
  };
  // The idle phase must stay first: end() takes its rate as the base for the others. The trailing
  // flags are download, flood and fetch, in that order.
  const std::vector<Phase> phases = {
      {"idle: 24 channels open, one listening", 0},
      {"10 pages searching 100k stations", 10, R"({"op":"stations","text":"no such station"})"},
      {"24 pages searching 100k stations", 24, R"({"op":"stations","text":"no such station"})"},
      {"10 pages searching a 20k log", 10, R"({"op":"recordings","text":"no such station"})"},
      {"24 pages searching a 20k log", 24, R"({"op":"recordings","text":"no such station"})"},
      {"3000 downloads never read", 0, nullptr, true},
      {"TLS handshakes from 32 addresses", 0, nullptr, false, true},
      {"4 pages downloading a recording whole, again and again", 0, nullptr, false, false, true},
  };
  double idleRate = 0;
  size_t phase = 0;
  quint64 levelsAtStart = 0;
  QElapsedTimer clock;
  clock.start();
  double wallAtStart = 0;
  std::function<void()> next;
  const auto begin = [&](const Phase &p) {
    // Queued to the clients' thread, with the phase copied because the call returns before it
    // runs.
    QMetaObject::invokeMethod(clients, [clients, p] {
      clients->answers = 0;
      clients->handshakes = 0;
      if (p.pages > 0) {
        clients->search = p.search;
        clients->searchingPages = p.pages;
        clients->searching->start();
      }
      if (p.download)
        clients->downloading->start();
      if (p.flood)
        clients->flooding->start();
      if (p.fetch)
        clients->fetching->start();
      clients->fetched = 0;
    });
    // Throws away delays gathered since the last phase was printed, so they don't count towards
    // this one.
    clients->takeDelays();
    levelsAtStart = link.state().levelReadings;
    wallAtStart = double(clock.elapsed());
  };
  const auto end = [&](const Phase &p) {
    // Divides by the time that really passed, since a loaded main thread may fire its timer late:
    // 408 readings in 20.4 s are 20 a second, whatever the nominal length.
    const double wall = (double(clock.elapsed()) - wallAtStart) / 1e3;
    const double rate = double(link.state().levelReadings - levelsAtStart) / wall;
    // Compares addresses, so the phase must be passed by reference out of phases; a copy would
    // never match.
    if (&p == &phases.front())
      idleRate = rate;
    const std::vector<double> delays = clients->takeDelays();
    // Printed before the loads are stopped, so that the downloads held are counted while they are
    // still open.
    std::printf("web, %s, %d s\tpoll rate %.1f /s (%.3f of idle, bound %.1f)\tsound delay "
                "median %.2f ms over %zu packets\tsearch answers %.1f /s, handshakes %.1f /s, "
                "downloads held %d, fetched %.1f MB/s, RSS %ld MB\n",
                p.label, seconds, rate, idleRate > 0 ? rate / idleRate : 1.0,
                PollCycleSplit::bound(), median(delays), delays.size(),
                double(clients->answers) / wall, double(clients->handshakes) / wall,
                web.downloads(), double(clients->fetched) / wall / 1e6, rssKb() / 1024);
    std::fflush(stdout);
    // Waits until the clients' thread has stopped the loads, so none of the timers runs on into
    // the next phase. That thread never waits for this one by such a call, so the two can't block
    // each other.
    QMetaObject::invokeMethod(
        clients,
        [clients] {
          clients->searching->stop();
          clients->downloading->stop();
          clients->flooding->stop();
          clients->fetching->stop();
          for (QTcpSocket *s : clients->findChildren<QTcpSocket *>()) {
            if (s->readBufferSize() == 1)
              s->abort(); // the unread downloads go
          }
        },
        Qt::BlockingQueuedConnection);
  };
  // Ends the phase that ran, begins the next and sets itself to be called again. With eight phases
  // the ninth call finds none left and goes on to the last test.
  next = [&] {
    if (phase > 0)
      end(phases[phase - 1]);
    if (phase == phases.size()) {
      // The fetches block their thread, so they must not run here: the main thread's event loop
      // has to go on serving the page. The result is posted back through qApp to be printed.
      QMetaObject::invokeMethod(clients, [&, clients] {
        std::vector<double> times = clients->fetchBesideAHog();
        QMetaObject::invokeMethod(qApp, [&, clients, times]() mutable {
          std::sort(times.begin(), times.end());
          std::printf("web page served to a new address while one address holds more than its "
                      "share\t%zu of 100 served: median %.2f ms, max %.2f ms\n",
                      times.size(), times.empty() ? 0.0 : times[times.size() / 2],
                      times.empty() ? 0.0 : times.back());
          std::fflush(stdout);
          // The sockets and timers must be deleted on the thread they live in, and that thread
          // must still be running to do it. Hence the wait here before it is told to quit.
          QMetaObject::invokeMethod(
              clients, [clients] { delete clients; }, Qt::BlockingQueuedConnection);
          browsers.quit();
          // A QThread must have finished before it is destroyed at the end of main().
          browsers.wait();
          QCoreApplication::quit();
        });
      });
      return;
    }
    begin(phases[phase]);
    ++phase;
    QTimer::singleShot(seconds * 1000, next);
  };
  QTimer::singleShot(3000, next); // the channels open and the link runs first
  return QCoreApplication::exec();
}
