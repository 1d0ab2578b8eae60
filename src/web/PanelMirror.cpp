#include "PanelMirror.h"

#include "ChannelStepper.h"
#include "OnAirMatcher.h"
#include "Receiver.h"
#include "RecordSet.h"
#include "Schedule.h"

PanelMirror::PanelMirror(const Sources &sources, QObject *parent)
    : QObject(parent), m_sources(sources) {
  m_levelPace.setSingleShot(true);
  m_levelPace.setTimerType(Qt::PreciseTimer);
  connect(&m_levelPace, &QTimer::timeout, this, &PanelMirror::flushState);
  if (m_sources.receiver) {
    connect(m_sources.receiver, &Receiver::changed, this,
            [this](const ReceiverView &view, unsigned what) { followState(view.reported, what); });
    followState(m_sources.receiver->state(), ReceiverState::Status);
  }
  if (m_sources.onAir)
    connect(m_sources.onAir, &OnAirMatcher::changed, this,
            [this] { Q_EMIT onAirChanged(onAir()); });
  if (RecordSet *records = m_sources.records) {
    // The panel's list sorts itself after every status reply to follow the receiver; only a
    // station added or removed (the count) or one stored anew is news for the pages.
    m_stationCount = records->count();
    connect(records, &RecordSet::layoutReset, this, [this, records] {
      if (records->count() != std::exchange(m_stationCount, records->count()))
        stationsChanged();
    });
    connect(records, &RecordSet::rowUpdated, this, &PanelMirror::stationsChanged);
  }
}

// The list's station at the frequency: a walk through the list, made only while a page watches.
void PanelMirror::nameStation() {
  const auto khz = m_sources.receiver ? m_sources.receiver->state().frequencyKhz() : std::nullopt;
  m_view.station = khz && m_sources.records ? m_sources.records->nameAt(*khz) : QString();
}

void PanelMirror::setWatched(bool watched) {
  if (watched && !m_watched)
    nameStation();
  m_watched = watched;
}

void PanelMirror::stationsChanged() {
  if (!m_watched)
    return;
  nameStation(); // the station at the frequency may be the one that changed
  Q_EMIT listChanged(WebMessages::stationsChanged());
}

QByteArray PanelMirror::state() const {
  return m_sources.receiver ? WebMessages::state(m_sources.receiver->state(), m_view)
                            : QByteArray();
}

QByteArray PanelMirror::render(const RequestOutcome &outcome) {
  if (outcome.kind == RequestOutcome::Kind::Refused)
    return WebMessages::refused(tr("Nur zum Zuhören angemeldet: einstellen kann, wer sich "
                                   "zum Bedienen anmeldet."));
  // The page says why in the gate's words; what went through shows in the next state.
  if (!outcome.ok() && !outcome.why.isEmpty())
    return WebMessages::refused(outcome.why);
  return QByteArray();
}

QByteArray PanelMirror::submit(RequestOrigin origin, const ReceiverRequest &request) {
  if (!m_sources.receiver)
    return WebMessages::refused(tr("Hier ist kein Empfänger."));
  return render(m_sources.receiver->submit(origin, request));
}

