// The main window and its pages at the DPI of the screen, and after they are moved to
// a screen of another DPI (WM_DPICHANGED). tools/test-windows.sh runs the suite three
// times: at 96 dpi in the suites' Wine prefix, at 144 and 192 in copies of it set to
// those DPIs; CORVID_TEST_DPI names the DPI a run expects, so that a prefix that is
// not what it should be fails rather than passing at 96.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/wizard_dialogs.h"
#include "platform/seam.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "tests/test_support.h"
#include "tests/windows/window_tree.h"
#include "tools/page-screenshots/window_capture.h"

namespace {

constexpr int kFontPixelsAt96 = 12;   // 宋体 9 points on a 96-dpi screen

unsigned ExpectedDpi() {
  const char* dpi = std::getenv("CORVID_TEST_DPI");
  return dpi ? static_cast<unsigned>(std::atoi(dpi)) : 96;
}

int AtDpi(int pixelsAt96, unsigned dpi) { return static_cast<int>((pixelsAt96 * dpi + 48) / 96); }

RECT RectIn(HWND window, HWND parent) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, parent, &r);
  return r;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Every control of `parent` lies inside its client area (`vertical` false: the sides
// only, as a tall page's controls run on below it) and draws with a font that is
// still there.
void ExpectControlsInside(HWND parent, bool vertical, const std::string& where) {
  RECT client;
  GetClientRect(parent, &client);
  for (void* child : ChildWindowsOf(parent)) {
    HWND c = static_cast<HWND>(child);
    const RECT r = RectIn(c, parent);
    SCOPED_TRACE(where + ": control " + std::to_string(GetDlgCtrlID(c)) + " at " + std::to_string(r.left) + "," +
                 std::to_string(r.top) + "-" + std::to_string(r.right) + "," + std::to_string(r.bottom) +
                 " in " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
    EXPECT_FALSE(HasDeletedFont(c));
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, client.right);
    if (vertical) {
      EXPECT_GE(r.top, 0);
      EXPECT_LE(r.bottom, client.bottom);
    }
  }
}

// A page's controls inside it: the sides always, the top scrolled to the top and the
// bottom scrolled to the bottom.
void ExpectPageInside(HWND page, const std::string& where) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  const bool scrolls = GetScrollInfo(page, SB_VERT, &info) && info.nMax > info.nMin;
  if (!scrolls) {
    ExpectControlsInside(page, true, where);
    return;
  }
  ExpectControlsInside(page, false, where);
  RECT client;
  GetClientRect(page, &client);
  SendMessageW(page, WM_VSCROLL, SB_TOP, 0);
  for (void* c : ChildWindowsOf(page))
    EXPECT_GE(RectIn(static_cast<HWND>(c), page).top, 0) << where << ": control " << GetDlgCtrlID(static_cast<HWND>(c));
  SendMessageW(page, WM_VSCROLL, SB_BOTTOM, 0);
  for (void* c : ChildWindowsOf(page))
    EXPECT_LE(RectIn(static_cast<HWND>(c), page).bottom, client.bottom)
        << where << " scrolled to the bottom: control " << GetDlgCtrlID(static_cast<HWND>(c));
  SendMessageW(page, WM_VSCROLL, SB_TOP, 0);
}

// The page list as it draws itself: the selected first item's band is one item high,
// its name is in the window's font at `dpi` and stands the scaled margin above the
// item's bottom.
void ExpectPageListDrawnAt(HWND list, unsigned dpi) {
  const int itemHeight = AtDpi(kPageItemHeight, dpi);
  const WindowPicture picture = PrintedWindow(list, true);
  ASSERT_GE(picture.height, itemHeight * 2);
  const uint32_t face = picture.At(3, picture.height - 1);   // below the items: the list's own face
  int band = 0;
  while (band < picture.height && picture.At(3, band) != face) ++band;
  EXPECT_NEAR(band, itemHeight, 1) << "the selected item's band";

  const auto dark = [&](int x, int y) {
    const uint32_t p = picture.At(x, y);
    return ((p >> 16 & 0xFF) * 3 + (p >> 8 & 0xFF) * 6 + (p & 0xFF)) / 10 < 140;
  };
  int inkTop = -1, inkBottom = -1;
  for (int y = 3; y < itemHeight - 2; ++y)
    for (int x = 4; x < picture.width - 4; ++x)
      if (dark(x, y)) {
        if (inkTop < 0) inkTop = y;
        inkBottom = y;
      }
  ASSERT_GE(inkTop, 0) << "no text drawn in the first item";
  const int em = AtDpi(kFontPixelsAt96, dpi);
  EXPECT_GE(inkBottom - inkTop + 1, em * 6 / 10) << "the name's height";
  EXPECT_LE(inkBottom - inkTop + 1, em + 2) << "the name's height";
  const int margin = AtDpi(kPageItemTextMargin, dpi);
  const int gap = itemHeight - 1 - inkBottom;
  EXPECT_GE(gap, margin - 1) << "below the name";
  EXPECT_LE(gap, margin + em / 2) << "below the name";
}

