#pragma once

#include "ReceiverRequest.h"
#include "WebMessages.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class OnAirMatcher;
class Receiver;
class RecordSet;
class Schedule;

// The front panel as the web pages see it: the receiver's state in the panel's own words (the
// lit keys, the level's texts, the station at the frequency), what is on the air, the station
// list and the broadcasts on the air now to search, and a page's checked request carried out
// through the receiver's one queue. It knows nothing of sockets or sign-in: the server hands it
// requests from pages that may set, and sends on what it says.
class PanelMirror : public QObject {
  Q_OBJECT
public:
  static constexpr int MaxRows = 200; // of a search's answer
  // A level alone goes to the pages at most this often, as the panel repaints its level; any
  // other change goes at once.
  static constexpr int LevelPaceMs = 80;

  struct Sources {
    Receiver *receiver = nullptr;
    RecordSet *records = nullptr;
    const Schedule *schedule = nullptr;
    OnAirMatcher *onAir = nullptr;
  };
  explicit PanelMirror(const Sources &sources, QObject *parent = nullptr);

  // While no page watches, a change is not turned into a message.
  void setWatched(bool watched);
  QByteArray state() const;
  QByteArray onAir() const;
  // A page's request; `memory` is that page's memory channel, which CH+ and CH- step from.
  // Returns what to answer that page alone (a refusal, a list, its channel); empty for nothing.
  QByteArray carryOut(const WebMessages::Command &command, int &memory,
                      RequestOrigin origin = RequestOrigin::PageOperator);
  // A request through the receiver's gate, its outcome as the page's answer (empty: none due).
  QByteArray submit(RequestOrigin origin, const ReceiverRequest &request);

Q_SIGNALS:
  // For every page: the state (changes that come together once, a level alone at its pace),
  // and what is on the air at the frequency.
  void stateChanged(const QByteArray &json);
  void onAirChanged(const QByteArray &json);
  // The station list changed (a station added, stored anew or removed): a page showing it asks
  // again.
  void listChanged(const QByteArray &json);

private:
  static QByteArray render(const RequestOutcome &outcome);
  void followState(const ReceiverState &state, unsigned what);
  void stationsChanged();
  void nameStation();
  void flushState();
  QByteArray stationsMessage(const QString &search) const;
  QByteArray onAirNowMessage(const QString &search) const;
  // What is on the air this minute, each broadcast once, with the text a search looks in:
  // made once a minute (or when the schedule changes), not at every search.
  struct OnAirIndex {
    quint64 generation = 0;
    qint64 minute = -1;
    std::vector<const ScheduleEntry *> entries;
    std::vector<QString> text; // "Station, language → target" lower case, for the search
    std::vector<QString> khz;  // "6005", as a search by frequency starts
  };
  const OnAirIndex &onAirIndex(const QDateTime &when) const;
  // Each station's name and frequency as a search looks in them, lower case, by the place it
  // was read: kept while no station changes, however often the list is sorted anew.
  struct StationIndex {
    quint64 generation = ~quint64(0);
    std::vector<QString> text;
  };
  const StationIndex &stationIndex() const;

  Sources m_sources;
  mutable OnAirIndex m_onAirIndex;
  mutable StationIndex m_stationIndex;
  WebMessages::View m_view;
  bool m_watched = false;
  int m_stationCount = 0;
  bool m_statePosted = false;
  QTimer m_levelPace;       // a level held back until the pace allows it
  QElapsedTimer m_lastSent; // when the state last went out
};
