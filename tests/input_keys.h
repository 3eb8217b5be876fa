// The keys and modifiers of tests/user_input.h, apart from the program's window types
// so that its Windows backend can take them beside <windows.h>.
#pragma once

// Keys beside the letters and digits ('A'…'Z', '0'…'9', given as themselves).
enum InputKey : unsigned {
  kKeyEnter = 0x100,
  kKeyEscape,
  kKeyTab,
  kKeyBackspace,
  kKeyEnd,
  kKeyUp,
  kKeyDown,
  kKeyHome,
  kKeyDelete,
  kKeyF5,
};
// Modifier keys held while a key is pressed.
enum InputModifier : unsigned { kNoModifier = 0, kShiftKey = 1, kControlKey = 2 };
