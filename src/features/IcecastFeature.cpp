/*
 * Sends the receiver's Opus sound to an Icecast server in Ogg pages. start() checks the settings,
 * subscribes to the sound and connects; the link answers with opened() or failed(), and once
 * opened each packet runs through sound(), the writer and sendPages() to the link. m_on says the
 * stream is wanted, m_connected that the server has taken it; the link's callbacks test m_on, so a
 * late signal starts nothing. switchOff() undoes it all: start() begins with it, and stop(), a
 * final refusal and the destructor end with it.
 */
#include "IcecastFeature.h"

#include "FeatureLog.h"
#include "Receiver.h"
#include "ReceiverNames.h"
#include "SoundPackets.h"
#include "SoundStream.h"

IcecastFeature::IcecastFeature(SoundStream *stream, Receiver *receiver,
                               const IcecastSettings &settings, QObject *parent)
    : ServerFeature(parent), m_stream(stream), m_receiver(receiver), m_settings(settings) {
  m_retry.setSingleShot(true);
  m_settle.setSingleShot(true);
  m_settle.setInterval(SettleMs);
  connect(&m_retry, &QTimer::timeout, this, &IcecastFeature::connectNow);
  connect(&m_settle, &QTimer::timeout, this, &IcecastFeature::settleTitle);
  connect(&m_link, &IcecastLink::opened, this, &IcecastFeature::opened);
  connect(&m_link, &IcecastLink::failed, this, &IcecastFeature::failed);
  connect(m_stream, &SoundStream::packet, this,
          [this](SoundPackets::Codec codec, const QByteArray &wire) {
            if (codec == SoundPackets::Codec::Opus)
              sound(wire);
          });
  // A new frequency, mode or bandwidth: the title once the tuning has rested.
  // The first status names the stream at once: nothing was tuned, there is no rest to wait for.
  connect(receiver, &Receiver::changed, this, [this](const ReceiverView &view, unsigned what) {
    const ReceiverState &state = view.reported;
    if (!(what & ReceiverState::Status) || !m_connected || titleNow() == m_title)
      return;
    // A further change starts the 2000 ms again: tuning over 6005, 6010 and 6015 kHz within that
    // time sends the last title alone.
    if (state.statusReplies == 1)
      settleTitle();
    else
      m_settle.start();
  });
}

IcecastFeature::~IcecastFeature() { switchOff(); }

QString IcecastFeature::titleFor(const QString &station, double khz, const QString &mode) {
  QString f = QString::number(khz, 'f', 2);
  // Zeros are cut only while a point is left: 6005.50 gives 6005.5, and 6000.00 shrinks to "6000."
  // and then 6000, whose own zeros stay.
  while (f.contains(QLatin1Char('.')) &&
         (f.endsWith(QLatin1Char('0')) || f.endsWith(QLatin1Char('.'))))
    f.chop(1);
  QString where = QStringLiteral("%1 kHz").arg(f);
  if (!mode.isEmpty())
    where += QLatin1Char(' ') + mode;
  return station.isEmpty() ? where : station + QStringLiteral(" — ") + where;
}

QString IcecastFeature::titleNow() const {
  const ReceiverState &s = m_receiver->state();
  const auto khz = s.frequencyKhz();
  if (!khz)
    return m_settings.name;
  const auto mode = s.mode();
  return titleFor(stationAt ? stationAt(*khz) : QString(), *khz,
                  mode ? ReceiverNames::modeDesignation(*mode) : QString());
}

void IcecastFeature::start(const IcecastSettings &asked) {
  const bool changed = asked.url != m_settings.url || asked.on != m_settings.on ||
                       asked.password != m_settings.password || asked.name != m_settings.name ||
                       asked.description != m_settings.description ||
                       asked.genre != m_settings.genre;
  if (changed)
    remember(asked);
  // A running stream is ended even when no setting changed, so the listen() below is never doubled
  // and the connection is a fresh one.
  switchOff();
  clearProblems();
  if (m_settings.url.isEmpty() || !m_settings.on) {
    Q_EMIT statusChanged();
    return;
  }
  QString why;
  m_target = IcecastLink::Target::parse(m_settings.url, &why);
  if (!m_target) {
    setProblem(tr("Icecast: %1 ist keine Adresse für den Strom (%2)").arg(m_settings.url, why));
    Q_EMIT statusChanged();
    return;
  }
  if (m_settings.password.isEmpty()) {
    setProblem(tr("Icecast: kein Quell-Passwort gesetzt (ekd500 icecast-password)"));
    Q_EMIT statusChanged();
    return;
  }
  // Set before connectNow(), which returns at once without it.
  m_on = true;
  m_awaySaid = false;
  m_stream->listen(SoundPackets::Codec::Opus);
  // Marks the listen() that switchOff() must match with one unlisten().
  m_listening = true;
  m_retryMs = FirstRetryMs;
  connectNow();
  Q_EMIT statusChanged();
}

