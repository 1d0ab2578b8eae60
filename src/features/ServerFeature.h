#pragma once

#include "FeatureStatus.h"
#include "ListenAddress.h"

#include <QObject>
#include <QString>

// A capability that runs beside the panel (the rigctld protocol, the web page, the sound, the
// recordings), each with one life: made with what it remembers; start(settings) with those and
// what the command line laid over them (merged once, before it starts) and applies settings
// changed later the same way; stop() ends it without forgetting anything, as the program's end
// does, so the next start finds it as it was; a switch from a menu (request()) changes what it
// remembers. It tells where it listens, how many use it and what is wrong. A window's menu and
// tooltip only ask it to switch and show its status(); the settings it keeps are written back by
// whoever holds them when settingsChanged() says so. Without a display it runs all the same.
class ServerFeature : public QObject {
  Q_OBJECT
public:
  using Status = FeatureStatus;

  // The word that switches a server, a certificate or the sound input off, wherever it is given.
  static constexpr QLatin1String Off{"off"};

  using QObject::QObject;
  virtual Status status() const = 0;
  // Asked for from a menu: what must be asked is asked first; the answer is what the operator
  // is to be told at once (empty: nothing, the status says the rest).
  virtual QString request(bool on) = 0;
  // Ends it, its settings kept as they are.
  virtual void stop() = 0;

Q_SIGNALS:
  void statusChanged();
  void settingsChanged();

protected:
  // "off" and unreadable texts switch nothing on.
  static bool meansOn(const QString &listen, ListenAddress *where);
  // A problem or a warning said in the log (unless the server's own log has it) and kept for
  // the status.
  void setProblem(const QString &problem, bool alreadyLogged = false);
  void setWarning(const QString &warning);
  void clearProblems();
  QString problem() const { return m_problem.isEmpty() ? m_warning : m_problem; }
  QString error() const { return m_problem; }
  QString warning() const { return m_warning; }

private:
  QString m_problem, m_warning;
  QString m_warned;
};
