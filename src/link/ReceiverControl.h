#pragma once

#include "ReceiverRequest.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Receiver;
struct ReceiverState;

// The one gate to the receiver. Every door (the panel's keys, its station list, the windows,
// the page, rigctld clients, the timers) turns its input into a ReceiverRequest with its origin
// and hands it here; one table (rule()) says what each origin may do while the line is not
// ready, while a timer holds the receiver and while a recording runs, and the outcome says what
// came of it. Doors render outcomes in their own words and check no rule themselves.
//
// Beside the receiver's decoded state the gate keeps what was requested (a typed frequency, a
// mode, a bandwidth, a channel, the step size and regulation the receiver never reports); a
// request is settled by the status reply that answers its number.
class ReceiverControl : public QObject {
  Q_OBJECT
public:
  explicit ReceiverControl(Receiver *receiver);

  // What the rules look at.
  struct Situation {
    bool ready = true;       // the port is open and the receiver holds CTS
    bool timerHolds = false; // a timer has the receiver (and records)
  };
  enum class Verdict {
    Go,       // carried out
    Ask,      // the operator is asked on the panel; a no leaves everything as it is
    NotReady, // refused: the line cannot carry it now
    Busy,     // refused: a timer has the receiver
    Role,     // refused: this origin may never do this
  };
  // The table of rules, for every origin, request and situation.
  static Verdict rule(RequestOrigin origin, ReceiverRequest::Kind kind, const Situation &now);
  Situation situation() const;

  RequestOutcome submit(RequestOrigin origin, const ReceiverRequest &request);

  // A set from a network client, finished later: Confirmed once the status reply that answers
  // it has come, at once otherwise (AlreadyThere, Unreachable, Busy, Role). `tag` names it for
  // cancelRemote().
  enum class RemoteOutcome { Confirmed, AlreadyThere, Unreachable, Busy, Role };
  void requestRemote(RequestOrigin origin, quint64 tag, const ReceiverRequest &request,
                     std::function<void(RemoteOutcome)> done);
  void cancelRemote(quint64 tag);

  // While a timer records, the receiver is the timer's: `why` says whose and until when, in the
  // user's language (empty: free again). Only a timer holds and releases.
  void hold(const QString &why);
  QString busy() const { return m_busy; }
  // A recording runs (told by the recordings themselves).
  void setRecording(bool on);
  bool recording() const { return m_recording; }
  // Asks the operator whether `request` may go through although a timer has the receiver (`why`).
  // Unset: the answer is no.
  std::function<bool(const ReceiverRequest &request, const QString &why)> ask;

  // What was requested, beside what the receiver reports.
  struct Requested {
    struct Typed {
      QString text;        // the frequency entry as typed
      quint64 request = 0; // the command that carries it
    };
    std::optional<Typed> frequency; // until the status reply that answers it
    std::optional<int> mode, bandwidth;
    std::optional<QString> channel;
    quint64 request = 0; // the newest request that changes the tuning
    // The step size (kHz) and regulation code set last, from any door; the receiver's replies
    // carry neither, so these stay.
    std::optional<double> stepKhz;
    std::optional<int> agc;
  };
  const Requested &requested() const { return m_requested; }
  // Every request has been answered by a status reply.
  bool settled() const;

  Receiver &receiver() const { return *m_receiver; }

Q_SIGNALS:
  void busyChanged(const QString &why);
  // The step size or regulation requested changed.
  void settingsRequested();
  // A typed frequency was answered: `khz` is what the receiver set (none: its reply had none).
  void typedAnswered(const QString &typed, std::optional<double> khz);
  // The newest retune (a frequency, step, mode, bandwidth or channel) has been answered by the
  // receiver; `origin` asked for it. Once per retune, however many replies come after.
  void tuningSettled(RequestOrigin origin);

private:
  RequestOutcome carryOut(RequestOrigin origin, const ReceiverRequest &request);
  void follow(const ReceiverState &state, unsigned what);
  RequestOutcome refusal(Verdict verdict) const;

  Receiver *m_receiver;
  QString m_busy;
  bool m_takenOver = false; // the operator retuned anyway during this hold
  bool m_recording = false;
  RequestOrigin m_tuningOrigin = RequestOrigin::Panel;
  bool m_tuningOpen = false; // a retune waits for its answer
  Requested m_requested;
  quint64 m_newStation = 0; // a retune to another frequency: its held maximum is not the old one's
};
