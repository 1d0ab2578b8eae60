/*
 * Hands the sound settings to one capture and the stream it feeds, and reports both as a single
 * status. start() and choose() change what is remembered, while stop() only turns the capture off.
 * m_lastInput holds the last input that was not "off", for the menu to return to.
 */
#include "SoundFeature.h"

#include "FeatureLog.h"

SoundFeature::SoundFeature(const SoundSettings &settings, QObject *parent)
    : ServerFeature(parent), m_settings(settings) {
  connect(&m_stream, &SoundStream::stateChanged, this, &ServerFeature::statusChanged);
  connect(&m_stream, &SoundStream::demandChanged, this, &ServerFeature::statusChanged);
}

void SoundFeature::start(const SoundSettings &asked) {
  if (asked.input != m_settings.input || asked.bitrate != m_settings.bitrate ||
      asked.frameMs != m_settings.frameMs)
    remember(asked);
  // If the settings say "off" from the first start, m_lastInput stays empty and request(true)
  // selects the system's default.
  if (m_settings.input != Off)
    m_lastInput = m_settings.input;
  m_stream.setBitrate(m_settings.bitrate);
  m_stream.setFrameMs(m_settings.frameMs);
  m_capture.setInput(m_settings.input);
  Q_EMIT statusChanged();
}

void SoundFeature::choose(const QString &input) {
  if (input != Off)
    m_lastInput = input;
  SoundSettings s = m_settings;
  s.input = input;
  remember(s);
  m_capture.setInput(input);
  Q_EMIT statusChanged();
}

void SoundFeature::stop() {
  // Bypasses choose(), which would remember "off" as the operator's choice.
  m_capture.setInput(QString(Off));
  Q_EMIT statusChanged();
}

QString SoundFeature::request(bool on) {
  choose(on ? m_lastInput : QString(Off));
  return {};
}

ServerFeature::Status SoundFeature::status() const {
  const SoundStream::State s = m_stream.state();
  Status st;
  st.feature = Status::Feature::Sound;
  st.listening = st.wanted = !m_capture.off();
  st.chosen = m_settings.input;
  st.where = s.input;
  st.clients = m_stream.listeners();
  st.problem = s.problem;
  return st;
}

void SoundFeature::remember(const SoundSettings &settings) {
  m_settings = settings;
  Q_EMIT settingsChanged();
}
