#pragma once

#include "PageSearch.h"
#include "ReceiverRequest.h"
#include "WebMessages.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class OnAirMatcher;
class Receiver;
class RecordSet;
class Schedule;

// The front panel as the web pages see it, on the program's thread: the receiver's state in the
// panel's own words (the lit keys, the level's texts, the station at the frequency), what is on
// the air, what the pages' searches look in, and a page's checked request carried out through
// the receiver's one queue. It knows nothing of sockets or sign-in: the server hands it
// requests from pages that may set, and sends on what it says.
class PanelMirror : public QObject {
  Q_OBJECT
public:
  static constexpr int MaxRows = PageSearch::MaxRows; // of a search's answer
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
  // Returns what to answer that page alone (a refusal, its channel); empty for nothing.
  // Searches are made by the server (PageSearch), in what searchSources() hands it.
  QByteArray carryOut(const WebMessages::Command &command, int &memory,
                      RequestOrigin origin = RequestOrigin::PageOperator);
  // A request through the receiver's gate, its outcome as the page's answer (empty: none due).
  QByteArray submit(RequestOrigin origin, const ReceiverRequest &request);
  // What a search looks in, now: cheap (the stations are copied once for each change of them).
  SearchSources searchSources() const;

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
  std::shared_ptr<const SearchSources::Stations> stationsSeen() const;

  Sources m_sources;
  mutable std::shared_ptr<const SearchSources::Stations> m_stationsSeen;
  mutable quint64 m_stationsGeneration = ~quint64(0);
  WebMessages::View m_view;
  bool m_watched = false;
  int m_stationCount = 0;
  bool m_statePosted = false;
  QTimer m_levelPace;       // a level held back until the pace allows it
  QElapsedTimer m_lastSent; // when the state last went out
};
