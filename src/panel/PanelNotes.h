#pragma once

#include "FeatureStatus.h"
#include <QCoreApplication>
#include <QString>

#include <optional>

// What the panel's title and the frequency display's tooltip tell beyond the receiver's own
// display: the receiver gone silent, a typed frequency it did not take, the broadcast on the
// air, a recording, the last known state while the port is closed. No widgets: the panel shows
// what this composes.
class PanelNotes {
  Q_DECLARE_TR_FUNCTIONS(PanelNotes)
public:
  // Each returns true when what is shown changes.
  bool setSilence(int unanswered);
  bool setStale(bool stale);
  bool setDisplayNote(const QString &note);
  void setOnAir(const QString &name, const QString &tooltip);
  void setRecording(const RecordingStatus &status);
  // The receiver answered a typed frequency with `khz`: a note when it did not take it.
  void typedAnswered(const QString &typed, std::optional<double> khz);
  // The receiver is at `khz` now and no typed frequency waits: a note about another is history.
  bool tunedTo(std::optional<double> khz);

  int unanswered() const { return m_unanswered; }
  bool stale() const { return m_stale; }
  QString title() const;
  QString displayTip() const;
  QString entryTip() const { return m_typedNote; }

private:
  QString m_onAirName, m_onAirTip;

public:
  // What is on the air here, as the title names it (empty: nothing known).
  QString onAirName() const { return m_onAirName; }
  QString m_recordingShort, m_recordingNote;
  QString m_typedNote, m_typedShort;
  std::optional<double> m_typedAnswer; // the frequency the note is about
  int m_unanswered = 0;
  QString m_displayNote; // what the display's digits mean
  bool m_stale = false;  // the port is closed: what the panel shows is the last known state
};
