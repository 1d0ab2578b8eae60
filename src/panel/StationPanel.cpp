#include "StationPanel.h"

#include "CommandSet.h"
#include "EkdPort.h"
#include "FrontPanel.h"
#include "ReceiverLink.h"
#include "RecordSet.h"
#include "ScheduleParser.h"
#include "StationExchange.h"
#include "StationModel.h"
#include "StationStore.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

StationPanel::StationPanel(FrontPanel *panel, RecordSet *records)
    : QObject(panel), m_panel(panel), m_records(records), m_model(new StationModel(records, this)) {
  confirmDelete = [panel](const QString &text, const QString &title) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Yes | QMessageBox::No, panel);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  };
  tell = [panel](const QString &message) {
    // Not from inside the focus change that found the problem.
    QTimer::singleShot(0, panel, [panel, message] {
      QMessageBox::warning(panel, QStringLiteral("Datenbank"), message);
    });
  };
  confirmDiscard = [panel](const QString &message) {
    return QMessageBox::question(panel, QStringLiteral("Datenbank"), message,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  chooseImportFile = [panel] {
    return QFileDialog::getOpenFileName(
        panel, QStringLiteral("Stationen importieren"), QString(),
        QStringLiteral("Stationslisten (*.csv *.mdb);;Alle Dateien (*)"));
  };
  chooseExportFile = [panel] {
    return QFileDialog::getSaveFileName(
        panel, QStringLiteral("Stationen exportieren"), QStringLiteral("stationen.csv"),
        QStringLiteral("CSV (*.csv);;gqrx-Lesezeichen (bookmarks.csv)"));
  };
  report = [panel](const QString &summary) {
    QMessageBox::information(panel, QStringLiteral("Datenbank"), summary);
  };
  bindFields();
  bindGrid();
  const auto &c = panel->controls();
  connect(c.newdate, &QPushButton::clicked, this, [this] {
    if (leaveRecord())
      newRecord();
  });
  connect(c.neuVomRx, &QPushButton::clicked, this, &StationPanel::fromReceiver);
  connect(c.deldate, &QPushButton::clicked, this, &StationPanel::deleteRecord);
  connect(c.stationsort, &QPushButton::clicked, this, [this] {
    if (leaveRecord())
      resort(true);
  });
  connect(c.qrgsort, &QPushButton::clicked, this, [this] {
    if (leaveRecord())
      resort(false);
  });
  connect(c.suchen, &QPushButton::clicked, this, [this] {
    if (leaveRecord())
      suchen();
  });
  connect(c.dbAktiv, &QPushButton::toggled, this, [c](bool on) {
    c.dbAktiv->setText(on ? QStringLiteral("Datenbank aktiv")
                          : QStringLiteral("Datenbank inaktiv"));
  });
  connect(panel->link(), &ReceiverLink::stateChanged, this, &StationPanel::follow);
  showFields(); // also places the grid on the current record
}

// The one place where the list follows the receiver: after a status reply, unless the list
// rests or a typed edit is pending (a search would store or drop half-typed records).
void StationPanel::follow(const ReceiverState &, unsigned what) {
  if (what & ReceiverState::CtsRaised)
    m_nichtSuchen = 0;
  if ((what & ReceiverState::Status) && m_nichtSuchen == 0 && !m_records->pendingChanges())
    suchen();
}

void StationPanel::bindFields() {
  const auto &c = m_panel->controls();
  const std::pair<QLineEdit *, RecordSet::Field> fields[] = {{c.dbStation, RecordSet::FStation},
                                                             {c.dbFrequenz, RecordSet::FQrg},
                                                             {c.dbMod, RecordSet::FM},
                                                             {c.dbBw, RecordSet::FB}};
  for (const auto &[edit, field] : fields) {
    const auto f = field;
    connect(edit, &QLineEdit::textChanged, this,
            [this, f](const QString &text) { m_records->setText(f, text); });
    m_panel->onFocus(
        edit, [this] { m_panel->dbFokus = true; },
        f == RecordSet::FQrg ? std::function<void()>([this] { m_panel->dbFokus = false; })
                             : std::function<void()>([this] { commitOnLeave(); }));
  }
  connect(m_records, &RecordSet::fieldsChanged, this, &StationPanel::showFields);
  connect(m_records, &RecordSet::rowChanged, this, &StationPanel::zeilenwechsel);
}

void StationPanel::showFields() {
  const auto &c = m_panel->controls();
  c.dbStation->setText(m_records->text(RecordSet::FStation));
  c.dbFrequenz->setText(m_records->text(RecordSet::FQrg));
  c.dbMod->setText(m_records->text(RecordSet::FM));
  c.dbBw->setText(m_records->text(RecordSet::FB));
  syncGrid();
}

void StationPanel::bindGrid() {
  QTableView *grid = m_panel->controls().tabelle;
  grid->setModel(m_model);
  const double widths[] = {6254.93, 1604.98, 299.91, 299.91};
  for (int i = 0; i < 4; ++i)
    grid->setColumnWidth(i, twips(m_panel, widths[i]));
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  connect(m_records, &RecordSet::layoutReset, this, &StationPanel::syncGrid);
  // The grid's row-change notification: another row, or another column of the same row.
  connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &now, const QModelIndex &before) {
            if (m_syncing || !now.isValid())
              return;
            if (now.row() != before.row())
              gridRowChosen(now.row());
            else if (now.column() != before.column())
              zeilenwechsel();
          });
  // A click whose row change was refused (the edit kept) is no Tabelle_Ereignis.
  connect(grid, &QTableView::clicked, this, [this](const QModelIndex &index) {
    if (index.row() == m_records->currentRow())
      ereignis();
  });
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid, &QWidget::customContextMenuRequested, this, &StationPanel::showGridMenu);
  connect(m_panel, &FrontPanel::fileDropped, this, [this](const QString &path) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && ScheduleParser::looksLikeSchedule(f.read(512)))
      return; // a broadcast schedule: the schedule window takes it
    if (leaveRecord())
      importFile(path);
  });
}

