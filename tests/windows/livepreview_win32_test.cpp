// The live preview's Win32 window beside the real main window, driven as a person
// drives it: it opens beside the main window and goes with it, is drawn anew as soon
// as a colour is typed on a page, answers the mouse with hover and press states and
// tooltips naming key and page, leads to the field that edits what is under it,
// counts and lists missing images, comes back through its link and F5, and takes the
// theme's undo keys.
#include <gtest/gtest.h>

#include <string>

#include "app/live_preview.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "livepreview/win32/preview_window_win32.h"
#include "pages/pages.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/test_hooks.h"
#include "res/ids/addressbar_page_ids.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/toolbar_page_ids.h"
#include "tests/history_clock.h"
#include "tests/page_fixture.h"

namespace {

class LivePreviewWin32Test : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    ResetSettings();
    UseTemplateTheme();
    Load();
    ParkPointer();   // the mouse is the test's: the pointer moves nothing meanwhile
  }
  void TearDown() override {
    PageFixture::TearDown();
    ResetSettings();
  }
  static void ResetSettings() {
    WriteSetting(L"livepreview", L"1");
    WriteSetting(L"livepreviewplace", L"");
  }

  LivePreviewWindow* Preview() { return CurrentLivePreview(); }
  HWND PreviewWindow() { return Preview() ? Preview()->handle() : nullptr; }
  const SceneElement& Element(const std::string& id) {
    static SceneElement none;
    const SceneElement* e = Preview() ? Preview()->scene().Find(id) : nullptr;
    EXPECT_NE(e, nullptr) << id;
    return e ? *e : none;
  }
  LivePreviewWindow::Point Centre(const std::string& id) {
    const SceneRect r = Element(id).rect;
    return Preview()->ToClient(r.x + r.w / 2, r.y + r.h / 2);
  }
  void Move(const std::string& id) {
    const LivePreviewWindow::Point at = Centre(id);
    MoveMouseInClient(PreviewWindow(), at.x, at.y);
  }
  void ClickOn(const std::string& id) {
    const LivePreviewWindow::Point at = Centre(id);
    PressMouseInClient(PreviewWindow(), at.x, at.y);
    ReleaseMouseInClient(PreviewWindow(), at.x, at.y);
  }
  // The colour of the preview's client area at a point of the mock, as painted.
  COLORREF PixelAt(int sceneX, int sceneY) {
    const LivePreviewWindow::Point at = Preview()->ToClient(sceneX, sceneY);
    const ImagePixels pixels = Preview()->Snapshot();
    if (at.x < 0 || at.y < 0 || at.x >= pixels.width || at.y >= pixels.height) return 0xFFFFFFFF;
    const uint32_t argb = pixels.argb[size_t(at.y) * size_t(pixels.width) + size_t(at.x)];
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }
  std::wstring Setting() {
    std::wstring v;
    ReadSetting(L"livepreview", &v);
    return v;
  }
  // Clicks the line of missing images and returns the list it shows (empty, with a
  // failure, when it shows no one message in "实时预览").
  std::wstring ClickProblemsLine() {
    ModalScript script;
    ScopedModalScript guard(script);
    script.Ok();
    ClickControl(Preview()->problemsLine());
    EXPECT_EQ(script.asked.size(), 1u);
    if (script.asked.size() != 1) return {};
    EXPECT_EQ(script.asked[0].caption, L"实时预览");
    return script.asked[0].text;
  }
};

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(LivePreviewWin32Test, OpensBesideTheMainWindowAndClosesWithIt) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  HWND preview = PreviewWindow();
  EXPECT_TRUE(IsWindowVisible(preview));
  EXPECT_EQ(GetWindowTextW(preview), L"实时预览 - " + MainWindowCaption(ThemeFolder));
  // Beside the main window where the screen has room for both; else at the screen's
  // right edge, on the screen.
  RECT main, beside;
  GetWindowRect(mainWindow, &main);
  GetWindowRect(preview, &beside);
  const PreviewRect room = LivePreviewWindow::ScreenRoomOf(mainWindow);
  const PreviewMargins frame = Preview()->frame();
  if (room.width >= (main.right - main.left) + kPreviewGap + kNarrowestPreview + frame.left + frame.right) {
    EXPECT_FALSE(Overlap(main, beside));
    EXPECT_TRUE(beside.left == main.right + kPreviewGap || beside.right == main.left - kPreviewGap)
        << beside.left << " " << beside.right << " / " << main.left << " " << main.right;
    EXPECT_EQ(beside.top, main.top);
  } else {
    EXPECT_EQ(beside.right, room.x + room.width);
  }
  EXPECT_GE(beside.left, room.x);
  EXPECT_GE(beside.top, room.y);
  EXPECT_LE(beside.bottom, room.y + room.height);
  // The main window keeps the keyboard.
  EXPECT_NE(GetFocus(), preview);
  // The link "实时预览" is there on Windows too.
  HWND link = GetDlgItem(mainWindow, IDC_LIVE_PREVIEW_LINK);
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(IsWindowVisible(link));
  EXPECT_EQ(GetWindowTextW(link), L"<a>实时预览</a>");
  // Closing the main window takes the preview with it.
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_FALSE(IsWindow(preview));
}

