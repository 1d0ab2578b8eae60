// The station list in and out: the grid's menu, a file imported (with a progress that can
// cancel) or dropped, the list exported, a station from the schedule added.
#include "StationPanel.h"

#include "Counted.h"

#include "FrontPanel.h"
#include "Language.h"
#include "RecordSet.h"
#include "StationExchange.h"
#include "StationStore.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <climits>
#include <cmath>

// Entries that cannot apply are left out and their pointers stay null; the chosen action is then
// matched against these pointers. The entries for the frame's buttons only click the button, so
// whatever is connected to it does the work.
void StationPanel::showGridMenu(const QPoint &at) {
  QMenu menu;
  QAction *in = menu.addAction(tr("Stationen importieren …"));
  QAction *out = menu.addAction(tr("Stationen exportieren …"));
  in->setEnabled(m_records->store() && m_records->store()->writable());
  // The station under the mouse, not the current one: a right click does not move the list.
  const QModelIndex under = m_frame.Tabelle->indexAt(at);
  // Null when the click falls below the last row. Otherwise it is a pointer and not a copy, so it
  // is used before anything here changes the list.
  const Station *station =
      under.isValid() && under.row() < m_records->count() ? &m_records->at(under.row()) : nullptr;
  QAction *record = recordLater && station ? menu.addAction(tr("Aufnehmen …")) : nullptr;
  QAction *listen = scan ? menu.addAction(tr("Stationen abhören …")) : nullptr;
  // The frame's buttons that Tab passes over, for the keyboard (the menu key on the list).
  menu.addSeparator();
  const std::pair<QString, QPushButton *> keys[] = {
      {tr("Neue Station"), m_frame.newdate},
      {tr("Neue Station vom Empfänger"), m_frame.neu_vom_rx},
      {tr("Station löschen"), m_frame.deldate},
      {tr("Nach Stationsname sortieren"), m_frame.stationsort},
      {tr("Nach Frequenz sortieren"), m_frame.QRGsort}};
  std::vector<std::pair<QAction *, QPushButton *>> clicks;
  for (const auto &[text, button] : keys) {
    QAction *a = menu.addAction(text);
    a->setEnabled(button->isEnabled());
    clicks.emplace_back(a, button);
  }
  QAction *chosen = menu.exec(m_frame.Tabelle->viewport()->mapToGlobal(at));
  for (const auto &[action, button] : clicks) {
    if (chosen && chosen == action) {
      button->click();
      return;
    }
  }
  // exec() gives null for a menu closed without a choice, and record is null when its entry was
  // left out: without the first test the two would match and a null station could be dereferenced.
  if (chosen && chosen == record) {
    recordLater(*station);
    return;
  }
  // The record being edited is settled before the file dialog opens; when leaveRecord() refuses,
  // no file is asked for.
  if (chosen == in && leaveRecord()) {
    const QString path = m_questions->importFile();
    if (!path.isEmpty())
      importFile(path);
  } else if (chosen && chosen == listen) {
    scan(m_records->stations());
  } else if (chosen == out) {
    const QString path = m_questions->exportFile();
    if (!path.isEmpty())
      exportFile(path);
  }
}

// True only if the exchange succeeded and at least one station was added; a file that adds nothing
// gives false, though its summary is still reported. Nothing here checks for a pending edit, so
// showGridMenu() and importDropped() call leaveRecord() first.
bool StationPanel::importFile(const QString &path) {
  StationStore *store = m_records->store();
  if (!store || !store->writable()) {
    m_questions->report(store && !store->problem().isEmpty()
                            ? store->problem()
                            : tr("Die Stationsliste ist schreibgeschützt: kein Import."));
    return false;
  }
  QProgressDialog progress(tr("Stationen werden übernommen …"), tr("Abbrechen"), 0, 100, m_panel);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500); // a short list never flashes a dialog
  const auto outcome =
      StationExchange::importFile(*store, path, [&progress](qsizetype done, qsizetype total) {
        // QProgressDialog counts in int, so larger numbers are capped: a total of 3,000,000,000
        // becomes 2,147,483,647.
        progress.setMaximum(int(qMin<qsizetype>(total, INT_MAX)));
        progress.setValue(int(qMin<qsizetype>(done, INT_MAX)));
        // setValue() on a window-modal dialog processes events, which is how a click on the cancel
        // button is noticed while the import runs; false then passes it on to the importer.
        return !progress.wasCanceled();
      });
  progress.reset();
  // Tested on the count and not on ok(), so a run that reports a problem but did add stations
  // still refreshes the list.
  if (outcome.added.added > 0) {
    m_records->load(); // its layout reset places the grid
  }
  m_questions->report(outcome.summary());
  return outcome.ok() && outcome.added.added > 0;
}

