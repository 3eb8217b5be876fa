// The "全局" page (template 109): the frame and toolbar images, the frame colour, the
// Aero and shadow switches, the window control buttons' state images, and the text,
// background and separator colours of the toolbar and the status bar.
#include <iterator>
#include <string>

#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"
#include "res/ids/global_page_ids.h"
#include "theme/operations.h"

namespace {

// The separator below the toolbar is one field for two keys (pages/control_keys.cpp):
// it shows toolbar_bottom_seperator_color, and what it commits goes to
// bookmark_content_seperator_color as well.

// Fill order first (the fourteen bound values), then the buttons and links.
const PageBinding kBindings[] = {
    {IDC_GLOBAL_FRAME_IMAGE, BindKind::ImageField},
    {IDC_GLOBAL_TOOLBAR_IMAGE, BindKind::ImageField},
    {IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE, BindKind::ImageField},
    {IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE, BindKind::ImageField},
    {IDC_GLOBAL_FRAME_COLOR, BindKind::ColorField},
    {IDC_GLOBAL_BOOKMARK_TEXT_COLOR, BindKind::ColorField},
    {IDC_GLOBAL_TOOLBAR_COLOR, BindKind::ColorField},
    {IDC_GLOBAL_STATUS_TEXT_COLOR, BindKind::ColorField},
    {IDC_GLOBAL_STATUS_BG_COLOR, BindKind::ColorField},
    {IDC_GLOBAL_STATUS_CONTENT_SEPERATOR_COLOR, BindKind::ColorField},
    {IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR, BindKind::ColorField},
    {IDC_GLOBAL_FORCE_AERO, BindKind::CheckBox, "nimbotheme", "force_aero"},
    {IDC_GLOBAL_SHADOWFRAMESBORDER, BindKind::CheckBox, "nimbotheme", "shadowframesborder"},
    {IDC_GLOBAL_CAPTION_TEXT_COLOR, BindKind::ColorField},

    // "更换图片" and "选择", each with the field it serves.
    {.control = IDC_GLOBAL_FRAME_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_GLOBAL_FRAME_IMAGE},
    {.control = IDC_GLOBAL_TOOLBAR_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_GLOBAL_TOOLBAR_IMAGE},
    {.control = IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE},
    {.control = IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE},
    {.control = IDC_GLOBAL_FRAME_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_FRAME_COLOR},
    {.control = IDC_GLOBAL_BOOKMARK_TEXT_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_BOOKMARK_TEXT_COLOR},
    {.control = IDC_GLOBAL_TOOLBAR_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_TOOLBAR_COLOR},
    {.control = IDC_GLOBAL_STATUS_TEXT_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_STATUS_TEXT_COLOR},
    {.control = IDC_GLOBAL_STATUS_BG_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_STATUS_BG_COLOR},
    {.control = IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR},
    {.control = IDC_GLOBAL_STATUS_CONTENT_SEPERATOR_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_STATUS_CONTENT_SEPERATOR_COLOR},
    {.control = IDC_GLOBAL_CAPTION_TEXT_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_CAPTION_TEXT_COLOR},

    // Window control buttons: normal, hover, pressed and mask of minimize, maximize,
    // restore and close. Their keys come from ImageBindings.
    {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_HOVER, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_PRESSED, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_MASK, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_HOVER, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_PRESSED, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_MASK, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_HOVER, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_PRESSED, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_MASK, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_HOVER, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_PRESSED, BindKind::StateLink},
    {IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_MASK, BindKind::StateLink},
    {IDC_MASK_HELP, BindKind::MaskHelpLink},
};

// Pixels per scroll position (for a page drawn at the reference dialog-unit size).
constexpr int kScrollStep = 390;

PageScroll GlobalPageScroll;

// The one store of the page's creation: bookmark_content_seperator_color takes the
// colour the separator field shows, in the document only (the page's first save writes
// it); an absent toolbar separator removes it. A toolbar separator the field cannot
// show leaves both keys alone.
void CopyToolbarSeparatorOnCreation(HWND page) {
  const std::wstring text = GetDlgItemTextW(page, IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR);
  if (text.empty() && HasValue("nimbotheme", "toolbar_bottom_seperator_color")) return;
  const bool stored = PutColor("nimbotheme", "toolbar_bottom_seperator_color", text);
  if (stored || text.empty()) PutColor("nimbotheme", "bookmark_content_seperator_color", text);
}

}  // namespace

const PageSpec GlobalPage = {.bindings = kBindings,
                             .count = std::size(kBindings),
                             .scrollStep = kScrollStep,
                             .scroll = &GlobalPageScroll};

INT_PTR GlobalPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = HandlePageMessage(page, message, wParam, lParam, GlobalPage);
  if (message == WM_INITDIALOG) CopyToolbarSeparatorOnCreation(page);
  return result;
}
