// Every image, colour and "properties" key of the manifest is a row of the theme's key
// tables (ImageBindings, ColorBindings, NimboBindings, PropertyBindings); the pages'
// control → key table (ControlKeys) says which control edits it, and the pages' rows
// for those controls name the control and its kind and take the key from there. These
// checks hold the three together: every ControlKeys row is a key of the theme's table
// of its section, every such page row has its ControlKeys row and names no key of its
// own, every theme table row has its control on a page, and the choice lists use the
// theme's value lists. (That the live preview finds the control of every key is
// binding_tables_preview_test's, which needs the live preview.)
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "pages/control_keys.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "pages/tabstrip_page.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/templates/templates.h"
#include "theme/bindings.h"

namespace {

bool Same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// The key of `section` that ControlKeys gives `control`, or nullptr.
const char* ThemeKey(const char* section, int control) {
  const ControlKey* row = FindControlKey(control);
  return row && Same(row->section, section) ? row->key : nullptr;
}

bool InTemplate(int dialogId, int control) {
  const DialogTemplate* t = FindDialogTemplate(dialogId);
  if (!t) return false;
  for (const auto& row : t->controls)
    if (row.id == control) return true;
  return false;
}

// The page whose template carries `control`, or nullptr.
const PageDescription* PageWith(int control) {
  for (const PageDescription& page : PageDescriptions)
    if (InTemplate(page.dialogId, control)) return &page;
  return nullptr;
}

// The page row of `control` on any page, or nullptr.
const PageBinding* RowOf(int control) {
  for (const PageDescription& page : PageDescriptions)
    if (const PageBinding* row = FindPageBinding(*page.spec, control)) return row;
  return nullptr;
}

// The sections of the ControlKeys rows of `control`.
std::set<std::string> SectionsOf(int control) {
  std::set<std::string> sections;
  for (int i = 0; i < kControlKeyCount; ++i)
    if (ControlKeys[i].control == control) sections.insert(ControlKeys[i].section);
  return sections;
}

}  // namespace

// Each row of the control → key table names a key of the theme's table of its section,
// and no key comes twice; a control of several keys has them in one section.
TEST(BindingTables, ControlKeysNameTheThemesKeys) {
  std::set<std::string> keys;
  for (int i = 0; i < kControlKeyCount; ++i) {
    const ControlKey& row = ControlKeys[i];
    SCOPED_TRACE(testing::Message() << row.section << "/" << row.key);
    EXPECT_EQ(SectionsOf(row.control).size(), 1u);
    EXPECT_TRUE(keys.insert(std::string(row.section) + "/" + row.key).second) << "key twice";
    const BindingTable* t = FindBindingTable(row.section);
    ASSERT_NE(t, nullptr);
    EXPECT_GE(FindBindingKey(t->rows, t->count, row.key), 0) << "not a key of the theme";
  }
}

// Image and colour fields and choice lists take their key from ControlKeys, in the
// section of their kind, and name none themselves; every state link is an image control; no other
// row names a key that a theme table holds.
TEST(BindingTables, PageRowsTakeTheirKeysFromTheThemeTables) {
  using Sections = std::set<std::string>;
  for (const PageDescription& page : PageDescriptions) {
    for (size_t i = 0; i < page.spec->count; ++i) {
      const PageBinding& row = page.spec->bindings[i];
      SCOPED_TRACE(testing::Message() << "page " << page.dialogId << ", control " << row.control);
      const Sections sections = SectionsOf(row.control);
      switch (row.kind) {
        case BindKind::ImageField:
        case BindKind::ColorField:
        case BindKind::ChoiceList:
          EXPECT_EQ(row.section, nullptr);
          EXPECT_EQ(row.key, nullptr) << row.key << ": written twice";
          if (row.kind == BindKind::ImageField) {
            EXPECT_EQ(sections, Sections{"images"});
          }
          if (row.kind == BindKind::ChoiceList) {
            EXPECT_EQ(sections, Sections{"properties"});
          }
          if (row.kind == BindKind::ColorField) {
            EXPECT_TRUE(sections == Sections{"colors"} || sections == Sections{"nimbotheme"});
          }
          break;
        case BindKind::StateLink:
          EXPECT_EQ(sections, Sections{"images"});
          break;
        default:
          if (row.section && row.key) {
            EXPECT_EQ(ThemeKey(row.section, row.control), nullptr) << row.key << ": written twice";
          }
          break;
      }
      // A row is a control of its page's template (the buttons name theirs too).
      EXPECT_TRUE(InTemplate(page.dialogId, row.control));
      if (row.kind == BindKind::ImageButton || row.kind == BindKind::ColorButton) {
        EXPECT_NE(FindPageBinding(*page.spec, row.serves), nullptr) << "serves " << row.serves;
      }
    }
  }
}

