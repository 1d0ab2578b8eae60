#include "RecordSet.h"

#include "StationsLog.h"

#include "Khz.h"
#include "StationStore.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <tuple>

Q_LOGGING_CATEGORY(lcStations, "ekd500.stations", QtInfoMsg)

namespace {
// The major key of a record packed into 128 bits that order like the key itself, so that most
// comparisons of a sort touch neither the record nor its text. Ties fall back to the record.
// A record's sort key and its place in the order before the sort (which also settles ties,
// keeping the sort stable). Packed: a million of them live for the length of a sort.
#pragma pack(push, 4)
struct Keyed {
  quint64 hi, lo;
  int place;
};
#pragma pack(pop)
static_assert(sizeof(Keyed) == 20);

quint64 orderedDouble(const std::optional<double> &v) {
  if (!v)
    return 0; // empty first
  const auto bits = std::bit_cast<quint64>(*v);
  return (bits & (1ULL << 63)) ? ~bits : bits | (1ULL << 63);
}

int compareField(const Station &a, const Station &b, StationField f) {
  switch (f) {
  case StationField::Station:
    return compareNames(a.station, b.station);
  case StationField::Qrg:
    if (a.qrg.has_value() != b.qrg.has_value())
      return a.qrg ? 1 : -1; // empty first, as the database orders NULL
    if (!a.qrg || *a.qrg == *b.qrg)
      return 0;
    return *a.qrg < *b.qrg ? -1 : 1;
  case StationField::M:
    return a.m.compare(b.m, Qt::CaseInsensitive);
  case StationField::B:
    return a.b.compare(b.b, Qt::CaseInsensitive);
  }
  return 0;
}
} // namespace

RecordSet::RecordSet(StationStore *store, QObject *parent) : QObject(parent), m_store(store) {}

void RecordSet::contentChanged() {
  m_byFrequencyValid = false;
  ++m_generation;
}

void RecordSet::load() {
  m_records = m_store ? m_store->loadAll() : std::vector<Station>{};
  m_order.resize(m_records.size());
  std::iota(m_order.begin(), m_order.end(), 0);
  if (!m_sort.empty())
    sortOrder(); // a list read again keeps the order the operator chose
  m_pendingNew = false;
  contentChanged();
  m_row = m_order.empty() ? -1 : 0;
  Q_EMIT layoutReset();
  showCurrent();
}

std::optional<double> RecordSet::parseQrg(const QString &text, bool *ok) {
  QString t = text.trimmed();
  *ok = true;
  if (t.isEmpty())
    return std::nullopt;
  const std::optional<double> v = Khz::read(t);
  *ok = v.has_value();
  return v;
}

bool RecordSet::pendingChanges() const {
  if (m_pendingNew)
    return true;
  if (m_row < 0)
    return false;
  const Station &s = at(m_row);
  return m_text[FStation] != s.station || m_text[FQrg] != shownQrg(s) || m_text[FM] != s.m ||
         m_text[FB] != s.b;
}

void RecordSet::setText(Field f, const QString &text) { m_text[f] = text; }

void RecordSet::showCurrent() {
  if (m_pendingNew) {
    m_text = {};
  } else if (m_row >= 0) {
    const Station &s = at(m_row);
    m_text = {s.station, shownQrg(s), s.m, s.b};
  } else {
    m_text = {};
  }
  Q_EMIT fieldsChanged();
}

void RecordSet::addNew() {
  m_pendingNew = true;
  showCurrent();
}

void RecordSet::cancelPending() {
  m_pendingNew = false;
  showCurrent();
}

