#include "RecordSet.h"

#include "StationStore.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
int compareField(const Station &a, const Station &b, StationField f) {
  switch (f) {
  case StationField::Station:
    return a.station.compare(b.station, Qt::CaseInsensitive);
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

bool RecordSet::writable() const { return m_store && m_store->writable(); }

void RecordSet::load() {
  m_records = m_store ? m_store->loadAll() : std::vector<Station>{};
  m_folded.clear();
  m_folded.reserve(m_records.size());
  for (const Station &s : m_records)
    m_folded.push_back(s.station.toCaseFolded());
  m_order.resize(m_records.size());
  std::iota(m_order.begin(), m_order.end(), 0);
  m_pendingNew = false;
  m_row = m_order.empty() ? -1 : 0;
  Q_EMIT layoutReset();
  showCurrent();
}

std::optional<double> RecordSet::parseQrg(const QString &text, bool *ok) {
  QString t = text.trimmed();
  *ok = true;
  if (t.isEmpty())
    return std::nullopt;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  const double v = QLocale::c().toDouble(t, ok);
  if (!*ok || !std::isfinite(v)) {
    *ok = false;
    return std::nullopt;
  }
  return v;
}

bool RecordSet::pendingChanges() const {
  if (m_pendingNew)
    return true;
  if (m_row < 0)
    return false;
  const Station &s = at(m_row);
  return m_text[FStation] != s.station || m_text[FQrg] != formatQrg(s.qrg) || m_text[FM] != s.m ||
         m_text[FB] != s.b;
}

void RecordSet::setText(Field f, const QString &text) { m_text[f] = text; }

void RecordSet::showCurrent() {
  if (m_pendingNew) {
    m_text = {};
  } else if (m_row >= 0) {
    const Station &s = at(m_row);
    m_text = {s.station, formatQrg(s.qrg), s.m, s.b};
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
  if (!pendingChanges())
    return true;
  bool ok = false;
  const auto qrg = parseQrg(m_text[FQrg], &ok);
  if (!ok) {
    m_error = QStringLiteral("„%1“ ist keine Frequenz. Bitte die Frequenz in kHz eingeben, "
                             "z. B. 775,00.")
                  .arg(m_text[FQrg]);
    return false;
  }
  Station s = m_pendingNew ? Station{} : at(m_row);
  s.station = m_text[FStation];
  s.qrg = qrg;
  s.m = m_text[FM];
  s.b = m_text[FB];
  if (!m_store || !m_store->save(s)) {
    m_error = m_store ? m_store->error() : QStringLiteral("Keine Stationsliste geöffnet.");
    return false;
  }
  if (m_pendingNew) {
    m_records.push_back(s);
    m_folded.push_back(s.station.toCaseFolded());
    m_order.push_back(static_cast<int>(m_records.size() - 1));
    m_pendingNew = false;
    m_row = count() - 1;
    Q_EMIT layoutReset();
  } else {
    const auto i = static_cast<size_t>(m_order[static_cast<size_t>(m_row)]);
    m_records[i] = s;
    m_folded[i] = s.station.toCaseFolded();
    Q_EMIT rowUpdated(m_row);
  }
  showCurrent();
  return true;
}

bool RecordSet::deleteCurrent() {
  m_error.clear();
  if (m_pendingNew) {
    cancelPending();
    return true;
  }
  if (m_row < 0) {
    m_error = QStringLiteral("Kein Datensatz ausgewählt.");
    return false;
  }
  if (!m_store || !m_store->remove(at(m_row).id)) {
    m_error = m_store ? m_store->error() : QStringLiteral("Keine Stationsliste geöffnet.");
    return false;
  }
  m_order.erase(m_order.begin() + m_row);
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
  std::stable_sort(m_order.begin(), m_order.end(), [this](int ia, int ib) {
    const Station &a = m_records[static_cast<size_t>(ia)];
    const Station &b = m_records[static_cast<size_t>(ib)];
    for (const SortKey &k : m_sort) {
      const int c = k.field == StationField::Station
                        ? QString::compare(m_folded[static_cast<size_t>(ia)],
                                           m_folded[static_cast<size_t>(ib)])
                        : compareField(a, b, k.field);
      if (c != 0)
        return k.descending ? c > 0 : c < 0;
    }
    return false;
  });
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
  const auto c = parseFind(criterion);
  if (!c)
    return;
  for (int row = std::max(m_row, 0); row < count(); ++row) {
    const auto &q = at(row).qrg;
    if (q && *q >= c->atLeast) {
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
