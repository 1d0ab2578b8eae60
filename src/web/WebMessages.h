#pragma once

#include "ReceiverState.h"
#include "SoundStream.h"
#include "Station.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct ScheduleEntry;

// What the page and the program say to each other on the live channel: one JSON object per text
// message, named by "t" (program to page) or "op" (page to program). Binary messages carry the
// receiver's sound to the page (SoundPackets), in the format an "audio" message announced; a
// page that sends one is closed.
namespace WebMessages {
constexpr qsizetype MaxSearch = 100; // characters of a search text

// What the page asks for, checked: each number in its range, each text bounded. Nothing else
// from the page reaches the receiver or the station file.
struct Command {
  enum Kind {
    Frequency,   // khz
    Mode,        // number: digit 1..8
    Bandwidth,   // number: digit 1..8
    Step,        // number: +1 up, -1 down
    Channel,     // number: +1 up, -1 down (from the page's memory channel)
    CallChannel, // number: 1..99
    Station,     // number: the station's key in the list
    ClearHold,   // the held maximum starts again
    Rs232,       // the RS-232 button: opens a closed port, closes an open one
    Stations,    // text: search the station list
    OnAirNow,    // text: search the schedule's broadcasts on the air now
    Listen,      // text: the sound as "opus", as "pcm" (a page without Opus), or "off"
    Record,      // number: 1 start a recording now, 0 stop it
    Recordings,  // text: search the recordings (their log entries)
  } kind = Frequency;
  double khz = 0;
  qint64 number = 0;
  QString text;
  // It changes the receiver (a listener may not).
  bool sets() const {
    return kind != Stations && kind != OnAirNow && kind != Listen && kind != Recordings;
  }
};
struct Read {
  std::optional<Command> command;
  QString error; // in the user's language, when not
};
Read read(const QByteArray &message);

// How the page shows the receiver: the panel's own texts and lights.
struct View {
  int modeLit = 0, bandwidthLit = 0; // the lit buttons, 0: none
  QString station;                   // the list's station at the frequency
};
QByteArray state(const ReceiverState &s, const View &view);
QByteArray hello(const QString &role, bool signedIn);
// What is on the air at the frequency (the title and one line per broadcast).
QByteArray onAir(const QString &title, const QStringList &lines);
QByteArray stations(const std::vector<const Station *> &rows, bool more);
QByteArray onAirNow(const std::vector<const ScheduleEntry *> &rows, bool more);
QByteArray channel(int number);
QByteArray stationsChanged();
// The sound that follows in binary messages, or none (and why: refused, or switched off).
QByteArray audio(const SoundStream::Format &format);
QByteArray audioOff(const QString &why);
// The sound's state for every page: whether it runs, from which input, what is wrong.
QByteArray sound(const SoundStream::State &state);
// A recording now: whether it runs, its file, its seconds so far, why it ended.
QByteArray recording(bool on, const QString &file, int seconds, const QString &problem);
// The Icecast stream: on (streaming), its mount, what is wrong (the server away, say).
QByteArray stream(bool on, const QString &where, const QString &problem);
QByteArray refused(const QString &why);
// A recording as the page lists it: from its log entry (the path stays here; the page gets the
// file's name, which it fetches from /recordings/<name>).
struct RecordingRow {
  QString path, utc, station, remark;
  double khz = 0, seconds = 0;
  QString levels; // its level history's path; empty: none
};
QByteArray recordings(const std::vector<RecordingRow> &rows, bool more);
} // namespace WebMessages
