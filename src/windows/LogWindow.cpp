#include "LogWindow.h"

#include "Bandwidths.h"
#include "Receiver.h"

#include "Station.h"

#include <QAction>
#include <QApplication>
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

#include <algorithm>

LogWindow::LogWindow(Receiver *receiver, ReceptionLog *log)
    : QWidget(nullptr, Qt::Window), m_receiver(receiver), m_log(log) {
  setWindowTitle(tr("Empfangslog"));
  resize(900, 400);
  m_filter = new QLineEdit;
  m_filter->setPlaceholderText(tr("Filter"));
  auto *csv = new QPushButton(tr("CSV speichern …"));
  m_table = new QTableWidget(0, ReceptionLog::Columns);
  m_table->setHorizontalHeaderLabels(
      {QStringLiteral("UTC"), QStringLiteral("kHz"), QStringLiteral("M"), QStringLiteral("B"),
       QStringLiteral("dBµV"), QStringLiteral("Max"), QStringLiteral("Station"),
       tr("Sendeplan"), tr("Bemerkung")});
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setWordWrap(false);
  m_table->setToolTip(tr("Doppelklick: ändern (die Zeit als JJJJ-MM-TT hh:mm UTC); "
                                     "Entf: markierte Einträge löschen"));
  auto *erase = new QAction(tr("Einträge löschen"), m_table);
  erase->setShortcut(QKeySequence::Delete);
  erase->setShortcutContext(Qt::WidgetShortcut);
  m_table->addAction(erase);
  m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(erase, &QAction::triggered, this, &LogWindow::deleteSelected);
  auto *bar = new QHBoxLayout;
  bar->addWidget(m_filter, 1);
  bar->addWidget(csv);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_table, 1);

  askRemark = [](const QString &what) -> std::optional<QString> {
    // Wide enough for its title and for a remark of a line; says what is being logged.
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(tr("Empfang eintragen"));
    dialog.setLabelText(what + tr("\n\nBemerkung:"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setMinimumWidth(460);
    dialog.resize(460, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
      return std::nullopt;
    return dialog.textValue();
  };
  confirm = [this](const QString &question) {
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  tell = [this](const QString &m) {
    QMessageBox::warning(QApplication::activeWindow(), windowTitle(), m);
  };
  connect(m_filter, &QLineEdit::textChanged, this, &LogWindow::refill);
  connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
    if (m_filling)
      return;
    const qint64 id = m_table->item(item->row(), 0)->data(Qt::UserRole).toLongLong();
    const StorageResult changed =
        m_log->update(id, ReceptionLog::Column(item->column()), item->text());
    if (!changed) {
      tell(changed.message());
      refill();
    }
  });
  connect(csv, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, tr("CSV speichern"),
                                                      tr("empfangslog.csv"));
    QSaveFile f(path);
    const QByteArray bytes = ReceptionLog::toCsv(m_log->all());
    if (!path.isEmpty() &&
        !(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()))
      tell(tr("%1 lässt sich nicht schreiben: %2").arg(path, f.errorString()));
  });
}

void LogWindow::open() {
  refill();
  show();
  raise();
  activateWindow();
}

bool LogWindow::logNow() {
  auto entry = ReceptionLog::fromState(m_receiver->state(), now());
  if (!entry) {
    tell(tr("Der Empfänger hat noch keine Frequenz gemeldet."));
    return false;
  }
  const QString what =
      QStringLiteral("%1 kHz, %2, %3, %4 dBµV")
          .arg(formatQrg(entry->khz))
          .arg(modeName(entry->mode.toInt()).section(QStringLiteral(" ("), 0, 0),
               bandwidthName(entry->bandwidth.toInt()).section(QStringLiteral(" ("), 0, 0))
          .arg(entry->level);
  const auto remark = askRemark ? askRemark(what) : std::optional<QString>(QString());
  if (!remark)
    return false;
  ReceptionLog::Entry &e = *entry;
  e.station = stationAt ? stationAt(e.khz) : QString();
  e.schedule = scheduleNow ? scheduleNow() : QString();
  e.remark = *remark;
  m_unsaved.push_back(e);
  StorageResult added = saveKept();
  if (added.code() == StorageResult::Code::Lost && rescue && rescue(added.message())) {
    added = saveKept();
    if (added)
      return true;
  }
  if (!added) {
    const QString kept =
        m_unsaved.size() == 1
            ? tr("Der Eintrag (Bemerkung „%1“) bleibt vorgemerkt und wird beim "
                             "nächsten Eintrag wieder gespeichert.")
                  .arg(e.remark)
            : tr("%1 Einträge (zuletzt mit der Bemerkung „%2“) bleiben vorgemerkt und "
                             "werden beim nächsten Eintrag wieder gespeichert.")
                  .arg(m_unsaved.size())
                  .arg(e.remark);
    tell(added.message() + QStringLiteral("\n\n") + kept);
    return false;
  }
  return true;
}

StorageResult LogWindow::saveKept() {
  StorageResult added;
  while (!m_unsaved.empty() && (added = m_log->add(m_unsaved.front())))
    m_unsaved.erase(m_unsaved.begin());
  if (added && isVisible())
    refill();
  return added;
}

void LogWindow::refill() {
  m_filling = true;
  m_table->setSortingEnabled(false);
  const QString filter = m_filter->text().trimmed();
  const auto entries = m_log->all();
  m_table->setRowCount(0);
  for (const auto &e : entries) {
    const QStringList cells = {e.utc,
                               formatQrg(e.khz),
                               e.mode,
                               e.bandwidth,
                               QString::number(e.level),
                               QString::number(e.held),
                               e.station,
                               e.schedule,
                               e.remark};
    if (!filter.isEmpty() && !cells.join(QLatin1Char(' ')).contains(filter, Qt::CaseInsensitive))
      continue;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
      auto *item = new QTableWidgetItem(cells[c]);
      if (c == 0)
        item->setData(Qt::UserRole, e.id);
      else if (c == ReceptionLog::Mode)
        item->setToolTip(modeName(e.mode.toInt()));
      else if (c == ReceptionLog::Bandwidth)
        item->setToolTip(bandwidthName(e.bandwidth.toInt()));
      m_table->setItem(row, c, item);
    }
  }
  m_table->setSortingEnabled(true);
  for (const int c :
       {ReceptionLog::Utc, ReceptionLog::Khz, ReceptionLog::Mode, ReceptionLog::Bandwidth,
        ReceptionLog::Level, ReceptionLog::Held, ReceptionLog::Station, ReceptionLog::Schedule}) {
    m_table->resizeColumnToContents(c);
    m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), 240));
  }
  m_filling = false;
}

void LogWindow::deleteSelected() {
  std::vector<qint64> ids;
  for (const QModelIndex &row : m_table->selectionModel()->selectedRows())
    ids.push_back(m_table->item(row.row(), 0)->data(Qt::UserRole).toLongLong());
  if (ids.empty())
    return;
  if (!confirm(ids.size() == 1
                   ? tr("Den markierten Eintrag löschen?")
                   : tr("Die %1 markierten Einträge löschen?").arg(ids.size())))
    return;
  if (const StorageResult removed = m_log->remove(ids); !removed)
    tell(removed.message());
  refill();
}
