// The operations that move values between a page's controls and ThemeDocument.
// Show operations fill a control from the document and never save; store operations
// change the document from a control's value and save (SaveDocument) when they
// changed something. `section` names a member of `theme` ("images", "colors",
// "properties", "nimbotheme"); `key` a member of that section.
//
// Values of an unexpected JSON type never stop an operation: a show operation shows
// an empty text (or no selection, an unchecked box) for a value it cannot show, and a
// store operation replaces the wrongly typed value (a `theme` or section that is no
// object becomes an object).
#pragma once

#include <cstddef>
#include <string>

#include "platform/win.h"

// Format message of the colour fields (caption kToolCaption, OK only, no owner): the
// message of a colour store's result, shown by the caller.
inline constexpr const wchar_t* kColorFormatMessage = L"输入的颜色值格式错误。请重新输入。";

// What a store did: whether it changed (and saved) the document, and the message the
// caller is to show, nullptr for none. theme/ shows nothing itself.
struct StoreResult {
  bool stored = false;
  const wchar_t* message = nullptr;
  explicit operator bool() const { return stored; }
};

// ---- show ------------------------------------------------------------------------
void ShowText(HWND page, const std::string& section, const std::string& key, int control);
void ShowInteger(HWND page, const std::string& section, const std::string& key, int control);
void ShowColor(HWND page, const std::string& section, const std::string& key, int control);
// Adds the labels; selects the first item whose value equals the key's string value
// (true), or leaves the selection (false, no value matches); absent key: item 0, false.
bool ShowComboByValue(HWND page, const std::string& section, const std::string& key, int control,
                      const wchar_t* const* labels, const char* const* values, int count);
// Adds the labels; selects the item at the key's integer value (no item when outside
// the list), true; absent key: item 0, false.
bool ShowComboByIndex(HWND page, const std::string& section, const std::string& key, int control,
                      const wchar_t* const* labels, int count);
// Adds the labels and selects the position of nimbotheme.tabstrip_type (0 and 1 → 0,
// 2 and 3 → 1, 4 → 2; above 4, below 0 or no integer → 0); sets *atBottom to
// whether that is item 2 and returns true. Absent: item 0, *atBottom unchanged, false.
bool ShowTabStripType(HWND page, int control, const wchar_t* const* labels, int count,
                      bool* atBottom);
// Present: sets the box and returns the value (a number counts as true when not 0;
// any other type shows unchecked, false). Absent: box unchanged, false.
bool ShowCheck(HWND page, const std::string& section, const std::string& key, int control);
// A top-level member ("name", "version") as its text.
void ShowTopLevelText(HWND page, const std::string& key, int control);

// ---- store -----------------------------------------------------------------------
// An image file name under `key` of "images": empty removes the key; a name the key
// already holds stores and saves nothing (false).
bool StoreImage(const std::wstring& text, const std::string& key);
// Colours ("colors", "nimbotheme"): empty removes the key; otherwise exactly six hex
// digits, or nothing stored with kColorFormatMessage. An existing array keeps its
// length.
StoreResult StoreColor(const std::wstring& text, const std::string& section,
                       const std::string& key);
// The value of item `index` of AlignmentValues / RepeatValues; an index outside the
// value list stores nothing (false).
bool StoreAlignment(int index, const std::string& section, const std::string& key);
bool StoreRepeat(int index, const std::string& section, const std::string& key);
bool StoreText(const std::wstring& text, const std::string& section, const std::string& key);
bool StoreInteger(const std::wstring& text, const std::string& section, const std::string& key);
// A check box's state; always stored and saved.
bool StoreCheck(bool checked, const std::string& section, const std::string& key);
bool StoreForceAero(bool checked);
// `key` is "name" or "version"; an empty text is stored as the empty string.
bool StoreTopLevelText(const std::string& key, const std::wstring& text);
// The colour store by key, without its save and without the format message: true when
// it took the text (set the colour, or removed a key that was there).
bool PutColor(const std::string& section, const std::string& key, const std::wstring& text);
// Whether the section holds the key (of any type).
bool HasValue(const std::string& section, const std::string& key);
// Sets the key to an integer without saving.
bool SetInteger(const std::string& section, const std::string& key, int value);
// Advanced tab customisation under the switch's `key`: on at tab strip `position`
// (0 top, 1 middle, 2 bottom; anything else the top), or off (tabstrip_type 15, the
// AdvancedTabImages removed). Saves.
bool StoreAdvancedTabs(bool on, int position, const std::string& section,
                       const std::string& key);

// ---- colour text -----------------------------------------------------------------
// Six upper-case hex digits RRGGBB into `buffer` (at least 7 characters; the program
// passes 16). A component outside 0–255 is shown as the nearest of 0 and 255.
bool FormatColorHex(int red, int green, int blue, wchar_t* buffer, size_t size);
std::wstring FormatColorHex(int red, int green, int blue);
