#pragma once

#include "ReceiverRequest.h"

#include <QObject>

#include <functional>
#include <vector>

class Receiver;

// The clients' sets on the receiver's thread: handed to the receiver as the network's requests
// and answered, by the protocol's error number, once the receiver settles them.
class RemoteSets : public QObject {
  Q_OBJECT
public:
  explicit RemoteSets(Receiver *receiver, QObject *parent = nullptr);

  // `done` gets Ok once the receiver confirmed the set (or already showed it), on this thread.
  void submit(quint64 id, const ReceiverRequest &wanted, std::function<void(int error)> done);
  // The client gave up waiting: the set is taken back if it still waits, and never answered.
  void withdraw(quint64 id);

private:
  void settled(quint64 request, const RequestOutcome &outcome);
  static int errorFor(const RequestOutcome &outcome);

  struct Waiting {
    quint64 id, request;
    std::function<void(int)> done;
  };
  Receiver *m_receiver;
  std::vector<Waiting> m_waiting;
};
