// The "皮肤信息" page on the template theme: preview image, name, version and author,
// the three ways an emptied field ends, and the pack dialog's name and version shown
// in this page's fields.
#include <functional>
#include <string>

#include "platform/test_hooks.h"
#include "res/ids/themeinfo_page_ids.h"
#include "tests/modal_driver.h"
#include "tests/page_test_support.h"

namespace {

class ThemeInfoPageTest : public TemplatePageTest {
 protected:
  // Clicks "打包皮肤..." and runs `act` on the pack dialog once it is up; `act` ends
  // it. The main window's button is clicked as a person would.
  void WithPackDialog(std::function<void(HWND dialog)> act) {
    WhenModalShown([&](auto*) {
      HWND dialog = CurrentModalDialog();
      ASSERT_NE(dialog, nullptr);
      act(dialog);
    });
    ClickControl(GetDlgItem(mainWindow, IDC_PACK));
    ProcessPendingInput();
    EXPECT_EQ(CurrentModalDialog(), nullptr) << "the pack dialog has closed";
  }
  static void TypeInto(HWND dialog, int id, const std::wstring& text) {
    ASSERT_NE(GetDlgItem(dialog, id), nullptr) << id;
    ::TypeWide(GetDlgItem(dialog, id), text);
  }
};

TEST_F(ThemeInfoPageTest, ShowsTheTemplateThemeAndWritesNothing) {
  OpenPage(kThemeInfoRow);
  EXPECT_EQ(ThemeInfoPageWindow, page);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_THEMEINFO_PREVIEW), L"preview.png");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_THEME_NAME), L"新皮肤");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_THEME_VERSION), L"1.0.0.1");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_THEMEINFO_AUTHOR), L"google");
}

TEST_F(ThemeInfoPageTest, EmptiedFieldsEndThreeWays) {
  OpenPage(kThemeInfoRow);

  Clear(IDC_THEME_NAME);   // the top-level name stays, as an empty string
  EXPECT_TRUE(Disk().isMember("name"));
  EXPECT_EQ(Disk()["name"], Json::Value(""));
  EXPECT_NE(DiskBytes().find("\"name\" : \"\","), std::string::npos);

  Clear(IDC_THEME_VERSION);
  EXPECT_EQ(Disk()["version"], Json::Value(""));

  Clear(IDC_THEMEINFO_AUTHOR);   // the author goes
  EXPECT_FALSE(Disk()["theme"]["nimbotheme"].isMember("author"));

  Clear(IDC_THEMEINFO_PREVIEW);  // and so does the preview image's key
  EXPECT_FALSE(DiskImages().isMember("nimbo_theme_overview"));
  EXPECT_TRUE(PathFileExistsW(JoinPath(ThemeFolder, L"preview.png"))) << "the file itself stays";
}

TEST_F(ThemeInfoPageTest, TypedTextIsStoredKeystrokeByKeystroke) {
  OpenPage(kThemeInfoRow);
  Clear(IDC_THEME_VERSION);
  Type(IDC_THEME_VERSION, "2");
  EXPECT_EQ(Disk()["version"], Json::Value("2"));
  Type(IDC_THEME_VERSION, ".0");
  EXPECT_EQ(Disk()["version"], Json::Value("2.0")) << "stored as typed, no format check";

  Clear(IDC_THEME_NAME);
  TypeWide(IDC_THEME_NAME, L"暗夜");
  EXPECT_EQ(Disk()["name"], Json::Value("暗夜"));
  EXPECT_NE(DiskBytes().find("\"name\" : \"暗夜\""), std::string::npos) << "written as UTF-8";

  Clear(IDC_THEMEINFO_AUTHOR);
  TypeWide(IDC_THEMEINFO_AUTHOR, L"乌鸦");
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["author"], Json::Value("乌鸦"));

  Type(IDC_THEMEINFO_PREVIEW, "x");
  EXPECT_EQ(DiskImages()["nimbo_theme_overview"], Json::Value("preview.pngx"));
}

