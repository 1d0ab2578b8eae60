/*
 * Turns a key press into what the panel should do, in two stages without shared state. physicalKey
 * first settles which key was meant, undoing what layout and Shift did to the main digit row.
 * keyAction then weighs that key against the focus and either names a control to click, gives text
 * for the frequency entry, or returns None. The control names match the object names set in
 * PanelControls::build, so renaming a button there means changing it here too.
 */
#include "KeyMap.h"

#include <Qt>

#include <utility>

namespace {
KeyAction click(const char *name) { return {KeyAction::Click, QLatin1String(name)}; }

KeyAction firstTable(int key, bool keypad) {
  // This branch returns in its default case as well, so a keypad digit can't fall into the
  // main-keyboard table: keypad 1 gives None here, while main 1 clicks ekd_150HZ.
  if (keypad) {
    switch (key) {
    case Qt::Key_Asterisk:
      return click("up");
    case Qt::Key_Plus:
      return click("CH_PLUS");
    case Qt::Key_Minus:
      return click("CH_MINUS");
    case Qt::Key_Slash:
      return click("down");
    case Qt::Key_Period:
    case Qt::Key_Comma: // the decimal key, whatever it is labelled with
      return {KeyAction::AppendToQrg, QStringLiteral(".")};
    default:
      return {};
    }
  }
  switch (key) {
  case Qt::Key_1:
    return click("ekd_150HZ");
  case Qt::Key_2:
    return click("EKD_400HZ");
  case Qt::Key_3:
    return click("EKD_750HZ");
  case Qt::Key_4:
    return click("EKD_1750HZ");
  case Qt::Key_5:
    return click("EKD_3100HZ");
  case Qt::Key_6:
    return click("EKD_6000HZ");
  case Qt::Key_7:
  case Qt::Key_U:
    return click("EKD_USB3K");
  case Qt::Key_8:
  case Qt::Key_L:
    return click("EKD_LSB3K");
  case Qt::Key_B:
    return click("EKD_MOD_Br8");
  case Qt::Key_J:
    return click("EKD_MOD_J3");
  case Qt::Key_F1:
    return click("EKD_MOD_A1");
  case Qt::Key_F2:
    return click("EKD_MOD_A3");
  case Qt::Key_F3:
    return click("EKD_MOD_R3");
  case Qt::Key_F4:
    return click("EKD_MOD_J3");
  case Qt::Key_F5:
    return click("EKD_MOD_Br8");
  case Qt::Key_F6:
    return click("EKD_MOD_B8");
  case Qt::Key_F7:
    return click("EKD_MOD_F0");
  case Qt::Key_F8:
    return click("EKD_MOD_Fu");
  default:
    return {};
  }
}
} // namespace

// The order of the tests carries the rules. With the frequency entry or a record field focused
// nothing is mapped, so typing stays typing. With the channel box focused the table still applies,
// and just the keypad digits are withheld.
KeyAction keyAction(int key, bool keypad, FocusFlags focus) {
  if (focus.qrg || focus.db)
    return {};
  if (KeyAction a = firstTable(key, keypad); a.kind != KeyAction::None)
    return a;
  if (focus.kanal)
    return {};
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
    return {KeyAction::AppendToQrg, QString(QChar('0' + (key - Qt::Key_0)))};
  return {};
}

int physicalKey(int qtKey, bool keypad, quint32 nativeScanCode, quint32 nativeVirtualKey) {
  if (keypad)
    return qtKey;
#if defined(Q_OS_WIN)
  Q_UNUSED(nativeScanCode);
  if (nativeVirtualKey >= '0' && nativeVirtualKey <= '9') // VK_0 .. VK_9, whatever the shift
    return Qt::Key_0 + int(nativeVirtualKey - '0');
#elif defined(Q_OS_MACOS)
  Q_UNUSED(nativeScanCode);
  // kVK_ANSI_1 .. kVK_ANSI_0
  static constexpr std::pair<quint32, int> mac[] = {{0x12, 1}, {0x13, 2}, {0x14, 3}, {0x15, 4},
                                                    {0x17, 5}, {0x16, 6}, {0x1A, 7}, {0x1C, 8},
                                                    {0x19, 9}, {0x1D, 0}};
  // The codes don't run in digit order (0x17 is 5, 0x16 is 6), so they are looked up, not
  // computed.
  for (const auto &[code, digit] : mac) {
    if (nativeVirtualKey == code)
      return Qt::Key_0 + digit;
  }
#else
  // The modulo wraps the last key round: code 10 gives 1 and code 19 gives 10 % 10 = 0.
  Q_UNUSED(nativeVirtualKey);
  // X11 and Wayland hand over evdev key codes plus 8: the digit row is 10 ("1") to 19 ("0").
  if (nativeScanCode >= 10 && nativeScanCode <= 19)
    return Qt::Key_0 + int((nativeScanCode - 9) % 10);
#endif
  return qtKey;
}
