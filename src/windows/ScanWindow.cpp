#include "ScanWindow.h"

#include "Receiver.h"
#include "Station.h"
#include "Tuning.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

ScanWindow::ScanWindow(StationScan *scan, Receiver *receiver)
    : QWidget(nullptr, Qt::Window), m_scan(scan), m_receiver(receiver) {
  confirm = [this](const QString &question) {
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  tell = [this](const QString &m) { QMessageBox::information(this, windowTitle(), m); };
  setWindowTitle(tr("Stationen abhören"));
  resize(600, 450);
  m_progress = new QProgressBar;
  m_left = new QLabel;
  m_cancel = new QPushButton(tr("Abbrechen"));
  m_log = new QPushButton(tr("Ins Empfangslog"));
  m_log->setToolTip(tr("Jede gehörte Station mit ihrem Pegel ins Empfangslog schreiben"));
  m_log->setEnabled(false);
  m_table = new QTableWidget(0, 4);
  m_table->setHorizontalHeaderLabels({tr("Station"), tr("kHz"), tr("dBµV"), QString()});
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setWordWrap(false);
  auto *bar = new QHBoxLayout;
  bar->addWidget(m_progress, 1);
  bar->addWidget(m_left);
  bar->addWidget(m_cancel);
  bar->addWidget(m_log);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_table, 1);
  connect(m_cancel, &QPushButton::clicked, m_scan, &StationScan::cancel);
  connect(m_log, &QPushButton::clicked, this, &ScanWindow::logShown);
  connect(m_scan, &StationScan::progress, this, [this](int done, int total, double left) {
    m_progress->setRange(0, total);
    m_progress->setValue(done);
    m_left->setText(tr("noch %1").arg(duration(left)));
  });
  connect(m_scan, &StationScan::finished, this, &ScanWindow::showResults);
  m_table->setToolTip(tr("Doppelklick oder Eingabetaste: Station einstellen"));
  Tuning::onRowChosen(m_table, [this](int row) { tuneRow(row); });
}

QString ScanWindow::duration(double seconds) {
  const qint64 s = qMax<qint64>(0, qRound64(seconds));
  if (s < 60)
    return QStringLiteral("%1 s").arg(s);
  if (s < 3600)
    return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60);
  return QStringLiteral("%1 h %2 min").arg(s / 3600).arg((s % 3600) / 60);
}

void ScanWindow::tuneRow(int row) {
  if (row < 0 || row >= int(m_shown.size()))
    return;
  const StationScan::Target &t = m_shown[size_t(row)].target;
  Tuning::tune(*m_receiver, t.khz, t.mode, t.bandwidth, tell);
}

bool ScanWindow::start(std::vector<StationScan::Target> targets) {
  const double estimate = double(targets.size()) * StationScan::TypicalSecondsPerStation;
  if (estimate > LongScanSeconds &&
      !confirm(tr("%1 Stationen abzuhören dauert etwa %2; der Empfänger wird dabei "
                  "Station für Station umgestimmt. Jetzt starten?")
                   .arg(targets.size())
                   .arg(duration(estimate))))
    return false;
  m_table->setRowCount(0);
  m_progress->setRange(0, int(targets.size()));
  m_progress->setValue(0);
  m_left->setText(QString());
  m_cancel->setEnabled(true);
  m_log->setEnabled(false);
  m_shown.clear();
  show();
  raise();
  m_scan->start(std::move(targets));
  return true;
}

void ScanWindow::showResults(bool cancelled) {
  m_cancel->setEnabled(false);
  m_left->setText(cancelled ? tr("abgebrochen") : tr("fertig"));
  m_shown = m_scan->ranked();
  m_log->setEnabled(!m_shown.empty());
  const auto &ranked = m_shown;
  m_table->setRowCount(int(ranked.size()));
  for (int r = 0; r < int(ranked.size()); ++r) {
    const auto &res = ranked[size_t(r)];
    m_table->setItem(r, 0, new QTableWidgetItem(res.target.name));
    m_table->setItem(r, 1, new QTableWidgetItem(formatQrg(res.target.khz)));
    m_table->setItem(
        r, 2,
        new QTableWidgetItem(
            res.level
                ? QString::number(*res.level, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))
                : tr("keine Antwort")));
    auto *level = new QProgressBar;
    level->setRange(0, 126);
    level->setValue(res.level ? qRound(*res.level) : 0);
    level->setTextVisible(false);
    m_table->setCellWidget(r, 3, level);
  }
  for (int c = 0; c < 3; ++c)
    m_table->resizeColumnToContents(c);
}

bool ScanWindow::logShown() {
  if (m_shown.empty() || !m_log->isEnabled() || !logResults || !logResults(m_shown))
    return false;
  m_log->setEnabled(false); // once: a second click would log the same again
  return true;
}
