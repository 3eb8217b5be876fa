// The key tables: the image, colour and "properties" keys the pages edit, section by
// section, and the value lists of the choice boxes. Built once, never changed. Which
// control edits which key is the pages' business (pages/control_keys.h).
#pragma once

#include <string>

struct BindingEntry {
  const char* key = nullptr;         // key within the table's section
  const char* bottomKey = nullptr;   // tab image rows only: the key used while the tab
                                     // strip is at the bottom
};

// Section "images", 113 rows.
constexpr int kImageBindingCount = 113;
extern const BindingEntry ImageBindings[kImageBindingCount];
// Section "colors", 9 rows.
constexpr int kColorBindingCount = 9;
extern const BindingEntry ColorBindings[kColorBindingCount];
// Section "nimbotheme" (its colour keys), 6 rows.
constexpr int kNimboBindingCount = 6;
extern const BindingEntry NimboBindings[kNimboBindingCount];
// Section "properties", 2 rows.
constexpr int kPropertyBindingCount = 2;
extern const BindingEntry PropertyBindings[kPropertyBindingCount];

// Index of the first of `count` rows whose key is `key`; -1 when none.
int FindBindingKey(const BindingEntry* table, int count, const std::string& key);

// The four tables with their sections, for lookups by section.
struct BindingTable {
  const char* section;
  const BindingEntry* rows;
  int count;
};
constexpr int kBindingTableCount = 4;
extern const BindingTable BindingTables[kBindingTableCount];
// The table of `section` ("images", "colors", "nimbotheme", "properties"), or nullptr.
const BindingTable* FindBindingTable(const char* section);

// Value lists: the labels are the combo box items in order, the index of the chosen
// item picks the value.
constexpr int kAlignmentCount = 8;
extern const char* const AlignmentValues[kAlignmentCount];      // "top", "bottom", ...
extern const wchar_t* const AlignmentLabels[kAlignmentCount];   // "顶部居中", ...
constexpr int kRepeatCount = 4;
extern const char* const RepeatValues[kRepeatCount];            // "repeat", ...
extern const wchar_t* const RepeatLabels[kRepeatCount];         // "横纵均重复", ...
constexpr int kTabStripTypeCount = 3;
extern const wchar_t* const TabStripTypeLabels[kTabStripTypeCount];  // top, middle, bottom

// The tab image keys that switching advanced tab customisation off removes, in removal
// order.
constexpr int kAdvancedTabImageCount = 24;
extern const char* const AdvancedTabImages[kAdvancedTabImageCount];
