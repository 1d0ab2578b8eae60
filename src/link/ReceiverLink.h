#pragma once

#include "LinkColour.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class EkdPort;

// The conversation with the receiver: the queue of one command, the pacer `Senden`, the poll
// cycle clocked by the replies, the dead-man timer `totmann` and the RS-232 button's logic.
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
  LinkColour colour() const { return m_colour; }

Q_SIGNALS:
  // Decoders run synchronously inside the dispatcher, before the cycle goes on.
  void statusReply(const QString &buffer);
  void levelReply(const QString &buffer);
  void colourChanged(LinkColour colour);
  // CTS came up: the panel allows the station search again.
  void ctsRaised();

private:
  void setColour(LinkColour colour);
  void startTransmission(const QString &text);
  void afterStatus();
  void waitOnEvents(double seconds);

  EkdPort *m_port;
  QTimer m_senden;
  QTimer m_totmann;
  std::function<void(double)> m_pause;

  QString m_befehl;
  bool m_befehlNeu = false;
  QString m_buffer;
  int m_totmannZaehler = 0;
  QString m_sendepuffer;
  int m_sendezeiger = 0; // 1-based; 0 before the first transmission
  LinkColour m_colour = LinkColour::Hellgruen;
};
