// The tooltips of the pages' image fields: a thumbnail of the image the field names,
// the image's size in pixels and the size the browser draws it at (from the theme's own
// layout values, theme/drawn_sizes.h, the table the live preview draws by), or what is
// wrong when the image cannot be read. Made when the mouse rests on the field, so it
// follows every store and every file replaced on disk; the images are read once per
// change of their file.
#pragma once

#include <string>

#include "pages/framework.h"

// The thumbnail fits this box, its aspect kept (never enlarged).
constexpr int kThumbnailWidth = 160, kThumbnailHeight = 90;

constexpr wchar_t kImageNotNamedText[] = L"未指定图片";

// The tooltip of the field of image key `key`, from the document and the theme folder
// as they are now.
ControlToolTip ImageFieldToolTip(const std::string& key);

// Gives every image field of the page (its rows of kind ImageField) that tooltip.
void SetImageFieldToolTips(HWND page, const PageSpec& spec);
