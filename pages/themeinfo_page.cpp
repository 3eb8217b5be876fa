// The "皮肤信息" page (template 126): the theme's preview image, name, version and
// author. The pack dialog edits the same name and version and writes what is typed
// there into this page's fields through ThemeInfoPageWindow.
#include <iterator>

#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"
#include "res/ids/themeinfo_page_ids.h"
#include "theme/globals.h"

namespace {

// Fill order: author, preview image, then name and version together.
const PageBinding kBindings[] = {
    {IDC_THEMEINFO_AUTHOR, BindKind::TextField, "nimbotheme", "author"},
    {IDC_THEMEINFO_PREVIEW, BindKind::ImageField},
    {.control = IDC_THEME_NAME, .kind = BindKind::TopLevelText, .key = "name"},
    {.control = IDC_THEME_VERSION, .kind = BindKind::TopLevelText, .key = "version"},
    {.control = IDC_THEMEINFO_PREVIEW_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_THEMEINFO_PREVIEW},
};

}  // namespace

const PageSpec ThemeInfoPage = {kBindings, std::size(kBindings)};

INT_PTR ThemeInfoPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  ThemeInfoPageWindow = page;
  return HandlePageMessage(page, message, wParam, lParam, ThemeInfoPage);
}