void StationPanel::syncGrid() {
  QTableView *grid = m_panel->controls().tabelle;
  const int row = m_records->currentRow();
  m_syncing = true;
  if (row < 0) {
    grid->selectionModel()->clearCurrentIndex();
    grid->clearSelection();
  } else if (grid->currentIndex().row() != row) {
    const QModelIndex idx = m_model->index(row, std::max(grid->currentIndex().column(), 0));
    grid->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    grid->scrollTo(idx);
  }
  m_syncing = false;
  grid->verticalHeader()->viewport()->update();
}

// Every action that moves off the record comes here first: what was typed is stored, or
// dropped only when the operator agrees. False: the operator keeps the edit, the action is off.
bool StationPanel::leaveRecord() {
  if (!m_records->pendingChanges())
    return true;
  const bool complete = !m_records->text(RecordSet::FStation).isEmpty() &&
                        !m_records->text(RecordSet::FM).isEmpty() &&
                        !m_records->text(RecordSet::FB).isEmpty();
  if (complete && m_records->update())
    return true;
  const QString why =
      complete ? m_records->error() : QStringLiteral("Name, M und B müssen ausgefüllt sein.");
  if (confirmDiscard(QStringLiteral("Der geänderte Datensatz kann nicht gespeichert werden: "
                                    "%1\nÄnderungen verwerfen?")
                         .arg(why))) {
    m_records->cancelPending();
    return true;
  }
  syncGrid(); // stay on the record being edited
  return false;
}

// The operator chose a row.
void StationPanel::gridRowChosen(int row) {
  if (row == m_records->currentRow() && !m_records->pendingNew())
    return;
  if (leaveRecord())
    m_records->setCurrentRow(row);
}

bool StationPanel::ctsHolding() const { return m_panel->link()->port()->ctsHolding(); }
bool StationPanel::aktiv() const { return m_panel->controls().dbAktiv->isChecked(); }
void StationPanel::setAktiv(bool on) { m_panel->controls().dbAktiv->setChecked(on); }

void StationPanel::zeilenwechsel() {
  m_nichtSuchen = -1;
  if (aktiv() && ctsHolding()) {
    const auto &c = m_panel->controls();
    m_panel->link()->queueCommand(
        CommandSet::tune(c.dbFrequenz->text(), c.dbMod->text(), c.dbBw->text()));
  }
}

void StationPanel::ereignis() {
  if (aktiv() && ctsHolding()) {
    m_panel->link()->raiseBefehlNeu();
    m_panel->controls().dbStation->setFocus(Qt::OtherFocusReason);
  }
  m_nichtSuchen = 0;
}

QString StationPanel::searchNumber(const QString &suchfrequenz) {
  QString digits;
  for (const QChar ch : suchfrequenz) {
    if (ch == QLatin1Char(' '))
      continue;
    if (!ch.isDigit() || ch.unicode() > '9')
      break;
    digits.append(ch);
  }
  while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
    digits.remove(0, 1);
  return digits.isEmpty() ? QStringLiteral("0") : digits;
}

