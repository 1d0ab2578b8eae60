/*
 * Turns a page's JSON text into a checked command, and the program's state into the compact JSON
 * the page reads. Incoming bytes go through read(), which parses them, picks the operation by "op"
 * and checks its arguments with the small helpers ahead of it; it gives back either a command or
 * an error text and carries out nothing itself. The outgoing functions each build one object whose
 * "t" names the message and pass it through toJson(), apart from stationsChanged(), which is a
 * fixed text. No state is kept between calls, so they need no order among themselves.
 */
#include "WebMessages.h"

#include "Khz.h"
#include "Language.h"
#include "PanelTexts.h"
#include "ReceiverNames.h"
#include "Schedule.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace WebMessages {
namespace {
// A free function has no class to lend its translation context, so the context is named here. The
// lookup happens at each call: a translator installed later already applies to the next message.
QString tr(const char *text) { return QCoreApplication::translate("WebMessages", text); }

// QJsonObject keeps its keys sorted, so the order in which members are written in the functions
// below has no effect on what is sent.
QByteArray toJson(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// These words are part of the protocol. They are the keys of lineColours() and also of ScriptTexts
// in WebRoutes.cpp, so a renamed or added state has to change in both places.
const char *linkName(ReceiverState::LineState line) {
  switch (line) {
  case ReceiverState::LineState::Closed:
    return "closed";
  case ReceiverState::LineState::NoCts:
    return "nocts";
  case ReceiverState::LineState::Running:
    return "running";
  case ReceiverState::LineState::Waiting:
    return "waiting";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so that a compiler
  // can warn when a new state has no name yet.
  return "closed";
}

// The RS-232 button's colours by the page's names of the line's states, as the panel has them.
QJsonObject lineColours() {
  QJsonObject o;
  // A new state must be added to this list by hand. LineRgb is indexed by the enumerator's value,
  // so the table has to keep the enum's order. The padding to six digits matters: 0x00ff00 becomes
  // "#00ff00", where without it "#ff00" would be another colour.
  for (const auto s : {ReceiverState::LineState::Closed, ReceiverState::LineState::NoCts,
                       ReceiverState::LineState::Running, ReceiverState::LineState::Waiting})
    o.insert(QLatin1String(linkName(s)),
             QStringLiteral("#%1").arg(ReceiverState::LineRgb[int(s)], 6, 16, QLatin1Char('0')));
  return o;
}

// A whole number from the page, within bounds: JSON numbers only, no fractions.
std::optional<qint64> wholeNumber(const QJsonValue &v, qint64 low, qint64 high) {
  if (!v.isDouble())
    return std::nullopt;
  const double d = v.toDouble();
  // The range is checked before the cast, because casting a double that does not fit qint64 is
  // undefined. 5.0 equals its floor and passes as 5, 5.5 does not. The bounds are compared as
  // doubles, so they should stay within 2^53, up to which doubles hold whole numbers exactly.
  if (!std::isfinite(d) || d != std::floor(d) || d < double(low) || d > double(high))
    return std::nullopt;
  return qint64(d);
}

// A frequency as typed ("6070", "6070,5", "6070.5") or sent as a number.
std::optional<double> kilohertz(const QJsonValue &v) {
  double khz = 0;
  if (v.isDouble()) {
    khz = v.toDouble();
  } else if (v.isString()) {
    const QString t = v.toString().trimmed();
    // The length is taken after trimming and bounded before parsing: "6070,5" with its 6
    // characters is read, a text of 13 is refused unread.
    const std::optional<double> read = t.size() <= 12 ? Khz::read(t) : std::nullopt;
    if (!read)
      return std::nullopt;
    khz = *read;
  } else {
    return std::nullopt;
  }
  // The typed and the numeric form meet here, so both are held to the same limits.
  if (!Khz::inRange(khz))
    return std::nullopt;
  return khz;
}
} // namespace

// Each path returns either a command with an empty error or no command with a text for the user.
// The first failed check ends it, so a half-filled command never gets out.
Read read(const QByteArray &message) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(message, &error);
  // Valid JSON is not enough: an array such as [1] parses but is refused, as is an empty message.
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    return {std::nullopt, tr("Unverständliche Nachricht.")};
  const QJsonObject o = doc.object();
  // A missing "op", or one that is not a string, becomes an empty string, matches none of the
  // names below and ends at the last return.
  const QString op = o.value(QLatin1String("op")).toString();
  Command c;
  // The three lambdas share `c` and `o` by reference and fill `c` only after their check.
  // {"op":"mode","digit":3} gives kind Mode and number 3; 0, 9 and "3" are refused.
  const auto digit = [&](Command::Kind kind) -> Read {
    const auto d = wholeNumber(o.value(QLatin1String("digit")), 1, 8);
    if (!d)
      return {std::nullopt, tr("Unbekannte Taste.")};
    c.kind = kind;
    c.number = *d;
    return {c, {}};
  };
  const auto direction = [&](Command::Kind kind) -> Read {
    const QString dir = o.value(QLatin1String("dir")).toString();
    if (dir != QLatin1String("up") && dir != QLatin1String("down"))
      return {std::nullopt, tr("Unbekannte Richtung.")};
    c.kind = kind;
    // The direction travels as a sign: {"op":"step","dir":"down"} gives Step with -1.
    c.number = dir == QLatin1String("up") ? 1 : -1;
    return {c, {}};
  };
  const auto search = [&](Command::Kind kind) -> Read {
    const QJsonValue text = o.value(QLatin1String("text"));
    // A search without "text" is allowed and means an empty one, since an undefined value reads as
    // an empty string. An explicit null is neither and is refused.
    if (!text.isString() && !text.isUndefined())
      return {std::nullopt, tr("Unverständliche Nachricht.")};
    c.kind = kind;
    // A long text is cut, not refused: of 130 characters the first 100 are searched for.
    c.text = text.toString().left(MaxSearch);
    return {c, {}};
  };

  if (op == QLatin1String("frequency")) {
    const auto khz = kilohertz(o.value(QLatin1String("khz")));
    if (!khz)
      return {std::nullopt, tr("Die Frequenz muss zwischen %1 und %2 kHz liegen.")
                                .arg(Language::decimal(Khz::Min), Language::decimal(Khz::Max))};
    c.kind = Command::Frequency;
    c.khz = *khz;
    return {c, {}};
  }
  if (op == QLatin1String("mode"))
    return digit(Command::Mode);
  if (op == QLatin1String("bandwidth"))
    return digit(Command::Bandwidth);
  if (op == QLatin1String("step"))
    return direction(Command::Step);
  if (op == QLatin1String("channel"))
    return direction(Command::Channel);
  if (op == QLatin1String("call")) {
    const auto n = wholeNumber(o.value(QLatin1String("channel")), 1, 99);
    if (!n)
      return {std::nullopt, tr("Kanäle gehen von 1 bis 99.")};
    c.kind = Command::CallChannel;
    c.number = *n;
    return {c, {}};
  }
  if (op == QLatin1String("station")) {
    // The upper bound stays below 2^53, so a key survives the trip through JSON's doubles
    // unchanged; stations() sends it out as a double too.
    const auto id = wholeNumber(o.value(QLatin1String("id")), 1, qint64(1) << 52);
    if (!id)
      return {std::nullopt, tr("Diese Station gibt es nicht.")};
    c.kind = Command::Station;
    c.number = *id;
    return {c, {}};
  }
  if (op == QLatin1String("clearHold")) {
    c.kind = Command::ClearHold;
    return {c, {}};
  }
  if (op == QLatin1String("rs232")) {
    c.kind = Command::Rs232;
    return {c, {}};
  }
  if (op == QLatin1String("listen")) {
    // A missing codec reads as empty and is refused like an unknown one, so the command's text is
    // one of exactly three words.
    const QString codec = o.value(QLatin1String("codec")).toString();
    if (codec != QLatin1String("opus") && codec != QLatin1String("pcm") &&
        codec != QLatin1String("off"))
      return {std::nullopt, tr("Unbekannte Tonart.")};
    c.kind = Command::Listen;
    c.text = codec;
    return {c, {}};
  }
  if (op == QLatin1String("record")) {
    const QJsonValue on = o.value(QLatin1String("on"));
    // Only a real boolean counts. toBool() turns 1 or "true" into false, which would stop a
    // recording when the page meant to start one.
    if (!on.isBool())
      return {std::nullopt, tr("Unverständliche Nachricht.")};
    c.kind = Command::Record;
    c.number = on.toBool() ? 1 : 0;
    return {c, {}};
  }
  if (op == QLatin1String("stations"))
    return search(Command::Stations);
  if (op == QLatin1String("onAirNow"))
    return search(Command::OnAirNow);
  if (op == QLatin1String("recordings"))
    return search(Command::Recordings);
  return {std::nullopt, tr("Unverständliche Nachricht.")};
}

QByteArray state(const ReceiverState &s, const View &view) {
  QJsonObject o{{QLatin1String("t"), QLatin1String("state")},
                {QLatin1String("display"), s.status.display},
                {QLatin1String("mode"), view.modeLit},
                {QLatin1String("bandwidth"), view.bandwidthLit},
                {QLatin1String("level"), PanelTexts::levelLabel(s.meter)},
                {QLatin1String("bar"), s.meter.bar()},
                {QLatin1String("barMax"), LevelMeter::BarMax},
                {QLatin1String("held"), s.meter.heldDbuv()},
                {QLatin1String("hold"), PanelTexts::holdCaption(s.meter)},
                {QLatin1String("link"), QLatin1String(linkName(s.line()))},
                {QLatin1String("portOpen"), s.portOpen},
                {QLatin1String("silent"), s.silent()},
                {QLatin1String("station"), view.station}};
  // With no frequency known the member is left out, not sent as 0, so whoever reads the message
  // has to test for it.
  if (const auto khz = s.frequencyKhz())
    o.insert(QLatin1String("khz"), *khz);
  return toJson(o);
}

QByteArray hello(const QString &role, bool signedIn) {
  QJsonArray modes, widths, modeKeys, widthKeys;
  // The arrays start at 0 but the keys at 1: the name of digit d is at index d - 1 in all four.
  for (int d = 1; d <= 8; ++d) {
    modes.append(modeName(d));
    widths.append(bandwidthName(d));
    modeKeys.append(ReceiverNames::modeDesignation(d));
    widthKeys.append(ReceiverNames::bandwidthKey(d));
  }
  return toJson({{QLatin1String("t"), QLatin1String("hello")},
                 {QLatin1String("role"), role},
                 {QLatin1String("signedIn"), signedIn},
                 {QLatin1String("modeNames"), modes},
                 {QLatin1String("bandwidthNames"), widths},
                 {QLatin1String("modeKeys"), modeKeys},
                 {QLatin1String("lineColours"), lineColours()},
                 {QLatin1String("bandwidthKeys"), widthKeys}});
}

QByteArray onAir(const QString &title, const QStringList &lines) {
  return toJson({{QLatin1String("t"), QLatin1String("onAir")},
                 {QLatin1String("title"), title},
                 {QLatin1String("lines"), QJsonArray::fromStringList(lines)}});
}

QByteArray stations(const std::vector<const Station *> &rows, bool more) {
  // The row pointers are followed without a check, so none may be null; they are needed only
  // during the call. A station whose m or b is not a number reaches the name functions as 0. No
  // rows gives an empty array, not a missing one.
  QJsonArray list;
  for (const Station *s : rows)
    list.append(QJsonObject{{QLatin1String("id"), double(s->id)},
                            {QLatin1String("name"), s->station},
                            {QLatin1String("qrg"), shownQrg(*s)},
                            {QLatin1String("m"), s->m},
                            {QLatin1String("b"), s->b},
                            // As the panel's keys name them, with what they mean beside.
                            {QLatin1String("mode"), ReceiverNames::modeDesignation(s->m.toInt())},
                            {QLatin1String("bandwidth"), ReceiverNames::bandwidthKey(s->b.toInt())},
                            {QLatin1String("modeName"), modeName(s->m.toInt())},
                            {QLatin1String("bandwidthName"), bandwidthName(s->b.toInt())}});
  return toJson({{QLatin1String("t"), QLatin1String("stations")},
                 {QLatin1String("rows"), list},
                 {QLatin1String("more"), more}});
}

QByteArray onAirNow(const std::vector<const ScheduleEntry *> &rows, bool more) {
  // Here "khz" goes out as a number, while recordings() sends it as text already formatted for the
  // language.
  QJsonArray list;
  for (const ScheduleEntry *e : rows)
    list.append(QJsonObject{{QLatin1String("khz"), e->khz},
                            {QLatin1String("hours"), Schedule::hours(*e)},
                            {QLatin1String("days"), Schedule::days(*e)},
                            {QLatin1String("what"), Schedule::describe(*e)}});
  return toJson({{QLatin1String("t"), QLatin1String("onAirNow")},
                 {QLatin1String("rows"), list},
                 {QLatin1String("more"), more}});
}

QByteArray recordings(const std::vector<RecordingRow> &rows, bool more) {
  QJsonArray list;
  for (const RecordingRow &r : rows) {
    // The fraction is dropped, not rounded: 59.9 seconds count as 59.
    const int s = int(r.seconds);
    // Only the last part of a path leaves the program: "/a/b/x.wav" is sent as "x.wav". A time
    // that does not parse gives an empty "utc" and the row is still listed.
    list.append(
        QJsonObject{{QLatin1String("name"), QFileInfo(r.path).fileName()},
                    {QLatin1String("utc"), QDateTime::fromString(r.utc, Qt::ISODate)
                                               .toUTC()
                                               .toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
                    {QLatin1String("khz"), Language::decimal(r.khz, 2)},
                    {QLatin1String("station"), r.station},
                    {QLatin1String("length"), Language::duration(s)},
                    {QLatin1String("remark"), r.remark},
                    {QLatin1String("levels"),
                     r.levels.isEmpty() ? QString() : QFileInfo(r.levels).fileName()}});
  }
  return toJson({{QLatin1String("t"), QLatin1String("recordings")},
                 {QLatin1String("rows"), list},
                 {QLatin1String("more"), more}});
}

QByteArray channel(int number) {
  return toJson(
      {{QLatin1String("t"), QLatin1String("channel")}, {QLatin1String("number"), number}});
}

QByteArray stationsChanged() { return R"({"t":"stationsChanged"})"; }

QByteArray audio(const SoundStream::Format &f) {
  QJsonObject o{{QLatin1String("t"), QLatin1String("audio")},
                {QLatin1String("codec"), QLatin1String(SoundPackets::codecName(f.codec))},
                {QLatin1String("rate"), f.rate},
                {QLatin1String("channels"), 1},
                {QLatin1String("frameMs"), f.frameMs}};
  // A format without a bitrate sends no such member, instead of a 0.
  if (f.bitrate > 0)
    o.insert(QLatin1String("bitrate"), f.bitrate);
  return toJson(o);
}

// Shares its "t" with audio(), so start and end of the sound arrive as the same kind of message;
// "off" in "codec" tells them apart, and rate and frame length are absent.
QByteArray audioOff(const QString &why) {
  return toJson({{QLatin1String("t"), QLatin1String("audio")},
                 {QLatin1String("codec"), QLatin1String("off")},
                 {QLatin1String("why"), why}});
}

QByteArray sound(const SoundStream::State &s) {
  return toJson({{QLatin1String("t"), QLatin1String("sound")},
                 {QLatin1String("running"), s.running},
                 {QLatin1String("input"), s.input},
                 {QLatin1String("problem"), s.problem}});
}

QByteArray stream(bool on, const QString &where, const QString &problem) {
  return toJson({{QLatin1String("t"), QLatin1String("stream")},
                 {QLatin1String("on"), on},
                 {QLatin1String("where"), where},
                 {QLatin1String("problem"), problem}});
}

// The duration goes out twice from the same value: as a number to reckon with and as text in the
// program's own form.
QByteArray recording(bool on, const QString &file, int seconds, const QString &problem) {
  return toJson({{QLatin1String("t"), QLatin1String("recording")},
                 {QLatin1String("on"), on},
                 {QLatin1String("file"), file},
                 {QLatin1String("seconds"), seconds},
                 {QLatin1String("length"), Language::duration(seconds)},
                 {QLatin1String("problem"), problem}});
}

QByteArray refused(const QString &why) {
  return toJson({{QLatin1String("t"), QLatin1String("refused")}, {QLatin1String("why"), why}});
}
} // namespace WebMessages
