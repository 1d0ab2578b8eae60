#include "EndOnSignals.h"

#include "AppLog.h"

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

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
#elif defined(Q_OS_WIN)
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {
// The console's end (Ctrl+C, Ctrl+Break, its window closed, the user logging off, the system
// shutting down) arrives on a thread of its own; the program ends in its event loop. Windows
// ends the process when the handler returns from a close, logoff or shutdown, so the handler
// waits (Windows allows it seconds) until the end has run.
QPointer<QObject> endOwner;
std::function<void()> endNow;
std::atomic<bool> ending{false};
std::mutex endedMutex;
std::condition_variable endedSignal;
bool ended = false;

BOOL WINAPI onConsoleEvent(DWORD event) {
  if (ending.exchange(true))
    return TRUE;
  QObject *owner = endOwner.data();
  if (!owner)
    return FALSE;
  QMetaObject::invokeMethod(
      owner,
      [] {
        endNow();
        const std::lock_guard lock(endedMutex);
        ended = true;
        endedSignal.notify_all();
      },
      Qt::QueuedConnection);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    std::unique_lock lock(endedMutex);
    endedSignal.wait_for(lock, std::chrono::seconds(4), [] { return ended; });
  }
  return TRUE;
}
} // namespace

void endOnSignals(QObject *owner, std::function<void()> end) {
  endOwner = owner;
  endNow = std::move(end);
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}
#else
// Elsewhere the platform's own end (the window closed) stays.
void endOnSignals(QObject *, std::function<void()>) {}
#endif
