// Ids that several property pages share.
#pragma once

// "掩码有什么用？": the same link on every page that has mask images.
constexpr int IDC_MASK_HELP = 1132;
