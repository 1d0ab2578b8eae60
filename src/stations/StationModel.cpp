/*
 * Shows a RecordSet as a flat table of four columns without keeping a copy: data() reads the
 * station from the set at each request. The set's signals drive the view, layoutReset causing a
 * full model reset and rowUpdated refreshing the four cells of one row.
 */
#include "StationModel.h"

#include "RecordSet.h"

StationModel::StationModel(RecordSet *records, QObject *parent)
    : QAbstractTableModel(parent), m_records(records) {
  connect(records, &RecordSet::layoutReset, this, [this] {
    beginResetModel();
    endResetModel();
  });
  connect(records, &RecordSet::rowUpdated, this,
          [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, 3)); });
}

int StationModel::rowCount(const QModelIndex &parent) const {
  // The guarded pointer turns null once the record set is destroyed, and the table then reports no
  // rows. A valid parent is a cell, and cells have no children.
  return parent.isValid() || !m_records ? 0 : m_records->count();
}

int StationModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 4; }

QVariant StationModel::data(const QModelIndex &index, int role) const {
  if (!m_records || !index.isValid() || index.row() >= m_records->count())
    return {};
  if (role == Qt::TextAlignmentRole) {
    static const int align[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter};
    return int(align[index.column()] | Qt::AlignVCenter);
  }
  // Only M and B (columns 2 and 3) have tooltips, and only once the function is set; otherwise the
  // request ends in the empty value below.
  if (role == Qt::ToolTipRole && tooltip && index.column() >= 2) {
    const Station &s = m_records->at(index.row());
    return tooltip(index.column(), index.column() == 2 ? s.m : s.b);
  }
  if (role != Qt::DisplayRole)
    return {};
  const Station &s = m_records->at(index.row());
  switch (index.column()) {
  case 0:
    return s.station;
  case 1:
    return shownQrg(s);
  case 2:
    return s.m;
  case 3:
    return s.b;
  default:
    return {};
  }
}

QVariant StationModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole || !m_records)
    return {};
  if (o == Qt::Horizontal) {
    static const char *captions[] = {"Station", "QRG", "M", "B"};
    return section >= 0 && section < 4 ? QString::fromLatin1(captions[section]) : QVariant();
  }
  // With no current record currentRow() is -1, which matches no row, so the marker appears
  // nowhere.
  return section == m_records->currentRow() ? QStringLiteral("▶") : QString();
}
