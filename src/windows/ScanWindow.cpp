/*
 * Runs a scan over a list of stations and shows them ranked by level, to be tuned to or logged.
 * start() asks before a long scan, clears the previous results and hands the targets to m_scan,
 * whose signals drive the progress bar and finally showResults(). That copies the ranking into
 * m_shown; the table is never sorted, so row r is entry r of m_shown, and tuning and greying rely
 * on this. The threshold decides which stations count as heard, both for the greying and for what
 * logShown() passes on, and m_logged allows one logging per scan.
 */
#include "ScanWindow.h"

#include "DecimalSpinBox.h"
#include "Language.h"
#include "LevelReading.h"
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
  m_log->setToolTip(tr("Jede gehörte Station (über der Schwelle) mit ihrem Pegel ins "
                       "Empfangslog schreiben"));
  // Stays off until results arrive; markHeard() turns it on.
  m_log->setEnabled(false);
  makeThreshold();
  m_floor = new QLabel;
  m_table = new QTableWidget(0, 4);
  m_table->setAccessibleName(tr("Stationen und ihr Pegel"));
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
  auto *heard = new QHBoxLayout;
  heard->addWidget(new QLabel(tr("Gehört über")));
  heard->addWidget(m_threshold);
  heard->addWidget(m_floor, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addLayout(heard);
  layout->addWidget(m_table, 1);
  // Only asks the scan to stop. The window changes when `finished` arrives, which leads to
  // showResults() with what was measured so far.
  connect(m_cancel, &QPushButton::clicked, m_scan, &StationScan::cancel);
  connect(m_log, &QPushButton::clicked, this, &ScanWindow::logShown);
  connect(m_scan, &StationScan::progress, this, [this](int done, int total, double left) {
    m_progress->setRange(0, total);
    m_progress->setValue(done);
    m_left->setText(tr("noch %1").arg(duration(left)));
  });
  connect(m_scan, &StationScan::finished, this, &ScanWindow::showResults);
  connect(m_threshold, &QDoubleSpinBox::valueChanged, this, [this] {
    // From now on the operator's threshold is kept for later scans instead of each scan's own
    // default.
    m_thresholdChosen = true;
    markHeard();
  });
  m_table->setToolTip(tr("Doppelklick oder Eingabetaste: Station einstellen"));
  Tuning::onRowChosen(m_table, [this](int row) { tuneRow(row); });
}

// The level a station counts as heard above, as the program writes numbers.
void ScanWindow::makeThreshold() {
  m_threshold = new DecimalSpinBox;
  m_threshold->setAccessibleName(tr("Schwelle: gehört ab (dBµV)"));
  m_threshold->setRange(0, LevelMeter::BarMax);
  m_threshold->setDecimals(1);
  m_threshold->setSuffix(QStringLiteral(" dBµV"));
  // Its number in the program's language, as every view writes them (not the desktop's).
  QLocale numbers(Language::current() == QLatin1String("de") ? QLocale::German : QLocale::English);
  numbers.setNumberOptions(QLocale::OmitGroupSeparator);
  m_threshold->setLocale(numbers);
  m_threshold->setToolTip(tr("Gehört heißt: über diesem Pegel. Vorgabe: 6 dB (eine S-Stufe) über "
                             "dem Rauschen, das der Suchlauf gemessen hat (seine schwächste "
                             "Station), sonst S1; 0 dBµV zeigt der Empfänger, wo er nichts hört."));
}

QString ScanWindow::duration(double seconds) {
  // Rounded before the unit is chosen, so 59.6 gives "1 min 0 s" and never "60 s". Negative
  // estimates count as 0, and from an hour up the seconds are dropped: 3725 gives "1 h 2 min".
  const qint64 s = qMax<qint64>(0, qRound64(seconds));
  if (s < 60)
    return QStringLiteral("%1 s").arg(s);
  if (s < 3600)
    return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60);
  return QStringLiteral("%1 h %2 min").arg(s / 3600).arg((s % 3600) / 60);
}