void StationPanel::suchen() {
  const bool remembered = aktiv();
  setAktiv(false);
  m_panel->controls().tabelle->setFocus(Qt::OtherFocusReason);
  m_records->setSort(QStringLiteral("QRG ASC"));
  m_records->moveFirst();
  m_records->find(QStringLiteral("QRG >=") +
                  searchNumber(m_panel->link()->state().status.rxFrequenz));
  setAktiv(remembered);
}

void StationPanel::commitOnLeave() {
  if (!m_records->text(RecordSet::FB).isEmpty() &&
      !m_records->text(RecordSet::FStation).isEmpty() &&
      !m_records->text(RecordSet::FM).isEmpty() && !m_records->update())
    tell(m_records->error());
  m_panel->dbFokus = false;
}

void StationPanel::resort(bool byStation) {
  m_lesezeichen = m_records->bookmark();
  m_sortUmkehr = !m_sortUmkehr;
  if (byStation)
    m_records->setSort(m_sortUmkehr ? QStringLiteral("station, QRG ASC")
                                    : QStringLiteral("station, QRG DESC"));
  else
    m_records->setSort(m_sortUmkehr ? QStringLiteral("QRG DESC") : QStringLiteral("QRG ASC"));
  if (m_lesezeichen)
    m_records->setBookmark(*m_lesezeichen);
}

void StationPanel::newRecord() {
  m_records->addNew();
  m_panel->controls().dbStation->setFocus(Qt::OtherFocusReason);
}

void StationPanel::fromReceiver() {
  if (!ctsHolding())
    return;
  const auto &c = m_panel->controls();
  const StatusReply &rx = m_panel->link()->state().status;
  m_records->addNew();
  c.dbFrequenz->setText(rx.rxFrequenz);
  c.dbBw->setText(rx.rxBw);
  c.dbMod->setText(rx.rxMod);
  if (!m_records->update())
    tell(m_records->error());
  c.dbStation->setFocus(Qt::OtherFocusReason);
}

void StationPanel::deleteRecord() {
  const auto &c = m_panel->controls();
  if (m_records->hasCurrent() || m_records->pendingNew()) {
    if (confirmDelete(c.dbStation->text() + QStringLiteral(" löschen?"),
                      QStringLiteral("Datensatz Löschen")) &&
        !m_records->deleteCurrent())
      tell(m_records->error());
  }
  c.enter->setFocus(Qt::OtherFocusReason);
}

void StationPanel::showGridMenu(const QPoint &at) {
  QMenu menu;
  QAction *in = menu.addAction(QStringLiteral("Stationen importieren …"));
  QAction *out = menu.addAction(QStringLiteral("Stationen exportieren …"));
  in->setEnabled(m_records->store() && m_records->store()->writable());
  QAction *listen = scan ? menu.addAction(QStringLiteral("Stationen abhören …")) : nullptr;
  QAction *chosen = menu.exec(m_panel->controls().tabelle->viewport()->mapToGlobal(at));
  if (chosen == in && leaveRecord()) {
    const QString path = chooseImportFile();
    if (!path.isEmpty())
      importFile(path);
  } else if (chosen && chosen == listen) {
    scan(m_records->stations());
  } else if (chosen == out) {
    const QString path = chooseExportFile();
    if (!path.isEmpty())
      exportFile(path);
  }
}

bool StationPanel::importFile(const QString &path) {
  StationStore *store = m_records->store();
  if (!store || !store->writable()) {
    report(store && !store->problem().isEmpty()
               ? store->problem()
               : QStringLiteral("Die Stationsliste ist schreibgeschützt: kein Import."));
    return false;
  }
  QProgressDialog progress(QStringLiteral("Stationen werden übernommen …"),
                           QStringLiteral("Abbrechen"), 0, 100, m_panel);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500); // a short list never flashes a dialog
  const auto outcome =
      StationExchange::importFile(*store, path, [&progress](qsizetype done, qsizetype total) {
        progress.setMaximum(int(qMin<qsizetype>(total, INT_MAX)));
        progress.setValue(int(qMin<qsizetype>(done, INT_MAX)));
        return !progress.wasCanceled();
      });
  progress.reset();
  if (outcome.added.added > 0) {
    m_records->load(); // its layout reset places the grid
  }
  report(outcome.summary());
  return outcome.ok() && outcome.added.added > 0;
}

bool StationPanel::exportFile(const QString &path) {
  qsizetype written = 0;
  const QString error = StationExchange::exportFile(path, m_records->stations(),
                                                    StationExchange::formatForName(path), &written);
  report(error.isEmpty()
             ? QStringLiteral("%1 Stationen nach %2 geschrieben.").arg(written).arg(path)
             : error);
  return error.isEmpty();
}
