#include "ScanWindow.h"

#include "Station.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ScanWindow::ScanWindow(StationScan *scan) : QWidget(nullptr, Qt::Window), m_scan(scan) {
  setWindowTitle(QStringLiteral("Stationen abhören"));
  resize(600, 450);
  m_progress = new QProgressBar;
  m_left = new QLabel;
  m_cancel = new QPushButton(QStringLiteral("Abbrechen"));
  m_table = new QTableWidget(0, 4);
  m_table->setHorizontalHeaderLabels(
      {QStringLiteral("Station"), QStringLiteral("kHz"), QStringLiteral("dBµV"), QString()});
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto *bar = new QHBoxLayout;
  bar->addWidget(m_progress, 1);
  bar->addWidget(m_left);
  bar->addWidget(m_cancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_table, 1);
  connect(m_cancel, &QPushButton::clicked, m_scan, &StationScan::cancel);
  connect(m_scan, &StationScan::progress, this, [this](int done, int total, double left) {
    m_progress->setRange(0, total);
    m_progress->setValue(done);
    m_left->setText(QStringLiteral("noch %1 s").arg(qRound(left)));
  });
  connect(m_scan, &StationScan::finished, this, &ScanWindow::showResults);
}

void ScanWindow::start(std::vector<StationScan::Target> targets) {
  m_table->setRowCount(0);
  m_progress->setRange(0, int(targets.size()));
  m_progress->setValue(0);
  m_left->setText(QString());
  m_cancel->setEnabled(true);
  show();
  raise();
  m_scan->start(std::move(targets));
}

void ScanWindow::showResults(bool cancelled) {
  m_cancel->setEnabled(false);
  m_left->setText(cancelled ? QStringLiteral("abgebrochen") : QStringLiteral("fertig"));
  const auto ranked = m_scan->ranked();
  m_table->setRowCount(int(ranked.size()));
  for (int r = 0; r < int(ranked.size()); ++r) {
    const auto &res = ranked[size_t(r)];
    m_table->setItem(r, 0, new QTableWidgetItem(res.target.name));
    m_table->setItem(r, 1, new QTableWidgetItem(formatQrg(res.target.khz)));
    m_table->setItem(r, 2,
                     new QTableWidgetItem(res.level ? QString::number(*res.level, 'f', 1)
                                                    : QStringLiteral("keine Antwort")));
    auto *level = new QProgressBar;
    level->setRange(0, 126);
    level->setValue(res.level ? qRound(*res.level) : 0);
    level->setTextVisible(false);
    m_table->setCellWidget(r, 3, level);
  }
}
