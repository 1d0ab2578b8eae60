#pragma once

#include <QString>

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
