#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Sort texts ("station, QRG DESC") and find criteria ("QRG >=980"), parsed into a fixed set
// of keys: no text ever becomes part of a query.
enum class StationField { Station, Qrg, M, B };

struct SortKey {
  StationField field;
  bool descending = false;
  bool operator==(const SortKey &) const = default;
};

std::optional<std::vector<SortKey>> parseSort(const QString &text);

struct FindCriterion {
  StationField field;
  double atLeast;
};

std::optional<FindCriterion> parseFind(const QString &text);

// Names in the order people look them up: a letter with its accent beside the plain one (ä and
// á with a, ß with s, as German dictionaries and English indexes have it), case not counting;
// names alike so far are then ordered by their accents and case. Without allocating: a million
// stations are sorted by it.
int compareNames(const QString &a, const QString &b);
// The first 16 characters of a name in that order, one byte each (beyond: 0xFF, which a tie then
// settles), packed into two words that compare alike.
std::pair<quint64, quint64> namePrefix(const QString &name);
std::optional<StationField> fieldByName(const QString &name);
