#include "Service.h"

#include "AppLog.h"
#include "EndOnSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {
// What a feature does, said in the log as it changes: a few lines at once, then the newest once
// a while, so that clients connecting and leaving as fast as they can do not fill the log.
class SaidInLog : public QObject {
public:
  static constexpr int Burst = 5;
  static constexpr qint64 WhileMs = 10000;

  SaidInLog(ServerFeature *feature, QObject *parent) : QObject(parent), m_feature(feature) {
    m_later.setSingleShot(true);
    connect(&m_later, &QTimer::timeout, this, [this] {
      m_window.start();
      m_lines = 0;
      say();
    });
    connect(feature, &ServerFeature::statusChanged, this, &SaidInLog::changed);
  }

private:
  void changed() {
    if (!m_window.isValid() || m_window.elapsed() >= WhileMs) {
      m_window.start();
      m_lines = 0;
    }
    if (m_lines < Burst)
      say();
    else if (!m_later.isActive())
      m_later.start(int(std::max<qint64>(0, WhileMs - m_window.elapsed())));
  }
  void say() {
    const QString now = m_feature->status().doing();
    if (now != m_said && !now.isEmpty()) {
      qCInfo(lcApp, "%s", qPrintable(now));
      ++m_lines;
    }
    m_said = now;
  }

  ServerFeature *m_feature;
  QString m_said;
  QElapsedTimer m_window;
  int m_lines = 0;
  QTimer m_later;
};
} // namespace

Service::Service(const CommandLine &cmd) : m_core(cmd) {
  connect(m_core.receiver.get(), &Receiver::portLost, this,
          [](const QString &reason) { qCWarning(lcApp, "%s", qPrintable(reason)); });
  connect(&m_core, &ProgramCore::recordingFound, this,
          [](const QString &message) { qCWarning(lcApp, "%s", qPrintable(message)); });
  // What each feature does is said as it changes (its problems it says itself).
  for (ServerFeature *feature : m_core.shownFeatures())
    new SaidInLog(feature, this);
}

Service::~Service() {
  m_core.stopServers(); // a timer's run lets go of the receiver first
  if (m_core.receiver->portOpen())
    m_core.receiver->submit(RequestOrigin::Panel, ReceiverRequest::port());
}

int Service::run() {
  // Before anything starts: a stop while it starts (a timer's run already begun) is carried out
  // by the event loop, in order, as any other.
  endOnSignals(this, &QCoreApplication::quit);
  m_core.openList();
  if (!m_core.file.problem().isEmpty())
    qCWarning(lcApp, "%s", qPrintable(m_core.file.problem()));
  qCInfo(lcApp, "%s",
         qPrintable(
             tr("Stationsliste %1: %n Station(en)", nullptr, int(m_core.records.stations().size()))
                 .arg(Settings::stationFilePath())));
  const RequestOutcome opened =
      m_core.receiver->submit(RequestOrigin::Panel, ReceiverRequest::port());
  if (opened.ok() && m_core.receiver->portOpen())
    qCInfo(lcApp, "%s", qPrintable(tr("Empfänger an %1").arg(m_core.receiver->portName())));
  // A port that did not open is said by the link itself; the servers run all the same, and the
  // page tells its visitors that the port is closed.
  m_core.startServers();
  // A server asked for that cannot serve (its port held by another program, an address it may
  // not serve) fails the service: running on, it would serve nothing, and a unit manager would
  // never hear of it. Each has said why in the log.
  for (const ServerFeature *server :
       {static_cast<ServerFeature *>(&m_core.rigctl), static_cast<ServerFeature *>(&m_core.web)}) {
    const ServerFeature::Status s = server->status();
    if (!s.listening && !s.problem.isEmpty()) {
      qCCritical(lcApp, "%s", qPrintable(tr("Der Dienst endet: %1").arg(s.problem)));
      return 1;
    }
  }
  if (!m_core.rigctl.status().listening && !m_core.web.status().listening)
    qCWarning(lcApp, "%s",
              qPrintable(tr("Weder rigctld-Server noch Web-Seite laufen: mit --rigctld oder --web "
                            "einschalten.")));
  const int rc = QCoreApplication::exec();
  qCInfo(lcApp, "%s", qPrintable(tr("Beendet.")));
  return rc;
}
