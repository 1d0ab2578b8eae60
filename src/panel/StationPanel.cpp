#include "StationPanel.h"

#include "Counted.h"

#include "FrontPanel.h"
#include "Language.h"
#include "Receiver.h"
#include "ReceiverNames.h"
#include "RecordSet.h"
#include "StationExchange.h"
#include "StationModel.h"
#include "StationStore.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <cmath>
#include <utility>

void StationPanel::setQuestions(std::unique_ptr<StationQuestions> questions) {
  m_questions = std::move(questions);
}

StationPanel::StationPanel(FrontPanel *panel, RecordSet *records)
    : QObject(panel), m_panel(panel), m_frame(panel->stationFrame()), m_receiver(panel->receiver()),
      m_records(records), m_model(new StationModel(records, this)) {
  m_questions = panelQuestions(panel);
  bindFields();
  bindGrid();
  const StationFrame &c = m_frame;
  connect(c.newdate, &QPushButton::clicked, this, [this] {
    if (leaveRecord())
      newRecord();
  });
  connect(c.neu_vom_rx, &QPushButton::clicked, this, &StationPanel::fromReceiver);
  connect(c.deldate, &QPushButton::clicked, this, &StationPanel::deleteRecord);
  connect(c.stationsort, &QPushButton::clicked, this, [this] {
    if (leaveRecord())
      resort(true);
  });
  connect(c.QRGsort, &QPushButton::clicked, this, [this] {
    if (leaveRecord())
      resort(false);
  });
  connect(c.suchen, &QPushButton::clicked, this, [this] {
    if (leaveRecord())
      suchen();
  });
  connect(c.DB_AKTIV, &QPushButton::toggled, this, [c](bool on) {
    c.DB_AKTIV->setText(on ? tr("Datenbank aktiv") : tr("Datenbank inaktiv"));
  });
  connect(m_receiver, &Receiver::changed, this,
          [this](const ReceiverView &view, unsigned what) { follow(view.reported, what); });
  connect(m_records, &RecordSet::layoutReset, this, &StationPanel::showWritable);
  showFields(); // also places the grid on the current record
  showWritable();
}

// A list that cannot be written is shown so at once: the fields take no typing and the
// buttons that would change it are off; the station frame's tooltip says why.
void StationPanel::showWritable() {
  const StationFrame &c = m_frame;
  const StationStore *store = m_records->store();
  const bool writable = store && store->writable();
  for (QLineEdit *field : {c.DB_Stationsname, c.DB_Frequenz, c.DB_MOD, c.DB_BW})
    field->setReadOnly(!writable);
  for (QPushButton *button : {c.deldate, c.newdate, c.neu_vom_rx})
    button->setEnabled(writable);
  const QString why = writable ? QString()
                               : tr("Nur zum Lesen: %1")
                                     .arg(store && !store->problem().isEmpty()
                                              ? store->problem()
                                              : tr("keine Stationsliste geöffnet."));
  c.Frame11->setToolTip(why);
  for (QWidget *w : std::initializer_list<QWidget *>{c.DB_Stationsname, c.DB_Frequenz, c.DB_MOD,
                                                     c.DB_BW, c.Tabelle})
    w->setToolTip(why);
}

// The one place where the list follows the receiver: after a status reply, unless the list
// rests or a typed edit is pending (a search would store or drop half-typed records).
void StationPanel::follow(const ReceiverState &, unsigned what) {
  if (what & ReceiverState::CtsRaised)
    nicht_suchen = 0;
  if ((what & ReceiverState::Status) && nicht_suchen == 0 && !m_records->pendingChanges())
    suchen(false);
}

void StationPanel::bindFields() {
  const StationFrame &c = m_frame;
  const std::pair<QLineEdit *, RecordSet::Field> fields[] = {
      {c.DB_Stationsname, RecordSet::FStation},
      {c.DB_Frequenz, RecordSet::FQrg},
      {c.DB_MOD, RecordSet::FM},
      {c.DB_BW, RecordSet::FB}};
  for (const auto &[edit, field] : fields) {
    const auto f = field;
    connect(edit, &QLineEdit::textChanged, this,
            [this, f](const QString &text) { m_records->setText(f, text); });
    edit->installEventFilter(this); // Enter stores, Escape takes the edit back
    m_panel->onFocus(
        edit, [this] { m_panel->stationFieldFocus(true); },
        f == RecordSet::FQrg ? std::function<void()>([this] { m_panel->stationFieldFocus(false); })
                             : std::function<void()>([this] { commitOnLeave(); }));
  }
  connect(m_records, &RecordSet::fieldsChanged, this, &StationPanel::showFields);
  connect(m_records, &RecordSet::rowChanged, this, &StationPanel::Tabelle_Zeilenwechsel);
}

