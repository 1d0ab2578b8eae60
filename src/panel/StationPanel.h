#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct Station;

class FrontPanel;
class RecordSet;
class StationModel;
class QLineEdit;
struct ReceiverState;

// The station frame: the grid and the four bound fields over the record set, editing and
// sorting, tuning from the list and the search that follows the receiver.
class StationPanel : public QObject {
  Q_OBJECT
public:
  StationPanel(FrontPanel *panel, RecordSet *records);

  void suchen();
  // Whole kHz of the receiver's frequency text, as the search compares it.
  static QString searchNumber(const QString &suchfrequenz);

  bool sortUmkehr() const { return m_sortUmkehr; }

  // `nicht_suchen`: 0 lets the next status reply bring the list to the receiver's frequency;
  // -1 rests the list (any change of its current row does that, the search's own included).
  qint16 nichtSuchen() const { return m_nichtSuchen; }
  void setNichtSuchen(qint16 value) { m_nichtSuchen = value; }

  // Seams for tests: the Yes/No question before deleting, and short messages to the operator.
  std::function<bool(const QString &text, const QString &title)> confirmDelete;
  std::function<void(const QString &message)> tell;
  // Asked before typed changes that cannot be stored are dropped by a move.
  std::function<bool(const QString &message)> confirmDiscard;
  // The file to import from, or to export to (empty: cancelled); and the summary afterwards.
  std::function<QString()> chooseImportFile;
  std::function<QString()> chooseExportFile;
  std::function<void(const QString &summary)> report;
  // Scans the stations shown in the list (offered in the grid's menu when set).
  std::function<void(const std::vector<Station> &)> scan;

  // Imports a station file (Access, gqrx bookmarks or CSV) into the list, with a progress
  // dialog that can cancel; the summary goes to `report`. True when stations were added.
  bool importFile(const QString &path);
  bool exportFile(const QString &path);

private:
  void follow(const ReceiverState &state, unsigned what);
  void bindFields();
  void showGridMenu(const QPoint &at);
  void bindGrid();
  void showFields();
  void syncGrid();
  void gridRowChosen(int row);
  bool leaveRecord();
  void zeilenwechsel();
  void ereignis();
  void commitOnLeave();
  void resort(bool byStation);
  void newRecord();
  void fromReceiver();
  void deleteRecord();
  bool ctsHolding() const;
  bool aktiv() const;
  void setAktiv(bool on);

  FrontPanel *m_panel;
  RecordSet *m_records;
  StationModel *m_model;
  bool m_sortUmkehr = false;
  std::optional<qint64> m_lesezeichen;
  bool m_syncing = false;
  qint16 m_nichtSuchen = 0;
};
