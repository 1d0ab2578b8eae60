#pragma once

#include "Receiver.h"

#include <functional>

// The operator at the panel, as a test answers for them (unset: no), for as long as it lives.
struct FakeOperator : Receiver::Operator {
  explicit FakeOperator(Receiver &receiver) : m_receiver(receiver) { receiver.setOperator(this); }
  ~FakeOperator() { m_receiver.setOperator(nullptr); }
  FakeOperator(const FakeOperator &) = delete;
  FakeOperator &operator=(const FakeOperator &) = delete;

  std::function<bool(const ReceiverRequest &request, const QString &heldBy)> answer;
  bool allows(const ReceiverRequest &request, const QString &heldBy) override {
    return answer && answer(request, heldBy);
  }

private:
  Receiver &m_receiver;
};
