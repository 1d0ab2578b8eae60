/*
 * Looks a key up in two constant tables, keypad and main keyboard, and keeps no state between
 * calls. The caller passes the raw key through physicalKey first, so that the digit row matches
 * the tables under any layout, then gives the result to keyAction with the focus flags. The answer
 * only names a control or a text; the panel does the click or the append.
 */
#include "KeyMap.h"

#include <Qt>

#include <span>
#include <utility>

namespace {
KeyAction click(const char *name) { return {KeyAction::Click, QLatin1String(name)}; }

// The keys that click a control wherever the focus is (but in the frequency entry and the
// station fields).
struct Bound {
  int key;
  // The object name that FrontPanel::carryOut looks up with findChild; a name that finds no button
  // clicks nothing, yet the key counts as handled.
  const char *control;
};
constexpr Bound OnKeypad[] = {{Qt::Key_Asterisk, "up"},
                              {Qt::Key_Plus, "CH_PLUS"},
                              {Qt::Key_Minus, "CH_MINUS"},
                              {Qt::Key_Slash, "down"}};
constexpr Bound OnKeyboard[] = {
    {Qt::Key_1, "ekd_150HZ"},   {Qt::Key_2, "EKD_400HZ"},    {Qt::Key_3, "EKD_750HZ"},
    {Qt::Key_4, "EKD_1750HZ"},  {Qt::Key_5, "EKD_3100HZ"},   {Qt::Key_6, "EKD_6000HZ"},
    {Qt::Key_7, "EKD_USB3K"},   {Qt::Key_U, "EKD_USB3K"},    {Qt::Key_8, "EKD_LSB3K"},
    {Qt::Key_L, "EKD_LSB3K"},   {Qt::Key_B, "EKD_MOD_Br8"},  {Qt::Key_J, "EKD_MOD_J3"},
    {Qt::Key_F1, "EKD_MOD_A1"}, {Qt::Key_F2, "EKD_MOD_A3"},  {Qt::Key_F3, "EKD_MOD_R3"},
    {Qt::Key_F4, "EKD_MOD_J3"}, {Qt::Key_F5, "EKD_MOD_Br8"}, {Qt::Key_F6, "EKD_MOD_B8"},
    {Qt::Key_F7, "EKD_MOD_F0"}, {Qt::Key_F8, "EKD_MOD_Fu"},
};

KeyAction firstTable(int key, bool keypad) {
  // The decimal key, whatever it is labelled with.
  if (keypad && (key == Qt::Key_Period || key == Qt::Key_Comma))
    return {KeyAction::AppendToQrg, QStringLiteral(".")};
  for (const Bound &b :
       keypad ? std::span<const Bound>(OnKeypad) : std::span<const Bound>(OnKeyboard)) {
    if (b.key == key)
      return click(b.control);
  }
  return {};
}
} // namespace

KeyAction keyAction(int key, bool keypad, FocusFlags focus) {
  if (focus.qrg || focus.db)
    return {};
  // Asked before the channel box's flag: with kanal set, keypad plus still gives CH_PLUS, and only
  // the keypad's digits are held back below.
  if (KeyAction a = firstTable(key, keypad); a.kind != KeyAction::None)
    return a;
  if (focus.kanal)
    return {};
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
    return {KeyAction::AppendToQrg, QString(QChar('0' + (key - Qt::Key_0)))};
  return {};
}

int physicalKey(int qtKey, bool keypad, quint32 nativeScanCode, quint32 nativeVirtualKey) {
  // Keypad keys have a table of their own and are matched by their Qt key.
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
  for (const auto &[code, digit] : mac) {
    if (nativeVirtualKey == code)
      return Qt::Key_0 + digit;
  }
#else
  // Scan code 14 gives (14 - 9) % 10 = 5; the modulo turns 19 into 0 instead of 10.
  Q_UNUSED(nativeVirtualKey);
  // X11 and Wayland hand over evdev key codes plus 8: the digit row is 10 ("1") to 19 ("0").
  if (nativeScanCode >= 10 && nativeScanCode <= 19)
    return Qt::Key_0 + int((nativeScanCode - 9) % 10);
#endif
  return qtKey;
}
