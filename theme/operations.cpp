#include "theme/operations.h"

#include <climits>
#include <cwchar>
#include <utility>

#include <json/value.h>

#include "platform/system.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/values.h"

namespace {

// ---- reaching values --------------------------------------------------------------
// The document's member access creates what it passes through: a missing `theme` is
// added, and a missing section is added to `theme` as null (written as null until a
// key is stored into it). Values of another type than the way needs are never
// touched by a read; a store replaces them.

// Replaces the value by an empty object unless it is one; its comments stay.
void MakeObject(Json::Value& value) {
  if (value.isObject()) return;
  Json::Value object(Json::objectValue);
  value.swapPayload(object);
}

// Gives `target` a new value, keeping the comments that stand beside it.
void Assign(Json::Value& target, Json::Value value) { target.swapPayload(value); }

// The section as the document's creating access reaches it; nullptr when the root
// or `theme` is of a type that holds no members.
Json::Value* SectionAt(const std::string& section) {
  if (!ThemeDocument.isObject() && !ThemeDocument.isNull()) return nullptr;
  Json::Value& theme = ThemeDocument["theme"];
  if (!theme.isObject() && !theme.isNull()) return nullptr;
  return &theme[section];
}

// The section to store into: root, `theme` and the section made objects.
Json::Value& SectionForStore(const std::string& section) {
  MakeObject(ThemeDocument);
  Json::Value& theme = ThemeDocument["theme"];
  MakeObject(theme);
  Json::Value& value = theme[section];
  MakeObject(value);
  return value;
}

const Json::Value* FindMember(const Json::Value* object, const std::string& key) {
  if (!object || !object->isObject()) return nullptr;
  return object->find(key.data(), key.data() + key.size());
}

// A key's value for a show operation; nullptr when absent.
const Json::Value* ValueFor(const std::string& section, const std::string& key) {
  return FindMember(SectionAt(section), key);
}

const Json::Value* TopLevel(const std::string& key) {
  return ThemeDocument.isObject() ? FindMember(&ThemeDocument, key) : nullptr;
}

// The text a value reads as: a string itself, a number its JSON text, anything else
// the empty text.
std::string TextOf(const Json::Value* value) {
  if (!value) return std::string();
  if (value->isString()) {
    const char* begin = nullptr;
    const char* end = nullptr;
    value->getString(&begin, &end);
    return std::string(begin, end);
  }
  if (value->isNumeric()) return value->asString();
  return std::string();
}

// Removes `key` from the section when it is there; true when it was.
bool RemoveKey(const std::string& section, const std::string& key) {
  Json::Value* object = SectionAt(section);
  if (!FindMember(object, key)) return false;
  object->removeMember(key);
  return true;
}

void SetValue(const std::string& section, const std::string& key, Json::Value value) {
  Assign(SectionForStore(section)[key], std::move(value));
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// What PutColor did.
enum class ColorPut { kTaken, kNothingToRemove, kMalformed };

ColorPut PutColorValue(const std::string& section, const std::string& key,
                       const std::wstring& text) {
  if (text.empty()) return RemoveKey(section, key) ? ColorPut::kTaken : ColorPut::kNothingToRemove;
  int components[3];
  bool valid = text.size() == 6;
  for (int k = 0; valid && k < 3; ++k) {
    const int high = HexDigit(text[2 * k]);
    const int low = HexDigit(text[2 * k + 1]);
    valid = high >= 0 && low >= 0;
    components[k] = high * 16 + low;
  }
  if (!valid) return ColorPut::kMalformed;
  Json::Value& object = SectionForStore(section);
  const Json::Value* existing = FindMember(&object, key);
  if (existing && existing->isArray()) {
    // In place: the array keeps its length and whatever follows the third element.
    Json::Value& array = object[key];
    const Json::ArrayIndex size = array.size();
    for (Json::ArrayIndex k = 0; k < size && k < 3; ++k) Assign(array[k], components[k]);
  } else {
    Json::Value array(Json::arrayValue);
    for (int component : components) array.append(component);
    Assign(object[key], std::move(array));
  }
  return ColorPut::kTaken;
}

bool StoreListValue(const char* const* values, int count, int index, const std::string& section,
                    const std::string& key) {
  if (index < 0 || index >= count) return false;
  SetValue(section, key, values[index]);
  SaveDocument();
  return true;
}

void AddLabels(HWND page, int control, const wchar_t* const* labels, int count) {
  for (int i = 0; i < count; ++i) ComboAddString(page, control, labels[i]);
}

}  // namespace

// ---- show ------------------------------------------------------------------------

namespace {

// A string or number as its text; absent, or a value of any other type (which the
// field cannot show), as the empty text. The pages store nothing while they fill, so
// an emptied field leaves the value in the document until the user types there.
void ShowValueText(HWND page, const Json::Value* value, int control) {
  SetDlgItemTextW(page, control, ToWideString(TextOf(value)));
}

}  // namespace

void ShowText(HWND page, const std::string& section, const std::string& key, int control) {
  ShowValueText(page, ValueFor(section, key), control);
}

void ShowInteger(HWND page, const std::string& section, const std::string& key, int control) {
  const Json::Value* stored = ValueFor(section, key);
  int value = 0;
  std::wstring text;
  if (IntOf(stored, &value)) text = std::to_wstring(value);   // else: absent or unreadable
  SetDlgItemTextW(page, control, text);
}

void ShowColor(HWND page, const std::string& section, const std::string& key, int control) {
  int rgb[3];
  std::wstring text;
  if (ColorOf(ValueFor(section, key), rgb)) text = FormatColorHex(rgb[0], rgb[1], rgb[2]);
  SetDlgItemTextW(page, control, text);   // empty: absent or unreadable
}

bool ShowComboByValue(HWND page, const std::string& section, const std::string& key, int control,
                      const wchar_t* const* labels, const char* const* values, int count) {
  AddLabels(page, control, labels, count);
  const Json::Value* value = ValueFor(section, key);
  if (!value) {
    ComboSetCurSel(page, control, 0);
    return false;
  }
  std::string text;
  if (!StringOf(value, &text)) return false;
  for (int i = 0; i < count; ++i) {
    if (text == values[i]) {
      ComboSetCurSel(page, control, i);
      return true;
    }
  }
  return false;
}

bool ShowComboByIndex(HWND page, const std::string& section, const std::string& key, int control,
                      const wchar_t* const* labels, int count) {
  AddLabels(page, control, labels, count);
  const Json::Value* value = ValueFor(section, key);
  if (!value) {
    ComboSetCurSel(page, control, 0);
    return false;
  }
  int index = -1;
  if (!IntOf(value, &index) || index < 0 || index >= count) index = -1;
  ComboSetCurSel(page, control, index);
  return true;
}

bool ShowTabStripType(HWND page, int control, const wchar_t* const* labels, int count,
                      bool* atBottom) {
  AddLabels(page, control, labels, count);
  const Json::Value* value = ValueFor("nimbotheme", "tabstrip_type");
  if (!value) {
    ComboSetCurSel(page, control, 0);
    return false;
  }
  // 15, the value while advanced tab customisation is off, and anything else that is
  // no position (above 4, below 0, not an integer) shows the top.
  int type = 1;
  if (!IntOf(value, &type) || type > 4 || type < 0) type = 1;
  const int index = type / 2;
  ComboSetCurSel(page, control, index < count ? index : -1);
  if (atBottom) *atBottom = index == 2;
  return true;
}

bool ShowCheck(HWND page, const std::string& section, const std::string& key, int control) {
  const Json::Value* value = ValueFor(section, key);
  if (!value) return false;
  bool checked = false;
  if (value->isBool() || value->isNumeric()) checked = value->asBool();
  CheckDlgButton(page, control, checked ? BST_CHECKED : BST_UNCHECKED);
  return checked;
}

void ShowTopLevelText(HWND page, const std::string& key, int control) {
  ShowValueText(page, TopLevel(key), control);
}

bool HasNameAndVersion() {
  return !TextOf(TopLevel("name")).empty() && !TextOf(TopLevel("version")).empty();
}

// ---- store -----------------------------------------------------------------------
// Control text goes to the document whole, whatever the length of its narrow form.

bool StoreImage(const std::wstring& text, const std::string& key) {
  const std::string narrow = WideToNarrow(text);
  if (narrow.empty()) {
    if (!RemoveKey("images", key)) return false;
    SaveDocument();
    return true;
  }
  const Json::Value* current = ValueFor("images", key);
  if (current && current->isString() && TextOf(current) == narrow) return false;
  SetValue("images", key, narrow);
  SaveDocument();
  return true;
}

StoreResult StoreColor(const std::wstring& text, const std::string& section,
                       const std::string& key) {
  switch (PutColorValue(section, key, text)) {
    case ColorPut::kNothingToRemove:
      return {};
    case ColorPut::kMalformed:
      return {.message = kColorFormatMessage};
    case ColorPut::kTaken:
      break;
  }
  SaveDocument();
  return {.stored = true};
}

bool StoreAlignment(int index, const std::string& section, const std::string& key) {
  return StoreListValue(AlignmentValues, kAlignmentCount, index, section, key);
}

bool StoreRepeat(int index, const std::string& section, const std::string& key) {
  return StoreListValue(RepeatValues, kRepeatCount, index, section, key);
}

bool StoreText(const std::wstring& text, const std::string& section, const std::string& key) {
  const std::string narrow = WideToNarrow(text);
  if (narrow.empty()) {
    if (!RemoveKey(section, key)) return false;
    SaveDocument();
    return true;
  }
  SetValue(section, key, narrow);
  SaveDocument();
  return true;
}

bool StoreInteger(const std::wstring& text, const std::string& section, const std::string& key) {
  if (text.empty()) return StoreText(text, section, key);
  size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  SetValue(section, key, static_cast<int>(value));
  SaveDocument();
  return true;
}

bool StoreCheck(bool checked, const std::string& section, const std::string& key) {
  SetValue(section, key, checked);
  SaveDocument();
  return true;
}

bool StoreForceAero(bool checked) { return StoreCheck(checked, "nimbotheme", "force_aero"); }

bool StoreTopLevelText(const std::string& key, const std::wstring& text) {
  MakeObject(ThemeDocument);
  Assign(ThemeDocument[key], WideToNarrow(text));
  SaveDocument();
  return true;
}

bool PutColor(const std::string& section, const std::string& key, const std::wstring& text) {
  return PutColorValue(section, key, text) == ColorPut::kTaken;
}

bool HasValue(const std::string& section, const std::string& key) {
  return ValueFor(section, key) != nullptr;
}

bool SetInteger(const std::string& section, const std::string& key, int value) {
  SetValue(section, key, value);
  return true;
}

bool StoreAdvancedTabs(bool on, int position, const std::string& section,
                       const std::string& key) {
  if (on) {
    SetValue(section, key, true);
    if (position < 0 || position > 2) position = 0;   // no position chosen: the top
    SetInteger("nimbotheme", "tabstrip_type", 1 << position);
  } else {
    SetValue(section, key, false);
    SetInteger("nimbotheme", "tabstrip_type", 15);
    for (const char* image : AdvancedTabImages) RemoveKey("images", image);
  }
  SaveDocument();
  return true;
}

// ---- colour text -----------------------------------------------------------------

bool FormatColorHex(int red, int green, int blue, wchar_t* buffer, size_t size) {
  if (size < 7) return false;
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  std::swprintf(buffer, size, L"%02X%02X%02X", clamp(red), clamp(green), clamp(blue));
  return true;
}

std::wstring FormatColorHex(int red, int green, int blue) {
  wchar_t buffer[16];
  FormatColorHex(red, green, blue, buffer, 16);
  return buffer;
}