TEST_F(LivePreviewWin32Test, RedrawnAtOnceAfterAColourTypedOnTheGlobalPage) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  Clear(IDC_GLOBAL_FRAME_IMAGE);   // frame image removed: only its colour is drawn
  ASSERT_EQ(Element("frame").fill, ElementFill::kColor);
  const int paints = Preview()->paintCount();
  Retype(IDC_GLOBAL_FRAME_COLOR, "FF0000");
  EXPECT_EQ(Element("frame").color, (Rgb{255, 0, 0}));
  EXPECT_GT(Preview()->paintCount(), paints);   // painted before the typing returned
  ASSERT_EQ(Preview()->scene().HitTest(600, 4)->id, "frame");   // the window's top border
  EXPECT_EQ(PixelAt(600, 4), RGB(255, 0, 0));
  Retype(IDC_GLOBAL_STATUS_BG_COLOR, "010203");
  EXPECT_EQ(Element("status").color, (Rgb{1, 2, 3}));
  const SceneRect status = Element("status").rect;
  ASSERT_EQ(Preview()->scene().HitTest(status.x + 2, status.y + status.h / 2)->id, "status");
  EXPECT_EQ(PixelAt(status.x + 2, status.y + status.h / 2), RGB(1, 2, 3));
}

TEST_F(LivePreviewWin32Test, UndoKeysInThePreviewUndoTheMainWindowsHistory) {
  HeldHistoryClock clock;   // the retyped colour is one step, however slowly it is typed
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  const std::string before = DiskBytes();
  const Rgb frameBefore = Element("frame").color;
  Retype(IDC_GLOBAL_FRAME_COLOR, "FF0000");
  const std::string after = DiskBytes();
  ASSERT_NE(after, before);
  PressKeyOn(PreviewWindow(), 'Z', kControlKey);
  EXPECT_EQ(DiskBytes(), before);
  EXPECT_EQ(Element("frame").color, frameBefore);
  PressKeyOn(PreviewWindow(), 'Y', kControlKey);
  EXPECT_EQ(DiskBytes(), after);
  PressKeyOn(PreviewWindow(), 'Z', kControlKey);
  PressKeyOn(PreviewWindow(), 'Z', kControlKey | kShiftKey);
  EXPECT_EQ(DiskBytes(), after);
  EXPECT_EQ(Element("frame").color, (Rgb{255, 0, 0}));
}

