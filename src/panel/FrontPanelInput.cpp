// The panel's input: keys through the key map and the keys it leaves free, Enter, the fields'
// focus, the wheel over the lists, a click on the level, files dropped on the window.
#include "FrontPanel.h"

#include "KeyMap.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include <utility>

// The keys the key map leaves free. What they ask for runs once the key has travelled through
// the window: a dialog opened from inside the key's delivery moves the focus, and the key
// would be taken again on its way up (F11 asked twice for its remark).
void FrontPanel::freeKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  std::optional<Request> request;
  switch (qtKey) {
  case Qt::Key_F9:
    request = modifiers.testFlag(Qt::ShiftModifier) ? Request::ShowBand : Request::ShowSchedule;
    break;
  case Qt::Key_F10:
    // Ctrl+F10: the level, said aloud on demand (it is never announced by itself).
    if (modifiers.testFlag(Qt::ControlModifier)) {
      announce(spokenLevel(), true);
      return;
    }
    request = Request::ShowHistory;
    break;
  case Qt::Key_F11:
    request = modifiers.testFlag(Qt::ShiftModifier) ? Request::Record : Request::LogNow;
    break;
  case Qt::Key_F12:
    request = modifiers.testFlag(Qt::ShiftModifier) ? Request::ShowTimers : Request::ShowLog;
    break;
  default:
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, r = *request] { Q_EMIT requested(r); }, Qt::QueuedConnection);
}

void FrontPanel::keyDown(int qtKey, bool keypad) {
  carryOut(keyAction(qtKey, keypad, {QRG_Fokus, Kanal_Fokus, DB_Fokus}));
}

bool FrontPanel::carryOut(const KeyAction &a) {
  switch (a.kind) {
  case KeyAction::Click:
    m_keypadDigits = false;
    if (auto *b = findChild<QPushButton *>(a.target))
      b->click();
    return true;
  case KeyAction::AppendToQrg:
    c.QRG->setText(c.QRG->text() + a.target);
    m_keypadDigits = true;
    return true;
  case KeyAction::None:
    break;
  }
  return false;
}

bool FrontPanel::servesKeysOf(const QWidget *window) const {
  return std::find(m_keyWindows.begin(), m_keyWindows.end(), window) != m_keyWindows.end();
}

void FrontPanel::onFocus(QWidget *field, std::function<void()> gotFocus,
                         std::function<void()> lostFocus) {
  // The application-wide filter sees the field's focus events; no filter of its own.
  m_focusHooks.push_back({field, std::move(gotFocus), std::move(lostFocus)});
}

// Enter clicks the default button ENTER, or the push button that has the focus; a toggle
// ("Datenbank aktiv") is no push button and is not flipped by Enter. Digits just typed on the
// keypad are sent whatever has the focus: the keypad is how a frequency is typed.
bool FrontPanel::handleDefaultButton(QKeyEvent *key) {
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
    return false;
  const bool typed = std::exchange(m_keypadDigits, false) && !c.QRG->text().isEmpty();
  // A station field and the list take their own Enter: the field stores its edit, the list
  // tunes its row. ENTER clicked from there sent an empty frequency.
  if (!typed && (DB_Fokus || qobject_cast<QAbstractItemView *>(QApplication::focusWidget())))
    return false;
  if (auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget());
      !typed && b && b->isEnabled() && !b->isCheckable())
    b->click();
  else
    c.ENTER->click();
  return true;
}

void FrontPanel::takeKeysFrom(QWidget *window) {
  m_keyWindows.emplace_back(window);
  window->installEventFilter(this);
  for (QWidget *w : window->findChildren<QWidget *>())
    w->installEventFilter(this);
}

