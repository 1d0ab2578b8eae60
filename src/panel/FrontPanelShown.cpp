#include "FrontPanel.h"

#include "Announcer.h"
#include "Farbe.h"
#include "FrequencyDisplay.h"
#include "Language.h"
#include "PanelTexts.h"
#include "Receiver.h"
#include "ReceiverNames.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

// What the panel shows and says beside the receiver's own state: the features, the recording,
// what is on the air, the notes in its title and tooltips, and the words a screen reader hears.
void FrontPanel::showFeature(const FeatureStatus &status) { m_port->showFeature(status); }
void FrontPanel::offerSoundInputs(std::function<QList<QPair<QString, QString>>()> inputs) {
  m_port->soundInputs = std::move(inputs);
}
void FrontPanel::showLanguage(const QString &language) { m_port->showLanguage(language); }

void FrontPanel::showRecording(const RecordingStatus &status) {
  m_notes.setRecording(status);
  showNotes();
  if (status.recording != m_recordingShown) {
    m_recordingShown = status.recording;
    announce(status.recording ? tr("Aufnahme läuft: %1").arg(QFileInfo(status.file).fileName())
             : status.problem.isEmpty() ? tr("Aufnahme beendet")
                                        : tr("Aufnahme beendet: %1").arg(status.problem));
  }
}

void FrontPanel::announce(const QString &sentence, bool again) {
  m_announcer->announce(sentence, again);
}

QString FrontPanel::spokenFrequency() const {
  const StatusReply &r = m_receiver->state().status;
  QStringList heard;
  if (r.khz)
    heard << tr("%1 kHz").arg(Language::decimal(*r.khz, 2));
  if (r.modeDigit)
    heard << ReceiverNames::modeDesignation(*r.modeDigit);
  if (r.bandwidthDigit)
    heard << ReceiverNames::bandwidthDesignation(*r.bandwidthDigit);
  return heard.join(QStringLiteral(", "));
}

QString FrontPanel::spokenLevel() const {
  const LevelMeter &m = m_receiver->state().meter;
  if (!m.anyReading)
    return m_receiver->portOpen() ? tr("Noch kein Pegel")
                                  : tr("Kein Pegel: die Schnittstelle ist geschlossen");
  if (m.tx())
    return tr("Pegel über %1 dBµV (TX)").arg(LevelMeter::BarMax);
  QString words =
      tr("%1 dBµV, %2")
          .arg(QString::number(m.Feldstaerke_Wert), PanelTexts::sUnit(m.Feldstaerke_Wert));
  if (m.hold == LevelMeter::Hold::Held)
    words += tr(", gehalten %1 dBµV").arg(QString::number(m.held));
  return words;
}

void FrontPanel::showOnAir(const QString &name, const QString &tooltip) {
  m_notes.setOnAir(name, tooltip);
  showNotes();
}

void FrontPanel::showNotes() {
  setWindowTitle(m_notes.title());
  c.EKD_Frequenz_Anzeige->setToolTip(m_notes.displayTip());
  c.QRG->setToolTip(m_notes.entryTip());
  m_port->showSilence(m_notes.unanswered());
}

void FrontPanel::checkTyped(const QString &typed, std::optional<double> khz) {
  m_notes.typedAnswered(typed, khz);
  showNotes();
}

void FrontPanel::follow(const ReceiverView &view, unsigned what) {
  if (what & ReceiverView::Settings)
    showSettings();
  if (what & ReceiverView::TypedAnswered)
    checkTyped(view.typedAnswer.typed, view.typedAnswer.khz);
  // What the operator here caused is said once it is done; a page's or a network client's tune
  // is somebody else's and stays quiet (a tracking program retunes every second).
  if (what & ReceiverView::TuningSettled) {
    const RequestOrigin origin = view.tuningOrigin;
    // With what is on the air there, as the title then names it.
    if (origin == RequestOrigin::Panel || origin == RequestOrigin::StationList ||
        origin == RequestOrigin::Window || origin == RequestOrigin::Timer)
      announce(m_notes.onAirName().isEmpty()
                   ? spokenFrequency()
                   : QStringLiteral("%1, %2").arg(spokenFrequency(), m_notes.onAirName()));
  }
  if (what & ReceiverView::HeldBy)
    announce(view.heldBy.isEmpty() ? tr("Der Empfänger ist wieder frei") : view.heldBy);
  if (const unsigned line = what & ReceiverState::Any)
    render(view.reported, line);
}

// A mode or bandwidth key is checked while it is lit, so that a screen reader says which is
// ("Mode A3 toggle button pressed"); a click asks, it does not light the key itself.
void FrontPanel::light(QPushButton *key, bool lit) {
  setBackColour(key, lit ? Farbe_gruen : Farbe_grau);
  if (key->isChecked() != lit)
    key->setChecked(lit);
}

void FrontPanel::keepLit(QPushButton *key) {
  const QColor now = backColour(key);
  key->setChecked(now == Farbe_gruen || now == LastKnownGreen);
}