// Values longer than a 260-unit buffer come to the fields whole and go back whole:
// opening the page and saving another field cut none of them, and typing on adds to
// the whole text.
TEST_F(ThemeInfoPageTest, LongValuesAreNeverCut) {
  const std::wstring name(300, L'名');
  const std::wstring author(280, L'者');
  const std::wstring preview = std::wstring(270, L'图') + L".png";
  EditManifest([&](Json::Value& doc) {
    doc["name"] = WideToUtf8(name);
    doc["theme"]["nimbotheme"]["author"] = WideToUtf8(author);
    doc["theme"]["images"]["nimbo_theme_overview"] = WideToUtf8(preview);
  });
  // The stored text, compared by length first so that a cut one reads plainly.
  auto expectStored = [](const Json::Value& value, const std::wstring& want) {
    const std::wstring stored = Utf8ToWide(value.asString());
    EXPECT_EQ(stored.size(), want.size());
    EXPECT_TRUE(stored == want);
  };
  OpenPage(kThemeInfoRow);

  Type(IDC_THEME_VERSION, "2");
  EXPECT_EQ(Disk()["version"], Json::Value("1.0.0.12"));
  expectStored(Disk()["name"], name);
  expectStored(Disk()["theme"]["nimbotheme"]["author"], author);
  expectStored(DiskImages()["nimbo_theme_overview"], preview);

  TypeWide(IDC_THEMEINFO_AUTHOR, L"甲");
  expectStored(Disk()["theme"]["nimbotheme"]["author"], author + L"甲");
  TypeWide(IDC_THEME_NAME, L"乙");
  expectStored(Disk()["name"], name + L"乙");
}

TEST_F(ThemeInfoPageTest, PreviewButtonNamesAndCopiesThePickedImage) {
  OpenPage(kThemeInfoRow);
  TempDir elsewhere;
  WriteFileBytes(elsewhere.file("shot.png"), "SHOT");
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();
  Click(IDC_THEMEINFO_PREVIEW_PICK);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_THEMEINFO_PREVIEW), L"preview.png");

  script.Path(Utf8ToWide(elsewhere.file("shot.png")));
  Click(IDC_THEMEINFO_PREVIEW_PICK);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_THEMEINFO_PREVIEW), L"shot.png");
  EXPECT_EQ(DiskImages()["nimbo_theme_overview"], Json::Value("shot.png"));
  EXPECT_EQ(ReadFileBytes(dir.file("shot.png")), "SHOT");
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[1].kind, ModalKind::OpenFile);
  EXPECT_EQ(script.asked[1].owner, page);
  EXPECT_EQ(script.asked[1].caption, L"选择图片文件");
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(ThemeInfoPageTest, PackDialogNameAndVersionReachThePage) {
  OpenPage(kThemeInfoRow);
  WithPackDialog([&](HWND dialog) {
    TypeInto(dialog, IDC_THEME_NAME, L"二");
    TypeInto(dialog, IDC_THEME_VERSION, L"9");
    EXPECT_EQ(GetDlgItemTextW(page, IDC_THEME_NAME), L"新皮肤二");
    EXPECT_EQ(GetDlgItemTextW(page, IDC_THEME_VERSION), L"1.0.0.19");
    PressKeyOn(dialog, kKeyEscape);
  });
  // Cancelling the pack dialog keeps what was typed there.
  EXPECT_EQ(Disk()["name"], Json::Value("新皮肤二"));
  EXPECT_EQ(Disk()["version"], Json::Value("1.0.0.19"));
  EXPECT_EQ(ThemeInfoPageWindow, page);

  // Typed on the page, the name goes to the document that the pack dialog shows next.
  Type(IDC_THEME_NAME, "!");
  WithPackDialog([&](HWND dialog) {
    EXPECT_EQ(GetDlgItemTextW(dialog, IDC_THEME_NAME), L"新皮肤二!");
    PressKeyOn(dialog, kKeyEscape);
  });
}

TEST_F(ThemeInfoPageTest, PackDialogBeforeThePageExistsTouchesNoPage) {
  OpenMainWindow();
  ASSERT_EQ(ThemeInfoPageWindow, nullptr);
  WithPackDialog([&](HWND dialog) {
    TypeInto(dialog, IDC_THEME_NAME, L"甲");
    PressKeyOn(dialog, kKeyEscape);
  });
  EXPECT_EQ(ThemeInfoPageWindow, nullptr);
  EXPECT_EQ(Disk()["name"], Json::Value("新皮肤甲"));

  SelectPage(kThemeInfoRow);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_THEME_NAME), L"新皮肤甲") << "the page shows the stored name";
}

}  // namespace
