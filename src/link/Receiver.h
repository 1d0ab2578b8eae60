#pragma once

#include "ReceiverControl.h"
#include "ReceiverLink.h"
#include "ReceiverState.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class EkdPort;
class SerialDevicePort;

// The one face of the receiver for the rest of the program, in English: the link below keeps
// the names the poll cycle's own description gives (Senden, totmann, the Click of RS232_switch),
// this class one English name for each request. It owns the port (a serial device,
// the simulated receiver, or a test's fake) and the link, offers the decoded state with one
// change signal, and turns typed requests into commands for the one-command queue. The poll
// cycle stays the only writer to the line; nobody else touches the port.
class Receiver : public QObject {
  Q_OBJECT
public:
  explicit Receiver(std::unique_ptr<EkdPort> port, QObject *parent = nullptr);
  ~Receiver() override;

  const ReceiverState &state() const { return m_link->state(); }
  // The line as it is now, read from the port (not the last announced state).
  bool portOpen() const;
  bool ctsHolding() const;
  // A command queued now can reach the receiver: the port is open and CTS is held.
  bool canSend() const { return portOpen() && ctsHolding(); }
  QString portName() const;

  // What a port request came to: `error` says why an opening failed (empty when it did not).
  struct Switched {
    bool open = false;
    QString error;
  };
  // A serial device can be swapped for another; the simulation cannot.
  bool canChoosePort() const { return m_serial != nullptr; }

  // The gate every request goes through; the receiver carries out only what it lets pass.
  ReceiverControl &control() { return *m_control; }
  const ReceiverControl &control() const { return *m_control; }

  // How long a status reply vouches for the receiver's setting: the receiver's own knob can move
  // it without a word on the line, so an older one is not trusted to skip a set.
  static constexpr qint64 FreshMs = 30000;
  // The newest request a status reply has answered (0: none); the state announced with that
  // reply shows what the receiver made of it.
  quint64 answeredRequest() const { return m_link->answered(); }
  // What a timer holding the receiver says of it (empty: free): the gate's.
  QString busy() const;

  // The poll cycle itself, for tests and benchmarks that drive it by hand; the program's own
  // views ask the receiver, never the link.
  ReceiverLink &link() { return *m_link; }
  EkdPort *port() const { return m_port.get(); }

Q_SIGNALS:
  // `what` is a set of ReceiverState::Change bits; emitted synchronously inside the poll cycle.
  void stateChanged(const ReceiverState &state, unsigned what);
  // The port opened (the program remembers it for the next start).
  void portOpened(const QString &name);
  // Another device was chosen.
  void portChosen(const QString &name);
  // The device went away while open.
  void portLost(const QString &reason);

private:
  friend class ReceiverControl;
  // The mechanism behind the gate: each queues one command (a later one replaces it before it
  // goes out) and returns its number, which answeredRequest() reaches once answered.
  quint64 tune(double khz, int mode, int bandwidth);
  // A station record's values as it holds them (a frequency stored as text, an empty mode),
  // sent unchecked as the station list always has.
  quint64 tuneAsStored(const QString &qrg, const QString &mode, const QString &bandwidth);
  quint64 setFrequency(double khz);
  // What the operator typed into the frequency entry, unchecked.
  quint64 setFrequencyTyped(const QString &entry);
  quint64 setMode(int digit);
  quint64 setBandwidth(int digit);
  quint64 stepUp();
  quint64 stepDown();
  quint64 setStepSize(double khz);
  quint64 setAgc(int code);
  quint64 callChannel(const QString &channel);
  quint64 storeChannel(const QString &channel);
  // Sends the last command once more.
  quint64 repeatCommand();
  // The RS-232 button: opens a closed port, closes an open one. `error` says why an opening
  // failed (empty when it did not).
  Switched switchPort();
  // Closes the present device, takes `device` and opens it.
  Switched choosePort(const QString &device);
  // The ENTER button switches the pacer on as well.
  void startPacer();
  // A click on the level label: the next reading below TX clears the held maximum.
  void clearHold();
  // A set from another program. It waits behind the operator's commands and is finished once:
  // Confirmed when the status reply that answers it has come (the state shows it then),
  // AlreadyThere when a fresh status reply already shows exactly that setting (nothing goes on
  // the line), Unreachable when the line goes down before its reply came.
  struct RemoteSet {
    enum Kind { Frequency, Tune } kind = Frequency;
    double khz = 0;
    int mode = 0, bandwidth = 0; // Tune only
  };
  enum class RemoteOutcome { Confirmed, AlreadyThere, Unreachable };
  void requestRemote(quint64 tag, const RemoteSet &set, std::function<void(RemoteOutcome)> done);
  // The asker gave up waiting: a set still waiting is dropped and never finished.
  void cancelRemote(quint64 tag);

  quint64 queue(const QString &command);
  bool showsAlready(const RemoteSet &set) const;
  void followLine(const ReceiverState &state, unsigned what);
  void finishRemote(quint64 tag, RemoteOutcome outcome);

  std::unique_ptr<EkdPort> m_port;
  SerialDevicePort *m_serial = nullptr; // m_port when it is a serial device
  std::unique_ptr<ReceiverLink> m_link;
  struct Pending {
    quint64 tag;
    std::function<void(RemoteOutcome)> done;
  };
  std::vector<Pending> m_remote;
  QElapsedTimer m_lastStatus; // invalid before the first status reply
  ReceiverControl *m_control; // a child
};
