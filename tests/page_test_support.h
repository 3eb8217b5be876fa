// The page fixture on the built-in template theme, with what the New tab, Toolbar,
// Address and search bar and Theme info suites add to it: the manifest changed before
// the window opens, a page chosen in an already open window, Chinese typing and the
// key's file.
#pragma once

#include <string>

#include "tests/page_fixture.h"

// Rows of the main window's page list.
enum PageRow { kGlobalRow = 0, kNewTabRow = 1, kToolbarRow = 2, kTabStripRow = 3,
               kAddressBarRow = 4, kThemeInfoRow = 5 };

class TemplatePageTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    ThemeInfoPageWindow = nullptr;
    UseTemplateTheme();
    ASSERT_TRUE(LoadDocument(ThemeFolder));
  }
  void TearDown() override {
    PageFixture::TearDown();
    mainWindow = nullptr;
    page = nullptr;
    ThemeInfoPageWindow = nullptr;
  }

  // Changes the template's manifest before anything is shown: `edit` works on the
  // document, which is then written and loaded again.
  template <typename F>
  void EditManifest(F&& edit) {
    edit(ThemeDocument);
    ASSERT_TRUE(SaveDocument());
    ASSERT_TRUE(LoadDocument(ThemeFolder));
  }

  // The main window as the program opens it, then the page at `row` clicked in its
  // list; manifest.json must come out of that as it went in.
  void OpenPage(int row) {
    const std::string before = DiskBytes();
    PageFixture::OpenPage(row);
    EXPECT_EQ(DiskBytes(), before) << "creating a page writes nothing";
  }
  // The main window as the program opens it, on its first page.
  void OpenMainWindow() { PageFixture::OpenPage(kGlobalRow); }
  // Another page clicked in the list of the open main window.
  void SelectPage(int row) {
    ClickListRow(GetDlgItem(mainWindow, IDC_PAGE_LIST), row);
    page = PageTable[row].window;
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(IsWindowVisible(page));
  }

  std::wstring SelectedText(int id) {
    const int index = ComboGetCurSel(page, id);
    return index < 0 ? L"" : ComboGetLBText(page, id, index);
  }

  // Chinese text, one character per keystroke, at the end of the field.
  void TypeWide(int id, const std::wstring& text) {
    ASSERT_NE(Item(id), nullptr) << id;
    ::TypeWide(Item(id), text);
  }

  // The main window made the active window and the page's control `id` given the
  // keyboard focus, as a click on it would.
  void FocusFirst(int id) {
    FocusControl(Item(id));
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), id);
  }

  std::string ManifestFile() { return dir.file("manifest.json"); }
  Json::Value DiskImages() { return DiskSection("images"); }
  // The key's file name in the theme folder: the key followed by ".png".
  std::wstring KeyFile(const std::string& key) { return JoinPath(ThemeFolder, Utf8ToWide(key) + L".png"); }
};
