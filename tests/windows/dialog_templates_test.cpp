// Every dialog's control table becomes a system dialog: the extended template built
// from it is created by DialogBoxIndirectParamW (the modal dialogs) and
// CreateDialogIndirectParamW (all of them), and each control is there in the table's
// order (the tab order) with its id, window class, text, style and place in dialog
// units; the dialog has the table's size, caption and font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>

#include "platform/win32/dialog_template.h"
#include "tests/windows/dialog_tables.h"

namespace {

// What each kind of table row is on Windows, written out here on its own.
struct Expected {
  const wchar_t* className;
  DWORD typeMask;
  DWORD type;
};

Expected ExpectedOf(const TableRow& row) {
  const std::string& k = row.kind;
  if (k == "GroupBox") return {L"Button", BS_TYPEMASK, BS_GROUPBOX};
  if (k == "RadioButton") return {L"Button", BS_TYPEMASK, BS_AUTORADIOBUTTON};
  if (k == "CheckBox") return {L"Button", BS_TYPEMASK, BS_AUTOCHECKBOX};
  if (k == "PushButton") return {L"Button", BS_TYPEMASK, BS_PUSHBUTTON};
  if (k == "DefPushButton") return {L"Button", BS_TYPEMASK, BS_DEFPUSHBUTTON};
  if (k == "Static") {
    DWORD type = SS_LEFT;
    if (row.grayFrame)
      type = SS_GRAYFRAME;
    else if (row.divider)
      type = SS_ETCHEDHORZ;
    else if (row.right)
      type = SS_RIGHT;
    else if (row.center)
      type = SS_CENTER;
    return {L"Static", SS_TYPEMASK, type};
  }
  if (k == "Edit")
    return {L"Edit", ES_NUMBER | ES_AUTOHSCROLL | ES_MULTILINE,
            (row.number ? DWORD(ES_NUMBER) : 0) | (row.autoHScroll ? DWORD(ES_AUTOHSCROLL) : 0)};
  if (k == "DropDownList") return {L"ComboBox", 0x3, CBS_DROPDOWNLIST};
  if (k == "ListBox")
    return {L"ListBox", LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
            LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS};
  if (k == "SysLink") return {L"SysLink", 0, 0};
  return {L"?", 0, 1};
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(got));
  return text;
}

// A place of dialog units in pixels, as the dialog's font makes them: the corner and
// the size are converted each on its own, as the dialog manager does.
RECT Pixels(HWND dialog, int x, int y, int cx, int cy) {
  RECT r = {x, y, cx, cy};
  MapDialogRect(dialog, &r);
  return {r.left, r.top, r.left + r.right, r.top + r.bottom};
}

RECT RectInDialog(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// Checks the live dialog against its table, control by control.
void ExpectMatchesTable(HWND dialog, const TableDialog& t) {
  SCOPED_TRACE("dialog " + std::to_string(t.id));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog), t.caption);

  const LONG_PTR style = GetWindowLongPtrW(dialog, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
  if (t.child) {
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_VISIBLE) << "a page is shown by its window, not at creation";
    EXPECT_TRUE(exStyle & WS_EX_CONTROLPARENT) << "Tab moves from the main window into the page";
  } else {
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU) << "a close box";
    EXPECT_FALSE(style & WS_THICKFRAME) << "dialogs have a fixed size";
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  }
  EXPECT_EQ((style & WS_VSCROLL) != 0, t.vScroll);

  // The client area is the table's size in the dialog's units (less the scroll bar).
  RECT client;
  GetClientRect(dialog, &client);
  const RECT size = Pixels(dialog, 0, 0, t.cx, t.cy);
  const int bar = (style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  EXPECT_EQ(client.right + bar, size.right);
  EXPECT_EQ(client.bottom, size.bottom);

  // The font: the table's face and point size.
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW face = {};
  ASSERT_NE(GetObjectW(font, sizeof face, &face), 0);
  EXPECT_EQ(std::wstring(face.lfFaceName), t.font);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(face.lfHeight, -MulDiv(t.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72));
  ReleaseDC(nullptr, screen);

  // The controls, in the table's order.
  std::vector<HWND> controls;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) controls.push_back(c);
  ASSERT_EQ(controls.size(), t.rows.size());
  for (size_t i = 0; i < t.rows.size(); ++i) {
    const TableRow& row = t.rows[i];
    HWND c = controls[i];
    SCOPED_TRACE("row " + std::to_string(i) + " (" + row.kind + ", id " + std::to_string(row.id) + ")");
    const Expected want = ExpectedOf(row);
    EXPECT_EQ(GetDlgCtrlID(c), row.id);
    if (row.id != -1) {
      EXPECT_EQ(GetDlgItem(dialog, row.id), c);
    }
    EXPECT_EQ(_wcsicmp(ClassOf(c).c_str(), want.className), 0) << "class " << ClassOf(c).size();
    if (row.kind != "DropDownList") {
      EXPECT_TRUE(TextOf(c) == row.text) << "text of " << TextOf(c).size();
    }

    const DWORD s = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
    EXPECT_EQ(s & want.typeMask, want.type);
    EXPECT_TRUE(s & WS_CHILD);
    EXPECT_EQ((s & WS_VISIBLE) == 0, row.hidden);
    EXPECT_EQ((s & WS_DISABLED) != 0, row.disabled);
    EXPECT_EQ((s & WS_GROUP) != 0, row.group);
    EXPECT_EQ((s & WS_TABSTOP) != 0, row.tabStop);

    const RECT want_place = Pixels(dialog, row.x, row.y, row.cx, row.cy);
    const RECT place = RectInDialog(dialog, c);
    if (row.kind == "DropDownList") {
      // The table's height is the open list's; the closed box is as high as its font makes it.
      EXPECT_EQ(place.left, want_place.left);
      EXPECT_EQ(place.top, want_place.top);
      EXPECT_EQ(place.right, want_place.right);
    } else if (row.divider) {
      // The system keeps an etched line's height and may widen it by its edges.
      EXPECT_EQ(place.left, want_place.left);
      EXPECT_EQ(place.top, want_place.top);
      EXPECT_EQ(place.bottom, want_place.bottom);
      EXPECT_LE(std::abs(place.right - want_place.right), 2) << Describe(place);
    } else {
      EXPECT_TRUE(EqualRect(&place, &want_place)) << Describe(place) << " instead of " << Describe(want_place);
    }
  }
}

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

