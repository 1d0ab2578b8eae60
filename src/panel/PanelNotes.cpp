/*
 * Setters turn each event into ready-made text, and the title and tooltip are joined from those
 * pieces on demand, an empty piece adding nothing. A typed frequency's note lives from
 * typedAnswered() until tunedTo() sees a different frequency. Setters without a result leave it to
 * the caller to refresh what is shown.
 */
#include "PanelNotes.h"

#include "PanelLog.h"

#include "Khz.h"
#include "Language.h"
#include "ReceiverState.h"

#include <QStringList>

#include <cmath>
#include <utility>

bool PanelNotes::setSilence(int unanswered) {
  // std::exchange stores the new value and hands back the old, so one expression both updates and
  // compares. A count still below SilentAfter also reports a change, though title() stays the
  // same.
  return std::exchange(m_unanswered, unanswered) != unanswered;
}
bool PanelNotes::setStale(bool stale) { return std::exchange(m_stale, stale) != stale; }
bool PanelNotes::setDisplayNote(const QString &note) {
  return std::exchange(m_displayNote, note) != note;
}

void PanelNotes::setOnAir(const QString &name, const QString &tooltip) {
  m_onAirName = name;
  m_onAirTip = tooltip;
}

void PanelNotes::setRecording(const RecordingStatus &s) {
  // Without a recording the title part is empty, while the tooltip can still carry the problem.
  m_recordingShort =
      s.recording ? QStringLiteral("● %1").arg(Language::duration(s.seconds)) : QString();
  m_recordingNote = s.recording ? tr("Aufnahme läuft: %1").arg(s.file) : s.problem;
}

// The receiver takes a typed frequency as it is and shows what it made of it in its next
// status reply; when that differs from what was typed, the operator is told so.
void PanelNotes::typedAnswered(const QString &typed, std::optional<double> khz) {
  const std::optional<double> wanted = Khz::read(typed);
  const QString now = khz ? Language::decimal(*khz, 2) : QStringLiteral("?");
  // Cleared first, so that a frequency taken as typed leaves no earlier note standing.
  m_typedNote.clear();
  m_typedShort.clear();
  if (!wanted) {
    // Both values go into one arg() call: a "%2" typed by the operator is not taken for a
    // placeholder.
    m_typedNote = tr("„%1“ ist keine Frequenz: der Empfänger blieb bei %2 kHz.").arg(typed, now);
    m_typedShort = tr("„%1“ ist keine Frequenz").arg(typed);
  } else if (khz && std::abs(*wanted - *khz) > 0.005) {
    // Differences up to 0.005 kHz pass as taken: 6075.01 against 6075.00 gives a note, 6075.004
    // does not.
    const QString range = tr(" (sein Bereich: %1 bis %2 kHz)")
                              .arg(Language::decimal(Khz::Min), Language::decimal(Khz::Max));
    m_typedNote = tr("Eingegeben %1 kHz, der Empfänger stellte %2 kHz ein%3.")
                      .arg(typed, now, Khz::inRange(*wanted) ? QString() : range);
    m_typedShort = tr("%1 kHz statt %2").arg(now, typed);
    qCDebug(lcPanel, "typed %s kHz, the receiver set %s kHz", qPrintable(typed), qPrintable(now));
  }
  m_typedAnswer = khz;
}

bool PanelNotes::tunedTo(std::optional<double> khz) {
  // The frequency is compared exactly, and an unknown one differs from any known.
  if (m_typedShort.isEmpty() || khz == m_typedAnswer)
    return false;
  m_typedNote.clear();
  m_typedShort.clear();
  return true;
}

QString PanelNotes::title() const {
  QStringList title{QStringLiteral("RFT EKD 500")};
  if (m_unanswered >= ReceiverState::SilentAfter)
    title << tr("keine Antwort vom Empfänger");
  if (!m_typedShort.isEmpty())
    title << m_typedShort;
  if (!m_onAirName.isEmpty())
    title << m_onAirName;
  if (!m_recordingShort.isEmpty())
    title << m_recordingShort;
  return title.join(QStringLiteral(" — "));
}

QString PanelNotes::displayTip() const {
  QStringList tip;
  if (!m_displayNote.isEmpty())
    tip << m_displayNote;
  if (m_stale)
    tip << tr("Letzter bekannter Stand: die Schnittstelle ist geschlossen.");
  if (m_unanswered >= ReceiverState::SilentAfter)
    tip << tr("Der Empfänger antwortet nicht (%n Anfrage(n) ohne Antwort): Kabel, "
              "Stromversorgung und seine Schnittstelle (2400 Baud, 7E2) prüfen.",
              nullptr, m_unanswered);
  if (!m_typedNote.isEmpty())
    tip << m_typedNote;
  if (!m_recordingNote.isEmpty())
    tip << m_recordingNote;
  if (!m_onAirTip.isEmpty())
    tip << m_onAirTip;
  return tip.join(QLatin1Char('\n'));
}
