// Pages that search: the poll rate against its bound while 10 pages listen normally (their live
// channels open, the state coming to them), then while each of them searches the broadcasts on
// the air now as fast as it can send (a search every millisecond, none matching, over a season
// of 12,000 entries); then the page served to a new address while one address holds more than
// its share of connections. The pages run on a thread of their own, as browsers are elsewhere.
// Prints figures; asserts nothing.
#include "OnAirMatcher.h"
#include "PollCycleSplit.h"
#include "Receiver.h"
#include "Schedule.h"
#include "SimulatedPort.h"
#include "WebPanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// A season's worth of broadcasts, spread over the short-wave bands and the day.
std::vector<ScheduleEntry> season(int count) {
  QRandomGenerator random(26); // the same season every run
  std::vector<ScheduleEntry> out;
  for (int i = 0; i < count; ++i) {
    ScheduleEntry e;
    e.khz = 2300 + random.bounded(23800);
    e.startMin = random.bounded(24) * 60;
    e.endMin = e.startMin + 60 * (1 + random.bounded(3));
    if (e.endMin > 1440)
      e.endMin -= 1440;
    e.station = QStringLiteral("Station %1").arg(i);
    e.language = QStringLiteral("E");
    e.target = QStringLiteral("Eu");
    e.source = QStringLiteral("bench.csv");
    out.push_back(e);
  }
  return out;
}

class Pages : public QObject {
public:
  std::atomic<long> answers{0};
  std::vector<QWebSocket *> pages;
  QTimer *searching = nullptr; // made on the pages' thread

  // One address holds more than its share of connections, idle; then the page is fetched 100
  // times from another address. The times to the whole answer, in ms (blocking: this is the
  // pages' thread).
  std::vector<double> fetchBesideAHog(quint16 port) {
    std::vector<QTcpSocket *> hog;
    for (int i = 0; i < WebPanel::MaxPerAddress + 4; ++i) {
      auto *s = new QTcpSocket(this);
      s->bind(QHostAddress(QStringLiteral("127.0.0.1")));
      s->connectToHost(QHostAddress::LocalHost, port);
      s->waitForConnected(1000);
      hog.push_back(s);
    }
    QThread::msleep(300);
    std::vector<double> times;
    for (int i = 0; i < 100; ++i) {
      QElapsedTimer t;
      t.start();
      QTcpSocket s;
      s.bind(QHostAddress(QStringLiteral("127.0.0.2")));
      s.connectToHost(QHostAddress::LocalHost, port);
      if (!s.waitForConnected(3000))
        continue;
      s.write("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
      QByteArray got;
      while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(3000))
        got += s.readAll();
      got += s.readAll();
      if (got.startsWith("HTTP/1.1 200"))
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    for (QTcpSocket *s : hog)
      delete s;
    return times;
  }

  void start(quint16 port, int count) {
    for (int i = 0; i < count; ++i) {
      auto *page = new QWebSocket(QStringLiteral("http://127.0.0.1:%1").arg(port),
                                  QWebSocketProtocol::VersionLatest, this);
      connect(page, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
        if (text.startsWith(QLatin1String("{\"t\":\"onAirNow\"")) ||
            QJsonDocument::fromJson(text.toUtf8()).object().value(QLatin1String("t")) ==
                QLatin1String("onAirNow"))
          ++answers;
      });
      page->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
      pages.push_back(page);
    }
    searching = new QTimer(this);
    searching->setInterval(1);
    connect(searching, &QTimer::timeout, this, [this] {
      for (QWebSocket *p : pages)
        p->sendTextMessage(QStringLiteral(R"({"op":"onAirNow","text":"no such station"})"));
    });
  }
};
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  constexpr int Channels = 10;
  Receiver receiver(std::make_unique<SimulatedPort>());
  auto &port = *static_cast<SimulatedPort *>(receiver.port());
  ReceiverLink &link = receiver.link();
  Schedule schedule;
  schedule.set(season(12000));
  OnAirMatcher onAir(&receiver, &schedule);
  WebPanel web({&receiver, nullptr, &schedule, &onAir});
  if (!web.listen(QHostAddress::LocalHost, 0)) {
    std::printf("websearch: %s\n", qPrintable(web.error()));
    return 1;
  }
  link.clickRs232();
  PollCycleSplit split(port, link);

  QThread browsers;
  browsers.start();
  auto *pages = new Pages;
  pages->moveToThread(&browsers);
  QMetaObject::invokeMethod(pages, [pages, p = web.port()] { pages->start(p, Channels); });

  quint64 levelsAtStart = 0;
  double wallAtStart = 0;
  QElapsedTimer clock;
  clock.start();
  auto startRate = [&] {
    levelsAtStart = link.state().levelReadings;
    wallAtStart = double(clock.elapsed());
  };
  auto printRate = [&](const char *label, long answers) {
    const double wall = (double(clock.elapsed()) - wallAtStart) / 1e3;
    const double rate = double(link.state().levelReadings - levelsAtStart) / wall;
    const double bound = PollCycleSplit::bound();
    std::printf("web, %s, %d s\tpoll rate %.1f /s of bound %.1f (%.1f %%)\tchannels open %d, "
                "search answers %.1f /s\n",
                label, seconds, rate, bound, 100.0 * rate / bound, web.channelCount(),
                double(answers) / wall);
    std::fflush(stdout);
  };
  QTimer::singleShot(3000, startRate);
  QTimer::singleShot(3000 + seconds * 1000, [&] {
    printRate("10 pages listening", 0);
    QMetaObject::invokeMethod(pages, [pages] { pages->searching->start(); });
    startRate();
    pages->answers = 0;
  });
  QTimer::singleShot(3000 + 2 * seconds * 1000, [&] {
    printRate("10 pages searching as fast as they can", pages->answers);
    QMetaObject::invokeMethod(pages, [&, pages, p = web.port()] {
      pages->searching->stop();
      std::vector<double> times = pages->fetchBesideAHog(p);
      QMetaObject::invokeMethod(qApp, [&, pages, times]() mutable {
        std::sort(times.begin(), times.end());
        std::printf("web page served to a new address while one address holds more than its "
                    "share\t%zu of 100 served: median %.2f ms, max %.2f ms\n",
                    times.size(), times.empty() ? 0.0 : times[times.size() / 2],
                    times.empty() ? 0.0 : times.back());
        std::fflush(stdout);
        QMetaObject::invokeMethod(
            pages, [pages] { delete pages; }, Qt::BlockingQueuedConnection);
        browsers.quit();
        browsers.wait();
        QCoreApplication::quit();
      });
    });
  });
  return QCoreApplication::exec();
}
