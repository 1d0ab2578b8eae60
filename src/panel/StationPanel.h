#pragma once

#include "PanelControls.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct Station;

class FrontPanel;
class Receiver;
class RecordSet;
class StationModel;
class QLineEdit;
struct ReceiverState;

// The station frame of the front panel: the grid and the four bound fields over the record
// set, editing and sorting, tuning from the list and the search that follows the receiver.
// What the station frame asks and tells its operator.
class StationQuestions {
public:
  virtual ~StationQuestions() = default;
  // Yes before a station is deleted.
  virtual bool confirmDelete(const QString &text, const QString &title) = 0;
  // Yes before typed changes that cannot be stored are dropped by a move.
  virtual bool confirmDiscard(const QString &message) = 0;
  // A short message; the summary after an import or an export.
  virtual void tell(const QString &message) = 0;
  virtual void report(const QString &summary) = 0;
  // The file to import from, or to export to; empty: cancelled.
  virtual QString importFile() = 0;
  virtual QString exportFile() = 0;
};

class StationPanel : public QObject {
  Q_OBJECT
public:
  StationPanel(FrontPanel *panel, RecordSet *records);

  // `byHand`: its key, which takes the focus to the list; the search a status reply runs
  // leaves the focus to a screen reader's user.
  void suchen(bool byHand = true);
  // Whole kHz of the receiver's frequency text, as the search compares it.
  static QString searchNumber(const QString &Suchfrequenz);

  bool sortReversed() const { return Sort_Umkehr; }

  // `nicht_suchen`: 0 lets the next status reply bring the list to the receiver's frequency;
  // -1 rests the list (any change of its current row does that, the search's own included).
  qint16 nicht_suchen = 0;

  // What it asks and tells the operator: message boxes and file dialogs on the panel unless
  // another answers (a test, once for all of it).
  StationQuestions &questions() { return *m_questions; }
  void setQuestions(std::unique_ptr<StationQuestions> questions);
  // The list's file went away or turned read-only: offers to save the list elsewhere (the
  // reason given); true when it now lives somewhere it can be written.
  std::function<bool(const QString &why)> rescue;
  // Scans the stations shown in the list (offered in the grid's menu when set).
  std::function<void(const std::vector<Station> &)> scan;
  // "Aufnehmen …" on a station of the list: a timer for it (the session asks and keeps it).
  std::function<void(const Station &)> recordLater;

  // Imports a station file (Access, gqrx bookmarks or CSV) into the list, with a progress
  // dialog that can cancel; the summary goes to `report`. True when stations were added.
  bool importFile(const QString &path);
  // A station list dropped on the window: what was typed is stored (or dropped) first.
  void importDropped(const QString &path);
  bool exportFile(const QString &path);
  // A station found elsewhere (the schedule) added to the list unless it is there already;
  // what became of it, in a sentence for the operator.
  QString addFound(const Station &station);
  // Every action that moves off the record comes here first: what was typed is stored, or
  // dropped only when the operator agrees. False: the edit is kept and the action is off.
  bool leaveRecord();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  static std::unique_ptr<StationQuestions> panelQuestions(QWidget *panel);
  std::unique_ptr<StationQuestions> m_questions;
  void follow(const ReceiverState &state, unsigned what);
  void bindFields();
  void showWritable();
  void showGridMenu(const QPoint &at);
  void bindGrid();
  void showFields();
  void syncGrid();
  void gridRowChosen(int row);
  bool saveOrRescue();
  std::optional<qint64> exactlyAt(double khz, std::optional<qint64> shown) const;
  void Tabelle_Zeilenwechsel();
  void Tabelle_Ereignis();
  void commitOnLeave();
  void storeTyped();
  void resort(bool byStation);
  void newRecord();
  void fromReceiver();
  void deleteRecord();
  bool tuningOn() const;

  FrontPanel *m_panel;
  StationFrame m_frame; // the panel's station frame: the only controls this fills and reads
  Receiver *m_receiver;
  RecordSet *m_records;
  StationModel *m_model;
  bool Sort_Umkehr = false;
  std::optional<qint64> Lesezeichen;
  bool m_syncing = false;
  bool m_searching = false;                       // the search moves the list without tuning
  QElapsedTimer m_retuneDeclined;                 // since the operator refused a row's retune
  static constexpr qint64 DeclinedClickMs = 1000; // the rest of that click
  QObject *m_viewport = nullptr;                  // the grid's, whose right clicks are held back
};
