#include "TimerFeature.h"

#include "FeatureLog.h"
#include "Language.h"
#include "Receiver.h"
#include "ReceiverNames.h"
#include "RecordingFeature.h"

#include <algorithm>

namespace {
QString hhmm(const QDateTime &t) { return t.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }
// The wake-up is never further off than this, so that a clock set anew is followed soon.
constexpr qint64 MaxSleepMs = 30000;
} // namespace

TimerFeature::TimerFeature(Receiver *receiver, RecordingFeature *recordings, StationFile *file,
                           QObject *parent)
    : QObject(parent), m_receiver(receiver), m_recordings(recordings), m_table(file) {
  m_wake.setSingleShot(true);
  m_wake.setTimerType(Qt::PreciseTimer);
  connect(&m_wake, &QTimer::timeout, this, &TimerFeature::check);
  // A recording ended under a run (stopped by hand, the disk full): the run is over.
  connect(m_recordings, &RecordingFeature::statusChanged, this, [this] {
    if (m_active && !m_recordings->recording())
      QMetaObject::invokeMethod(this, &TimerFeature::check, Qt::QueuedConnection);
  });
}

TimerFeature::~TimerFeature() { stop(); }

void TimerFeature::stop() {
  m_wake.stop();
  if (!m_active)
    return;
  // Cut short by the program's end: said in its entry. A start again inside the run's window
  // takes it up in a file of its own (see start()).
  const auto time = [](const QDateTime &t) {
    return t.toUTC().toString(QStringLiteral("HH:mm:ss"));
  };
  if (m_recordings->recording())
    m_recordings->note(
        tr("abgebrochen um %1 UTC, geplant bis %2").arg(time(now()), time(m_active->run.endAt)));
  finishRun();
}

QString TimerFeature::describe(const RecordingTimer &t) {
  return tr("%1 kHz %2 %3, %4 UTC")
      .arg(Language::decimal(t.khz), ReceiverNames::modeDesignation(t.mode),
           bandwidthName(t.bandwidth), t.timesText());
}

void TimerFeature::start() {
  m_timers = m_table.all();
  // A timer never run here (put in the file by another program or an older one) counts from now.
  for (RecordingTimer &t : m_timers) {
    if (t.doneUntil == 0)
      markDone(t, now());
    // A run marked over before its end was cut short by the program's end: taken up again.
    for (const RecordingTimer::Run &r : t.runsBetween(now(), now())) {
      if (t.doneUntil >= r.endAt.toMSecsSinceEpoch()) {
        t.doneUntil = r.tuneAt.toMSecsSinceEpoch() - 1;
        if (const StorageResult stored = m_table.markDone(t.id, t.doneUntil); !stored)
          qCWarning(lcFeatures, "%s",
                    qPrintable(tr("Timer „%1“: %2").arg(t.name, stored.message())));
        m_resuming.insert(t.id);
      }
    }
  }
  check();
  Q_EMIT timersChanged();
}

RecordingTimer *TimerFeature::find(qint64 id) {
  const auto it = std::find_if(m_timers.begin(), m_timers.end(),
                               [id](const RecordingTimer &t) { return t.id == id; });
  return it == m_timers.end() ? nullptr : &*it;
}

StorageResult TimerFeature::add(RecordingTimer &t) {
  t.doneUntil = now().toMSecsSinceEpoch();
  if (const StorageResult added = m_table.add(t); !added)
    return added;
  m_timers.push_back(t);
  Q_EMIT timersChanged();
  check();
  return StorageResult::ok();
}

StorageResult TimerFeature::update(const RecordingTimer &changed) {
  RecordingTimer *t = find(changed.id);
  if (!t)
    return StorageResult::of(StorageResult::Code::Gone, tr("Den Timer gibt es nicht mehr."));
  RecordingTimer next = changed;
  // The new times count from now: a run already passed is not reported as missed.
  next.doneUntil = std::max(t->doneUntil, now().toMSecsSinceEpoch());
  if (const StorageResult saved = m_table.update(next); !saved)
    return saved;
  *t = next;
  m_warned.erase(next.id);
  Q_EMIT timersChanged();
  check();
  return StorageResult::ok();
}

