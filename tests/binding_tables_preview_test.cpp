// The live preview and the binding tables: the preview finds the page and control of
// every key a page edits. Apart from binding_tables_test because the live preview is
// built on Linux only so far.
#include <gtest/gtest.h>

#include "livepreview/scene.h"
#include "pages/control_keys.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "theme/bindings.h"

namespace {

// The live preview finds the page and control of every key that a page row names
// itself (its layout table repeats them), and of every key of the theme's tables.
TEST(BindingTables, ThePreviewFindsTheControlOfEveryKeyAPageEdits) {
  for (const PageDescription& page : PageDescriptions) {
    for (size_t i = 0; i < page.spec->count; ++i) {
      const PageBinding& row = page.spec->bindings[i];
      if (!row.section || !row.key) continue;
      SCOPED_TRACE(testing::Message() << row.section << "/" << row.key);
      int dialog = 0, control = 0;
      EXPECT_TRUE(FindEditingControl(row.section, row.key, &dialog, &control));
      EXPECT_EQ(dialog, page.dialogId);
      EXPECT_EQ(control, row.control);
    }
  }
  for (const BindingTable& t : BindingTables) {
    for (int i = 0; i < t.count; ++i) {
      SCOPED_TRACE(testing::Message() << t.section << "/" << t.rows[i].key);
      int dialog = 0, control = 0;
      EXPECT_TRUE(FindEditingControl(t.section, t.rows[i].key, &dialog, &control));
      EXPECT_EQ(control, FindKeyControl(t.section, t.rows[i].key));
    }
  }
}

}  // namespace