void StationPanel::showFields() {
  const StationFrame &c = m_frame;
  c.DB_Stationsname->setText(m_records->text(RecordSet::FStation));
  c.DB_Frequenz->setText(m_records->text(RecordSet::FQrg));
  c.DB_MOD->setText(m_records->text(RecordSet::FM));
  c.DB_BW->setText(m_records->text(RecordSet::FB));
  syncGrid();
}

void StationPanel::bindGrid() {
  QTableView *grid = m_frame.Tabelle;
  grid->setModel(m_model);
  m_model->tooltip = [](int column, const QString &text) {
    const int digit = text.size() == 1 ? text.at(0).digitValue() : 0;
    const QString name = column == 2 ? modeName(digit) : bandwidthName(digit);
    return name.isEmpty()
               ? QString()
               : QStringLiteral("%1 %2: %3")
                     .arg(column == 2 ? QStringLiteral("M") : QStringLiteral("B"), text, name);
  };
  const double widths[] = {6254.93, 1604.98, 299.91, 299.91};
  // The header keeps a style's least width (wider than M and B), which pushed B under the bar.
  grid->horizontalHeader()->setMinimumSectionSize(1);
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
              Tabelle_Zeilenwechsel();
          });
  // A click whose row change was refused (the edit kept) is no Tabelle_Ereignis.
  connect(grid, &QTableView::clicked, this, [this](const QModelIndex &index) {
    if (index.row() == m_records->currentRow())
      Tabelle_Ereignis();
  });
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid, &QWidget::customContextMenuRequested, this, &StationPanel::showGridMenu);
  // The view would make the row under a right click current, and a new row tunes; the menu
  // still comes, since the window system sends it apart from the press.
  m_viewport = grid->viewport();
  m_viewport->installEventFilter(this);
  grid->installEventFilter(this); // Enter tunes the current row, as a click on it does
}

bool StationPanel::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const StationFrame &c = m_frame;
    const bool field = watched == c.DB_Stationsname || watched == c.DB_Frequenz ||
                       watched == c.DB_MOD || watched == c.DB_BW;
    if (field && enter) {
      storeTyped();
      return true;
    }
    if (field && key == Qt::Key_Escape) {
      if (m_records->pendingChanges())
        m_records->cancelPending();
      return true;
    }
    if (watched == c.Tabelle && enter) {
      if (m_records->currentRow() >= 0) { // as a row chosen and clicked
        Tabelle_Zeilenwechsel();
        Tabelle_Ereignis();
      }
      return true; // an empty list: nothing to tune, and no empty frequency sent
    }
  }
  // Compared by the pointer kept: events still come while the panel is being destroyed.
  if (watched == m_viewport) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
      break;
    default:
      break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void StationPanel::syncGrid() {
  QTableView *grid = m_frame.Tabelle;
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
  if (complete && saveOrRescue())
    return true;
  const QString why = complete ? m_records->error() : tr("Name, M und B müssen ausgefüllt sein.");
  if (m_questions->confirmDiscard(tr("Der geänderte Datensatz kann nicht gespeichert werden: "
                                     "%1\nÄnderungen verwerfen?")
                                      .arg(why))) {
    m_records->cancelPending();
    return true;
  }
  syncGrid(); // stay on the record being edited
  return false;
}

// A save that failed because the file went away under the program: the list can be saved
// elsewhere and the record with it; otherwise the edit stays for a later try.
bool StationPanel::saveOrRescue() {
  if (m_records->update())
    return true;
  return m_records->errorCode() == StorageResult::Code::Lost && rescue &&
         rescue(m_records->error()) && m_records->update();
}

// The operator chose a row.
void StationPanel::gridRowChosen(int row) {
  if (row == m_records->currentRow() && !m_records->pendingNew())
    return;
  if (leaveRecord())
    m_records->setCurrentRow(row);
}

bool StationPanel::tuningOn() const { return m_frame.DB_AKTIV->isChecked(); }

