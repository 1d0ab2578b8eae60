#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The receiver's side of the byte protocol: takes the characters that reach the receiver and
// returns what it answers. "C01" and every "D01…C01" command give a 13-character status reply,
// "e" a 3-character level reply, "A01" nothing. No timing and no I/O: callers add those.
class Ekd500Simulator {
public:
  static constexpr int StatusReplyLength = 13;
  static constexpr int LevelReplyLength = 3;
  static constexpr std::int64_t MinFreq = 1000;    // 10.00 kHz, in 10 Hz units
  static constexpr std::int64_t MaxFreq = 3000000; // 30000.00 kHz

  struct Setting {
    std::int64_t freq = 0; // 10 Hz units
    int mode = 0;
    int bw = 0;
  };

  Ekd500Simulator();

  // One character from the line; returns the reply it completes (possibly empty).
  QByteArray receive(char c);
  QByteArray receive(const QByteArray &bytes);

  QByteArray statusReply() const;
  QByteArray levelReply();

  // Faults for tests: swallow the next n replies.
  void dropReplies(int n) { m_drop = n; }
  int pendingDrops() const { return m_drop; }
  // A fixed level number instead of the band model (0..99).
  void setFixedLevel(int number) { m_fixedLevel = number; }
  // A slow fade over `readings` level readings (about 35 a second), 0 for none: the level
  // number swings by up to `depth` below its value, as propagation makes a signal do.
  void setFade(int readings, int depth) {
    m_fadeReadings = readings;
    m_fadeDepth = depth;
  }

  std::int64_t frequency() const { return m_now.freq; }
  QString frequencyText() const; // "00980.50"
  int mode() const { return m_now.mode; }
  int bandwidth() const { return m_now.bw; }
  int agc() const { return m_agc; }
  Setting channel(int n) const;
  int commandsExecuted() const { return m_commands; }
  int levelNumber() const;

  void setFrequency(std::int64_t f);

private:
  enum class State { Idle, Command, Value };
  QByteArray idleChar(char c);
  QByteArray commandChar(char c);
  bool applyItems();
  QByteArray reply(QByteArray bytes);

  State m_state = State::Idle;
  QByteArray m_idle;  // partial "C01", "A01", "D01"
  QByteArray m_items; // items of the command being received
  Setting m_now{98050, 2, 5};
  std::int64_t m_step = 100; // 1.00 kHz
  int m_agc = 1;
  std::array<Setting, 100> m_channels{};
  int m_drop = 0;
  int m_fixedLevel = -1;
  int m_fadeReadings = 0;
  int m_fadeDepth = 0;
  quint64 m_levelReplies = 0;
  int m_commands = 0;
  std::uint32_t m_noise = 12345;
};
