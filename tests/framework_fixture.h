// The page framework's own small page and its host, for framework_test and
// framework_linux_test: an image field, colour fields of both sections, a number
// field, a number list, a choice list, a check box, two state links and the mask help
// link, created the way the main window creates a page. Input goes through
// tests/user_input.h.
#pragma once

#include "pages/framework.h"
#include "pages/pickers.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <iterator>
#include <string>

#include "browser/host.h"
#include "pages/control_keys.h"
#include "pages/scroll_step.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/page_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/toolbar_page_ids.h"
#include "tests/page_controls.h"
#include "tests/test_support.h"
#include "tests/user_input.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/globals.h"

namespace {


constexpr int kHostDialog = 9100;
constexpr int kTestPage = 9101;

const DialogTemplate kHostTemplate = {
    kHostDialog, 440, 360, L"host", L"宋体", 9, DS_MODALFRAME, {}};
const DialogTemplate kPageTemplate = {
    kTestPage,
    419,
    618,
    L"",
    L"宋体",
    9,
    DS_CHILD | DS_CONTROLPARENT | DS_VSCROLL,
    {
        {IDC_GLOBAL_FRAME_IMAGE, ControlKind::Edit, L"", 99, 71, 141, 14,
         ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_GLOBAL_FRAME_IMAGE_PICK, ControlKind::PushButton, L"更换图片", 249, 71, 46, 18,
         CS_TABSTOP},
        {IDC_GLOBAL_FRAME_COLOR, ControlKind::Edit, L"", 99, 92, 141, 14,
         ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_GLOBAL_FRAME_COLOR_PICK, ControlKind::PushButton, L"选择", 249, 92, 46, 18,
         CS_TABSTOP},
        {IDC_GLOBAL_STATUS_TEXT_COLOR, ControlKind::Edit, L"", 99, 112, 141, 14,
         ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_TOOLBAR_HEIGHT, ControlKind::Edit, L"", 99, 134, 53, 14,
         ES_NUMBER | ES_AUTOHSCROLL | CS_TABSTOP},
        {IDC_TOOLBAR_BUTTON_SPACE, ControlKind::DropDownList, L"", 99, 156, 52, 30,
         CBS_VSCROLL | CS_TABSTOP},
        {IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT, ControlKind::DropDownList, L"", 99, 178, 88, 30,
         CBS_VSCROLL | CS_TABSTOP},
        {IDC_GLOBAL_SHADOWFRAMESBORDER, ControlKind::CheckBox, L"窗口周围使用阴影效果", 32, 200,
         200, 10, CS_TABSTOP},
        {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON, ControlKind::SysLink, L"<a>正常状态</a>", 87, 239,
         40, 10, CS_TABSTOP},
        {IDC_TABSTRIP_ACTIVE_TAB_LEFT, ControlKind::SysLink, L"<a>左端</a>", 155, 239, 40, 10,
         CS_TABSTOP},
        {IDC_MASK_HELP, ControlKind::SysLink, L"<a>掩码有什么用？</a>", 223, 239, 76, 14,
         CS_TABSTOP},
        {-1, ControlKind::GroupBox, L"此页说明", 11, 4, 370, 44},
        {-1, ControlKind::Static, L"一页测试用的说明。", 29, 18, 321, 11},
    }};

const wchar_t* const kSpacingLabels[] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7",
                                         L"8", L"9", L"10"};

const PageBinding kBindings[] = {
    {IDC_GLOBAL_FRAME_IMAGE, BindKind::ImageField, "images", "theme_frame"},
    {.control = IDC_GLOBAL_FRAME_IMAGE_PICK, .kind = BindKind::ImageButton,
     .serves = IDC_GLOBAL_FRAME_IMAGE},
    {IDC_GLOBAL_FRAME_COLOR, BindKind::ColorField, "colors", "frame"},
    {.control = IDC_GLOBAL_FRAME_COLOR_PICK, .kind = BindKind::ColorButton,
     .serves = IDC_GLOBAL_FRAME_COLOR},
    {IDC_GLOBAL_STATUS_TEXT_COLOR, BindKind::ColorField, "nimbotheme", "status_text_color"},
    {IDC_TOOLBAR_HEIGHT, BindKind::NumberField, "nimbotheme", "toolbar_height"},
    {.control = IDC_TOOLBAR_BUTTON_SPACE, .kind = BindKind::NumberList, .section = "nimbotheme",
     .key = "toolbar_button_space", .labels = kSpacingLabels,
     .count = static_cast<int>(std::size(kSpacingLabels))},
    {IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT, BindKind::ChoiceList, "properties",
     "ntp_background_alignment", 0, AlignmentLabels, AlignmentValues, kAlignmentCount},
    {IDC_GLOBAL_SHADOWFRAMESBORDER, BindKind::CheckBox, "nimbotheme", "shadowframesborder"},
    {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON, BindKind::StateLink},
    {IDC_TABSTRIP_ACTIVE_TAB_LEFT, BindKind::StateLink},
    {IDC_MASK_HELP, BindKind::MaskHelpLink},
};

