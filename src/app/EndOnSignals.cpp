#include "EndOnSignals.h"

#include "AppLog.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

// A signal handler may do next to nothing: it writes a byte that the event loop reads.
void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}
} // namespace

void endOnSignals(QObject *owner, std::function<void()> end) {
  if (signalPipe[0] < 0 && ::pipe(signalPipe) != 0) {
    qCWarning(lcApp, "no pipe for signals: SIGTERM ends the program without closing it");
    return;
  }
  auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, end = std::move(end)] {
    char byte = 0;
    [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
    notifier->setEnabled(false);
    end();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
#else
// Elsewhere the platform's own end (the console's Ctrl+C, the window closed) stays.
void endOnSignals(QObject *, std::function<void()>) {}
#endif