struct ModalCheck {
  const TableDialog* table;
  bool initialised = false;
};

// Checks the modal dialog from WM_INITDIALOG and ends it there.
INT_PTR CALLBACK CheckingProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* check = reinterpret_cast<ModalCheck*>(lParam);
  check->initialised = true;
  ExpectMatchesTable(dialog, *check->table);
  EndDialog(dialog, 42);
  return TRUE;
}

class DialogTemplatesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_LINK_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
  }
  void SetUp() override {
    // Pages are children: a plain window stands for the main window's page area.
    parent_ = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1200, 1000, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override { DestroyWindow(parent_); }
  HWND parent_ = nullptr;
};

TEST_F(DialogTemplatesTest, EveryTableIsThere) {
  std::vector<int> ids;
  for (const TableDialog& t : AllDialogTables()) ids.push_back(t.id);
  EXPECT_EQ(ids, (std::vector<int>{102, 103, 104, 105, 109, 110, 111, 112, 113, 114, 126, 140, 141}));
}

TEST_F(DialogTemplatesTest, ModelessDialogsMatchTheirTables) {
  for (const TableDialog& t : AllDialogTables()) {
    const std::vector<uint32_t> bytes = platform_detail::BuildDialogTemplate(*t.table);
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                             t.child ? parent_ : nullptr, QuietProc, 0);
    ASSERT_NE(dialog, nullptr) << "dialog " << t.id << ": error " << GetLastError();
    ExpectMatchesTable(dialog, t);
    DestroyWindow(dialog);
  }
}

TEST_F(DialogTemplatesTest, ModalDialogsOpenFromTheirTables) {
  int modal = 0;
  for (const TableDialog& t : AllDialogTables()) {
    if (t.child) continue;
    ++modal;
    const std::vector<uint32_t> bytes = platform_detail::BuildDialogTemplate(*t.table);
    ModalCheck check{&t};
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                   reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                                   CheckingProc, reinterpret_cast<LPARAM>(&check));
    EXPECT_EQ(result, 42) << "dialog " << t.id;
    EXPECT_TRUE(check.initialised) << "dialog " << t.id;
  }
  EXPECT_EQ(modal, 6);
}

// The template is the system's layout: a header, then DWORD-aligned items.
TEST_F(DialogTemplatesTest, TemplateHeaderIsExtended) {
  for (const TableDialog& t : AllDialogTables()) {
    const std::vector<uint32_t> bytes = platform_detail::BuildDialogTemplate(*t.table);
    const auto* words = reinterpret_cast<const WORD*>(bytes.data());
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 0xFFFF);
    EXPECT_EQ(words[8], t.rows.size());
    EXPECT_EQ(static_cast<short>(words[11]), t.cx);
    EXPECT_EQ(static_cast<short>(words[12]), t.cy);
  }
}

}  // namespace
