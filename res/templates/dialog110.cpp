#include "res/templates/templates.h"
#include "res/ids/newtab_page_ids.h"

// The New tab page: background and logo images, background alignment and repetition,
// the colours of text, links and thumbnail frames.
const DialogTemplate kDialog110 = {
    IDD_NEWTAB_PAGE, 414, 327, L"", L"宋体", 9, DS_CHILD | DS_CONTROLPARENT,
    {
        {IDC_NEWTAB_NTP_BACKGROUND_IMAGE, ControlKind::Edit, L"", 140, 68, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_BACKGROUND_IMAGE_PICK, ControlKind::PushButton, L"更换图片", 290, 66, 46, 18, CS_TABSTOP},
        {IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE, ControlKind::Edit, L"", 140, 91, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE_PICK, ControlKind::PushButton, L"更换图片", 290, 89, 46, 18, CS_TABSTOP},
        {IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT, ControlKind::DropDownList, L"", 140, 117, 88, 30, CBS_VSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_BACKGROUND_REPEAT, ControlKind::DropDownList, L"", 140, 138, 88, 30, CBS_VSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_TEXT_COLOR, ControlKind::Edit, L"", 117, 198, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_TEXT_COLOR_PICK, ControlKind::PushButton, L"选择", 265, 196, 46, 18, CS_TABSTOP},
        {IDC_NEWTAB_NTP_LINK_COLOR, ControlKind::Edit, L"", 117, 219, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_LINK_COLOR_PICK, ControlKind::PushButton, L"选择", 265, 217, 46, 18, CS_TABSTOP},
        {IDC_NEWTAB_NTP_SECTION_COLOR, ControlKind::Edit, L"", 117, 241, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_SECTION_COLOR_PICK, ControlKind::PushButton, L"选择", 265, 239, 46, 18, CS_TABSTOP},
        {IDC_NEWTAB_NTP_HEADER_COLOR, ControlKind::Edit, L"", 189, 266, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_HEADER_COLOR_PICK, ControlKind::PushButton, L"选择", 337, 264, 46, 18, CS_TABSTOP},
        {-1, ControlKind::Static, L"新标签页背景图：", 71, 72, 65, 8},
        {-1, ControlKind::GroupBox, L"杂项", 7, 178, 390, 118},
        {-1, ControlKind::Static, L"文字颜色：", 72, 201, 41, 8},
        {-1, ControlKind::Static, L"链接颜色：", 72, 222, 41, 8},
        {-1, ControlKind::Static, L"网站缩略图边框颜色：", 32, 244, 81, 8},
        {-1, ControlKind::Static, L"收藏栏边框、网站缩略图悬停时边框颜色：", 31, 269, 153, 8},
        {-1, ControlKind::GroupBox, L"图片", 7, 55, 390, 111},
        {-1, ControlKind::Static, L"背景图片不够时，重复图片：", 31, 139, 105, 8},
        {-1, ControlKind::Static, L"背景图对齐方法：", 71, 119, 65, 8},
        {-1, ControlKind::Static, L"右下角LOGO图片：", 71, 96, 66, 8},
        {-1, ControlKind::GroupBox, L"此页说明", 7, 7, 389, 44},
        {-1, ControlKind::Static, L"为新标签页设计合适的背景图将让皮肤风格更强烈，可以灵活使用。", 24, 26, 276, 14},
    }};
