// The "新标签页" page (template 110): the new tab page's background and logo images,
// how the background is aligned and repeated, and the colours of its text, links and
// thumbnail frames.
#include <iterator>

#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"
#include "theme/bindings.h"

namespace {

// Fill order first (the eight bound values), then the buttons.
const PageBinding kBindings[] = {
    {1131, BindKind::ImageField, "images", "theme_ntp_background"},
    {1209, BindKind::ImageField, "images", "theme_ntp_attribution"},
    {1152, BindKind::ColorField, "colors", "ntp_text"},
    {1164, BindKind::ColorField, "colors", "ntp_link"},
    {1223, BindKind::ColorField, "colors", "ntp_header"},
    {1217, BindKind::ColorField, "colors", "ntp_section"},
    {1145, BindKind::ChoiceList, "properties", "ntp_background_alignment", 0, AlignmentLabels,
     AlignmentValues, kAlignmentCount},
    {1080, BindKind::ChoiceList, "properties", "ntp_background_repeat", 0, RepeatLabels,
     RepeatValues, kRepeatCount},

    // "更换图片" and "选择", each with the field it serves.
    {1138, BindKind::ImageButton, nullptr, nullptr, 1131},
    {1213, BindKind::ImageButton, nullptr, nullptr, 1209},
    {1159, BindKind::ColorButton, nullptr, nullptr, 1152},
    {1170, BindKind::ColorButton, nullptr, nullptr, 1164},
    {1226, BindKind::ColorButton, nullptr, nullptr, 1223},
    {1220, BindKind::ColorButton, nullptr, nullptr, 1217},
};

const PageSpec NewTabPage = {kBindings, std::size(kBindings)};

}  // namespace

INT_PTR NewTabPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  return HandlePageMessage(page, message, wParam, lParam, NewTabPage);
}
