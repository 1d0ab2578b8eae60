#pragma once

#include "LinkColour.h"
#include "ReceiverState.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>

class EkdPort;

// The conversation with the receiver: the queue of one command, the pacer `Senden`, the poll
// cycle clocked by the replies, the dead-man timer `totmann` and the RS-232 button's logic.
// It decodes every reply into one ReceiverState and announces each change once.
// The timer ticks and the pause are public entry points so a test can drive them by hand.
class ReceiverLink : public QObject {
  Q_OBJECT
public:
  static constexpr int PacerIntervalMs = 10;
  static constexpr int DeadManIntervalMs = 1000;
  static constexpr double PauseAfterStatus = 0.2;

  explicit ReceiverLink(EkdPort *port, QObject *parent = nullptr);

  EkdPort *port() const { return m_port; }

  // Queue a command for the next turn of the cycle; a later one replaces it. Its number, which
  // answered() reaches once a status reply answers it or a later one.
  quint64 queueCommand(const QString &text);
  // The newest command a status reply has answered (0: none yet); set before that reply is
  // announced, so the state announced with it is the answer.
  quint64 answered() const { return m_answered; }
  // Send the queued text again at the next turn (Befehl_neu raised alone).
  quint64 repeatCommand() {
    v.Befehl_neu = true;
    return ++m_queued;
  }

  // Commands from other programs wait behind the operator's: one goes out, as Befehl, only at a
  // turn that finds Befehl_neu down, so a button, a key or the station list is never lost to
  // them. `behindAnswered(id)` names one when the status reply that answers it arrives.
  void queueBehind(quint64 id, const QString &text);
  // Takes a waiting one out (its asker gave up); one already on the line stays there.
  void dropBehind(quint64 id);
  // Forgets every waiting one and the one on the line (the line went down).
  void clearBehind();
  qsizetype behindCount() const { return qsizetype(m_behind.size()); }
  // The one on the line, awaiting its status reply (0: none).
  quint64 behindOnLine() const { return m_fedId; }

  // The Click of RS232_switch: open or close; returns true when the port is open afterwards.
  bool clickRs232();
  // A click on the level label: the next reading below TX clears the held maximum.
  void clickLevel() { m_state.meter.click(); }

  const ReceiverState &state() const { return m_state; }

  // Entry points (production binds them to timers and the port's notification).
  bool get_FRQ();
  void get_FST();
  void warten(double seconds);
  void EKD_Port_OnComm();
  void Senden_Timer();
  void totmann_Timer();

  // The pause; production waits on the event queue, a test may replace it.
  void setPause(std::function<void(double)> pause) { m_pause = std::move(pause); }
  // The pause itself: the event queue served until `ms` have passed by `elapsedMs`, or until
  // `cancelled` says so after an event.
  static void waitForEvents(qint64 ms, const std::function<qint64()> &elapsedMs,
                            const std::function<bool()> &cancelled);

  // The link's window variables, as the poll cycle keeps them.
  struct Variables {
    QString Befehl;
    bool Befehl_neu = false;
    QString Buffer;
    int Totmann_Zaehler = 0;
    QString Sendepuffer;
    int Sendezeiger = 0; // 1-based; 0 before the first transmission
  };
  const Variables &variables() const { return v; }
  // The window's two timers, the pacer and the dead-man timer, by their own names: the Click of
  // ENTER switches Senden on without a new text; tests read and tick them.
  QTimer Senden;
  QTimer totmann;
  LinkColour colour() const { return m_state.colour; }

Q_SIGNALS:
  // `what` is a set of ReceiverState::Change bits. Emitted synchronously inside the
  // dispatcher, so the station search a status reply runs ends before the cycle goes on.
  void stateChanged(const ReceiverState &state, unsigned what);
  void behindAnswered(quint64 id);

private:
  unsigned heard();
  void setColour(LinkColour colour, unsigned also = 0);
  void announce(unsigned what);
  void startTransmission(const QString &text);
  void afterStatus();
  void waitOnEvents(double seconds);

  EkdPort *m_port;
  std::function<void(double)> m_pause;

  Variables v;
  // Each text put into Befehl gets a number; a status reply lowers Befehl_neu only when it
  // answers the newest one, so a command queued while a reply is awaited is not lost.
  quint64 m_queued = 0;
  quint64 m_sent = 0;
  quint64 m_answered = 0;
  std::deque<std::pair<quint64, QString>> m_behind;
  quint64 m_fedId = 0;     // the waiting command that became Befehl, until answered
  quint64 m_fedNumber = 0; // its number
  ReceiverState m_state;
};
