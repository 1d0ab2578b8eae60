#pragma once

#include <QString>

#include <optional>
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
std::optional<StationField> fieldByName(const QString &name);