bool RecordSet::update() {
  m_error.clear();
  m_errorCode = StorageResult::Code::Ok;
  if (!pendingChanges())
    return true;
  const Station before = m_pendingNew ? Station{} : at(m_row);
  // A frequency left as it was shown is kept as stored, whatever another tool put there.
  const bool qrgKept = !m_pendingNew && m_text[FQrg] == shownQrg(before);
  bool ok = qrgKept;
  const auto qrg = qrgKept ? before.qrg : parseQrg(m_text[FQrg], &ok);
  if (!ok) {
    m_error = tr("„%1“ ist keine Frequenz. Bitte die Frequenz in kHz eingeben, "
                 "z. B. 775,00.")
                  .arg(m_text[FQrg]);
    return false;
  }
  Station s = before;
  s.station = m_text[FStation];
  s.qrg = qrg;
  if (!qrgKept)
    s.qrgText.clear();
  s.m = m_text[FM];
  s.b = m_text[FB];
  if (!m_store) {
    m_error = tr("Keine Stationsliste geöffnet.");
    return false;
  }
  const auto saved = m_store->save(s, m_pendingNew ? nullptr : &before);
  if (!saved) {
    m_error = saved.message();
    m_errorCode = saved.code();
    qCWarning(lcStations, "%s", qPrintable(tr("Datensatz nicht gespeichert: %1").arg(m_error)));
    if (saved.code() == StorageResult::Code::Changed) {
      // Take the stored state from now on, so that saving again overwrites knowingly: the
      // fields typed into keep the typed text, the others show what is stored now.
      if (const auto fresh = m_store->loadOne(before.id)) {
        const std::array<QString, 4> was = {before.station, shownQrg(before), before.m, before.b};
        const std::array<QString, 4> now = {fresh->station, shownQrg(*fresh), fresh->m, fresh->b};
        for (size_t f = 0; f < 4; ++f) {
          if (m_text[f] == was[f])
            m_text[f] = now[f];
        }
        m_records[static_cast<size_t>(m_order[static_cast<size_t>(m_row)])] = *fresh;
        contentChanged();
        Q_EMIT rowUpdated(m_row);
        Q_EMIT fieldsChanged();
      }
    }
    return false;
  }
  contentChanged();
  if (m_pendingNew) {
    m_records.push_back(s);
    const int added = static_cast<int>(m_records.size() - 1);
    m_order.push_back(added);
    m_pendingNew = false;
    // Where the list's order puts it, not at the end of a list sorted otherwise.
    if (!m_sort.empty())
      sortOrder();
    m_row = static_cast<int>(std::find(m_order.begin(), m_order.end(), added) - m_order.begin());
    Q_EMIT layoutReset();
  } else {
    m_records[static_cast<size_t>(m_order[static_cast<size_t>(m_row)])] = s;
    Q_EMIT rowUpdated(m_row);
  }
  showCurrent();
  return true;
}

bool RecordSet::deleteCurrent() {
  m_error.clear();
  m_errorCode = StorageResult::Code::Ok;
  if (m_pendingNew) {
    cancelPending();
    return true;
  }
  if (m_row < 0) {
    m_error = tr("Kein Datensatz ausgewählt.");
    return false;
  }
  if (!m_store) {
    m_error = tr("Keine Stationsliste geöffnet.");
    return false;
  }
  if (const StorageResult removed = m_store->remove(at(m_row).id); !removed) {
    m_error = removed.message();
    m_errorCode = removed.code();
    return false;
  }
  m_order.erase(m_order.begin() + m_row);
  contentChanged();
  m_row = std::min(m_row, count() - 1);
  Q_EMIT layoutReset();
  showCurrent();
  return true;
}

bool RecordSet::setSort(const QString &sortText) {
  const auto keys = parseSort(sortText);
  if (!keys)
    return false;
  m_sort = *keys;
  const auto current = bookmark();
  // The search sorts by ascending frequency after every status reply: keep that order at hand.
  const bool byFrequency = m_sort == std::vector<SortKey>{{StationField::Qrg, false}};
  if (byFrequency && m_byFrequencyValid)
    m_order = m_byFrequency;
  else
    sortOrder();
  if (byFrequency && !m_byFrequencyValid) {
    m_byFrequency = m_order;
    m_byFrequencyValid = true;
  }
  // The same record stays current: no row change.
  if (current) {
    const auto it = std::find_if(m_order.begin(), m_order.end(), [&](int i) {
      return m_records[static_cast<size_t>(i)].id == *current;
    });
    m_row = static_cast<int>(it - m_order.begin());
  }
  Q_EMIT layoutReset();
  return true;
}

