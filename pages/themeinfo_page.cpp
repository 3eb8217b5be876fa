// The "皮肤信息" page (template 126): the theme's preview image, name, version and
// author. The pack dialog edits the same name and version and writes what is typed
// there into this page's fields through ThemeInfoPageWindow.
#include <iterator>

#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"
#include "theme/globals.h"

namespace {

// Fill order: author, preview image, then name and version together.
const PageBinding kBindings[] = {
    {1018, BindKind::TextField, "nimbotheme", "author"},
    {1015, BindKind::ImageField, "images", "nimbo_theme_overview"},
    {1041, BindKind::TopLevelText, nullptr, "name"},
    {1042, BindKind::TopLevelText, nullptr, "version"},
    {1068, BindKind::ImageButton, nullptr, nullptr, 1015},
};

const PageSpec ThemeInfoPage = {kBindings, std::size(kBindings)};

}  // namespace

INT_PTR ThemeInfoPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  ThemeInfoPageWindow = page;
  return HandlePageMessage(page, message, wParam, lParam, ThemeInfoPage);
}
