#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Who asks the receiver for something: each door of the program has its own rules.
enum class RequestOrigin {
  Panel,        // the front panel's keys, buttons and lists
  StationList,  // a row chosen in the panel's station list
  Window,       // the schedule, band and scan windows
  PageOperator, // a page signed in to operate
  PageListener, // a page signed in to listen
  Network,      // a rigctld client
  Timer,        // a timer's run
};

// What a recording is of (a timer's broadcast); empty: what is received now.
struct RecordingAsked {
  QDateTime startUtc; // the broadcast's start, which names the file
  double khz = 0;
  int mode = 0, bandwidth = 0;
  QString station, schedule;
  QString madeBy; // "Timer „…“"; empty: by hand
};

// One thing asked of the receiver, typed. Made by the factory functions below.
struct ReceiverRequest {
  enum class Kind {
    Tune,         // frequency, mode and bandwidth at once (a station, a broadcast)
    Frequency,    // a frequency (typed, or from the page or a client)
    Mode,         // a mode digit 1..8
    Bandwidth,    // a bandwidth digit 1..8
    Step,         // one step up or down
    StepSize,     // the step size
    Agc,          // the regulation
    CallChannel,  // a memory channel called
    StoreChannel, // the tuning stored in a memory channel
    Repeat,       // the last command sent once more
    Port,         // the port opened or closed, or another device chosen
    ClearHold,    // the held maximum cleared
    RecordStart,  // a recording started
    RecordStop,   // the recording running ended
    Hold,         // a timer takes the receiver while it records
    Release,      // and gives it back
  };
  Kind kind = Kind::Repeat;
  double khz = 0;                        // Tune, Frequency (when `text` is empty), StepSize
  int digit = 0;                         // Mode, Bandwidth, Agc; Step: +1 up, -1 down
  int modeDigit = 0, bandwidthDigit = 0; // Tune
  // Tune and Frequency as a station record or the frequency entry holds them, sent unchecked as
  // the original did (`text` the frequency, `modeText`/`bandwidthText` the digits); a channel.
  QString text, modeText, bandwidthText;
  bool asText = false;
  // As the panel's ENTER, which also starts the pacer.
  bool enter = false;
  QString device; // Port: the device to choose (empty: open a closed port, close an open one)
  using Recording = RecordingAsked;
  Recording recording; // RecordStart
  QString why;         // Hold: whose the receiver is and until when, in the user's language

  explicit ReceiverRequest(Kind k) : kind(k) {}

  static ReceiverRequest tune(double khz, int mode, int bandwidth) {
    ReceiverRequest r(Kind::Tune);
    r.khz = khz;
    r.modeDigit = mode;
    r.bandwidthDigit = bandwidth;
    return r;
  }
  static ReceiverRequest tuneAsStored(const QString &qrg, const QString &mode,
                                      const QString &bandwidth) {
    ReceiverRequest r(Kind::Tune);
    r.text = qrg;
    r.modeText = mode;
    r.bandwidthText = bandwidth;
    r.asText = true;
    return r;
  }
  static ReceiverRequest frequency(double khz, bool enter = false) {
    ReceiverRequest r(Kind::Frequency);
    r.khz = khz;
    r.enter = enter;
    return r;
  }
  // What the operator typed into the frequency entry, as ENTER sends it.
  static ReceiverRequest typedFrequency(const QString &entry) {
    ReceiverRequest r(Kind::Frequency);
    r.text = entry;
    r.asText = true;
    r.enter = true;
    return r;
  }
  static ReceiverRequest mode(int digit) { return withDigit(Kind::Mode, digit); }
  static ReceiverRequest bandwidth(int digit) { return withDigit(Kind::Bandwidth, digit); }
  static ReceiverRequest step(bool up) { return withDigit(Kind::Step, up ? 1 : -1); }
  static ReceiverRequest stepSize(double khz) {
    ReceiverRequest r(Kind::StepSize);
    r.khz = khz;
    return r;
  }
  static ReceiverRequest agc(int code) { return withDigit(Kind::Agc, code); }
  static ReceiverRequest callChannel(const QString &channel) {
    return withText(Kind::CallChannel, channel);
  }
  static ReceiverRequest storeChannel(const QString &channel) {
    return withText(Kind::StoreChannel, channel);
  }
  static ReceiverRequest repeat() { return ReceiverRequest(Kind::Repeat); }
  static ReceiverRequest port(const QString &device = {}) {
    ReceiverRequest r(Kind::Port);
    r.device = device;
    return r;
  }
  static ReceiverRequest clearHold() { return ReceiverRequest(Kind::ClearHold); }
  static ReceiverRequest record(Recording what = {}) {
    ReceiverRequest r(Kind::RecordStart);
    r.recording = std::move(what);
    return r;
  }
  static ReceiverRequest stopRecording() { return ReceiverRequest(Kind::RecordStop); }
  static ReceiverRequest hold(const QString &why) {
    ReceiverRequest r(Kind::Hold);
    r.why = why;
    return r;
  }
  static ReceiverRequest release() { return ReceiverRequest(Kind::Release); }

  // It changes what the receiver is tuned to (frequency, mode, bandwidth).
  bool retunes() const {
    switch (kind) {
    case Kind::Tune:
    case Kind::Frequency:
    case Kind::Mode:
    case Kind::Bandwidth:
    case Kind::Step:
    case Kind::CallChannel:
    case Kind::Repeat:
      return true;
    default:
      return false;
    }
  }

private:
  static ReceiverRequest withDigit(Kind kind, int digit) {
    ReceiverRequest r(kind);
    r.digit = digit;
    return r;
  }
  static ReceiverRequest withText(Kind kind, const QString &text) {
    ReceiverRequest r(kind);
    r.text = text;
    return r;
  }
};

// What came of a request: at once from Receiver::submit, and for a queued one once more, by its
// number, from Receiver::settled.
struct RequestOutcome {
  enum class Kind {
    Queued,       // the command waits for the poll cycle; settled later as Answered or Lost
    Answered,     // the status reply that answers it came: the state shows what it did
    Lost,         // the line went down before that reply (a set from another program)
    Done,         // carried out at once (the port, the held maximum, a recording, a hold)
    AlreadyThere, // nothing to do: it is so already
    NotReady,     // the line cannot carry it now (port closed, no CTS)
    Busy,         // a timer has the receiver; `why` says whose, in the user's language
    Declined,     // the operator was asked and said no
    Refused,      // this origin may not do this at all
    Failed,       // let through, but it failed; `why` says why
  };
  Kind kind = Kind::Done;
  quint64 request = 0; // its number, for every request let through
  QString why;

  bool ok() const {
    return kind == Kind::Queued || kind == Kind::Answered || kind == Kind::Done ||
           kind == Kind::AlreadyThere;
  }
};