void StationPanel::importDropped(const QString &path) {
  if (leaveRecord())
    importFile(path);
}

bool StationPanel::exportFile(const QString &path) {
  qsizetype written = 0;
  QStringList changed;
  const QString error = StationExchange::exportFile(
      path, m_records->stations(), StationExchange::formatForName(path), &written, &changed);
  m_questions->report(error.isEmpty()
                          ? StationExchange::exportSummary(
                                path, qsizetype(m_records->stations().size()), written, changed)
                          : error);
  return error.isEmpty();
}

// Each way out returns a sentence for the caller to show. The duplicate check and leaveRecord()
// come first, so addNew() never starts a record while an edit still waits.
QString StationPanel::addFound(const Station &s) {
  const QString where =
      tr("„%1“ auf %2 kHz").arg(s.station, Language::decimal(s.qrg.value_or(0), 2));
  for (const Station &have : m_records->stations()) {
    // Same name and less than 5 Hz apart: against 6005.00 kHz, 6005.004 counts as the same station
    // and 6005.01 as another. Without a frequency on both sides nothing matches.
    if (have.station == s.station && have.qrg && s.qrg && std::abs(*have.qrg - *s.qrg) < 0.005)
      return tr("%1 steht schon in der Stationsliste.").arg(where);
  }
  if (!leaveRecord())
    return tr("%1 wurde nicht übernommen: ein geänderter Datensatz wartet.").arg(where);
  m_records->addNew();
  m_records->setText(RecordSet::FStation, s.station);
  m_records->setText(RecordSet::FQrg, formatQrg(s.qrg));
  m_records->setText(RecordSet::FM, s.m);
  m_records->setText(RecordSet::FB, s.b);
  if (m_records->update())
    return tr("%1 steht jetzt in der Stationsliste.").arg(where);
  // Read before cancelPending() drops the unfinished record, so that the reason cannot be lost
  // with it.
  const QString why = m_records->error();
  m_records->cancelPending();
  return tr("%1 ließ sich nicht übernehmen: %2").arg(where, why);
}

namespace {
// The operator at the panel: message boxes and file dialogs.
class PanelQuestions : public StationQuestions {
  Q_DECLARE_TR_FUNCTIONS(StationPanel)

public:
  explicit PanelQuestions(QWidget *panel) : m_panel(panel) {}
  bool confirmDelete(const QString &text, const QString &title) override {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Yes | QMessageBox::No,
                    m_panel);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }
  bool confirmDiscard(const QString &message) override {
    return QMessageBox::question(m_panel, tr("Datenbank"), message,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  }
  // The message is captured by value because the caller's string may be gone when the event loop
  // runs the lambda. With m_panel as the context, the call is dropped if the panel is destroyed
  // first.
  void tell(const QString &message) override {
    // Not from inside the focus change that found the problem.
    QTimer::singleShot(0, m_panel, [panel = m_panel, message] {
      QMessageBox::warning(panel, tr("Datenbank"), message);
    });
  }
  void report(const QString &summary) override {
    QMessageBox::information(m_panel, tr("Datenbank"), summary);
  }
  // An empty path means the dialog was cancelled, which showGridMenu() takes as nothing to do.
  QString importFile() override {
    return QFileDialog::getOpenFileName(m_panel, tr("Stationen importieren"), QString(),
                                        tr("Stationslisten (*.csv *.mdb);;Alle Dateien (*)"));
  }
  QString exportFile() override {
    return QFileDialog::getSaveFileName(m_panel, tr("Stationen exportieren"), tr("stationen.csv"),
                                        tr("CSV (*.csv);;gqrx-Lesezeichen (bookmarks.csv)"));
  }

private:
  QWidget *m_panel;
};
} // namespace

std::unique_ptr<StationQuestions> StationPanel::panelQuestions(QWidget *panel) {
  return std::make_unique<PanelQuestions>(panel);
}
