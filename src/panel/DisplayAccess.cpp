/*
 * Makes widgets that are also a SpokenDisplay readable to assistive programs.
 * installDisplayAccess() registers a factory with Qt, which answers for such widgets with a
 * DisplayInterface offering the reading as text and as a number. Nothing is cached: each query
 * asks the display again. The factory must be installed before a display's interface is first
 * requested, as Qt keeps the one it made.
 */
#include "DisplayAccess.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
// Read-only text and a value over a SpokenDisplay: enough for Orca's review, its "where am I"
// and pyatspi, nothing that edits or selects.
class DisplayInterface : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public QAccessibleTextInterface {
public:
  DisplayInterface(QWidget *w, const SpokenDisplay *display, QAccessible::Role role)
      : QAccessibleWidget(w, role), m_display(display) {}

  // Qt finds the value and text sides only through this call. The casts matter: each base lies at
  // its own address, and void * drops the type.
  void *interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface)
      return static_cast<QAccessibleValueInterface *>(this);
    if (t == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return m_display->spokenText();
    return QAccessibleWidget::text(t);
  }

  // The value: a number only the program sets.
  QVariant currentValue() const override { return m_display->spokenValue(); }
  // Ignored, so that an assistive program cannot change a reading.
  void setCurrentValue(const QVariant &) override {}
  QVariant maximumValue() const override { return m_display->spokenMaximum(); }
  QVariant minimumValue() const override { return m_display->spokenMinimum(); }
  // The same for every display; for FrequencyDisplay, whose value is in kHz, it means 10 Hz.
  QVariant minimumStepSize() const override { return 0.01; }

  // The text: the reading in words.
  QString text(int start, int end) const override {
    const QString all = m_display->spokenText();
    // The end is settled first, so the clamp below has a valid range. With 10 characters, (4, -1)
    // gives the last six, and (8, 3) gives an empty text.
    if (end < 0 || end > all.size())
      end = int(all.size());
    start = std::clamp(start, 0, end);
    return all.mid(start, end - start);
  }
  int characterCount() const override { return int(m_display->spokenText().size()); }
  void selection(int, int *start, int *end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // Every character answers with the whole widget's rectangle; single digits are not located.
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint &) const override { return 0; }
  void scrollToSubstring(int, int) override {}
  // Reports the whole text as one run without attributes, so a reader walking the runs is done
  // after one.
  QString attributes(int, int *start, int *end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

private:
  // The widget itself, seen through its other base: borrowed, not owned.
  const SpokenDisplay *m_display;
};

QAccessibleInterface *displayFactory(const QString &, QObject *object) {
  auto *w = qobject_cast<QWidget *>(object);
  // SpokenDisplay is no QObject type, so dynamic_cast has to cross over to it. Null leaves the
  // object to other factories or Qt's own interface.
  const auto *display = dynamic_cast<const SpokenDisplay *>(object);
  if (!w || !display)
    return nullptr;
  // A bar reads as a level; a label of digits as a text that is not edited.
  const bool bar = w->inherits("QProgressBar");
  return new DisplayInterface(w, display, bar ? QAccessible::ProgressBar : QAccessible::StaticText);
}
} // namespace

void installDisplayAccess() {
  // The static's initialiser runs once, so repeated calls do not register the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(displayFactory);
    return true;
  }();
  Q_UNUSED(installed);
}
