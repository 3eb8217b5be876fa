// The live preview and the binding tables: asking the main window, the preview finds
// the page and control of every key a page edits. Apart from binding_tables_test
// because the live preview is built on Linux only so far.
#include <gtest/gtest.h>

#include "app/live_preview.h"
#include "pages/control_keys.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "theme/bindings.h"

namespace {

// The page and control of every key that a page row names itself, and of every key
// of the theme's tables.
TEST(BindingTables, ThePreviewFindsTheControlOfEveryKeyAPageEdits) {
  for (const PageDescription& page : PageDescriptions) {
    for (size_t i = 0; i < page.spec->count; ++i) {
      const PageBinding& row = page.spec->bindings[i];
      if (!row.section || !row.key) continue;
      SCOPED_TRACE(testing::Message() << row.section << "/" << row.key);
      const PreviewField field = PreviewFieldFor(row.section, row.key);
      ASSERT_GE(field.page, 0);
      EXPECT_EQ(PageDescriptions[field.page].dialogId, page.dialogId);
      EXPECT_EQ(field.control, row.control);
      EXPECT_EQ(field.pageName, page.name);
    }
  }
  for (const BindingTable& t : BindingTables) {
    for (int i = 0; i < t.count; ++i) {
      SCOPED_TRACE(testing::Message() << t.section << "/" << t.rows[i].key);
      const PreviewField field = PreviewFieldFor(t.section, t.rows[i].key);
      EXPECT_GE(field.page, 0);
      EXPECT_EQ(field.control, FindKeyControl(t.section, t.rows[i].key));
    }
  }
}

}  // namespace