// Every row of the theme's tables is a control on a page; colour and property keys are
// bound by a page row of their kind, image keys by a field or a state link.
TEST(BindingTables, EveryThemeTableRowIsOnAPage) {
  std::set<std::string> seen;
  for (const BindingTable& t : BindingTables) {
    for (int i = 0; i < t.count; ++i) {
      const BindingEntry& entry = t.rows[i];
      SCOPED_TRACE(testing::Message() << t.section << "/" << entry.key);
      EXPECT_TRUE(seen.insert(std::string(t.section) + "/" + entry.key).second) << "twice";
      const int controlId = FindKeyControl(t.section, entry.key);
      ASSERT_NE(controlId, 0) << "no control edits it";
      ASSERT_NE(PageWith(controlId), nullptr) << controlId;
      const PageBinding* row = RowOf(controlId);
      if (Same(t.section, "images") && !row) {
        const DialogTemplate* page = FindDialogTemplate(PageWith(controlId)->dialogId);
        bool link = false;
        for (const auto& control : page->controls)
          link = link || (control.id == controlId && control.kind == ControlKind::SysLink);
        EXPECT_TRUE(link) << "an image key without a field is reached through its state link";
        continue;
      }
      ASSERT_NE(row, nullptr) << controlId;
      if (Same(t.section, "images")) {
        EXPECT_TRUE(row->kind == BindKind::ImageField || row->kind == BindKind::StateLink);
      } else if (Same(t.section, "properties")) {
        EXPECT_EQ(row->kind, BindKind::ChoiceList);
      } else {
        EXPECT_EQ(row->kind, BindKind::ColorField);
      }
    }
  }
}

// The choice lists show the theme's labels and store the theme's values; the number
// lists' items are their own values, "0" upwards.
TEST(BindingTables, ListsUseTheThemesValueLists) {
  for (const PageDescription& page : PageDescriptions) {
    for (size_t i = 0; i < page.spec->count; ++i) {
      const PageBinding& row = page.spec->bindings[i];
      SCOPED_TRACE(testing::Message() << "page " << page.dialogId << ", control " << row.control);
      const char* key = ThemeKey("properties", row.control);
      if (row.kind == BindKind::ChoiceList && Same(key, "ntp_background_alignment")) {
        EXPECT_EQ(row.labels, AlignmentLabels);
        EXPECT_EQ(row.values, AlignmentValues);
        EXPECT_EQ(row.count, kAlignmentCount);
      } else if (row.kind == BindKind::ChoiceList && Same(key, "ntp_background_repeat")) {
        EXPECT_EQ(row.labels, RepeatLabels);
        EXPECT_EQ(row.values, RepeatValues);
        EXPECT_EQ(row.count, kRepeatCount);
      } else if (row.kind == BindKind::ChoiceList) {
        ADD_FAILURE() << "a choice list without a value list of the theme";
      } else if (row.kind == BindKind::NumberList) {
        ASSERT_GT(row.count, 0);
        for (int item = 0; item < row.count; ++item)
          EXPECT_EQ(std::wstring(row.labels[item]), std::to_wstring(item));
      }
    }
  }
}

// The advanced tab controls are the tab strip page's, and the images that switching
// the advanced half off removes are image keys (or their bottom variants).
TEST(BindingTables, AdvancedTabListsBelongToTheTabStripPage) {
  for (int control : AdvancedTabControls)
    EXPECT_TRUE(InTemplate(IDD_TABSTRIP_PAGE, control)) << control;
  for (const char* key : AdvancedTabImages) {
    bool found = false;
    for (int i = 0; i < kImageBindingCount; ++i)
      found = found || Same(ImageBindings[i].key, key) || Same(ImageBindings[i].bottomKey, key);
    EXPECT_TRUE(found) << key;
  }
}