void IcecastFeature::connectNow() {
  if (!m_on || !m_target)
    return;
  m_link.open(*m_target, m_settings.password,
              {m_settings.name, m_settings.description, m_settings.genre});
}

void IcecastFeature::opened() {
  if (!m_on) {
    m_link.close();
    return;
  }
  m_connected = true;
  m_retryMs = FirstRetryMs;
  m_awaySaid = false;
  clearProblems();
  qCInfo(lcFeatures, "Icecast: streaming to %s", qPrintable(m_target->shown()));
  // Taken anew for each connection: a frequency changed while the server was away is in the first
  // title, without the rest.
  m_title = titleNow();
  sendPages(m_writer.begin(m_title));
  Q_EMIT statusChanged();
}

void IcecastFeature::failed(IcecastLink::Failure failure, const QString &detail) {
  // switchOff() clears m_on before it closes the link, so a failure reported by that close sets no
  // problem and starts no retry.
  if (!m_on)
    return;
  const bool was = m_connected;
  m_connected = false;
  // The closing pages are dropped, as the connection they belong to is gone.
  m_writer.end();
  const QString where = m_target->shown();
  switch (failure) {
  // switchOff() leaves the problem standing for status(). The setting `on` stays as it was, and
  // request(true) tries again through start().
  case IcecastLink::Failure::Refused:
    setProblem(tr("Icecast auf %1 nimmt das Quell-Passwort nicht an (ekd500 icecast-password); "
                  "kein neuer Versuch")
                   .arg(where));
    switchOff();
    break;
  case IcecastLink::Failure::MountInUse:
    setProblem(tr("Icecast auf %1: den Einhängepunkt belegt schon eine andere Quelle; kein "
                  "neuer Versuch")
                   .arg(where));
    switchOff();
    break;
  default: {
    const QString text =
        was ? tr("Icecast auf %1: die Verbindung ist abgebrochen (%2); neuer Versuch in %3 s")
            : tr("Icecast auf %1 antwortet nicht (%2); neuer Versuch in %3 s");
    // Said once while it stays away, not with every try; the status has the newest.
    setProblem(text.arg(where, detail).arg(m_retryMs / 1000.0), m_awaySaid);
    m_awaySaid = true;
    // The waits run 1000, 2000, then 3000 ms, where the doubled 4000 is cut to LastRetryMs.
    // Doubling comes last, so the message names the wait that starts now.
    m_retry.start(m_retryMs);
    m_retryMs = std::min(2 * m_retryMs, LastRetryMs);
    break;
  }
  }
  Q_EMIT statusChanged();
}

void IcecastFeature::sound(const QByteArray &wire) {
  if (!m_connected)
    return;
  const auto p = SoundPackets::read(wire);
  if (!p)
    return;
  // The frame's length in samples, multiplied before dividing: 20 ms at a rate of 48000 would give
  // 960.
  sendPages(m_writer.packet(p->data, p->frameMs * SoundStream::Rate / 1000));
}

// The limit is held against what already waits, not counting these pages: at 64000 they still go
// out, at 64001 they don't.
void IcecastFeature::sendPages(const QByteArray &pages) {
  if (pages.isEmpty())
    return;
  // A server that takes less than the stream: the newest sound is dropped, not hoarded.
  if (m_link.queued() > MaxQueued)
    return;
  m_link.send(pages);
}

void IcecastFeature::settleTitle() {
  // Compared again after the rest: a tuning that went away and came back needs no new title.
  const QString now = titleNow();
  if (!m_connected || now == m_title)
    return;
  m_title = now;
  qCInfo(lcFeatures, "Icecast: title %s", qPrintable(m_title));
  // Ogg Opus carries its title in the header packets, so a new one means beginning the stream
  // again, over the same connection.
  sendPages(m_writer.begin(m_title));
  Q_EMIT statusChanged();
}

void IcecastFeature::switchOff() {
  m_on = false;
  m_retry.stop();
  m_settle.stop();
  // The closing pages have to go out before the link is closed below.
  if (m_connected)
    sendPages(m_writer.end());
  m_writer.end();
  m_connected = false;
  m_link.close();
  if (m_listening) {
    m_stream->unlisten(SoundPackets::Codec::Opus);
    m_listening = false;
  }
}

void IcecastFeature::stop() {
  switchOff();
  Q_EMIT statusChanged();
}

// The answer is empty even when start() finds no usable address or password; the reason is then in
// status().
QString IcecastFeature::request(bool on) {
  IcecastSettings s = m_settings;
  s.on = on;
  start(s);
  return {};
}

ServerFeature::Status IcecastFeature::status() const {
  Status st;
  st.feature = Status::Feature::Icecast;
  st.offered = offered();
  st.listening = m_connected;
  st.wanted = m_on;
  // The target outlives switchOff(), so a stopped stream still shows its mount.
  st.where = m_target ? m_target->shown() : QString();
  st.problem = problem();
  return st;
}

void IcecastFeature::remember(const IcecastSettings &settings) {
  m_settings = settings;
  Q_EMIT settingsChanged();
}
