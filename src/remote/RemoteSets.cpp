/*
 * Passes network clients' sets to the receiver and answers each with a protocol error number. What
 * the receiver queues waits in m_waiting, under the client's id and the receiver's request number,
 * until settled() answers it or withdraw() drops it unanswered.
 */
#include "RemoteSets.h"

#include "Receiver.h"
#include "RemoteLog.h"
#include "RigctlProtocol.h"

#include <algorithm>

RemoteSets::RemoteSets(Receiver *receiver, QObject *parent)
    : QObject(parent), m_receiver(receiver) {
  connect(receiver, &Receiver::settled, this, &RemoteSets::settled);
}

int RemoteSets::errorFor(const RequestOutcome &outcome) {
  using K = RequestOutcome::Kind;
  switch (outcome.kind) {
  case K::Answered:
  case K::AlreadyThere:
  case K::Done:
  case K::Queued:
    return RigctlProtocol::Ok;
  case K::Busy:
  case K::Declined:
  case K::Refused:
    // The protocol carries a number only: the words go to the log.
    if (!outcome.why.isEmpty())
      qCInfo(lcRemote, "set refused: %s", qPrintable(outcome.why));
    return RigctlProtocol::Rejected;
  case K::Lost:
  case K::NotReady:
  case K::Failed:
    break;
  }
  return RigctlProtocol::Io;
}

void RemoteSets::submit(quint64 id, const ReceiverRequest &wanted,
                        std::function<void(int error)> done) {
  // Unless the request is queued, `done` runs before submit() returns, so a caller must be ready
  // for it inside the call.
  const RequestOutcome outcome = m_receiver->submit(RequestOrigin::Network, wanted);
  if (outcome.kind == RequestOutcome::Kind::Queued)
    m_waiting.push_back({id, outcome.request, std::move(done)});
  else
    done(errorFor(outcome));
}

void RemoteSets::withdraw(quint64 id) {
  const auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                               [id](const Waiting &w) { return w.id == id; });
  // Nothing waits under this id once it has been answered.
  if (it == m_waiting.end())
    return;
  m_receiver->withdraw(it->request);
  m_waiting.erase(it);
}

void RemoteSets::settled(quint64 request, const RequestOutcome &outcome) {
  const auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                               [request](const Waiting &w) { return w.request == request; });
  if (it == m_waiting.end())
    return;
  // Moved out and erased before the call: `done` may submit or withdraw another set, which changes
  // m_waiting and would leave `it` invalid.
  const auto done = std::move(it->done);
  m_waiting.erase(it);
  done(errorFor(outcome));
}