PageScroll g_scroll;
bool g_atBottom = false;   // the keyFor answer of the "tab strip" variant
int g_lineUps = 0, g_lineDowns = 0;

PageSpec g_spec = {kBindings, std::size(kBindings), 390, &g_scroll};

INT_PTR TestPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) {
    if (LOWORD(wParam) == SB_LINEUP) ++g_lineUps;
    if (LOWORD(wParam) == SB_LINEDOWN) ++g_lineDowns;
  }
  return HandlePageMessage(page, message, wParam, lParam, g_spec);
}

INT_PTR HostProc(HWND, unsigned, WPARAM, LPARAM) { return 0; }

const char kManifest[] = R"({
   "name" : "测试",
   "version" : "1.0",
   "theme" : {
      "colors" : { "frame" : [ 1, 2, 3 ] },
      "images" : {
         "nimbo_theme_opaqueframe_minimize_button" : "other.png",
         "theme_frame" : "frame.png"
      },
      "nimbotheme" : {
         "shadowframesborder" : true,
         "status_text_color" : [ 0, 0, 0 ],
         "toolbar_button_space" : 4,
         "toolbar_height" : 38,
         "version" : 1
      },
      "properties" : { "ntp_background_alignment" : "left top" }
   }
}
)";

class FrameworkTest : public ::testing::Test, protected PageControls {
 protected:
  void SetUp() override {
    RegisterDialogTemplateForTests(&kHostTemplate);
    RegisterDialogTemplateForTests(&kPageTemplate);
    WriteFileBytes(dir.file("manifest.json"), kManifest);
    ThemeFolder = dir.wpath();
    MainWindowHandle = nullptr;
    g_spec.keyFor = nullptr;
    g_spec.linkStore = LinkStore::Image;
    g_atBottom = false;
    g_lineUps = g_lineDowns = 0;
    g_scroll = PageScroll{};
    SetWheelScrollLinesForTests(3);
    ASSERT_TRUE(LoadDocument(ThemeFolder));
  }
  void TearDown() override {
    if (page) DestroyWindow(page);
    if (host) DestroyWindow(host);
    SetWheelScrollLinesForTests(3);
  }

  // Creates the page the way the main window does: inside a host, under a fill guard.
  void CreatePage() {
    host = CreateDialogParamW(kHostDialog, nullptr, HostProc);
    ASSERT_NE(host, nullptr);
    {
      const PageFillGuard filling;
      page = CreateDialogParamW(kTestPage, host, TestPageProc);
    }
    ASSERT_NE(page, nullptr);
    MoveWindow(page, 0, 0, 560, 480, true);
    ShowWindow(host, SW_SHOW);
    ShowWindow(page, SW_SHOW);
    SetForegroundWindow(host);
    ProcessPendingInput();
  }

  Json::Value Disk() {
    Json::Value root;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(ReadFileBytes(dir.file("manifest.json")), root));
    return root;
  }
  std::string DiskBytes() { return ReadFileBytes(dir.file("manifest.json")); }

  // One arrow key down on a drop-down list with the focus: the next item, confirmed.
  void ChooseNext(int id) {
    Choose(id, ComboGetCurSel(page, id) + 1);
  }
  std::wstring ThemeFile(const std::string& name) { return JoinPath(dir.wpath(), Utf8ToWide(name)); }

  TempDir dir;
  HWND host = nullptr;
};

constexpr char kMinimizeKey[] = "nimbo_theme_opaqueframe_minimize_button";

}  // namespace
