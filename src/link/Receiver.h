#pragma once

#include "ReceiverLink.h"
#include "ReceiverRequest.h"
#include "ReceiverRules.h"
#include "ReceiverView.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class EkdPort;
class Recorder;
class SerialDevicePort;

// The one face of the receiver for the rest of the program. Every door (the panel's keys, its
// station list, the windows, the page, rigctld clients, the timers) turns its input into a
// ReceiverRequest with its origin and hands it to submit(); the rules (ReceiverRules) say what
// each origin may do in the situation, the outcome what came of it, and a request queued for
// the line is settled later by its number. What the receiver reports, what was requested and
// who holds it is one value, view(), announced by one signal.
//
// It owns the port (a serial device, the simulated receiver, or a test's fake) and the link
// below, which keeps the names the poll cycle's own description gives (Senden, totmann, the
// Click of RS232_switch). The poll cycle stays the only writer to the line.
class Receiver : public QObject {
  Q_OBJECT
public:
  explicit Receiver(std::unique_ptr<EkdPort> port, QObject *parent = nullptr);
  ~Receiver() override;

  const ReceiverView &view() const { return *m_view; }
  const ReceiverState &state() const { return m_view->reported; }
  // The line as it is now, read from the port (not the last announced state).
  bool portOpen() const;
  bool ctsHolding() const;
  // A command queued now can reach the receiver: the port is open and CTS is held.
  bool canSend() const { return portOpen() && ctsHolding(); }
  QString portName() const;
  // A serial device can be swapped for another; the simulation cannot.
  bool canChoosePort() const { return m_serial != nullptr; }

  RequestOutcome submit(RequestOrigin origin, const ReceiverRequest &request);
  // A set from another program whose asker gave up: dropped if it still waits, never settled.
  void withdraw(quint64 request);
  // Every request sent to the line has been answered.
  bool allAnswered() const;
  ReceiverRules::Situation situation() const;

  // What records once the rules let a recording through (none: nothing does).
  void setRecorder(Recorder *recorder) { m_recorder = recorder; }
  Recorder *recorder() const { return m_recorder; }
  bool recording() const;
  // Who is asked, at the panel, whether a request may go through while a timer holds the
  // receiver; none: the answer is no.
  class Operator {
  public:
    virtual bool allows(const ReceiverRequest &request, const QString &heldBy) = 0;

  protected:
    ~Operator() = default;
  };
  void setOperator(Operator *asked) { m_operator = asked; }

  // How long a status reply vouches for the receiver's setting: the receiver's own knob can move
  // it without a word on the line, so an older one is not trusted to skip a set.
  static constexpr qint64 FreshMs = 30000;

  // The poll cycle itself, for tests and benchmarks that drive it by hand; the program's own
  // views ask the receiver, never the link.
  ReceiverLink &link() { return *m_link; }
  EkdPort *port() const { return m_port.get(); }

Q_SIGNALS:
  // `what` is a set of ReceiverState::Change and ReceiverView::Change bits; emitted
  // synchronously inside the poll cycle.
  void changed(const ReceiverView &view, unsigned what);
  // A queued request's end: Answered, or Lost when the line went down first.
  void settled(quint64 request, const RequestOutcome &outcome);
  // The port opened (the program remembers it for the next start).
  void portOpened(const QString &name);
  // Another device was chosen.
  void portChosen(const QString &name);
  // The device went away while open.
  void portLost(const QString &reason);

private:
  RequestOutcome carryOut(RequestOrigin origin, const ReceiverRequest &request);
  RequestOutcome refusal(ReceiverRules::Verdict verdict) const;
  bool askOperator(const ReceiverRequest &request);
  // Another program's set: after the operator's commands.
  RequestOutcome queueBehind(const QString &command);
  RequestOutcome queued(RequestOrigin origin, const ReceiverRequest &request, quint64 linkNumber);
  RequestOutcome switchPort(const QString &device);
  RequestOutcome recordingRequest(RequestOrigin origin, const ReceiverRequest &request);
  void setHeldBy(const QString &why);
  bool showsAlready(const ReceiverRequest &set) const;
  bool answered(quint64 request) const;
  void fromLink(const ReceiverState &state, unsigned what);
  unsigned follow(unsigned what);
  void settle(quint64 request, RequestOutcome::Kind kind);

  std::unique_ptr<EkdPort> m_port;
  SerialDevicePort *m_serial = nullptr; // m_port when it is a serial device
  std::unique_ptr<ReceiverLink> m_link;
  std::unique_ptr<ReceiverView> m_view; // on the link's state
  Recorder *m_recorder = nullptr;
  Operator *m_operator = nullptr;
  quint64 m_number = 0; // the last request's number
  // The requests on their way to the line: a command by the link's number, another program's
  // set by its own (the link names it when answered).
  struct Open {
    quint64 request;
    quint64 line; // 0: waits behind the operator's
  };
  std::vector<Open> m_open;
  bool m_takenOver = false;   // the operator retuned anyway during this hold
  bool m_tuningOpen = false;  // a retune waits for its answer
  quint64 m_newStation = 0;   // a retune elsewhere: its held maximum is not the old one's
  QElapsedTimer m_lastStatus; // invalid before the first status reply
};
