#include "PanelControls.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// How the panel's keys and fields look once built: their colours and fitted texts.
int twips(const QWidget *w, double tw) { return qRound(tw * w->logicalDpiX() / 1440.0); }

void setBackColour(QPushButton *button, const QColor &colour) {
  button->setProperty("backColour", colour);
  button->setStyleSheet(colour.isValid()
                            ? QStringLiteral("QPushButton { background-color: %1; color: black;"
                                             " border: 1px solid #303030; }"
                                             // Plain on the dark panel: the key that Enter
                                             // or Space presses is seen from across the room.
                                             "QPushButton:focus { border: 2px solid #ffd400; }"
                                             "QPushButton:pressed { border: 2px inset #303030; }")
                                  .arg(colour.name())
                            : QString());
}

QColor backColour(const QPushButton *button) {
  return button->property("backColour").value<QColor>();
}

void fitFont(QWidget *field, const QString &text, int least) {
  // The level label asks 34 times a second, over a few dozen texts: measured once each.
  static QHash<QPair<const QWidget *, QString>, int> known;
  const auto key = qMakePair(static_cast<const QWidget *>(field), text);
  auto it = known.constFind(key);
  if (it == known.cend()) {
    QFont f = field->font();
    f.setStretch(QFont::Unstretched);
    const int need = QFontMetrics(f).horizontalAdvance(text);
    const int room = field->width() - (qobject_cast<QLineEdit *>(field) ? 10 : 4);
    if (known.size() > 4096)
      known.clear();
    it = known.insert(key, need > room && need > 0 ? qBound(least, 100 * room / need, 100)
                                                   : int(QFont::Unstretched));
  }
  if (field->font().stretch() != *it) {
    QFont f = field->font();
    f.setStretch(*it);
    field->setFont(f);
  }
}

void showFitted(QLabel *label, const QString &text) {
  if (label->text() == text)
    return; // the level repeats 34 times a second: nothing to lay out or paint
  fitFont(label, text, 30);
  label->setText(text);
}
