#include "RigctlProtocol.h"

#include "Khz.h"
#include "ReceiverNames.h"

#include <cmath>

namespace RigctlProtocol {
namespace {
// Hamlib's mode bits for the modes this receiver has.
constexpr unsigned AM = 1u << 0, CW = 1u << 1, USB = 1u << 2, LSB = 1u << 3, RTTY = 1u << 4,
                   RTTYR = 1u << 8;
constexpr unsigned AllModes = AM | CW | USB | LSB | RTTY | RTTYR;
// The two levels get_level answers; dumpState() announces just these.
constexpr unsigned LevelStrength = 1u << 30, LevelRawStr = 1u << 26;

struct Name {
  const char *shortName; // nullptr: long name only
  const char *longName;
};
// parse() stores the long name and answer() compares with it, so the spelling here and there must
// agree.
constexpr Name Names[] = {
    {"f", "get_freq"},
    {"F", "set_freq"},
    {"m", "get_mode"},
    {"M", "set_mode"},
    {"v", "get_vfo"},
    {"V", "set_vfo"},
    {"t", "get_ptt"},
    {"T", "set_ptt"},
    {"s", "get_split_vfo"},
    {"S", "set_split_vfo"},
    {"l", "get_level"},
    {"L", "set_level"},
    {"q", "quit"},
    {"Q", "quit"},
    {nullptr, "chk_vfo"},
    {nullptr, "dump_state"},
    {nullptr, "get_powerstat"},
    {nullptr, "get_vfo_info"},
};

// The commands that take a VFO first when a client runs in VFO mode ("F VFOA 7074000").
constexpr const char *TakesVfo[] = {"get_freq",  "set_freq",  "get_mode",      "set_mode",
                                    "get_ptt",   "set_ptt",   "get_split_vfo", "set_split_vfo",
                                    "get_level", "set_level", "get_vfo_info"};

// Wider than isOurVfo() on purpose: "VFOB" must be recognised as a VFO too, so that answer() can
// refuse it instead of taking it for a frequency or mode.
bool isVfoName(const QString &a) {
  return a.startsWith(QLatin1String("VFO")) || a == QLatin1String("currVFO") ||
         a == QLatin1String("Main") || a == QLatin1String("Sub") || a == QLatin1String("MEM") ||
         a == QLatin1String("TX") || a == QLatin1String("RX");
}

// The one VFO of this receiver, by the names clients use for it.
bool isOurVfo(const QString &a) {
  return a == QLatin1String("VFOA") || a == QLatin1String("currVFO") || a == QLatin1String("VFO") ||
         a == QLatin1String("Main") || a == QLatin1String("RX");
}

// Takes the positive numbers of Error: Invalid becomes "RPRT -1", Ok "RPRT 0".
QByteArray rprt(int error) { return "RPRT " + QByteArray::number(-error) + '\n'; }

// The reply in the form the request asked for: plain values one per line, or the extended
// records with the request echoed and "RPRT n" at the end.
struct Out {
  // A reference, so the request must outlive this object.
  const Request &r;
  QByteArray text;
  explicit Out(const Request &req) : r(req) {
    // "+F 7074000" starts its reply with "set_freq: 7074000" and the separator. A VFO that parse()
    // took out of the arguments is not echoed.
    if (r.extended) {
      text = r.name.toLatin1() + ':';
      for (const QString &a : r.args)
        text += ' ' + a.toLatin1();
      text += r.separator;
    }
  }
  void value(const char *key, const QByteArray &v) {
    if (r.extended)
      text += QByteArray(key) + ": " + v + r.separator;
    else
      text += v + '\n';
  }
  // A plain read that succeeds ends without an RPRT line. A plain set needs one even then, which
  // is why setAnswer() and set_vfo call rprt() themselves.
  QByteArray done(int error) {
    if (r.extended || error != Ok)
      text += rprt(error);
    return text;
  }
  QByteArray fail(int error) {
    // An error is one line, in either form after the echo.
    return (r.extended ? text : QByteArray()) + rprt(error);
  }
};

} // namespace

Request parse(const QByteArray &raw) {
  Request r;
  QByteArray line = raw.trimmed();
  if (line.isEmpty())
    return r;
  const char first = line.at(0);
  // A leading punctuation mark asks for the extended form and, except for '+', becomes the
  // separator itself: ";f" gets its records divided by semicolons. The four exceptions stay part
  // of the command; the backslash introduces a long name. The cast is needed because ispunct() is
  // undefined for negative char values.
  if (std::ispunct(static_cast<unsigned char>(first)) && first != '\\' && first != '?' &&
      first != '_' && first != '#') {
    r.extended = true;
    r.separator = first == '+' ? '\n' : first;
    line = line.mid(1).trimmed();
  }
  // simplified() reduces runs of blanks to one, so split() yields no empty arguments. A lone "+"
  // leaves an empty command, and the request goes back without a name.
  const QList<QByteArray> words = line.simplified().split(' ');
  const QByteArray command = words.value(0);
  if (command.isEmpty())
    return r;
  for (const Name &n : Names) {
    const bool isLong = command.startsWith('\\') && command.mid(1) == n.longName;
    const bool isShort = n.shortName && command == n.shortName;
    if (isLong || isShort) {
      r.name = QString::fromLatin1(n.longName);
      break;
    }
  }
  if (r.name.isEmpty()) {
    // Not one of ours: answered "not available"; the echo carries printable ASCII only.
    QByteArray shown = command.startsWith('\\') ? command.mid(1) : command;
    // Bounds what a client can have echoed back to it.
    shown.truncate(32);
    for (char &c : shown) {
      if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
        c = '?';
    }
    r.name = QString::fromLatin1(shown);
  }
  r.quit = r.name == QLatin1String("quit");
  // At most five arguments of 32 characters each are kept and the rest is dropped silently; a
  // leading VFO still counts as one of the five here.
  for (qsizetype i = 1; i < words.size() && i <= 5; ++i)
    r.args << QString::fromLatin1(words.at(i).left(32));
  for (const char *n : TakesVfo) {
    // "F VFOA 7074000" ends up with vfo "VFOA" and the single argument "7074000", so answer()
    // finds the frequency at index 0 with or without a VFO. set_vfo is not in the list: there the
    // VFO is the argument itself.
    if (r.name == QLatin1String(n) && !r.args.isEmpty() && isVfoName(r.args.first())) {
      r.vfo = r.args.takeFirst();
      break;
    }
  }
  return r;
}

std::optional<ProtocolMode> toProtocol(int mode, int bandwidth) {
  const auto h = ReceiverModes::heard({mode, bandwidth}, ReceiverModes::Format::Rigctl);
  return h ? std::optional(ProtocolMode{h->name, h->widthHz}) : std::nullopt;
}

std::optional<ReceiverMode> fromProtocol(const QString &token, qint64 passband,
                                         ReceiverModes::Setting current) {
  const auto s = ReceiverModes::read(ReceiverModes::Format::Rigctl, token, {}, passband, current);
  return s ? std::optional(ReceiverMode{s->mode, s->bandwidth}) : std::nullopt;
}

// Clients read these lines by position, so none may be left out or moved; the lists of ranges,
// steps and filters each end with a line of zeros.
QByteArray dumpState() {
  auto hex = [](unsigned v) { return "0x" + QByteArray::number(v, 16); };
  QByteArray d;
  d += "1\n"; // protocol version
  d += "2\n"; // rig model: reached over the network
  d += "1\n"; // ITU region
  d += QByteArray::number(Khz::Min * 1000, 'f', 6) + ' ' +
       QByteArray::number(Khz::Max * 1000, 'f', 6) + ' ' + hex(AllModes) + " -1 -1 0x1 0x0\n";
  d += "0 0 0 0 0 0 0\n"; // end of receive ranges
  d += "0 0 0 0 0 0 0\n"; // no transmit ranges
  d += hex(AllModes) + " 10\n";
  d += hex(AllModes) + " 1000\n";
  d += "0 0\n"; // end of tuning steps
  // Hamlib takes the first filter that matches a mode as its normal width, so the order matters:
  // 6000 leads for AM, 400 for CW and 750 for RTTY.
  d += hex(AM) + " 6000\n" + hex(AM) + " 3100\n" + hex(AM) + " 1750\n";
  d += hex(USB | LSB) + " 3000\n";
  d += hex(CW) + " 400\n" + hex(CW) + " 150\n" + hex(CW) + " 750\n";
  d += hex(RTTY | RTTYR) + " 750\n" + hex(RTTY | RTTYR) + " 400\n";
  d += "0 0\n";                                      // end of filters
  d += "0\n0\n0\n0\n";                               // max RIT, XIT, IF shift; announces
  d += "0 0 0 0 0 0 0\n";                            // preamplifiers
  d += "0 0 0 0 0 0 0\n";                            // attenuators
  d += "0x0\n0x0\n";                                 // functions get, set
  d += hex(LevelStrength | LevelRawStr) + "\n0x0\n"; // levels get, set
  d += "0x0\n0x0\n";                                 // parameters get, set
  d += "vfo_ops=0x0\nptt_type=0x0\nhas_set_vfo=0x1\nhas_get_vfo=0x1\nhas_set_freq=0x1\n"
       "has_get_freq=0x1\nhas_set_mode=0x1\nhas_get_mode=0x1\ndone\n";
  return d;
}

// Counts steps, not Hz, and rounds halves up for positive values: 7074004 gives 707400, 7074005
// gives 707401.
qint64 step(double hz) { return std::llround(hz / 10.0); }

QByteArray setAnswer(const Request &r, int error) {
  Out out(r);
  if (error != Ok)
    return out.fail(error);
  return r.extended ? out.done(Ok) : rprt(Ok);
}

namespace {
// One request being answered: what it asked, what the receiver shows, and the reply so far.
struct Turn {
  const Request &r;
  const Context &c;
  const ReceiverState *s; // none: nothing is read from a dead line
  Out out;
  Reply reply;