void RecordSet::sortOrder() {
  const SortKey major = m_sort.front();
  std::vector<Keyed> keyed;
  keyed.reserve(m_order.size());
  for (size_t p = 0; p < m_order.size(); ++p) {
    const Station &st = m_records[static_cast<size_t>(m_order[p])];
    Keyed k{0, 0, static_cast<int>(p)};
    switch (major.field) {
    case StationField::Station:
      std::tie(k.hi, k.lo) = namePrefix(st.station);
      break;
    case StationField::Qrg:
      k.hi = orderedDouble(st.qrg);
      break;
    case StationField::M:
    case StationField::B:
      std::tie(k.hi, k.lo) = namePrefix(major.field == StationField::M ? st.m : st.b);
      break;
    }
    if (major.descending) {
      k.hi = ~k.hi;
      k.lo = ~k.lo;
    }
    keyed.push_back(k);
  }
  // Stable: equal records keep their order, settled by their place before the sort.
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed &x, const Keyed &y) {
    if (x.hi != y.hi)
      return x.hi < y.hi;
    if (x.lo != y.lo)
      return x.lo < y.lo;
    const Station &a = m_records[static_cast<size_t>(m_order[static_cast<size_t>(x.place)])];
    const Station &b = m_records[static_cast<size_t>(m_order[static_cast<size_t>(y.place)])];
    for (const SortKey &k : m_sort) {
      const int c = compareField(a, b, k.field);
      if (c != 0)
        return k.descending ? c > 0 : c < 0;
    }
    return x.place < y.place;
  });
  // The old order is read while the new one is written: the keys hold the old places.
  for (Keyed &k : keyed)
    k.place = m_order[static_cast<size_t>(k.place)];
  for (size_t p = 0; p < keyed.size(); ++p)
    m_order[p] = keyed[p].place;
}

void RecordSet::moveTo(int row, bool notify) {
  const bool changed = row != m_row || m_pendingNew;
  m_row = row;
  m_pendingNew = false;
  showCurrent();
  if (notify && changed)
    Q_EMIT rowChanged();
}

void RecordSet::moveFirst() { moveTo(count() > 0 ? 0 : -1, true); }

void RecordSet::find(const QString &criterion) {
  if (const auto c = parseFind(criterion))
    findAtLeast(c->atLeast);
}

void RecordSet::findAtLeast(double khz) {
  for (int row = std::max(m_row, 0); row < count(); ++row) {
    const auto &q = at(row).qrg;
    if (q && *q >= khz) {
      moveTo(row, true);
      return;
    }
  }
  moveTo(-1, true); // past the last record
}

std::optional<qint64> RecordSet::bookmark() const {
  if (m_row < 0 || m_pendingNew)
    return std::nullopt;
  return at(m_row).id;
}

void RecordSet::setBookmark(qint64 id) {
  for (int row = 0; row < count(); ++row) {
    if (at(row).id == id) {
      moveTo(row, true);
      return;
    }
  }
}

void RecordSet::setCurrentRow(int row) {
  if (row >= -1 && row < count())
    moveTo(row, true);
}

std::vector<Station> RecordSet::stations() const {
  std::vector<Station> out;
  out.reserve(m_order.size());
  for (const int i : m_order)
    out.push_back(m_records[static_cast<size_t>(i)]);
  return out;
}

QString RecordSet::currentNameAt(double khz) const {
  if (!hasCurrent())
    return QString();
  const Station &s = at(m_row);
  return s.qrg && std::abs(*s.qrg - khz) <= 0.5 ? s.station : QString();
}

QString RecordSet::nameAt(double khz) const {
  for (const int i : m_order) {
    const Station &s = m_records[static_cast<size_t>(i)];
    if (s.qrg && std::abs(*s.qrg - khz) <= 0.5)
      return s.station;
  }
  return QString();
}