TEST_F(LivePreviewWin32Test, MouseShowsHoverAndPressedAndTooltipsNameKeyAndPage) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  Move("toolbar.reload");
  EXPECT_EQ(Element("toolbar.reload").key, "nimbo_theme_toolbar_control_reload_hover");
  const std::wstring tip = Preview()->shownToolTip();
  EXPECT_NE(tip.find(L"nimbo_theme_toolbar_control_reload"), std::wstring::npos) << WideToUtf8(tip);
  EXPECT_NE(tip.find(L"在“工具栏”页修改（双击前往）"), std::wstring::npos) << WideToUtf8(tip);
  const LivePreviewWindow::Point reload = Centre("toolbar.reload");
  PressMouseInClient(PreviewWindow(), reload.x, reload.y);
  EXPECT_EQ(Element("toolbar.reload").key, "nimbo_theme_toolbar_control_reload_pressed");
  ReleaseMouseInClient(PreviewWindow(), reload.x, reload.y);
  EXPECT_EQ(Element("toolbar.reload").key, "nimbo_theme_toolbar_control_reload_hover");
  Move("ntp.link");
  EXPECT_EQ(Element("toolbar.reload").key, "nimbo_theme_toolbar_control_reload");
  EXPECT_NE(Preview()->shownToolTip().find(L"ntp_link"), std::wstring::npos);
  EXPECT_NE(Preview()->shownToolTip().find(L"“新标签页”"), std::wstring::npos);

  // The window's border names the frame image and its colour; the tab title its page.
  const LivePreviewWindow::Point border = Preview()->ToClient(600, 4);
  EXPECT_NE(Preview()->ToolTipAt(border.x, border.y).find(L"theme_frame，frame"), std::wstring::npos);
  MoveMouseInClient(PreviewWindow(), border.x, border.y);
  EXPECT_EQ(Preview()->shownToolTip(), Preview()->ToolTipAt(border.x, border.y));
  Move("tab0.title");
  EXPECT_NE(Preview()->shownToolTip().find(L"“标签栏”"), std::wstring::npos);

  // Clicks play the buttons' parts: maximize becomes restore, back goes back.
  ClickOn("window.maximize");
  EXPECT_TRUE(Preview()->input().maximized);
  EXPECT_EQ(Element("window.restore").key, "nimbo_theme_opaqueframe_restore_button_hover");
  ClickOn("toolbar.back");
  EXPECT_EQ(Element("toolbar.back").key, "nimbo_theme_toolbar_control_back_disable");
  EXPECT_EQ(Element("toolbar.forward").key, "nimbo_theme_toolbar_control_forward");
}

TEST_F(LivePreviewWin32Test, DoubleClickGoesToThePageAndField) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  SaveCounter saves(dir.path());
  struct Row {
    const char* id;
    int page;
    int control;
  };
  const Row rows[] = {
      {"tab0.title", kTabStripPage, IDC_TABSTRIP_TAB_TEXT_COLOR},
      {"ntp.link", kNewTabPage, IDC_NEWTAB_NTP_LINK_COLOR},
      {"status", kGlobalPage, IDC_GLOBAL_STATUS_BG_COLOR},   // low on the scrolling Global page
      // A button is hovered by the double-click's first click: its hover image's field
      // is its state's link.
      {"toolbar.home", kToolbarPage, IDC_TOOLBAR_HOME_HOVER},
      {"location.go", kAddressBarPage, IDC_ADDRESSBAR_GO_HOVER},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    MoveMouseInClient(PreviewWindow(), 1, 1);   // nothing hovered: the element's own key
    const LivePreviewWindow::Point at = Centre(row.id);
    DoubleClickInClient(PreviewWindow(), at.x, at.y);
    EXPECT_EQ(ListGetCurSel(mainWindow, IDC_PAGE_LIST), row.page);
    HWND shown = PageTable[row.page].window;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_EQ(GetFocus(), GetDlgItem(shown, row.control));
    // The field is in sight on the page.
    RECT area, field;
    GetWindowRect(shown, &area);
    GetWindowRect(GetDlgItem(shown, row.control), &field);
    EXPECT_GE(field.top, area.top);
    EXPECT_LE(field.bottom, area.bottom);
  }
  // The preview itself never wrote.
  EXPECT_EQ(saves.Take(), 0);
}