StorageResult TimerFeature::remove(qint64 id) {
  if (const StorageResult removed = m_table.remove(id); !removed)
    return removed;
  if (m_active && m_active->timer.id == id)
    finishRun();
  std::erase_if(m_timers, [id](const RecordingTimer &t) { return t.id == id; });
  Q_EMIT timersChanged();
  arm();
  return StorageResult::ok();
}

std::vector<TimerOverlap> TimerFeature::overlaps() const { return findOverlaps(m_timers, now()); }

const RecordingTimer *TimerFeature::running() const {
  return m_active ? &m_active->timer : nullptr;
}

void TimerFeature::check() {
  const QDateTime t = now();
  if (m_active && (t >= m_active->run.endAt || !m_recordings->recording()))
    finishRun();

  // The earliest run first: two that start together go in the order they tune.
  std::vector<RecordingTimer *> order;
  for (RecordingTimer &timer : m_timers)
    order.push_back(&timer);
  std::stable_sort(order.begin(), order.end(), [](RecordingTimer *a, RecordingTimer *b) {
    const auto ra = a->pending(), rb = b->pending();
    return ra && (!rb || ra->tuneAt < rb->tuneAt);
  });

  for (RecordingTimer *timer : order) {
    if (m_active && m_active->timer.id == timer->id)
      continue;
    reportMissed(*timer, t);
    const std::optional<RecordingTimer::Run> run = timer->pending();
    if (!run)
      continue;
    if (t >= run->tuneAt) {
      if (!m_active)
        begin(*timer, *run);
      else
        m_blockedBy[timer->id] = m_active->timer.name;
    } else if (t >= run->tuneAt.addSecs(-WarnAheadS) && m_warned[timer->id] != run->tuneAt) {
      m_warned[timer->id] = run->tuneAt;
      const QString message = tr("In einer Minute nimmt der Timer „%1“ den Empfänger: %2.")
                                  .arg(timer->name, describe(*timer));
      qCInfo(lcFeatures).noquote() << message;
      Q_EMIT comingUp(message);
    }
  }
  arm();
}

// The runs over unrecorded: counted at once (a year back at most), stored once, said once.
void TimerFeature::reportMissed(RecordingTimer &timer, const QDateTime &t) {
  const QDateTime from = std::max(QDateTime::fromMSecsSinceEpoch(timer.doneUntil, Qt::UTC),
                                  t.addDays(-MissedDaysBack));
  int missedRuns = 0;
  std::optional<RecordingTimer::Run> lastMissed;
  for (const RecordingTimer::Run &over : timer.runsBetween(from, t)) {
    if (over.endAt > t)
      break;
    ++missedRuns;
    lastMissed = over;
  }
  if (!lastMissed)
    return;
  markDone(timer, lastMissed->endAt);
  QString blocker = m_blockedBy.count(timer.id) ? m_blockedBy[timer.id] : QString();
  if (blocker.isEmpty() && m_active && m_active->run.tuneAt < lastMissed->endAt &&
      m_active->run.endAt > lastMissed->tuneAt)
    blocker = m_active->timer.name;
  const QString why = !blocker.isEmpty() ? tr("der Empfänger nahm für „%1“ auf").arg(blocker)
                                         : tr("das Programm lief nicht");
  const QString message =
      missedRuns == 1
          ? tr("Timer „%1“ verpasst: %2 UTC, %3.").arg(timer.name, hhmm(lastMissed->start), why)
          : tr("Timer „%1“: %n Aufnahme(n) verpasst, zuletzt %2 UTC, %3.", nullptr, missedRuns)
                .arg(timer.name, hhmm(lastMissed->start), why);
  m_blockedBy.erase(timer.id);
  qCWarning(lcFeatures).noquote() << message;
  Q_EMIT missed(timer, *lastMissed, message);
}

