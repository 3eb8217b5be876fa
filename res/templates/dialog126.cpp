#include "res/templates/templates.h"
#include "res/ids/themeinfo_page_ids.h"

// The Theme info page: the preview image, the theme's name, version and author.
const DialogTemplate kDialog126 = {
    IDD_THEMEINFO_PAGE, 405, 279, L"", L"宋体", 9, DS_CHILD | DS_CONTROLPARENT,
    {
        {IDC_THEMEINFO_PREVIEW, ControlKind::Edit, L"", 85, 93, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_THEMEINFO_PREVIEW_PICK, ControlKind::PushButton, L"更换图片", 239, 93, 46, 18, CS_TABSTOP},
        {IDC_THEME_NAME, ControlKind::Edit, L"", 85, 162, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_THEME_VERSION, ControlKind::Edit, L"", 85, 185, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_THEMEINFO_AUTHOR, ControlKind::Edit, L"", 85, 208, 141, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {-1, ControlKind::GroupBox, L"皮肤预览图", 7, 79, 390, 58},
        {-1, ControlKind::Static, L"皮肤预览图：", 30, 97, 49, 8},
        {-1, ControlKind::GroupBox, L"皮肤信息", 7, 147, 390, 89},
        {-1, ControlKind::Static, L"皮肤名称：", 38, 165, 41, 8},
        {-1, ControlKind::Static, L"版本号：", 46, 189, 33, 8},
        {-1, ControlKind::Static, L"作者：", 54, 212, 25, 8},
        {-1, ControlKind::Static, L"请使用136x85大小（若超出将压缩后显示）", 86, 116, 153, 8},
        {-1, ControlKind::Static, L"皮肤名称不能为空", 244, 166, 65, 8},
        {-1, ControlKind::Static, L"版本号的格式形如（1.0.0.0）", 244, 188, 109, 8},
        {-1, ControlKind::GroupBox, L"此页说明", 8, 17, 389, 44},
        {-1, ControlKind::Static, L"皮肤预览图在浏览器里预览皮肤时使用，请为皮肤指定合适的预览图。", 27, 32, 254, 13},
        {-1, ControlKind::Static, L"升级皮肤时，请提升版本号、载入密钥。", 27, 45, 145, 8},
    }};