// A key in another of the program's windows: the panel's keys that mean nothing there (the
// modes on F1-F8, the bandwidths on 1-8, the keypad's frequency, its steps and channels) work
// as on the panel. Letters stay the window's (a list finds its rows by them), and where the
// user types, only F1-F8 are the panel's. Enter sends a frequency typed on the keypad, else it
// is the window's own (a row tuned).
bool FrontPanel::windowKey(QKeyEvent *key, QWidget *focused) {
  const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
  const int k = physicalKey(key->key(), keypad, key->nativeScanCode(), key->nativeVirtualKey());
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    if (!std::exchange(m_keypadDigits, false) || c.QRG->text().isEmpty())
      return false;
    c.ENTER->click();
    return true;
  }
  const bool modeKey = k >= Qt::Key_F1 && k <= Qt::Key_F8 && key->modifiers() == Qt::NoModifier;
  const bool typing =
      qobject_cast<QLineEdit *>(focused) || qobject_cast<QAbstractSpinBox *>(focused) ||
      (qobject_cast<QComboBox *>(focused) && static_cast<QComboBox *>(focused)->isEditable());
  const bool digit = !keypad && k >= Qt::Key_1 && k <= Qt::Key_8 &&
                     !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!modeKey && (typing || (!keypad && !digit)))
    return false;
  return carryOut(keyAction(k, keypad, {}));
}

// A field's focus hooks; switching to another program or opening a popup is no change of focus
// on the panel.
void FrontPanel::tellFocus(QObject *watched, const QFocusEvent *event) {
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
    return;
  for (const auto &h : m_focusHooks) {
    if (h.field != watched)
      continue;
    if (event->type() == QEvent::FocusIn && h.got)
      h.got();
    else if (event->type() == QEvent::FocusOut && h.lost)
      h.lost();
  }
}

bool FrontPanel::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::KeyPress: {
    auto *w = qobject_cast<QWidget *>(watched);
    // Once per key: at the widget that has the focus (or the window), not again as the
    // key travels up to the parents.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (!w || w != target)
      break;
    auto *key = static_cast<QKeyEvent *>(event);
    if (w->window() != this)
      return servesKeysOf(w->window()) && windowKey(key, w);
    const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
    keyDown(physicalKey(key->key(), keypad, key->nativeScanCode(), key->nativeVirtualKey()),
            keypad);
    if (!key->isAutoRepeat())
      freeKey(key->key(), key->modifiers());
    return handleDefaultButton(key);
  }
  case QEvent::ShortcutOverride: {
    // A window's own Enter is a shortcut (a row tuned), which would take the key before it is
    // pressed: a frequency typed on the keypad claims it first.
    const int k = static_cast<QKeyEvent *>(event)->key();
    auto *w = qobject_cast<QWidget *>(watched);
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m_keypadDigits && !c.QRG->text().isEmpty() &&
        w && w == QApplication::focusWidget() && w->window() != this && servesKeysOf(w->window())) {
      event->accept();
      return true;
    }
    break;
  }
  case QEvent::FocusIn:
  case QEvent::FocusOut:
    tellFocus(watched, static_cast<QFocusEvent *>(event));
    break;
  case QEvent::Wheel:
    // A wheel passing over a closed list must not send a step or AGC command.
    if ((watched == c.Step || watched == c.Regelung) &&
        !static_cast<QWidget *>(watched)->hasFocus())
      return true;
    break;
  case QEvent::MouseButtonRelease:
    if (watched == c.Feldstaerke && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
      ask(ReceiverRequest::clearHold());
    break;
  default:
    break;
  }
  return QWidget::eventFilter(watched, event);
}

void FrontPanel::dragEnterEvent(QDragEnterEvent *event) {
  const auto urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.first().isLocalFile())
    event->acceptProposedAction();
}

void FrontPanel::dropEvent(QDropEvent *event) {
  const auto urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile())
    return;
  event->acceptProposedAction();
  const QString path = urls.first().toLocalFile();
  // Not from inside the drop: the import may show a dialog of its own.
  QMetaObject::invokeMethod(
      this, [this, path] { Q_EMIT fileDropped(path); }, Qt::QueuedConnection);
}