  Turn(const Request &request, const Context &context)
      : r(request), c(context), s(context.reachable ? context.state : nullptr), out(request) {}
  void done() { reply.text = out.done(Ok); }
  void fail(int error) { reply.text = out.fail(error); }
  // The frequency as clients read it: what one of them set, while the receiver is on its step.
  std::optional<qint64> frequencyHz() const {
    if (!s || !s->frequencyKhz())
      return std::nullopt;
    const double hz = *s->frequencyKhz() * 1000.0;
    if (c.setHz && step(double(*c.setHz)) == step(hz))
      return *c.setHz;
    return std::llround(hz);
  }
  std::optional<ProtocolMode> mode() const {
    return s && s->mode() && s->bandwidth() ? toProtocol(*s->mode(), *s->bandwidth())
                                            : std::nullopt;
  }
};

void getFreq(Turn &t) {
  const auto hz = t.frequencyHz();
  if (!hz)
    return t.fail(Io);
  t.out.value("Frequency", QByteArray::number(*hz));
  t.done();
}

void setFreq(Turn &t) {
  bool ok = false;
  const double hz = t.r.args.value(0).toDouble(&ok);
  if (!ok || !Khz::inRange(hz / 1000))
    t.fail(Invalid);
  else if (!t.c.reachable)
    t.fail(Io);
  else
    t.reply.set = Setting{Setting::Frequency, hz / 1000.0};
}

void getMode(Turn &t) {
  const auto mode = t.mode();
  if (!mode)
    return t.fail(Io);
  t.out.value("Mode", mode->token.toLatin1());
  t.out.value("Passband", QByteArray::number(mode->passband));
  t.done();
}

void getVfoInfo(Turn &t) {
  const auto hz = t.frequencyHz();
  const auto mode = t.mode();
  if (t.r.vfo.isEmpty())
    return t.fail(Invalid);
  if (!hz || !mode)
    return t.fail(Io);
  t.out.value("Freq", QByteArray::number(*hz));
  t.out.value("Mode", mode->token.toLatin1());
  t.out.value("Width", QByteArray::number(mode->passband));
  t.out.value("Split", "0");
  t.out.value("SatMode", "0");
  t.done();
}

void setMode(Turn &t) {
  bool ok = true;
  const qint64 passband = t.r.args.size() > 1 ? t.r.args.at(1).toLongLong(&ok) : -1;
  const ReceiverModes::Setting current{t.s ? t.s->mode().value_or(0) : 0,
                                       t.s ? t.s->bandwidth().value_or(0) : 0};
  const auto m = ok ? fromProtocol(t.r.args.value(0), passband, current) : std::nullopt;
  if (!m)
    t.fail(t.r.args.isEmpty() || !ok ? Invalid : NotAvailable);
  else if (!t.s || !t.s->frequencyKhz())
    t.fail(Io);
  else // the station list's tune command: frequency, mode and bandwidth in one
    t.reply.set = Setting{Setting::Tune, *t.s->frequencyKhz(), m->mode, m->bandwidth};
}

void getVfo(Turn &t) {
  t.out.value("VFO", "VFOA");
  t.done();
}

void setVfo(Turn &t) {
  const QString v = t.r.args.value(0);
  const bool ours = v == QLatin1String("VFOA") || v == QLatin1String("currVFO") ||
                    v == QLatin1String("VFO") || v == QLatin1String("Main");
  if (!ours)
    return t.fail(Invalid);
  t.reply.text = t.r.extended ? t.out.done(Ok) : rprt(Ok);
}

void getPtt(Turn &t) {
  t.out.value("PTT", "0");
  t.done();
}

// Receive only: "off" is what it is; anything that would transmit is not available.
void setPtt(Turn &t) {
  const QString a = t.r.args.value(0);
  if (a == QLatin1String("0"))
    t.reply.text = setAnswer(t.r, Ok);
  else
    t.fail(a.isEmpty() ? Invalid : NotAvailable);
}

void getSplitVfo(Turn &t) {
  t.out.value("Split", "0");
  t.out.value("TX VFO", "VFOA");
  t.done();
}

// No split: "0" (with our VFO or none as the transmit VFO) is confirmed.
void setSplitVfo(Turn &t) {
  const QString a = t.r.args.value(0), tx = t.r.args.value(1);
  if (a == QLatin1String("0") && (tx.isEmpty() || isVfoName(tx)))
    t.reply.text = setAnswer(t.r, Ok);
  else
    t.fail(a.isEmpty() ? Invalid : NotAvailable);
}

void getLevel(Turn &t) {
  const QString level = t.r.args.value(0);
  if (level != QLatin1String("STRENGTH") && level != QLatin1String("RAWSTR"))
    return t.fail(NotAvailable);
  if (!t.s || t.s->levelReadings == 0)
    return t.fail(Io);
  // RAWSTR: the receiver's own reading, the two digits of its level reply (steps of 2 dBµV);
  // STRENGTH: dB over S9, which is 34 dBµV at 50 Ω.
  const double dbuv = t.s->levelDbuv();
  t.out.value("Level Value",
              QByteArray::number(level == QLatin1String("RAWSTR") ? std::lround(dbuv / 2.0)
                                                                  : std::lround(dbuv - 34.0)));
  t.done();
}

void chkVfo(Turn &t) {
  t.out.value("ChkVFO", "0");
  t.done();
}

void getPowerstat(Turn &t) {
  t.out.value("Power Status", t.c.reachable ? "1" : "0");
  t.done();
}

void dumpStateAnswer(Turn &t) {
  QByteArray d = dumpState();
  if (t.r.extended)
    d.replace('\n', t.r.separator);
  t.reply.text = t.out.text + d + (t.r.extended ? rprt(Ok) : QByteArray());
}

struct Command {
  const char *name;
  void (*answer)(Turn &);
};
constexpr Command Commands[] = {
    {"get_freq", getFreq},
    {"set_freq", setFreq},
    {"get_mode", getMode},
    {"set_mode", setMode},
    {"get_vfo_info", getVfoInfo},
    {"get_vfo", getVfo},
    {"set_vfo", setVfo},
    {"get_ptt", getPtt},
    {"set_ptt", setPtt},
    {"get_split_vfo", getSplitVfo},
    {"set_split_vfo", setSplitVfo},
    {"get_level", getLevel},
    {"chk_vfo", chkVfo},
    {"get_powerstat", getPowerstat},
    {"dump_state", dumpStateAnswer},
};
} // namespace

Reply answer(const Request &r, const Context &c) {
  Turn t(r, c);
  if (r.name.isEmpty() || r.quit) {
    t.reply.text = r.quit && r.extended ? t.out.done(Ok) : QByteArray();
    return t.reply;
  }
  if (!r.vfo.isEmpty() && !isOurVfo(r.vfo)) {
    t.fail(Invalid); // this receiver has one VFO
    return t.reply;
  }
  for (const Command &command : Commands) {
    if (r.name == QLatin1String(command.name)) {
      command.answer(t);
      return t.reply;
    }
  }
  t.fail(NotAvailable);
  return t.reply;
}
} // namespace RigctlProtocol