// The record's own values, as the list holds them: the frequency as shown, mode, bandwidth.
void StationPanel::Tabelle_Zeilenwechsel() {
  nicht_suchen = -1;
  if (!tuningOn() || m_searching)
    return;
  const RequestOutcome outcome = m_receiver->submit(
      RequestOrigin::StationList, ReceiverRequest::tuneAsStored(m_records->text(RecordSet::FQrg),
                                                                m_records->text(RecordSet::FM),
                                                                m_records->text(RecordSet::FB)));
  // The operator said no (a timer has the receiver): the list shows what the receiver has, not
  // the station it was not tuned to. After the row change that asked, not inside it.
  if (outcome.kind == RequestOutcome::Kind::Declined) {
    m_retuneDeclined.start();
    QTimer::singleShot(0, this, [this] {
      if (!m_records->pendingChanges())
        suchen(false);
    });
  }
}

void StationPanel::Tabelle_Ereignis() {
  // The click whose row change the operator has just refused sends nothing more (the last
  // command again would be another station's), and is not asked about twice.
  if (m_retuneDeclined.isValid() && m_retuneDeclined.elapsed() < DeclinedClickMs)
    return;
  if (tuningOn() &&
      m_receiver->submit(RequestOrigin::StationList, ReceiverRequest::repeat()).kind !=
          RequestOutcome::Kind::NotReady)
    m_frame.DB_Stationsname->setFocus(Qt::OtherFocusReason);
  nicht_suchen = 0;
}

// Enter in a field: the record as typed is stored now, or the operator is told why not.
void StationPanel::storeTyped() {
  if (!m_records->pendingChanges())
    return;
  const bool complete = !m_records->text(RecordSet::FStation).isEmpty() &&
                        !m_records->text(RecordSet::FM).isEmpty() &&
                        !m_records->text(RecordSet::FB).isEmpty();
  if (!complete)
    m_questions->tell(tr("Name, M und B müssen ausgefüllt sein."));
  else if (!saveOrRescue() && !(m_records->errorCode() == StorageResult::Code::Lost && rescue))
    m_questions->tell(m_records->error());
}

void StationPanel::commitOnLeave() {
  if (!m_records->text(RecordSet::FB).isEmpty() &&
      !m_records->text(RecordSet::FStation).isEmpty() &&
      !m_records->text(RecordSet::FM).isEmpty() && !saveOrRescue() &&
      !(m_records->errorCode() == StorageResult::Code::Lost && rescue))
    m_questions->tell(m_records->error());
  m_panel->stationFieldFocus(false);
}

void StationPanel::resort(bool byStation) {
  Lesezeichen = m_records->bookmark();
  Sort_Umkehr = !Sort_Umkehr;
  if (byStation)
    // A second click reverses the names too (the original kept them ascending and reversed
    // only the frequencies under one name).
    m_records->setSort(Sort_Umkehr ? QStringLiteral("station, QRG ASC")
                                   : QStringLiteral("station DESC, QRG DESC"));
  else
    m_records->setSort(Sort_Umkehr ? QStringLiteral("QRG DESC") : QStringLiteral("QRG ASC"));
  if (Lesezeichen)
    m_records->setBookmark(*Lesezeichen);
}

void StationPanel::newRecord() {
  m_records->addNew();
  m_frame.DB_Stationsname->setFocus(Qt::OtherFocusReason);
}

void StationPanel::fromReceiver() {
  if (!m_receiver->ctsHolding())
    return;
  const StationFrame &c = m_frame;
  const ReceiverState &rx = m_receiver->state();
  m_records->addNew();
  c.DB_Frequenz->setText(rx.frequencyText());
  c.DB_BW->setText(rx.bandwidthText());
  c.DB_MOD->setText(rx.modeText());
  if (!saveOrRescue() && !(m_records->errorCode() == StorageResult::Code::Lost && rescue))
    m_questions->tell(m_records->error());
  c.DB_Stationsname->setFocus(Qt::OtherFocusReason);
}

void StationPanel::deleteRecord() {
  const StationFrame &c = m_frame;
  if (m_records->hasCurrent() || m_records->pendingNew()) {
    if (m_questions->confirmDelete(tr("%1 löschen?").arg(c.DB_Stationsname->text()),
                                   tr("Datensatz Löschen")) &&
        !m_records->deleteCurrent())
      m_questions->tell(m_records->error());
  }
  m_panel->toEnter();
}