QByteArray PanelMirror::carryOut(const WebMessages::Command &command, int &memory,
                                 RequestOrigin origin) {
  using C = WebMessages::Command;
  Receiver *rx = m_sources.receiver;
  if (!rx)
    return QByteArray();
  const auto ask = [rx, origin](const ReceiverRequest &request) {
    return rx->submit(origin, request);
  };
  std::optional<RequestOutcome> outcome;
  switch (command.kind) {
  case C::Rs232:
    outcome = ask(ReceiverRequest::port());
    break;
  case C::ClearHold:
    outcome = ask(ReceiverRequest::clearHold());
    break;
  case C::Frequency:
    outcome = ask(ReceiverRequest::frequency(command.khz, true)); // as the panel's ENTER
    break;
  case C::Mode:
    outcome = ask(ReceiverRequest::mode(int(command.number)));
    break;
  case C::Bandwidth:
    outcome = ask(ReceiverRequest::bandwidth(int(command.number)));
    break;
  case C::Step:
    outcome = ask(ReceiverRequest::step(command.number > 0));
    break;
  case C::Channel:
  case C::CallChannel: {
    int next = int(command.number);
    if (command.kind == C::Channel) {
      const QString from = QString::number(memory);
      next = (command.number > 0 ? ChannelStepper::up(from) : ChannelStepper::down(from)).toInt();
    }
    outcome = ask(ReceiverRequest::callChannel(QString::number(next)));
    if (!outcome->ok())
      return render(*outcome);
    memory = next;
    return WebMessages::channel(memory);
  }
  case C::Station: {
    const RecordSet *records = m_sources.records;
    const Station *found = nullptr;
    for (int row = 0; records && row < records->count() && !found; ++row) {
      if (records->at(row).id == command.number)
        found = &records->at(row);
    }
    if (!found)
      return WebMessages::refused(tr("Diese Station gibt es nicht mehr in der Liste."));
    // As a click in the panel's list tunes: the record's values as it holds them.
    outcome = ask(ReceiverRequest::tuneAsStored(shownQrg(*found), found->m, found->b));
    break;
  }
  default:
    break;
  }
  return outcome ? render(*outcome) : QByteArray();
}

// For the pages: changes that come together (a status and a level in one cycle) go out once, right
// after; a level alone waits for its pace. Ten pages sent every reading cost the poll cycle nearly
// a point of its rate; paced, what they cost is lost in the noise.
void PanelMirror::followState(const ReceiverState &state, unsigned what) {
  if (what & ReceiverState::Status) {
    if (const auto lit = modeIndicator(state.status))
      m_view.modeLit = *lit;
    if (const auto lit = bandwidthIndicator(state.status))
      m_view.bandwidthLit = *lit;
    if (m_watched)
      nameStation();
  }
  if (!m_watched || m_statePosted)
    return;
  if (what == ReceiverState::Level && m_lastSent.isValid() && m_lastSent.elapsed() < LevelPaceMs) {
    if (!m_levelPace.isActive())
      m_levelPace.start(int(LevelPaceMs - m_lastSent.elapsed()));
    return;
  }
  m_statePosted = true;
  QMetaObject::invokeMethod(this, &PanelMirror::flushState, Qt::QueuedConnection);
}

void PanelMirror::flushState() {
  m_statePosted = false;
  m_levelPace.stop();
  m_lastSent.start();
  if (m_sources.receiver)
    Q_EMIT stateChanged(state());
}

QByteArray PanelMirror::onAir() const {
  if (!m_sources.onAir)
    return WebMessages::onAir(QString(), {});
  return WebMessages::onAir(m_sources.onAir->title(), m_sources.onAir->lines());
}

std::shared_ptr<const SearchSources::Stations> PanelMirror::stationsSeen() const {
  const RecordSet &records = *m_sources.records;
  if (m_stationsSeen && m_stationsGeneration == records.generation())
    return m_stationsSeen;
  auto seen = std::make_shared<SearchSources::Stations>();
  seen->stations.reserve(size_t(records.recordCount()));
  seen->text.reserve(size_t(records.recordCount()));
  for (int i = 0; i < records.recordCount(); ++i) {
    const Station &s = records.record(i);
    seen->stations.push_back(s);
    // The unit separator keeps a search from matching across the name into the frequency.
    seen->text.push_back(s.station.toLower() + QChar(0x1f) + shownQrg(s).toLower());
  }
  m_stationsGeneration = records.generation();
  m_stationsSeen = std::move(seen);
  return m_stationsSeen;
}

SearchSources PanelMirror::searchSources() const {
  SearchSources from;
  if (const RecordSet *records = m_sources.records) {
    from.stations = stationsSeen();
    from.order.reserve(size_t(records->count()));
    for (int row = 0; row < records->count(); ++row)
      from.order.push_back(records->recordOf(row));
  }
  if (m_sources.schedule)
    from.schedule = m_sources.schedule->shared();
  from.now = m_sources.onAir ? m_sources.onAir->now() : QDateTime::currentDateTimeUtc();
  return from;
}
