#include "pages/framework.h"
#include "pages/pages.h"
#include "res/ids/addressbar_page_ids.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/themeinfo_page_ids.h"
#include "res/ids/toolbar_page_ids.h"

// In the order of PageIndex (pages/pages.h).
const PageDescription PageDescriptions[kPageCount] = {
    {L"全局", IDD_GLOBAL_PAGE, GlobalPageProc, &GlobalPage},
    {L"新标签页", IDD_NEWTAB_PAGE, SpecPageProc<NewTabPage>, &NewTabPage},
    {L"工具栏", IDD_TOOLBAR_PAGE, SpecPageProc<ToolbarPage>, &ToolbarPage},
    {L"标签栏", IDD_TABSTRIP_PAGE, SpecPageProc<TabStripPage>, &TabStripPage},
    {L"地址栏、搜索栏", IDD_ADDRESSBAR_PAGE, SpecPageProc<AddressBarPage>, &AddressBarPage},
    {L"皮肤信息", IDD_THEMEINFO_PAGE, ThemeInfoPageProc, &ThemeInfoPage},
};
