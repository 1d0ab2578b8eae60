#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

class RecordSet;

// The grid's view of the record set: Station, QRG ("0.00" with decimal comma), M, B.
class StationModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit StationModel(RecordSet *records, QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  // The tooltip of a cell (column, its text): the receiver's names for M and B digits.
  std::function<QString(int column, const QString &text)> tooltip;

private:
  QPointer<RecordSet> m_records; // a view may still ask while the list goes away
};
