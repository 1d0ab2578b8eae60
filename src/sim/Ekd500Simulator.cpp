/*
 * Plays the receiver's end of a character protocol as a small state machine. receive hands each
 * character to idleChar, which recognises the short words and opens a command, or to commandChar,
 * which collects items until C01 and then lets applyItems change the settings. Answers to received
 * characters pass through reply, which can swallow them after the work is done: a dropped level
 * reply has still advanced the jitter and the fade.
 */
#include "Ekd500Simulator.h"

#include "SimLog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

Q_LOGGING_CATEGORY(lcSim, "ekd500.sim", QtInfoMsg)

namespace {
// A few strong carriers on the band: kHz and level number at the centre.
struct Carrier {
  double khz;
  double peak;
};
constexpr Carrier Band[] = {{594, 38},  {693, 33},  {909, 30},  {981, 41},   {1422, 27},
                            {6005, 35}, {7265, 31}, {9420, 36}, {11735, 28}, {15400, 32}};

std::optional<std::int64_t> parseKhz(const QByteArray &text) {
  bool ok = false;
  QByteArray t = text;
  t.replace(',', '.');
  const double khz = t.toDouble(&ok);
  if (!ok || !std::isfinite(khz))
    return std::nullopt;
  return static_cast<std::int64_t>(std::llround(khz * 100));
}
} // namespace

Ekd500Simulator::Ekd500Simulator() {
  // Commands address channels 1 to 99, so channel 0 keeps its zeros. Channel 1 starts at 1100,
  // which is 11.00 kHz.
  for (int i = 1; i < 100; ++i)
    m_channels[static_cast<size_t>(i)] = {MinFreq + 100LL * i, 2, 5};
}

void Ekd500Simulator::setFrequency(std::int64_t f) { m_now.freq = std::clamp(f, MinFreq, MaxFreq); }

QString Ekd500Simulator::frequencyText() const {
  // The zero padding keeps the text at 8 characters within MinFreq to MaxFreq, and the fixed
  // length of the status reply depends on that.
  return QStringLiteral("%1.%2")
      .arg(m_now.freq / 100, 5, 10, QLatin1Char('0'))
      .arg(m_now.freq % 100, 2, 10, QLatin1Char('0'));
}

Ekd500Simulator::Setting Ekd500Simulator::channel(int n) const {
  return n >= 0 && n < 100 ? m_channels[static_cast<size_t>(n)] : Setting{};
}

QByteArray Ekd500Simulator::receive(const QByteArray &bytes) {
  QByteArray out;
  for (char c : bytes)
    out += receive(c);
  return out;
}

QByteArray Ekd500Simulator::receive(char c) {
  switch (m_state) {
  case State::Idle:
    return idleChar(c);
  case State::Command:
  case State::Value:
    return commandChar(c);
  }
  return {};
}

QByteArray Ekd500Simulator::idleChar(char c) {
  if (m_idle.isEmpty() && c == 'e')
    return reply(levelReply());
  m_idle.append(c);
  static const QByteArray words[] = {"C01", "A01", "D01"};
  // Characters are dropped from the front until the rest can begin a word. An 'e' after "C0" makes
  // "C0e", then "0e", then "e", which is answered as a level request.
  for (;;) {
    for (const auto &w : words) {
      if (m_idle == w) {
        m_idle.clear();
        if (w == "C01")
          return reply(statusReply());
        if (w == "D01") {
          m_state = State::Command;
          m_items.clear();
        }
        return {};
      }
      if (w.startsWith(m_idle))
        return {};
    }
    // Not the start of anything: resynchronise on the next character.
    m_idle.remove(0, 1);
    if (m_idle.isEmpty())
      return {};
    if (m_idle == "e") {
      m_idle.clear();
      return reply(levelReply());
    }
  }
}

QByteArray Ekd500Simulator::commandChar(char c) {
  m_items.append(c);
  // Inside a value only 'e' has a meaning, so a C01 there does not end the command. The limit of
  // 64 counts the whole command so far, not the value alone.
  if (m_state == State::Value) {
    if (c == 'e')
      m_state = State::Command;
    else if (m_items.size() > 64)
      m_state = State::Idle; // runaway value: drop the command
    return {};
  }
  // The character after 'm' or 'b' is their argument, which applyItems takes as such, so a letter
  // there must not open a value.
  const bool afterLetter = m_items.size() >= 2 && (m_items.at(m_items.size() - 2) == 'm' ||
                                                   m_items.at(m_items.size() - 2) == 'b');
  if (!afterLetter && QByteArrayView("fdcsg").contains(c)) {
    m_state = State::Value;
    return {};
  }
  if (m_items.endsWith("C01")) {
    m_items.chop(3);
    m_state = State::Idle;
    // The command is counted and answered even when applyItems stops early at an item it does not
    // know.
    ++m_commands;
    applyItems();
    return reply(statusReply());
  }
  if (m_items.size() > 128)
    m_state = State::Idle;
  return {};
}

