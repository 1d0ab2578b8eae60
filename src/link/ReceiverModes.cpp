#include "ReceiverModes.h"

#include "ReceiverNames.h"

#include <cmath>
#include <initializer_list>

namespace ReceiverModes {
namespace {
enum class Family { Cw, Am, Upper, Lower, Fsk, FskReversed };

struct Way {
  Family family;
  int mode, usualFilter;
  int widest; // 0: the family has one filter (the sideband's)
  const char *gqrx, *rigctl, *adif, *adifSubmode;
};
// The first row of a family is what its names are read as.
// clang-format off
constexpr Way Ways[] = {
    {Family::Cw,          1, 2, 4, "CW-U",      "CW",    "CW",   ""},
    {Family::Am,          2, 6, 6, "AM",        "AM",    "AM",   ""},
    {Family::Upper,       4, 7, 0, "USB",       "USB",   "SSB",  "USB"},
    {Family::Lower,       4, 8, 0, "LSB",       "LSB",   "SSB",  "LSB"},
    {Family::Fsk,         7, 3, 6, "Narrow FM", "RTTY",  "RTTY", ""},
    {Family::FskReversed, 8, 3, 6, "Narrow FM", "RTTYR", "RTTY", ""},
};
// Other names each program may use for a family.
struct Alias {
  Format format;
  const char *name;
  Family family;
};
constexpr Alias Aliases[] = {
    {Format::Gqrx, "CW-L", Family::Cw},        {Format::Gqrx, "CW", Family::Cw},
    {Format::Gqrx, "AM-SYNC", Family::Am},     {Format::Gqrx, "RAW I/Q", Family::Am},
    {Format::Gqrx, "DEMOD OFF", Family::Am},   {Format::Gqrx, "", Family::Am},
    {Format::Rigctl, "PKTUSB", Family::Upper}, {Format::Rigctl, "ECSSUSB", Family::Upper},
    {Format::Rigctl, "PKTLSB", Family::Lower}, {Format::Rigctl, "ECSSLSB", Family::Lower},
    {Format::Rigctl, "CWR", Family::Cw},       {Format::Rigctl, "SAM", Family::Am},
    {Format::Rigctl, "AMS", Family::Am},       {Format::Rigctl, "DSB", Family::Am},
    {Format::Adif, "FM", Family::Fsk}, // this program's logs before RTTY
};
// clang-format on

bool sidebandFilter(int bandwidth) { return bandwidth == 7 || bandwidth == 8; }

// What a setting sounds like: R3 keeps a carrier, heard as AM through a symmetric filter and as
// its sideband through a sideband filter; the other sideband modes are a sideband either way.
std::optional<Family> familyOf(Setting s) {
  const Family sideband = s.bandwidth == 8 ? Family::Lower : Family::Upper;
  switch (s.mode) {
  case 1:
    return Family::Cw;
  case 2:
    return Family::Am;
  case 3:
    return sidebandFilter(s.bandwidth) ? sideband : Family::Am;
  case 4:
  case 5:
  case 6:
    return sideband;
  case 7:
    return Family::Fsk;
  case 8:
    return Family::FskReversed;
  default:
    return std::nullopt;
  }
}

const Way &wayOf(Family family) {
  for (const Way &w : Ways) {
    if (w.family == family)
      return w;
  }
  return Ways[0];
}

const char *nameIn(const Way &w, Format format) {
  switch (format) {
  case Format::Gqrx:
    return w.gqrx;
  case Format::Rigctl:
    return w.rigctl;
  case Format::Adif:
    return w.adif;
  }
  return "";
}

std::optional<Family> familyNamed(Format format, const QString &name, const QString &submode) {
  const QString n = name.trimmed();
  for (const Way &w : Ways) {
    if (n.compare(QLatin1String(nameIn(w, format)), Qt::CaseInsensitive) != 0)
      continue;
    // ADIF's SSB says its sideband in the submode; upper unless it says lower.
    if (format == Format::Adif && *w.adifSubmode &&
        (submode.trimmed().compare(QLatin1String("LSB"), Qt::CaseInsensitive) == 0) !=
            (w.family == Family::Lower))
      continue;
    return w.family;
  }
  for (const Alias &a : Aliases) {
    if (a.format == format && n.compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0)
      return a.family;
  }
  // gqrx names its FM demodulators in more ways than one.
  if (format == Format::Gqrx && n.contains(QLatin1String("FM"), Qt::CaseInsensitive))
    return Family::Fsk;
  return std::nullopt;
}
} // namespace

int nearestFilter(qint64 hz, int widest) {
  int best = 1;
  double bestDistance = 1e300;
  for (int b = 1; b <= widest && b <= 6; ++b) {
    // Filter widths go in steps of ratios, so nearness is a ratio too.
    const double d = std::fabs(std::log(double(hz) / double(ReceiverNames::bandwidthHz(b))));
    if (d < bestDistance) {
      bestDistance = d;
      best = b;
    }
  }
  return best;
}

std::optional<Heard> heard(Setting s, Format format) {
  const auto family = familyOf(s);
  if (!family)
    return std::nullopt;
  const Way &w = wayOf(*family);
  return Heard{QString::fromLatin1(nameIn(w, format)),
               format == Format::Adif ? QString::fromLatin1(w.adifSubmode) : QString(),
               ReceiverNames::bandwidthHz(s.bandwidth)};
}

std::optional<Setting> read(Format format, const QString &name, const QString &submode, qint64 hz,
                            Setting kept) {
  if (const auto was = heard(kept, format); was && kept.valid()) {
    const bool sameName = was->name.compare(name.trimmed(), Qt::CaseInsensitive) == 0 &&
                          was->submode.compare(submode.trimmed(), Qt::CaseInsensitive) == 0;
    if (sameName && (hz < 0 || hz == was->widthHz))
      return kept;
  }
  const auto family = familyNamed(format, name, submode);
  if (!family)
    return std::nullopt;
  const Way &w = wayOf(*family);
  if (w.widest == 0)
    return Setting{w.mode, w.usualFilter};
  if (hz < 0)
    return Setting{w.mode, kept.bandwidth >= 1 && kept.bandwidth <= w.widest ? kept.bandwidth
                                                                             : w.usualFilter};
  return Setting{w.mode, hz == 0 ? w.usualFilter : nearestFilter(hz, w.widest)};
}
} // namespace ReceiverModes
