#pragma once

#include "LinkColour.h"
#include "ReceiverState.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class EkdPort;

// The conversation with the receiver: the queue of one command, the pacer `Senden`, the poll
// cycle clocked by the replies, the dead-man timer `totmann` and the RS-232 button's logic.
// It decodes every reply into one ReceiverState and announces each change once.
// The timer ticks and the pause are public entry points so a test can drive them by hand.
class ReceiverLink : public QObject {
  Q_OBJECT
public:
  static constexpr int PacerIntervalMs = 10;
  static constexpr int TotmannIntervalMs = 1000;
  static constexpr double PauseAfterStatus = 0.2;

  explicit ReceiverLink(EkdPort *port, QObject *parent = nullptr);

  EkdPort *port() const { return m_port; }

  // Queue a command for the next turn of the cycle; a later one replaces it.
  void queueCommand(const QString &text);
  // Send the queued text again at the next turn.
  void raiseBefehlNeu() { m_befehlNeu = true; }

  // The Click of RS232_switch: open or close; returns true when the port is open afterwards.
  bool clickRs232();
  // The Click of ENTER switches the pacer on without a new text.
  void startPacer() { m_senden.start(); }
  // A click on the level label: the next reading below TX clears the held maximum.
  void clickLevel() { m_state.meter.click(); }

  const ReceiverState &state() const { return m_state; }

  // Entry points (production binds them to timers and the port's notification).
  bool getFRQ();
  void getFST();
  void warten(double seconds);
  void dispatch();
  void tickSenden();
  void tickTotmann();

  // The pause; production waits on the event queue, a test may replace it.
  void setPause(std::function<void(double)> pause) { m_pause = std::move(pause); }

  const QString &befehl() const { return m_befehl; }
  bool befehlNeu() const { return m_befehlNeu; }
  const QString &buffer() const { return m_buffer; }
  int totmannZaehler() const { return m_totmannZaehler; }
  const QString &sendepuffer() const { return m_sendepuffer; }
  int sendezeiger() const { return m_sendezeiger; }
  bool pacerRunning() const { return m_senden.isActive(); }
  bool totmannRunning() const { return m_totmann.isActive(); }
  LinkColour colour() const { return m_state.colour; }

Q_SIGNALS:
  // `what` is a set of ReceiverState::Change bits. Emitted synchronously inside the
  // dispatcher, so the station search a status reply runs ends before the cycle goes on.
  void stateChanged(const ReceiverState &state, unsigned what);

private:
  void setColour(LinkColour colour, unsigned also = 0);
  void announce(unsigned what);
  void startTransmission(const QString &text);
  void afterStatus();
  void waitOnEvents(double seconds);

  EkdPort *m_port;
  QTimer m_senden;
  QTimer m_totmann;
  std::function<void(double)> m_pause;

  QString m_befehl;
  bool m_befehlNeu = false;
  // Each queued command gets a number; a status reply lowers Befehl_neu only when it answers
  // the newest one, so a command queued while a reply is awaited is not lost.
  quint64 m_queued = 0;
  quint64 m_sent = 0;
  QString m_buffer;
  int m_totmannZaehler = 0;
  QString m_sendepuffer;
  int m_sendezeiger = 0; // 1-based; 0 before the first transmission
  ReceiverState m_state;
};