// Items take effect in order, and those before a failing one stay applied. With the initial step
// of 100, "f980,5e+" sets 98050 and then 98150.
bool Ekd500Simulator::applyItems() {
  const QByteArray &s = m_items;
  qCDebug(lcSim, "command %s", s.constData());
  qsizetype i = 0;
  while (i < s.size()) {
    const char item = s.at(i++);
    switch (item) {
    case '+':
      setFrequency(m_now.freq + m_step);
      break;
    case '-':
      setFrequency(m_now.freq - m_step);
      break;
    case 'm':
    case 'b': {
      if (i >= s.size())
        return false;
      const int d = s.at(i++) - '0';
      // A digit out of range is consumed but changes nothing, and the items after it still run.
      if (d >= 1 && d <= 8)
        (item == 'm' ? m_now.mode : m_now.bw) = d;
      break;
    }
    case 'f':
    case 'd':
    case 'c':
    case 's':
    case 'g': {
      const qsizetype end = s.indexOf('e', i);
      if (end < 0)
        return false;
      const QByteArray value = s.mid(i, end - i);
      i = end + 1;
      bool ok = false;
      const int n = value.trimmed().toInt(&ok);
      if (item == 'f') {
        if (auto f = parseKhz(value))
          setFrequency(*f);
      } else if (item == 'd') {
        // A step that rounds to 0, such as 0.004 kHz, is ignored, since '+' and '-' would no
        // longer move the frequency.
        if (auto f = parseKhz(value); f && *f > 0)
          m_step = *f;
      } else if (item == 'g') {
        if (ok && n >= 1 && n <= 4)
          m_agc = n;
      } else if (ok && n >= 1 && n <= 99) {
        // 'c' recalls a channel and 's' stores into it. The step and m_agc are not part of
        // Setting, so a recall leaves them alone.
        if (item == 'c')
          m_now = m_channels[static_cast<size_t>(n)];
        else
          m_channels[static_cast<size_t>(n)] = m_now;
      }
      break;
    }
    default:
      return false; // unknown item: the rest is ignored
    }
  }
  return true;
}

QByteArray Ekd500Simulator::reply(QByteArray bytes) {
  if (m_drop > 0) {
    --m_drop;
    return {};
  }
  return bytes;
}

QByteArray Ekd500Simulator::statusReply() const {
  // On the line: an unused lead, the frequency last character first, status, bandwidth,
  // mode, an unused end. The panel reads it backwards from the end.
  QByteArray r("#");
  QByteArray f = frequencyText().toLatin1();
  std::reverse(f.begin(), f.end());
  r += f;
  // The initial state gives "#05.08900152" and a carriage return, 13 characters.
  r += static_cast<char>('0' + m_agc);
  r += static_cast<char>('0' + m_now.bw);
  r += static_cast<char>('0' + m_now.mode);
  r += '\r';
  return r;
}

int Ekd500Simulator::levelNumber() const {
  if (m_fixedLevel >= 0)
    return m_fixedLevel;
  const double khz = double(m_now.freq) / 100.0;
  const double width = m_now.bw <= 3 ? 1.0 : 4.0; // narrow filters fall off sooner
  double level = 4;
  for (const auto &c : Band) {
    const double d = (khz - c.khz) / width;
    // 2 kHz beside the carrier at 594, the wide width gives 38 * exp(-0.25), about 30; the narrow
    // one gives less than 1, so the floor of 4 holds.
    level = std::max(level, c.peak * std::exp(-d * d));
  }
  return std::clamp(static_cast<int>(std::lround(level)), 0, 62);
}

QByteArray Ekd500Simulator::levelReply() {
  // A little fading so the display lives.
  m_noise = m_noise * 1103515245u + 12345u;
  // The generator starts from a fixed value, so runs repeat. Its upper bits are used because the
  // low ones repeat after short periods; the result is -1, 0 or 1.
  const int jitter = m_fixedLevel >= 0 ? 0 : static_cast<int>((m_noise >> 16) % 3) - 1;
  int fade = 0;
  if (m_fadeReadings > 0) {
    const double phase = double(m_levelReplies % quint64(m_fadeReadings)) / m_fadeReadings;
    // A raised cosine, 0 at the start of a cycle and full depth in the middle: with 100 readings
    // and depth 20, reading 25 loses 10 and reading 50 loses 20.
    fade = int(std::lround(m_fadeDepth * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase))));
  }
  ++m_levelReplies;
  // The clamp keeps the number to the two digits sent below.
  const int n = std::clamp(levelNumber() + jitter - fade, 0, 99);
  QByteArray r("L");
  r += static_cast<char>('0' + n / 10);
  r += static_cast<char>('0' + n % 10);
  return r;
}
