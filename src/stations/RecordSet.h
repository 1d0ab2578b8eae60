#pragma once

#include "SortKeys.h"
#include "Station.h"

#include "StorageResult.h"

#include <QObject>

#include <array>
#include <optional>
#include <vector>

class StationStore;

// The station table as the panel works with it: every station in memory in the current order,
// at most one current record, the texts of the four bound fields and at most one pending
// record. Writes go through the store, durable before they return.
class RecordSet : public QObject {
  Q_OBJECT
public:
  enum Field { FStation = 0, FQrg = 1, FM = 2, FB = 3 };

  explicit RecordSet(StationStore *store, QObject *parent = nullptr);

  // Reads every station from the store; the first in fetch order becomes current.
  void load();

  int count() const { return static_cast<int>(m_order.size()); }
  const Station &at(int row) const {
    return m_records[static_cast<size_t>(m_order[static_cast<size_t>(row)])];
  }
  // The stations by where they were read (their order aside), for an index of them kept
  // beside the list: `generation` changes whenever one is added, changed or removed.
  int recordCount() const { return static_cast<int>(m_records.size()); }
  const Station &record(int i) const { return m_records[static_cast<size_t>(i)]; }
  int recordOf(int row) const { return m_order[static_cast<size_t>(row)]; }
  quint64 generation() const { return m_generation; }
  // Row of the current record in the current order; -1 when there is none.
  int currentRow() const { return m_row; }
  bool hasCurrent() const { return m_row >= 0; }
  bool pendingNew() const { return m_pendingNew; }
  bool pendingChanges() const;

  // The texts the bound fields show: stored values, or what was written since.
  QString text(Field f) const { return m_text[f]; }
  void setText(Field f, const QString &text);

  // Operations.
  void addNew();
  // Stores the pending record or changes; false with `error()` when they cannot be stored
  // (the typed texts stay). With nothing pending it does nothing and succeeds.
  bool update();
  // Removes the current record for good; a pending new record is just dropped.
  bool deleteCurrent();
  bool setSort(const QString &sortText);
  void moveFirst();
  // From the current record on, the first that meets the criterion; none: past the end.
  void find(const QString &criterion);
  // The same for "QRG >=khz", without the text.
  void findAtLeast(double khz);
  std::optional<qint64> bookmark() const;
  void setBookmark(qint64 id);
  // The grid's current row chosen by the operator.
  void setCurrentRow(int row);
  // Drops typed texts and a pending new record.
  void cancelPending();

  QString error() const { return m_error; }
  // How the last failed save or delete failed (Lost: the file went away under the program).
  StorageResult::Code errorCode() const { return m_errorCode; }
  StationStore *store() const { return m_store; }
  // Every station in the current order.
  std::vector<Station> stations() const;
  // The first station of the list within half a kHz of a frequency; empty when none.
  QString nameAt(double khz) const;
  // The current record's station where it lies within half a kHz of a frequency: the one the
  // panel shows there; empty otherwise.
  QString currentNameAt(double khz) const;

  // Parses a frequency text as the list writes it ("775,00"; a point is taken too).
  static std::optional<double> parseQrg(const QString &text, bool *ok);

Q_SIGNALS:
  // Another record became current; the fields already show it.
  void rowChanged();
  // The texts of the bound fields changed (move, new record, store).
  void fieldsChanged();
  // Rows were added, removed or reordered: the whole list is to be shown again.
  void layoutReset();
  void rowUpdated(int row);

private:
  void moveTo(int row, bool notify);
  void sortOrder();
  void showCurrent();
  void contentChanged();

  StationStore *m_store;
  std::vector<Station> m_records; // fetch order; removed records are dropped from m_order only
  std::vector<int> m_order;       // indexes into m_records
  std::vector<SortKey> m_sort;
  std::vector<int> m_byFrequency; // the "QRG ASC" order, while no record has changed since
  bool m_byFrequencyValid = false;
  quint64 m_generation = 0;
  int m_row = -1;
  bool m_pendingNew = false;
  std::array<QString, 4> m_text;
  QString m_error;
  StorageResult::Code m_errorCode = StorageResult::Code::Ok;
};