void ExpectPageListAt(HWND mainWindow, unsigned dpi) {
  HWND list = GetDlgItem(mainWindow, IDC_PAGE_LIST);
  EXPECT_EQ(ListGetItemHeight(mainWindow, IDC_PAGE_LIST), AtDpi(kPageItemHeight, dpi));
  RECT client;
  GetClientRect(list, &client);
  EXPECT_EQ(client.bottom, 6 * AtDpi(kPageItemHeight, dpi)) << "six items fill the list";
  ExpectPageListDrawnAt(list, dpi);
}

class DpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWheelScrollLinesForTests(3);
    ThemeFolder = dir.wpath();
    ASSERT_TRUE(ExtractTemplate(ThemeFolder, 128, L"CAB"));
    DeleteFileW(ThemeFolder + L"\\OSD401F.OSD");
    ASSERT_TRUE(LoadDocument(ThemeFolder));
    mainWindow = CreateDialogParamW(IDD_MAIN_WINDOW, nullptr, MainWindowProc);
    ASSERT_NE(mainWindow, nullptr);
    ShowWindow(mainWindow, SW_SHOW);
    UpdateWindow(mainWindow);
  }
  void TearDown() override {
    if (mainWindow) DestroyWindow(mainWindow);
    ForgetMainWindow();
  }

  TempDir dir;
  ModalScript script;
  ScopedModalScript guard{script};
  HWND mainWindow = nullptr;
};

TEST_F(DpiTest, TheMainWindowAndEveryPageFitAndThePageListScalesAtTheScreensDpi) {
  const unsigned dpi = ExpectedDpi();
  ASSERT_EQ(GetDpiForWindow(mainWindow), dpi) << "the Wine prefix is not set to the DPI this run expects";
  ExpectPageListAt(mainWindow, dpi);
  ExpectControlsInside(mainWindow, true, "main window");
  for (int index = 0; index < kPageCount; ++index) {
    SelectPage(mainWindow, index);
    HWND page = PageTable[index].window;
    ASSERT_NE(page, nullptr) << "page " << index;
    EXPECT_EQ(GetDpiForWindow(page), dpi);
    // The page lies in the page area's frame, the scaled inset inside it.
    const RECT area = RectIn(GetDlgItem(mainWindow, IDC_PAGE_AREA), mainWindow);
    const RECT placed = RectIn(page, mainWindow);
    const int inset = AtDpi(kPageAreaInset, dpi);
    EXPECT_GE(placed.left, area.left + inset) << "page " << index;
    EXPECT_GE(placed.top, area.top + inset) << "page " << index;
    EXPECT_LE(placed.right, area.right - inset) << "page " << index;
    EXPECT_LE(placed.bottom, area.bottom - inset) << "page " << index;
    ExpectPageInside(page, "page " + std::to_string(index));
  }
}

// WM_DPICHANGED (the window dragged to a screen of half as many dots per inch again):
// the window takes the suggested place, its controls and fonts scale with it, the page
// list's items are measured again and still fill it, and nothing leaves its parent.
TEST_F(DpiTest, MovedToAScreenOfAnotherDpiTheWindowTakesTheSuggestedPlaceAndScales) {
  const unsigned before = GetDpiForWindow(mainWindow);
  const unsigned after = before * 3 / 2;
  HWND page = PageTable[0].window;
  ASSERT_NE(page, nullptr);
  HWND preview = GetDlgItem(mainWindow, IDC_PREVIEW);
  const RECT button = RectIn(preview, mainWindow);
  const int fontHeight = FontHeightOf(preview);
  const int unitsHigh = MapDialogUnitsY(page, 8);

  RECT window;
  GetWindowRect(mainWindow, &window);
  RECT suggested = {window.left, window.top, window.left + Width(window) * 3 / 2,
                    window.top + Height(window) * 3 / 2};
  SendMessageW(mainWindow, WM_DPICHANGED, MAKEWPARAM(after, after), reinterpret_cast<LPARAM>(&suggested));

  RECT now;
  GetWindowRect(mainWindow, &now);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.top, suggested.top);
  EXPECT_EQ(Width(now), Width(suggested));
  EXPECT_EQ(Height(now), Height(suggested));
  EXPECT_EQ(GetDpiForWindow(mainWindow), after);
  EXPECT_EQ(GetDpiForWindow(page), after);

  const RECT scaled = RectIn(preview, mainWindow);
  EXPECT_NEAR(Width(scaled), Width(button) * 3 / 2, 2);
  EXPECT_NEAR(Height(scaled), Height(button) * 3 / 2, 2);
  EXPECT_NEAR(FontHeightOf(preview), fontHeight * 3 / 2, 2);
  EXPECT_NEAR(FontHeightOf(GetDlgItem(mainWindow, IDC_PAGE_LIST)), fontHeight * 3 / 2, 2);
  EXPECT_NEAR(MapDialogUnitsY(page, 8), unitsHigh * 3 / 2, 1) << "the page's dialog units (its scroll step)";

  ExpectPageListAt(mainWindow, after);
  ExpectControlsInside(mainWindow, true, "main window");
  ExpectPageInside(page, "page 0");
}

}  // namespace