void ScanWindow::tuneRow(int row) {
  // m_shown is empty while a scan runs, so no row can be tuned to then.
  if (row < 0 || row >= int(m_shown.size()))
    return;
  const StationScan::Target &t = m_shown[size_t(row)].target;
  Tuning::tune(*m_receiver, t.khz, t.mode, t.bandwidth, tell);
}

bool ScanWindow::start(std::vector<StationScan::Target> targets) {
  // An estimate from the number of stations alone; a scan of exactly LongScanSeconds still starts
  // without asking. Refusing returns before anything is cleared, so the previous results stay.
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
  // A new scan may be logged again.
  m_logged = false;
  m_shown.clear();
  show();
  raise();
  // Comes last, so signals from the scan meet a window already reset. The targets are moved away
  // here and must not be read afterwards.
  m_scan->start(std::move(targets));
  return true;
}

void ScanWindow::showResults(bool cancelled) {
  m_cancel->setEnabled(false);
  m_left->setText(cancelled ? tr("abgebrochen") : tr("fertig"));
  m_shown = m_scan->ranked();
  const auto &ranked = m_shown;
  m_table->setRowCount(int(ranked.size()));
  for (int r = 0; r < int(ranked.size()); ++r) {
    const auto &res = ranked[size_t(r)];
    m_table->setItem(r, 0, new QTableWidgetItem(res.target.name));
    m_table->setItem(r, 1, new QTableWidgetItem(Language::decimal(res.target.khz, 2)));
    // A station that gave no level stays in the list with a text in place of a number and an empty
    // bar, which sets it apart from one measured at 0.
    m_table->setItem(
        r, 2,
        new QTableWidgetItem(res.level ? Language::decimal(*res.level, 1) : tr("keine Antwort")));
    auto *level = new QProgressBar;
    level->setRange(0, 126);
    level->setValue(res.level ? qRound(*res.level) : 0);
    level->setTextVisible(false);
    m_table->setCellWidget(r, 3, level);
  }
  for (int c = 0; c < 3; ++c)
    m_table->resizeColumnToContents(c);
  const auto floor = StationScan::noiseFloor(m_shown);
  m_floor->setText(floor ? tr("Rauschen: %1 dBµV").arg(Language::decimal(*floor, 1)) : QString());
  if (!m_thresholdChosen) {
    // Signals are blocked because setting the default would otherwise count as the operator's
    // choice and stop later scans from setting theirs. markHeard() is therefore called below.
    const QSignalBlocker quiet(m_threshold);
    m_threshold->setValue(StationScan::defaultThreshold(m_shown));
  }
  markHeard();
}

double ScanWindow::threshold() const { return m_threshold->value(); }

// Stations at or below the threshold are greyed and stay out of the log.
void ScanWindow::markHeard() {
  const QColor quiet = palette().color(QPalette::Disabled, QPalette::Text);
  for (int r = 0; r < m_table->rowCount() && r < int(m_shown.size()); ++r) {
    const auto &level = m_shown[size_t(r)].level;
    // Strictly above: at a threshold of 20.0 a station at 20.0 is greyed and one at 20.1 is heard.
    // A station without a level is never heard.
    const bool heard = level && *level > threshold();
    for (int c = 0; c < 3; ++c) {
      if (QTableWidgetItem *item = m_table->item(r, c))
        item->setForeground(heard ? palette().color(QPalette::Text) : quiet);
    }
  }
  // m_logged keeps a changed threshold from enabling the button again after the results have been
  // logged.
  m_log->setEnabled(!m_shown.empty() && !m_logged); // with none heard, the log says so
}

bool ScanWindow::logShown() {
  // The button's state is checked too, so a direct call obeys the same rule as a click. If
  // logResults is unset or reports failure, the button stays on and logging can be tried again.
  if (m_shown.empty() || !m_log->isEnabled() || !logResults ||
      !logResults(StationScan::heard(m_shown, threshold())))
    return false;
  m_logged = true; // once: a second click would log the same again
  m_log->setEnabled(false);
  return true;
}
