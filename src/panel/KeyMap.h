#pragma once

#include <QString>
#include <QtGlobal>

// What a key does on the panel, before the focused control sees it. Shift, Ctrl and Alt are
// not looked at; keypad keys are told apart by Qt::KeypadModifier.
struct KeyAction {
  enum Kind { None, Click, AppendToQrg };
  Kind kind = None;
  QString target; // control to click, or the text to append

  bool operator==(const KeyAction &) const = default;
};

struct FocusFlags {
  bool qrg = false;   // the frequency entry has the focus
  bool kanal = false; // the channel box has the focus
  bool db = false;    // a record field has the focus
};

KeyAction keyAction(int qtKey, bool keypad, FocusFlags focus);

// The key as the key map reads it: a digit key of the main keyboard is told by the key itself
// (its scan code or virtual key), not by the character the layout and Shift make of it, so
// Shift+2 is "2" on a US ("@") and a German ('"') layout alike. Other keys pass unchanged.
int physicalKey(int qtKey, bool keypad, quint32 nativeScanCode, quint32 nativeVirtualKey);