void TimerFeature::begin(const RecordingTimer &t, const RecordingTimer::Run &run) {
  m_active = Active{t, run};
  m_blockedBy.erase(t.id);
  Receiver &gate = *m_receiver;
  // Nobody at home may have left the port closed: the timer needs the receiver.
  if (!m_receiver->portOpen())
    gate.submit(RequestOrigin::Timer, ReceiverRequest::port());
  ReceiverRequest tune = ReceiverRequest::tune(t.khz, t.mode, t.bandwidth);
  tune.enter = true;
  gate.submit(RequestOrigin::Timer, tune);
  gate.submit(RequestOrigin::Timer,
              ReceiverRequest::hold(
                  tr("Der Empfänger nimmt für den Timer „%1“ auf (bis %2 UTC).")
                      .arg(t.name, run.endAt.toUTC().toString(QStringLiteral("HH:mm:ss")))));
  RecordingAsked what;
  what.startUtc = run.start; // the file is named by the broadcast it holds
  what.khz = t.khz;
  what.mode = t.mode;
  what.bandwidth = t.bandwidth;
  what.station = t.name;
  what.schedule = t.schedule;
  what.madeBy = tr("Timer „%1“").arg(t.name);
  if (m_resuming.erase(t.id))
    what.madeBy += tr(", fortgesetzt nach dem Abbruch");
  else if (const qint64 late = run.tuneAt.secsTo(now()); late > LateS)
    what.madeBy += tr(", %1 s zu spät begonnen").arg(late);
  const QString message = tr("Timer „%1“ nimmt auf: %2.").arg(t.name, describe(t));
  qCInfo(lcFeatures).noquote() << message;
  if (const RequestOutcome recorded =
          gate.submit(RequestOrigin::Timer, ReceiverRequest::record(what));
      !recorded.ok()) {
    // No input, no room, no folder: this run records nothing, and counts as missed.
    const QString said = tr("Timer „%1“ hat nicht aufgenommen: %2").arg(t.name, recorded.why);
    qCWarning(lcFeatures).noquote() << said;
    m_active.reset();
    gate.submit(RequestOrigin::Timer, ReceiverRequest::release());
    if (RecordingTimer *found = find(t.id))
      markDone(*found, run.endAt);
    Q_EMIT missed(t, run, said);
    return;
  }
  Q_EMIT started(message);
}

void TimerFeature::finishRun() {
  const Active a = *m_active;
  m_active.reset();
  m_receiver->submit(RequestOrigin::Timer, ReceiverRequest::stopRecording());
  m_receiver->submit(RequestOrigin::Timer, ReceiverRequest::release());
  if (RecordingTimer *t = find(a.timer.id))
    markDone(*t, a.run.endAt);
  Q_EMIT finished();
}

void TimerFeature::markDone(RecordingTimer &t, const QDateTime &until) {
  t.doneUntil = std::max(t.doneUntil, until.toMSecsSinceEpoch());
  // Not stored (the list read-only): the run is over all the same in this session.
  if (const StorageResult stored = m_table.markDone(t.id, t.doneUntil); !stored)
    qCWarning(lcFeatures, "%s", qPrintable(tr("Timer „%1“: %2").arg(t.name, stored.message())));
}

void TimerFeature::arm() {
  const QDateTime t = now();
  std::optional<QDateTime> next;
  auto consider = [&](const QDateTime &at) {
    if (at > t && (!next || at < *next))
      next = at;
  };
  if (m_active)
    consider(m_active->run.endAt);
  for (const RecordingTimer &timer : m_timers) {
    if (const auto run = timer.pending()) {
      consider(run->tuneAt.addSecs(-WarnAheadS));
      consider(run->tuneAt);
      consider(run->endAt);
    }
  }
  if (!next) {
    m_wake.stop();
    return;
  }
  m_wake.start(int(std::clamp<qint64>(t.msecsTo(*next), 0, MaxSleepMs)));
}
