// The "新标签页" page (template 110): the new tab page's background and logo images,
// how the background is aligned and repeated, and the colours of its text, links and
// thumbnail frames.
#include <iterator>

#include "pages/framework.h"
#include "pages/pages.h"
#include "platform/win.h"
#include "res/ids/newtab_page_ids.h"
#include "theme/bindings.h"

namespace {

// Fill order first (the eight bound values), then the buttons.
const PageBinding kBindings[] = {
    {IDC_NEWTAB_NTP_BACKGROUND_IMAGE, BindKind::ImageField},
    {IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE, BindKind::ImageField},
    {IDC_NEWTAB_NTP_TEXT_COLOR, BindKind::ColorField},
    {IDC_NEWTAB_NTP_LINK_COLOR, BindKind::ColorField},
    {IDC_NEWTAB_NTP_HEADER_COLOR, BindKind::ColorField},
    {IDC_NEWTAB_NTP_SECTION_COLOR, BindKind::ColorField},
    {.control = IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT, .kind = BindKind::ChoiceList,
     .labels = AlignmentLabels, .values = AlignmentValues, .count = kAlignmentCount},
    {.control = IDC_NEWTAB_NTP_BACKGROUND_REPEAT, .kind = BindKind::ChoiceList,
     .labels = RepeatLabels, .values = RepeatValues, .count = kRepeatCount},

    // "更换图片" and "选择", each with the field it serves.
    {.control = IDC_NEWTAB_NTP_BACKGROUND_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_NEWTAB_NTP_BACKGROUND_IMAGE},
    {.control = IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE},
    {.control = IDC_NEWTAB_NTP_TEXT_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_NEWTAB_NTP_TEXT_COLOR},
    {.control = IDC_NEWTAB_NTP_LINK_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_NEWTAB_NTP_LINK_COLOR},
    {.control = IDC_NEWTAB_NTP_HEADER_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_NEWTAB_NTP_HEADER_COLOR},
    {.control = IDC_NEWTAB_NTP_SECTION_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_NEWTAB_NTP_SECTION_COLOR},
};

}  // namespace

const PageSpec NewTabPage = {kBindings, std::size(kBindings)};
