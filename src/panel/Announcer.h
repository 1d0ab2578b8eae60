#pragma once

#include <QString>
#include <QWidget>

// Says a sentence through the screen reader once: what the operator caused (a tune, the port
// opening, a recording ending) and the level when asked. A notification the reader speaks as it
// appears (on Linux an AT-SPI notification whose showing state rises, which Orca reads out);
// it has no size and is never painted, so the panel looks as before.
class Announcer : public QWidget {
  Q_OBJECT
public:
  explicit Announcer(QWidget *parent);
  // The same sentence twice in a row is said twice only when `again` (a level asked for again).
  void announce(const QString &sentence, bool again = false);
  // A screen reader (or another assistive program) reads the program now: the panel leaves the
  // focus where its user put it, as the reader follows the focus and says every move.
  static bool readerRunning();

Q_SIGNALS:
  void announced(const QString &sentence);

private:
  QString m_last;
};
