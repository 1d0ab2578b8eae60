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
constexpr unsigned LevelStrength = 1u << 30, LevelRawStr = 1u << 26;

struct Name {
  const char *shortName; // nullptr: long name only
  const char *longName;
};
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

QByteArray rprt(int error) { return "RPRT " + QByteArray::number(-error) + '\n'; }

// The reply in the form the request asked for: plain values one per line, or the extended
// records with the request echoed and "RPRT n" at the end.
struct Out {
  const Request &r;
  QByteArray text;
  explicit Out(const Request &req) : r(req) {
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
  if (std::ispunct(static_cast<unsigned char>(first)) && first != '\\' && first != '?' &&
      first != '_' && first != '#') {
    r.extended = true;
    r.separator = first == '+' ? '\n' : first;
    line = line.mid(1).trimmed();
  }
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
    shown.truncate(32);
    for (char &c : shown) {
      if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
        c = '?';
    }
    r.name = QString::fromLatin1(shown);
  }
  r.quit = r.name == QLatin1String("quit");
  for (qsizetype i = 1; i < words.size() && i <= 5; ++i)
    r.args << QString::fromLatin1(words.at(i).left(32));
  for (const char *n : TakesVfo) {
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

qint64 step(double hz) { return std::llround(hz / 10.0); }

QByteArray setAnswer(const Request &r, int error) {
  Out out(r);
  if (error != Ok)
    return out.fail(error);
  return r.extended ? out.done(Ok) : rprt(Ok);
}

Reply answer(const Request &r, const Context &c) {
  Reply reply;
  Out out(r);
  const ReceiverState *s = c.reachable ? c.state : nullptr; // nothing is read from a dead line
  const QString &n = r.name;
  if (n.isEmpty() || r.quit) {
    reply.text = r.quit && r.extended ? out.done(Ok) : QByteArray();
    return reply;
  }
  if (!r.vfo.isEmpty() && !isOurVfo(r.vfo)) {
    reply.text = out.fail(Invalid); // this receiver has one VFO
    return reply;
  }
  // The frequency as clients read it: what one of them set, while the receiver is on its step.
  auto frequencyHz = [&]() -> std::optional<qint64> {
    if (!s || !s->frequencyKhz())
      return std::nullopt;
    const double hz = *s->frequencyKhz() * 1000.0;
    if (c.setHz && step(double(*c.setHz)) == step(hz))
      return *c.setHz;
    return std::llround(hz);
  };
  const auto protocolMode =
      s && s->mode() && s->bandwidth() ? toProtocol(*s->mode(), *s->bandwidth()) : std::nullopt;
  if (n == QLatin1String("get_freq")) {
    const auto hz = frequencyHz();
    if (!hz) {
      reply.text = out.fail(Io);
      return reply;
    }
    out.value("Frequency", QByteArray::number(*hz));
    reply.text = out.done(Ok);
  } else if (n == QLatin1String("set_freq")) {
    bool ok = false;
    const double hz = r.args.value(0).toDouble(&ok);
    if (!ok || !Khz::inRange(hz / 1000)) {
      reply.text = out.fail(Invalid);
    } else if (!c.reachable) {
      reply.text = out.fail(Io);
    } else {
      reply.set = Setting{Setting::Frequency, hz / 1000.0};
    }
  } else if (n == QLatin1String("get_mode")) {
    if (!protocolMode) {
      reply.text = out.fail(Io);
      return reply;
    }
    out.value("Mode", protocolMode->token.toLatin1());
    out.value("Passband", QByteArray::number(protocolMode->passband));
    reply.text = out.done(Ok);
  } else if (n == QLatin1String("get_vfo_info")) {
    const auto hz = frequencyHz();
    if (r.vfo.isEmpty()) {
      reply.text = out.fail(Invalid);
    } else if (!hz || !protocolMode) {
      reply.text = out.fail(Io);
    } else {
      out.value("Freq", QByteArray::number(*hz));
      out.value("Mode", protocolMode->token.toLatin1());
      out.value("Width", QByteArray::number(protocolMode->passband));
      out.value("Split", "0");
      out.value("SatMode", "0");
      reply.text = out.done(Ok);
    }
  } else if (n == QLatin1String("set_mode")) {
    bool ok = true;
    const qint64 passband = r.args.size() > 1 ? r.args.at(1).toLongLong(&ok) : -1;
    const ReceiverModes::Setting current{s ? s->mode().value_or(0) : 0,
                                         s ? s->bandwidth().value_or(0) : 0};
    const auto m = ok ? fromProtocol(r.args.value(0), passband, current) : std::nullopt;
    if (!m) {
      reply.text = out.fail(r.args.isEmpty() || !ok ? Invalid : NotAvailable);
    } else if (!s || !s->frequencyKhz()) {
      reply.text = out.fail(Io);
    } else {
      // The station list's tune command: frequency, mode and bandwidth in one.
      reply.set = Setting{Setting::Tune, *s->frequencyKhz(), m->mode, m->bandwidth};
    }
  } else if (n == QLatin1String("get_vfo")) {
    out.value("VFO", "VFOA");
    reply.text = out.done(Ok);
  } else if (n == QLatin1String("set_vfo")) {
    const QString v = r.args.value(0);
    const bool ours = v == QLatin1String("VFOA") || v == QLatin1String("currVFO") ||
                      v == QLatin1String("VFO") || v == QLatin1String("Main");
    reply.text = ours ? (r.extended ? out.done(Ok) : rprt(Ok)) : out.fail(Invalid);
  } else if (n == QLatin1String("get_ptt")) {
    out.value("PTT", "0");
    reply.text = out.done(Ok);
  } else if (n == QLatin1String("set_ptt")) {
    // Receive only: "off" is what it is; anything that would transmit is not available.
    const QString a = r.args.value(0);
    reply.text = a == QLatin1String("0") ? setAnswer(r, Ok)
                 : a.isEmpty()           ? out.fail(Invalid)
                                         : out.fail(NotAvailable);
  } else if (n == QLatin1String("get_split_vfo")) {
    out.value("Split", "0");
    out.value("TX VFO", "VFOA");
    reply.text = out.done(Ok);
  } else if (n == QLatin1String("set_split_vfo")) {
    // No split: "0" (with our VFO or none as the transmit VFO) is confirmed.
    const QString a = r.args.value(0), tx = r.args.value(1);
    if (a == QLatin1String("0") && (tx.isEmpty() || isVfoName(tx)))
      reply.text = setAnswer(r, Ok);
    else
      reply.text = a.isEmpty() ? out.fail(Invalid) : out.fail(NotAvailable);
  } else if (n == QLatin1String("get_level")) {
    const QString level = r.args.value(0);
    if (level != QLatin1String("STRENGTH") && level != QLatin1String("RAWSTR")) {
      reply.text = out.fail(NotAvailable);
    } else if (!s || s->levelReadings == 0) {
      reply.text = out.fail(Io);
    } else if (level == QLatin1String("RAWSTR")) {
      // The receiver's own reading: the two digits of its level reply (steps of 2 dBµV).
      out.value("Level Value", QByteArray::number(std::lround(s->levelDbuv() / 2.0)));
      reply.text = out.done(Ok);
    } else {
      // dB over S9; S9 is 34 dBµV at 50 Ω.
      out.value("Level Value", QByteArray::number(std::lround(s->levelDbuv() - 34.0)));
      reply.text = out.done(Ok);
    }
  } else if (n == QLatin1String("chk_vfo")) {
    out.value("ChkVFO", "0");
    reply.text = out.done(Ok);
  } else if (n == QLatin1String("get_powerstat")) {
    out.value("Power Status", c.reachable ? "1" : "0");
    reply.text = out.done(Ok);
  } else if (n == QLatin1String("dump_state")) {
    QByteArray d = dumpState();
    if (r.extended)
      d.replace('\n', r.separator);
    reply.text = out.text + d + (r.extended ? rprt(Ok) : QByteArray());
  } else {
    reply.text = out.fail(NotAvailable);
  }
  return reply;
}
} // namespace RigctlProtocol
