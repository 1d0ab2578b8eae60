/*
 * Shows the reception log as an editable, filterable table and adds entries from the receiver's
 * present state. F11 on the panel runs logNow, F12 refills the table and brings the window
 * forward. m_log holds the entries and the table is just a view: refill rebuilds it from the log,
 * and a cell edit is written back under the entry's id. m_filling tells the two directions apart,
 * so that filling the table isn't taken for editing.
 */
#include "LogWindow.h"

#include "FrontPanel.h"
#include "LevelReading.h"
#include "ReceiverLink.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

// Created without a parent, so it is a window of its own that the panel doesn't own; m_panel is
// kept for the receiver link and as parent of the dialogs.
LogWindow::LogWindow(FrontPanel *panel, StationStore *store)
    : QWidget(nullptr, Qt::Window), m_panel(panel), m_log(store) {
  setWindowTitle(QStringLiteral("Empfangslog"));
  resize(900, 400);
  m_filter = new QLineEdit;
  m_filter->setPlaceholderText(QStringLiteral("Filter"));
  auto *csv = new QPushButton(QStringLiteral("CSV speichern …"));
  m_table = new QTableWidget(0, ReceptionLog::Columns);
  m_table->setHorizontalHeaderLabels(
      {QStringLiteral("UTC"), QStringLiteral("kHz"), QStringLiteral("M"), QStringLiteral("B"),
       QStringLiteral("dBµV"), QStringLiteral("Max"), QStringLiteral("Station"),
       QStringLiteral("Sendeplan"), QStringLiteral("Bemerkung")});
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  auto *bar = new QHBoxLayout;
  bar->addWidget(m_filter, 1);
  bar->addWidget(csv);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_table, 1);

  // nullopt means the dialog was cancelled; an empty string is a valid, empty remark.
  askRemark = [this]() -> std::optional<QString> {
    bool ok = false;
    const QString r =
        QInputDialog::getText(m_panel, QStringLiteral("Empfang eintragen"),
                              QStringLiteral("Bemerkung:"), QLineEdit::Normal, QString(), &ok);
    return ok ? std::optional<QString>(r) : std::nullopt;
  };
  tell = [this](const QString &m) { QMessageBox::information(m_panel, windowTitle(), m); };
  connect(m_filter, &QLineEdit::textChanged, this, &LogWindow::refill);
  // itemChanged also fires for items set by code, hence the check of m_filling. The id comes from
  // column 0 because sorting moves rows, so a row number says nothing about the entry.
  connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
    if (m_filling)
      return;
    const qint64 id = m_table->item(item->row(), 0)->data(Qt::UserRole).toLongLong();
    const QString error = m_log.update(id, ReceptionLog::Column(item->column()), item->text());
    if (!error.isEmpty()) {
      tell(error);
      // The refused text still stands in the cell; refilling brings back what the log holds.
      refill();
    }
  });
  connect(csv, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("CSV speichern"),
                                                      QStringLiteral("empfangslog.csv"));
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was. A cancelled dialog gives an empty path, which is tested before open. The export
    // takes the whole log, whatever the filter shows.
    QSaveFile f(path);
    const QByteArray bytes = ReceptionLog::toCsv(m_log.all());
    if (!path.isEmpty() &&
        !(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()))
      tell(QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(path, f.errorString()));
  });
  connect(panel, &FrontPanel::freeKey, this, [this](int key) {
    if (key == Qt::Key_F11) {
      logNow();
    } else if (key == Qt::Key_F12) {
      refill();
      show();
      raise();
      activateWindow();
    }
  });
}

// Returns true only once the entry is in the log. A missing frequency or a refused add is reported
// through tell; a cancelled remark ends it silently.
bool LogWindow::logNow() {
  const ReceiverState &s = m_panel->link()->state();
  if (!s.frequencyKhz()) {
    tell(QStringLiteral("Der Empfänger hat noch keine Frequenz gemeldet."));
    return false;
  }
  // Without an askRemark hook the entry is logged with an empty remark.
  const auto remark = askRemark ? askRemark() : std::optional<QString>(QString());
  if (!remark)
    return false;
  ReceptionLog::Entry e;
  e.utc = now().toUTC().toString(Qt::ISODate);
  e.khz = *s.frequencyKhz();
  e.mode = s.status.rxMod;
  e.bandwidth = s.status.rxBw;
  e.level = s.meter.wert;
  e.held = s.meter.holdCaption.isEmpty() ? 0 : readNumber(s.meter.holdCaption);
  e.station = stationAt ? stationAt(e.khz) : QString();
  e.schedule = scheduleNow ? scheduleNow() : QString();
  e.remark = *remark;
  const QString error = m_log.add(e);
  if (!error.isEmpty()) {
    tell(error);
    return false;
  }
  // A hidden table may go stale, since F12 refills it before showing.
  if (isVisible())
    refill();
  return true;
}

void LogWindow::refill() {
  m_filling = true;
  // With sorting on, setting a cell could move the row at once, and the cells after it would land
  // in another entry's row.
  m_table->setSortingEnabled(false);
  const QString filter = m_filter->text().trimmed();
  const auto entries = m_log.all();
  m_table->setRowCount(0);
  for (const auto &e : entries) {
    const QStringList cells = {e.utc,
                               QString::number(e.khz, 'f', 2),
                               e.mode,
                               e.bandwidth,
                               QString::number(e.level),
                               QString::number(e.held),
                               e.station,
                               e.schedule,
                               e.remark};
    // The filter searches the cells as displayed, joined by spaces: 6070 kHz is matched as
    // "6070.00", and upper or lower case makes no difference.
    if (!filter.isEmpty() && !cells.join(QLatin1Char(' ')).contains(filter, Qt::CaseInsensitive))
      continue;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    // The cell order has to follow ReceptionLog::Column, because the edit handler casts the column
    // index straight to it.
    for (int c = 0; c < cells.size(); ++c) {
      auto *item = new QTableWidgetItem(cells[c]);
      if (c == 0) {
        item->setData(Qt::UserRole, e.id);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable); // the time it was heard stays
      }
      m_table->setItem(row, c, item);
    }
  }
  m_table->setSortingEnabled(true);
  m_filling = false;
}
