// The "全局" page (template 109): the frame and toolbar images, the frame colour, the
// Aero and shadow switches, the window control buttons' state images, and the text,
// background and separator colours of the toolbar and the status bar.
#include <iterator>
#include <string>

#include "pages/framework.h"
#include "pages/pages.h"
#include "pages/scroll_step.h"
#include "platform/win.h"
#include "theme/history.h"
#include "theme/operations.h"

namespace {

// The separator below the toolbar is one field for two keys: what it commits under
// its own id goes to toolbar_bottom_seperator_color, and under kBookmarkSeparator
// (an id no template carries) to bookmark_content_seperator_color as well.
constexpr int kToolbarSeparatorField = 1111;
constexpr int kBookmarkSeparator = 1114;

// Fill order first (the fourteen bound values), then the buttons and links.
const PageBinding kBindings[] = {
    {1085, BindKind::ImageField, "images", "theme_frame"},
    {1083, BindKind::ImageField, "images", "theme_toolbar"},
    {1087, BindKind::ImageField, "images", "nimbo_theme_opaqueframe_right_bk"},
    {1118, BindKind::ImageField, "images", "nimbo_theme_statusbar_control_seperator"},
    {1091, BindKind::ColorField, "colors", "frame"},
    {1099, BindKind::ColorField, "colors", "bookmark_text"},
    {1017, BindKind::ColorField, "colors", "toolbar"},
    {1103, BindKind::ColorField, "nimbotheme", "status_text_color"},
    {1107, BindKind::ColorField, "nimbotheme", "status_bg_color"},
    {1115, BindKind::ColorField, "nimbotheme", "status_content_seperator_color"},
    {kToolbarSeparatorField, BindKind::ColorField, "nimbotheme", "toolbar_bottom_seperator_color"},
    {1066, BindKind::CheckBox, "nimbotheme", "force_aero"},
    {1067, BindKind::CheckBox, "nimbotheme", "shadowframesborder"},
    {1153, BindKind::ColorField, "nimbotheme", "caption_text_color"},

    // "更换图片" and "选择", each with the field it serves.
    {1089, BindKind::ImageButton, nullptr, nullptr, 1085},
    {1095, BindKind::ImageButton, nullptr, nullptr, 1083},
    {1097, BindKind::ImageButton, nullptr, nullptr, 1087},
    {1120, BindKind::ImageButton, nullptr, nullptr, 1118},
    {1093, BindKind::ColorButton, nullptr, nullptr, 1091},
    {1101, BindKind::ColorButton, nullptr, nullptr, 1099},
    {1071, BindKind::ColorButton, nullptr, nullptr, 1017},
    {1105, BindKind::ColorButton, nullptr, nullptr, 1103},
    {1109, BindKind::ColorButton, nullptr, nullptr, 1107},
    {1113, BindKind::ColorButton, nullptr, nullptr, kToolbarSeparatorField},
    {1281, BindKind::ColorButton, nullptr, nullptr, 1115},
    {1306, BindKind::ColorButton, nullptr, nullptr, 1153},

    // Window control buttons: normal, hover, pressed and mask of minimize, maximize,
    // restore and close. Their keys come from ImageBindings.
    {1250, BindKind::StateLink}, {1121, BindKind::StateLink},
    {1122, BindKind::StateLink}, {1124, BindKind::StateLink},
    {1252, BindKind::StateLink}, {1126, BindKind::StateLink},
    {1133, BindKind::StateLink}, {1140, BindKind::StateLink},
    {1269, BindKind::StateLink}, {1271, BindKind::StateLink},
    {1272, BindKind::StateLink}, {1270, BindKind::StateLink},
    {1273, BindKind::StateLink}, {1166, BindKind::StateLink},
    {1172, BindKind::StateLink}, {1176, BindKind::StateLink},
    {1132, BindKind::MaskHelpLink},
};

// Pixels per scroll position (for a page drawn at the reference dialog-unit size).
constexpr int kScrollStep = 390;

PageScroll GlobalPageScroll;
const PageSpec GlobalPage = {kBindings, std::size(kBindings), kScrollStep, &GlobalPageScroll};

// Both separator keys follow the field. A malformed text is told once: the second
// store runs only when the first took the text (or removed its key).
void CommitToolbarSeparator(HWND page) {
  const std::wstring text = GetDlgItemTextW(page, kToolbarSeparatorField);
  if (!ColorTextCommits(text)) return;
  const bool stored = StoreNimboColor(text, kToolbarSeparatorField);
  if (stored || text.empty()) StoreNimboColor(text, kBookmarkSeparator);
}

}  // namespace

INT_PTR GlobalPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kToolbarSeparatorField) {
    if (HIWORD(wParam) == EN_KILLFOCUS) EndTypingGroupOf(page, kToolbarSeparatorField);
    if (HIWORD(wParam) != EN_CHANGE) return 0;
    ChangeScope scope(page, kToolbarSeparatorField, ChangeKind::kTyping);
    CommitToolbarSeparator(page);
    return 0;
  }
  if (message == WM_VSCROLL) {
    HandlePageVScroll(page, LOWORD(wParam), PageScrollStep(page, kScrollStep));
    return 0;
  }
  return HandlePageMessage(page, message, wParam, lParam, GlobalPage);
}