TEST_F(LivePreviewWin32Test, MissingImagesLineCountsAndLists) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  HWND line = Preview()->problemsLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(GetWindowTextW(line), L"所有图片均可正常显示");
  EXPECT_FALSE(IsWindowEnabled(line));
  Retype(IDC_GLOBAL_TOOLBAR_IMAGE, "gone.png");
  WriteFileBytes(dir.file("bad.png"), "no png");
  Retype(IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE, "bad.png");
  EXPECT_EQ(GetWindowTextW(line), L"2 张图片缺失或损坏（点击查看）");
  EXPECT_TRUE(IsWindowEnabled(line));
  const std::wstring text = ClickProblemsLine();
  EXPECT_EQ(text.find(L"2 张图片缺失或损坏："), 0u) << WideToUtf8(text);
  EXPECT_NE(text.find(L"nimbo_theme_opaqueframe_right_bk："), std::wstring::npos);
  EXPECT_NE(text.find(L"theme_toolbar：" + JoinPath(ThemeFolder, L"gone.png") + L"（文件不存在）"), std::wstring::npos)
      << WideToUtf8(text);
  // The placeholder's tooltip says why.
  EXPECT_NE(Preview()->ToolTipOf(Element("toolbar")).find(L"图片缺失或损坏（文件不存在）"), std::wstring::npos);
  // A file that comes back on disk behind the program's back is counted at once the
  // system tells of it.
  WriteFileBytes(dir.file("gone.png"), ReadFileBytes(dir.file("nimbo_theme_toolbar_control_home.png")));
  EXPECT_TRUE(WaitFor([&] {
    ProcessPendingInput();
    return GetWindowTextW(line) == L"1 张图片缺失或损坏（点击查看）";
  })) << WideToUtf8(GetWindowTextW(line));
}

TEST_F(LivePreviewWin32Test, ClosedPreviewComesBackByLinkAndF5AndIsRemembered) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Setting(), L"1");
  ClickCloseBox(PreviewWindow());
  ASSERT_NE(Preview(), nullptr);
  EXPECT_FALSE(IsWindowVisible(PreviewWindow()));
  EXPECT_EQ(Setting(), L"0");
  ::ClickLink(GetDlgItem(mainWindow, IDC_LIVE_PREVIEW_LINK));
  EXPECT_TRUE(IsWindowVisible(PreviewWindow()));
  EXPECT_EQ(Setting(), L"1");
  ClickCloseBox(PreviewWindow());
  PressKeyOn(GetDlgItem(page, IDC_GLOBAL_FRAME_IMAGE), kKeyF5);   // from a field of a page
  EXPECT_TRUE(IsWindowVisible(PreviewWindow()));
  // Closed when the main window closes: the next main window opens without it, until F5.
  ClickCloseBox(PreviewWindow());
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  OpenPage(kGlobalPage);
  EXPECT_TRUE(Preview() == nullptr || !IsWindowVisible(PreviewWindow()));
  PressKeyOn(GetDlgItem(page, IDC_GLOBAL_FRAME_IMAGE), kKeyF5);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_TRUE(IsWindowVisible(PreviewWindow()));
}

TEST_F(LivePreviewWin32Test, PlaceTheUserGaveItIsKeptAndUsedAgain) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  std::wstring place;
  EXPECT_FALSE(ReadSetting(L"livepreviewplace", &place));   // the program's own place is not kept
  // The user drags the window by its frame: the system moves it between
  // WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE.
  constexpr unsigned kEnterSizeMove = 0x0231, kExitSizeMove = 0x0232;
  SendMessageW(PreviewWindow(), kEnterSizeMove, 0, 0);
  const PreviewMargins frame = Preview()->frame();
  MoveWindow(PreviewWindow(), 40, 50, 500 + frame.left + frame.right, 400 + frame.top + frame.bottom, true);
  SendMessageW(PreviewWindow(), kExitSizeMove, 0, 0);
  ASSERT_TRUE(ReadSetting(L"livepreviewplace", &place));
  EXPECT_EQ(place, L"40,50,500,400");
  // The next main window opens the preview there.
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Preview()->place(), (PreviewRect{40, 50, 500, 400}));
}

TEST_F(LivePreviewWin32Test, SpinnerTurnsOnlyWhileShown) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  if (!ActivateWindow(mainWindow)) GTEST_SKIP() << "the system made no window of the program the active one";
  ASSERT_TRUE(Preview()->animating());
  ASSERT_TRUE(IsTimerSet(PreviewWindow(), kPreviewAnimationTimer));
  const int frame = Preview()->input().animationFrame;
  EXPECT_TRUE(FireTimer(PreviewWindow(), kPreviewAnimationTimer));
  EXPECT_EQ(Preview()->input().animationFrame, frame + 1);
  ClickCloseBox(PreviewWindow());
  EXPECT_FALSE(Preview()->animating());
  EXPECT_FALSE(IsTimerSet(PreviewWindow(), kPreviewAnimationTimer));
}

}  // namespace
