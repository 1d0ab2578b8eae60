// The web page under load, against the simulated receiver while the link polls: with 10 pages'
// live channels open (on a thread of their own, as browsers are elsewhere), the poll rate
// against its bound; then, over 200 frequency changes, the time from the state change (the
// status reply decoded) to each page holding the message that shows it; then the memory each
// open channel costs the program. Prints figures; asserts nothing.
#include "BenchUtil.h"
#include "PollCycleSplit.h"
#include "Receiver.h"
#include "SimulatedPort.h"
#include "WebPanel.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

namespace {
double nowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The pages: each notes when a state with a new frequency arrives.
class Pages : public QObject {
public:
  std::mutex mutex;
  std::vector<std::pair<double, double>> arrivals; // kHz, time
  int open = 0;

  void start(quint16 port, int count) {
    for (int i = 0; i < count; ++i) {
      auto *page = new QWebSocket(QStringLiteral("http://127.0.0.1:%1").arg(port),
                                  QWebSocketProtocol::VersionLatest, this);
      connect(page, &QWebSocket::connected, this, [this] { ++open; });
      auto shown = std::make_shared<double>(-1); // the frequency this page shows
      connect(page, &QWebSocket::textMessageReceived, this, [this, shown](const QString &text) {
        const double at = nowMs();
        const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
        if (m.value(QLatin1String("t")).toString() != QLatin1String("state"))
          return;
        const double khz = m.value(QLatin1String("khz")).toDouble();
        if (khz == *shown)
          return; // a level reading; the page showed this frequency already
        *shown = khz;
        std::lock_guard lock(mutex);
        arrivals.emplace_back(khz, at);
      });
      page->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
    }
  }
};

// A bare channel: the handshake on a plain socket, then nothing read (its memory is the
// program's, not a client library's).
int bareChannel(quint16 port) {
  auto *s = new QTcpSocket;
  s->connectToHost(QHostAddress::LocalHost, port);
  if (!s->waitForConnected(3000))
    return 0;
  s->write("GET /live HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
           "\r\nOrigin: http://127.0.0.1:" + QByteArray::number(port) +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
  s->flush();
  return 1;
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  const int changes = argc > 2 ? std::atoi(argv[2]) : 200;
  constexpr int Channels = 10;
  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &port = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  WebPanel web({&receiver, nullptr, nullptr, nullptr});
  if (!web.listen(QHostAddress::LocalHost, 0)) {
    std::printf("web: %s\n", qPrintable(web.error()));
    return 1;
  }
  link.clickRs232();
  PollCycleSplit split(port, link);

  QThread browsers;
  browsers.start();
  auto *pages = new Pages;
  pages->moveToThread(&browsers);

  // The status replies that answer each change, when they were decoded.
  std::vector<std::pair<double, double>> changed; // kHz, time
  QObject::connect(&receiver, &Receiver::changed,
                   [&changed](const ReceiverView &view, unsigned what) {
                     const ReceiverState &s = view.reported;
                     if ((what & ReceiverState::Status) && s.frequencyKhz())
                       changed.emplace_back(*s.frequencyKhz(), nowMs());
                   });

  // The poll rate over `seconds`, first with no page open, then with the pages' channels.
  quint64 levelsAtStart = 0;
  double wallAtStart = 0;
  auto startRate = [&] {
    levelsAtStart = link.state().levelReadings;
    wallAtStart = nowMs();
    split.measuring = true;
  };
  auto printRate = [&](const char *label) {
    const double wall = (nowMs() - wallAtStart) / 1e3;
    const double rate = double(link.state().levelReadings - levelsAtStart) / wall;
    split.measuring = false;
    const double bound = PollCycleSplit::bound();
    std::printf("web, %s, %d s\tpoll rate %.1f /s of bound %.1f (%.1f %%)\tchannels open %d\n",
                label, seconds, rate, bound, 100.0 * rate / bound, web.channelCount());
    std::fflush(stdout);
  };
  QTimer::singleShot(3000, startRate);
  QTimer::singleShot(3000 + seconds * 1000, [&] {
    printRate("no page open");
    QMetaObject::invokeMethod(pages, [pages, p = web.port()] { pages->start(p, Channels); });
  });
  QTimer::singleShot(5000 + seconds * 1000, startRate);
  QTimer::singleShot(5000 + 2 * seconds * 1000, [&] {
    printRate("10 pages' channels open");
    split.print("web poll cycle with the channels open");

    // The changes: a new frequency every 600 ms, time for its command, its status reply and the
    // pause after it, so that none replaces the one before in the queue.
    auto *step = new QTimer;
    auto *done = new int(0);
    QObject::connect(step, &QTimer::timeout, [&, step, done] {
      if (*done == changes) {
        step->stop();
        QTimer::singleShot(1000, [&] {
          std::vector<double> latencies;
          std::lock_guard lock(pages->mutex);
          for (const auto &[khz, at] : pages->arrivals) {
            // The first decoded reply of that frequency is its change.
            const auto c = std::find_if(changed.begin(), changed.end(),
                                        [k = khz](const auto &e) { return e.first == k; });
            if (c != changed.end() && khz >= 6000 && at >= c->second)
              latencies.push_back(at - c->second);
          }
          std::printf("web state change to %d pages, %d changes\t%zu shown (changes decoded: "
                      "%zu): median %.2f ms, max %.2f ms\n",
                      Channels, changes, latencies.size(),
                      size_t(std::count_if(changed.begin(), changed.end(),
                                           [](const auto &e) { return e.first >= 6000; })),
                      percentile(latencies, 0.5), percentile(latencies, 1.0));
          std::fflush(stdout);

          // Memory per channel: bare channels beyond the pages, the resident memory before and
          // after they are open.
          QMetaObject::invokeMethod(
              pages, [pages] { delete pages; }, Qt::BlockingQueuedConnection);
          QTimer::singleShot(500, [&] {
            const long before = rssKb();
            const int count = WebPanel::MaxClients - 2;
            int opened = 0;
            for (int i = 0; i < count; ++i)
              opened += bareChannel(web.port());
            QTimer::singleShot(1500, [&, before, opened] {
              const long after = rssKb();
              std::printf("web memory per open channel\t%d channels: %.1f kB each (resident "
                          "%ld -> %ld kB)\n",
                          web.channelCount(), double(after - before) / std::max(1, opened), before,
                          after);
              browsers.quit();
              browsers.wait();
              QCoreApplication::quit();
            });
          });
        });
        return;
      }
      ++*done;
      receiver.submit(RequestOrigin::Panel, ReceiverRequest::frequency(6000.0 + *done));
    });
    step->start(600);
  });
  return QCoreApplication::exec();
}
