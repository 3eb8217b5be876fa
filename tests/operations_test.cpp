// The show and store operations: what they do to the document and to manifest.json.
#include "platform/test_hooks.h"
#include "theme/operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "pages/tabstrip_page.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/theme_name_ids.h"
#include "tests/test_support.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/manifest_text.h"

namespace {

const char kStartManifest[] =
    "{\n"
    "   // 皮肤名称\n"
    "   \"name\" : \"新皮肤\",\n"
    "   \"theme\" : {\n"
    "      \"colors\" : {\n"
    "         // 边框\n"
    "         \"frame\" : [ 77, 139, 217 ],\n"
    "         \"ntp_link\" : [ 1, 2 ],\n"
    "         \"ntp_text\" : [ 1, 2, 3, 4 ]\n"
    "      },\n"
    "      \"images\" : {\n"
    "         \"theme_frame\" : \"theme_frame_default.png\"\n"
    "      },\n"
    "      \"nimbotheme\" : {\n"
    "         \"tabstrip_height\" : 34,\n"
    "         \"version\" : 1\n"
    "      },\n"
    "      \"properties\" : {\n"
    "         \"ntp_logo_alternate\" : 1\n"
    "      }\n"
    "   },\n"
    "   \"version\" : \"1.0.0.1\"\n"
    "}\n";

// The elements of an array, for comparing: "77 139 217".
std::string Elements(const Json::Value& array) {
  if (!array.isArray()) return "not an array";
  std::string out;
  for (const Json::Value& element : array) out += (out.empty() ? "" : " ") + element.asString();
  return out;
}

// A theme folder holding kStartManifest, loaded.
class OperationsTest : public testing::Test {
 protected:
  void SetUp() override {
    ThemeFolder = dir.wpath();
    MainWindowHandle = nullptr;
    SetNarrowCodePageForTests(CP_UTF8);
    WriteFileBytes(dir.file("manifest.json"), kStartManifest);
    ASSERT_TRUE(LoadDocument(ThemeFolder));
  }
  void TearDown() override { SetNarrowCodePageForTests(0); }

  std::string Manifest() const { return ReadFileBytes(dir.file("manifest.json")); }
  // Marks the file on disk, so that a test can tell whether a save happened.
  void MarkFile() { WriteFileBytes(dir.file("manifest.json"), "untouched"); }
  bool Saved() const { return Manifest() != "untouched"; }
  Json::Value& Theme(const char* section) { return ThemeDocument["theme"][section]; }

  TempDir dir;
};

// ---- colours ---------------------------------------------------------------------------

TEST_F(OperationsTest, StoreColorParsesHexDigitsAndReplacesComponentsInPlace) {
  struct Case {
    const wchar_t* text;
    const char* key;
    const char* expected;   // the member's line in the file
  } cases[] = {
      {L"FFFFFF", "frame", "\"frame\" : [ 255, 255, 255 ]"},
      {L"12AbFf", "frame", "\"frame\" : [ 18, 171, 255 ]"},
      {L"0A0B0C", "ntp_text",
       "\"ntp_text\" : [ 10, 11, 12, 4 ]"},  // keeps a 4th
      {L"0A0B0C", "ntp_link",
       "\"ntp_link\" : [ 10, 11 ]"},  // stays two long
      {L"102030", "ntp_header",
       "\"ntp_header\" : [ 16, 32, 48 ]"},  // created
  };
  for (const Case& c : cases) {
    MarkFile();
    EXPECT_TRUE(StoreColor(c.text, "colors", c.key)) << c.key;
    EXPECT_NE(Manifest().find(c.expected), std::string::npos) << Manifest();
  }
  // The comment before the colour stays where it was.
  EXPECT_NE(Manifest().find("// 边框\n         \"frame\""), std::string::npos) << Manifest();
}

// The store tells the caller; the page shows the message (global_page_test).
TEST_F(OperationsTest, AColourWithANonHexCharacterIsRefusedWithTheFormatMessage) {
  for (const wchar_t* text : {L"G00000", L"1G2345", L"12345 ", L"12345", L"1234567", L"１２３４５６"}) {
    MarkFile();
    ModalScript script;
    StoreResult result;
    {
      ScopedModalScript guard(script);
      result = StoreColor(text, "colors", "frame");
    }
    EXPECT_FALSE(result.stored);
    ASSERT_NE(result.message, nullptr);
    EXPECT_EQ(std::wstring(result.message), L"输入的颜色值格式错误。请重新输入。");
    EXPECT_TRUE(script.asked.empty()) << "theme/ shows no message";
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Elements(Theme("colors")["frame"]), "77 139 217") << text;
  }
}

TEST_F(OperationsTest, AnEmptyColourRemovesTheKeyOrDoesNothing) {
  MarkFile();
  EXPECT_TRUE(StoreColor(L"", "colors", "frame"));
  EXPECT_TRUE(Saved());
  EXPECT_EQ(Manifest().find("\"frame\""), std::string::npos);
  MarkFile();
  EXPECT_FALSE(StoreColor(L"", "colors", "frame"));
  EXPECT_FALSE(Saved());
  // The nimbotheme colours, including the separator that has no field of its own.
  EXPECT_TRUE(StoreColor(L"B6BAC0", "nimbotheme", "bookmark_content_seperator_color"));
  EXPECT_TRUE(StoreColor(L"B6BAC0", "nimbotheme", "toolbar_bottom_seperator_color"));
  EXPECT_EQ(Elements(Theme("nimbotheme")["bookmark_content_seperator_color"]), "182 186 192");
  EXPECT_EQ(Elements(Theme("nimbotheme")["toolbar_bottom_seperator_color"]), "182 186 192");
}

TEST(FormatColorHexTest, SixUpperCaseDigitsRedFirst) {
  EXPECT_EQ(FormatColorHex(0, 10, 255), L"000AFF");
  EXPECT_EQ(FormatColorHex(171, 205, 239), L"ABCDEF");
  EXPECT_EQ(FormatColorHex(-5, 256, 70000), L"00FFFF");   // outside 0–255: the nearest end
  wchar_t small[6];
  EXPECT_FALSE(FormatColorHex(1, 2, 3, small, 6));
  wchar_t buffer[16];
  EXPECT_TRUE(FormatColorHex(1, 2, 3, buffer, 16));
  EXPECT_EQ(std::wstring(buffer), L"010203");
}

// ---- images ----------------------------------------------------------------------------

TEST_F(OperationsTest, StoreImageWritesOnlyWhatChanges) {
  MarkFile();
  EXPECT_FALSE(StoreImage(L"theme_frame_default.png", "theme_frame"));  // the name it has
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(StoreImage(L"", "theme_toolbar"));  // empty on an absent key
  EXPECT_FALSE(Saved());

  EXPECT_TRUE(StoreImage(L"框架.png", "theme_frame"));
  EXPECT_NE(Manifest().find("\"theme_frame\" : \"框架.png\""), std::string::npos);
  MarkFile();
  EXPECT_TRUE(StoreImage(L"", "theme_frame"));
  EXPECT_TRUE(Saved());
  EXPECT_FALSE(Theme("images").isMember("theme_frame"));
}

TEST_F(OperationsTest, LongTextIsStoredWhole) {
  // 100 Chinese characters: 300 bytes in UTF-8, 200 in 936 — beyond a 260-byte buffer
  // in UTF-8, and so in 936 with 130 of them.
  const std::wstring longName(130, L'长');
  for (unsigned cp : {CP_UTF8, CP_GBK}) {
    SetNarrowCodePageForTests(cp);
    const std::string narrow = WideToNarrow(longName);
    ASSERT_GT(narrow.size(), 259u);
    EXPECT_TRUE(StoreImage(longName + L".png", "theme_frame"));
    EXPECT_EQ(Theme("images")["theme_frame"].asString(), narrow + ".png");
    EXPECT_TRUE(StoreText(longName, "nimbotheme", "author"));
    EXPECT_EQ(Theme("nimbotheme")["author"].asString(), narrow);
    EXPECT_TRUE(StoreTopLevelText("name", longName));
    EXPECT_EQ(ThemeDocument["name"].asString(), narrow);
    EXPECT_NE(Manifest().find(WideToUtf8(longName)), std::string::npos);
  }
}

// ---- text, numbers, choices --------------------------------------------------------------

TEST_F(OperationsTest, StoreIntegerReadsTheLeadingNumberAndClampsIt) {
  struct Case {
    const wchar_t* text;
    int expected;
  } cases[] = {
      {L"12px", 12},       {L"abc", 0},          {L"  -7", -7},
      {L"+5", 5},          {L"\t\n 42 3", 42},   {L"-", 0},
      {L"2147483647", 2147483647},                {L"99999999999999999999", 2147483647},
      {L"-2147483648", -2147483647 - 1},          {L"-99999999999", -2147483647 - 1},
      {L"１２", 0},        // full-width digits are no decimal digits
  };
  for (const Case& c : cases) {
    MarkFile();
    EXPECT_TRUE(StoreInteger(c.text, "nimbotheme", "tabstrip_height"));
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Theme("nimbotheme")["tabstrip_height"], Json::Value(c.expected)) << c.text;
  }
  EXPECT_NE(Manifest().find("\"tabstrip_height\" : 0,"), std::string::npos);
  // Empty: removes the key, then does nothing.
  MarkFile();
  EXPECT_TRUE(StoreInteger(L"", "nimbotheme", "tabstrip_height"));
  EXPECT_TRUE(Saved());
  MarkFile();
  EXPECT_FALSE(StoreInteger(L"", "nimbotheme", "tabstrip_height"));
  EXPECT_FALSE(Saved());
}

TEST_F(OperationsTest, StoreTextAndTopLevelText) {
  EXPECT_TRUE(StoreText(L"作者", "nimbotheme", "author"));
  EXPECT_NE(Manifest().find("\"author\" : \"作者\""), std::string::npos);
  MarkFile();
  EXPECT_TRUE(StoreText(L"", "nimbotheme", "author"));
  EXPECT_TRUE(Saved());
  MarkFile();
  EXPECT_FALSE(StoreText(L"", "nimbotheme", "author"));
  EXPECT_FALSE(Saved());

  // The top-level name and version keep an empty text as an empty string.
  EXPECT_TRUE(StoreTopLevelText("name", L""));
  EXPECT_NE(Manifest().find("\"name\" : \"\""), std::string::npos);
  EXPECT_FALSE(HasNameAndVersion());
  EXPECT_TRUE(StoreTopLevelText("name", L"暗色"));
  EXPECT_TRUE(HasNameAndVersion());
  // The comment before the name survives the change.
  EXPECT_NE(Manifest().find("// 皮肤名称\n   \"name\" : \"暗色\""), std::string::npos) << Manifest();
}

TEST_F(OperationsTest, ChoiceListsStoreTheirValueStrings) {
  EXPECT_TRUE(StoreAlignment(5, "properties", "ntp_background_alignment"));
  EXPECT_TRUE(StoreRepeat(2, "properties", "ntp_background_repeat"));
  EXPECT_NE(Manifest().find("\"ntp_background_alignment\" : \"left bottom\""), std::string::npos);
  EXPECT_NE(Manifest().find("\"ntp_background_repeat\" : \"repeat-x\""), std::string::npos);
  MarkFile();
  // No such item: nothing stored.
  EXPECT_FALSE(StoreAlignment(8, "properties", "ntp_background_alignment"));
  EXPECT_FALSE(StoreRepeat(-1, "properties", "ntp_background_repeat"));
  EXPECT_FALSE(Saved());
}

TEST_F(OperationsTest, SetIntegerDoesNotSave) {
  MarkFile();
  EXPECT_TRUE(SetInteger("nimbotheme", "tabicon_x", 20));
  EXPECT_FALSE(Saved());
  EXPECT_EQ(Theme("nimbotheme")["tabicon_x"], Json::Value(20));
}

// ---- values of unexpected types ------------------------------------------------------------

TEST_F(OperationsTest, StoresReplaceWronglyTypedValues) {
  ThemeDocument["theme"]["colors"]["frame"] = "red";
  EXPECT_TRUE(StoreColor(L"010203", "colors", "frame"));
  EXPECT_EQ(Elements(Theme("colors")["frame"]), "1 2 3");

  ThemeDocument["theme"]["colors"] = 5;
  EXPECT_TRUE(StoreColor(L"010203", "colors", "bookmark_text"));
  EXPECT_TRUE(Theme("colors").isObject());

  ThemeDocument["theme"]["images"] = Json::Value(Json::arrayValue);
  EXPECT_FALSE(StoreImage(L"", "theme_frame"));  // nothing to remove from an array
  EXPECT_TRUE(StoreImage(L"a.png", "theme_frame"));
  EXPECT_EQ(Theme("images")["theme_frame"].asString(), "a.png");

  ThemeDocument["theme"] = "not an object";
  EXPECT_FALSE(StoreText(L"", "nimbotheme", "author"));
  EXPECT_TRUE(StoreInteger(L"3", "nimbotheme", "tabicon_y"));
  EXPECT_EQ(Theme("nimbotheme")["tabicon_y"], Json::Value(3));
  EXPECT_EQ(ThemeDocument["name"].asString(), "新皮肤");   // the rest stays

  ThemeDocument["version"] = Json::Value(Json::arrayValue);
  EXPECT_FALSE(HasNameAndVersion());
  EXPECT_TRUE(StoreTopLevelText("version", L"2"));
  EXPECT_TRUE(HasNameAndVersion());
}

TEST_F(OperationsTest, HasNameAndVersionReadsNumbersAsTheirText) {
  struct Case {
    Json::Value name;
    bool expected;
  } cases[] = {
      {Json::Value("a"), true},     {Json::Value(""), false},
      {Json::Value(1), true},       {Json::Value(1.5), true},
      {Json::Value(true), false},   {Json::Value(), false},
      {Json::Value(Json::objectValue), false},
  };
  for (const Case& c : cases) {
    ThemeDocument["name"] = c.name;
    EXPECT_EQ(HasNameAndVersion(), c.expected) << c.name.toStyledString();
  }
  ThemeDocument["name"] = "a";
  ThemeDocument.removeMember("version");
  EXPECT_FALSE(HasNameAndVersion());
}

// ---- the control side ---------------------------------------------------------------------

constexpr int kTextField = 2001, kNumberField = 2002, kColorField = 2003, kValueList = 2004,
              kIndexList = 2005, kCheck = 2006, kAdvancedSwitch = IDC_TABSTRIP_ADVANCED;

// A page with one control of each kind, the name and version fields and a part of
// the tab strip page's advanced controls (the others are missing on purpose).
const DialogTemplate kTestPage = {
    9201,
    300,
    200,
    L"页面",
    L"宋体",
    9,
    DS_MODALFRAME,
    {
        {kTextField, ControlKind::Edit, L"", 7, 7, 100, 14, CS_TABSTOP},
        {kNumberField, ControlKind::Edit, L"", 7, 25, 100, 14, CS_TABSTOP},
        {kColorField, ControlKind::Edit, L"", 7, 43, 100, 14, CS_TABSTOP},
        {kValueList, ControlKind::DropDownList, L"", 7, 61, 100, 80, CS_TABSTOP},
        {kIndexList, ControlKind::DropDownList, L"", 7, 79, 100, 80, CS_TABSTOP},
        {kCheck, ControlKind::CheckBox, L"勾选", 7, 97, 100, 10, CS_TABSTOP},
        {IDC_THEME_NAME, ControlKind::Edit, L"", 150, 7, 100, 14, CS_TABSTOP},
        {IDC_THEME_VERSION, ControlKind::Edit, L"", 150, 25, 100, 14, CS_TABSTOP},
        {kAdvancedSwitch, ControlKind::CheckBox, L"高级", 150, 43, 100, 10, CS_TABSTOP},
        {IDC_TABSTRIP_POSITION, ControlKind::DropDownList, L"", 150, 61, 100, 80, CS_TABSTOP},
        {IDC_TABSTRIP_HEIGHT, ControlKind::Static, L"位置", 150, 79, 100, 10},
        {IDC_TABSTRIP_ACTIVE_TAB_LEFT, ControlKind::Edit, L"", 150, 97, 100, 14, CS_TABSTOP},
        {IDC_TABSTRIP_TAB_CLOSEICON_Y, ControlKind::Edit, L"", 150, 115, 100, 14, CS_TABSTOP},
    }};

// The main window's save indicator: two texts in one place.
const DialogTemplate kTestMainWindow = {
    9202, 200, 60, L"主窗口", L"宋体", 9, DS_MODALFRAME,
    {
        {IDC_SAVED_NOTE, ControlKind::Static, L"修改已保存！", 7, 7, 85, 10, CS_HIDDEN},
        {IDC_AUTOSAVE_NOTE, ControlKind::Static, L"皮肤的改动将自动保存！", 7, 7, 111, 10},
    }};

INT_PTR PageProc(HWND, unsigned message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// As the main window does: each timer message puts the "auto save" text back.
INT_PTR FakeMainWindowProc(HWND window, unsigned message, WPARAM, LPARAM) {
  if (message == WM_TIMER) {
    ShowWindow(GetDlgItem(window, IDC_SAVED_NOTE), SW_HIDE);
    ShowWindow(GetDlgItem(window, IDC_AUTOSAVE_NOTE), SW_SHOW);
  }
  return message == WM_INITDIALOG;
}

class ControlsTest : public OperationsTest {
 protected:
  static void SetUpTestSuite() {
    RegisterDialogTemplateForTests(&kTestPage);
    RegisterDialogTemplateForTests(&kTestMainWindow);
  }
  void SetUp() override {
    OperationsTest::SetUp();
    page = CreateDialogParamW(kTestPage.id, nullptr, PageProc);
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    MainWindowHandle = nullptr;
    if (mainWindow) DestroyWindow(mainWindow);
    DestroyWindow(page);
    OperationsTest::TearDown();
  }
  void OpenMainWindow() {
    mainWindow = CreateDialogParamW(kTestMainWindow.id, nullptr, FakeMainWindowProc);
    ASSERT_NE(mainWindow, nullptr);
    ShowWindow(mainWindow, SW_SHOW);
    MainWindowHandle = mainWindow;
    ConnectSaveIndicator();
  }
  bool SavedTextShown() const {
    return IsWindowVisible(GetDlgItem(mainWindow, IDC_SAVED_NOTE)) &&
           !IsWindowVisible(GetDlgItem(mainWindow, IDC_AUTOSAVE_NOTE));
  }
  std::wstring Text(int control) const { return GetDlgItemTextW(page, control); }
  std::vector<std::wstring> Items(int control) const {
    std::vector<std::wstring> items;
    for (int i = 0; i < ComboGetCount(page, control); ++i) items.push_back(ComboGetLBText(page, control, i));
    return items;
  }

  HWND page = nullptr;
  HWND mainWindow = nullptr;
};

TEST_F(ControlsTest, ShowOperationsFillFieldsAndShowEmptyForWhatTheyCannotShow) {
  Json::Value& nimbo = Theme("nimbotheme");
  struct Case {
    Json::Value value;   // null: key absent
    const wchar_t* text;
    const wchar_t* integer;
    const wchar_t* color;
  } cases[] = {
      {Json::Value(), L"", L"", L""},
      {Json::Value("名.png"), L"名.png", L"", L""},
      {Json::Value(34), L"34", L"34", L""},
      {Json::Value(1.5), L"1.5", L"", L""},
      {Json::Value(true), L"", L"", L""},
      {Json::Value(Json::objectValue), L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStyledString());
    nimbo.removeMember("k");
    if (!c.value.isNull()) nimbo["k"] = c.value;
    for (int field : {kTextField, kNumberField, kColorField}) SetDlgItemTextW(page, field, L"old");
    ShowText(page, "nimbotheme", "k", kTextField);
    ShowInteger(page, "nimbotheme", "k", kNumberField);
    ShowColor(page, "nimbotheme", "k", kColorField);
    EXPECT_EQ(Text(kTextField), c.text);
    EXPECT_EQ(Text(kNumberField), c.integer);
    EXPECT_EQ(Text(kColorField), c.color);
  }
  // Colours: a missing element counts as 0; any element that is no integer, nothing.
  struct ColorCase {
    const char* json;
    const wchar_t* text;
  } colors[] = {
      {"[0, 10, 255]", L"000AFF"}, {"[1, 2]", L"010200"}, {"[]", L"000000"},
      {"[1, 2, 3, \"x\"]", L"010203"}, {"[\"1\", 2, 3]", L""}, {"[300, -1, 5]", L"FF0005"},
      {"\"red\"", L""},
  };
  for (const ColorCase& c : colors) {
    Json::Value value;
    ASSERT_TRUE(ParseManifest(c.json, &value));
    nimbo["k"] = value;
    ShowColor(page, "nimbotheme", "k", kColorField);
    EXPECT_EQ(Text(kColorField), c.text) << c.json;
  }
  // A show operation never saves.
  EXPECT_EQ(Manifest(), kStartManifest);
}

TEST_F(ControlsTest, ShowColorOnAMissingSectionLeavesItNullUntilAColourIsStored) {
  ThemeDocument["theme"].removeMember("colors");
  ShowColor(page, "colors", "frame", kColorField);
  EXPECT_EQ(Text(kColorField), L"");
  ASSERT_TRUE(SaveDocument());
  EXPECT_NE(Manifest().find("\"colors\" : null,"), std::string::npos) << Manifest();
  EXPECT_TRUE(StoreColor(L"FFFFFF", "colors", "frame"));
  EXPECT_NE(Manifest().find("\"colors\" : {\n         \"frame\" : [ 255, 255, 255 ]\n      },"),
            std::string::npos)
      << Manifest();
}

TEST_F(ControlsTest, ComboBoxesSelectByValueOrByIndex) {
  Json::Value& props = Theme("properties");
  props["ntp_background_alignment"] = "right top";
  EXPECT_TRUE(ShowComboByValue(page, "properties", "ntp_background_alignment", kValueList,
                               AlignmentLabels, AlignmentValues, kAlignmentCount));
  EXPECT_EQ(Items(kValueList), std::vector<std::wstring>(AlignmentLabels, AlignmentLabels + 8));
  EXPECT_EQ(ComboGetLBText(page, kValueList, ComboGetCurSel(page, kValueList)), L"顶部靠右");

  struct ValueCase {
    Json::Value value;   // null: absent
    bool result;
    int selection;
  } valueCases[] = {
      {Json::Value("repeat-y"), true, 3},
      {Json::Value("middle"), false, -1},   // no value matches: no selection made
      {Json::Value(2), false, -1},
      {Json::Value(), false, 0},
  };
  for (const ValueCase& c : valueCases) {
    HWND fresh = CreateDialogParamW(kTestPage.id, nullptr, PageProc);
    props.removeMember("ntp_background_repeat");
    if (!c.value.isNull()) props["ntp_background_repeat"] = c.value;
    EXPECT_EQ(ShowComboByValue(fresh, "properties", "ntp_background_repeat", kValueList,
                               RepeatLabels, RepeatValues, kRepeatCount),
              c.result);
    EXPECT_EQ(ComboGetCurSel(fresh, kValueList), c.selection) << c.value.toStyledString();
    DestroyWindow(fresh);
  }

  static const wchar_t* const numbers[] = {L"0", L"1", L"2", L"3", L"4", L"5"};
  struct IndexCase {
    Json::Value value;
    bool result;
    int selection;
  } indexCases[] = {
      {Json::Value(4), true, 4},   {Json::Value(6), true, -1},  {Json::Value(-1), true, -1},
      {Json::Value("4"), true, -1}, {Json::Value(), false, 0},
  };
  for (const IndexCase& c : indexCases) {
    HWND fresh = CreateDialogParamW(kTestPage.id, nullptr, PageProc);
    Theme("nimbotheme").removeMember("toolbar_button_space");
    if (!c.value.isNull()) Theme("nimbotheme")["toolbar_button_space"] = c.value;
    EXPECT_EQ(ShowComboByIndex(fresh, "nimbotheme", "toolbar_button_space", kIndexList, numbers, 6),
              c.result);
    EXPECT_EQ(ComboGetCount(fresh, kIndexList), 6);
    EXPECT_EQ(ComboGetCurSel(fresh, kIndexList), c.selection) << c.value.toStyledString();
    DestroyWindow(fresh);
  }
}

TEST_F(ControlsTest, TabStripTypeShowsThePositionAndWhetherItIsAtTheBottom) {
  struct Case {
    Json::Value value;   // null: absent
    bool result;
    int selection;
    bool atBottom;
  } cases[] = {
      {Json::Value(), false, 0, true},   // absent: atBottom left as it was (true)
      {Json::Value(1), true, 0, false},  {Json::Value(2), true, 1, false},
      {Json::Value(3), true, 1, false},  {Json::Value(4), true, 2, true},
      {Json::Value(15), true, 0, false}, {Json::Value(0), true, 0, false},
      {Json::Value(-4), true, 0, false}, {Json::Value("4"), true, 0, false},
  };
  for (const Case& c : cases) {
    HWND fresh = CreateDialogParamW(kTestPage.id, nullptr, PageProc);
    Theme("nimbotheme").removeMember("tabstrip_type");
    if (!c.value.isNull()) Theme("nimbotheme")["tabstrip_type"] = c.value;
    bool atBottom = true;
    EXPECT_EQ(ShowTabStripType(fresh, IDC_TABSTRIP_POSITION, TabStripTypeLabels, kTabStripTypeCount,
                               &atBottom),
              c.result);
    EXPECT_EQ(ComboGetCurSel(fresh, IDC_TABSTRIP_POSITION), c.selection)
        << c.value.toStyledString();
    EXPECT_EQ(atBottom, c.atBottom) << c.value.toStyledString();
    EXPECT_EQ(ComboGetLBText(fresh, IDC_TABSTRIP_POSITION, 2), L"浏览器底部");
    DestroyWindow(fresh);
  }
}

TEST_F(ControlsTest, CheckBoxesShowAndStoreBooleans) {
  Json::Value& nimbo = Theme("nimbotheme");
  CheckDlgButton(page, kCheck, BST_CHECKED);
  EXPECT_FALSE(ShowCheck(page, "nimbotheme", "force_aero", kCheck));   // absent: unchanged
  EXPECT_EQ(IsDlgButtonChecked(page, kCheck), BST_CHECKED);
  nimbo["force_aero"] = false;
  EXPECT_FALSE(ShowCheck(page, "nimbotheme", "force_aero", kCheck));
  EXPECT_EQ(IsDlgButtonChecked(page, kCheck), BST_UNCHECKED);
  nimbo["force_aero"] = true;
  EXPECT_TRUE(ShowCheck(page, "nimbotheme", "force_aero", kCheck));
  EXPECT_EQ(IsDlgButtonChecked(page, kCheck), BST_CHECKED);
  nimbo["force_aero"] = "yes";   // no boolean: shown unchecked
  EXPECT_FALSE(ShowCheck(page, "nimbotheme", "force_aero", kCheck));
  EXPECT_EQ(IsDlgButtonChecked(page, kCheck), BST_UNCHECKED);

  EXPECT_TRUE(StoreForceAero(true));
  EXPECT_NE(Manifest().find("\"force_aero\" : true"), std::string::npos);
  EXPECT_TRUE(StoreCheck(false, "nimbotheme", "shadowframesborder"));
  EXPECT_NE(Manifest().find("\"shadowframesborder\" : false"), std::string::npos);
}

TEST_F(ControlsTest, NameAndVersionFields) {
  ShowTopLevelText(page, "name", IDC_THEME_NAME);
  ShowTopLevelText(page, "version", IDC_THEME_VERSION);
  EXPECT_EQ(Text(IDC_THEME_NAME), L"新皮肤");
  EXPECT_EQ(Text(IDC_THEME_VERSION), L"1.0.0.1");
  ThemeDocument.removeMember("version");
  ThemeDocument["name"] = 2;
  ShowTopLevelText(page, "name", IDC_THEME_NAME);
  ShowTopLevelText(page, "version", IDC_THEME_VERSION);
  EXPECT_EQ(Text(IDC_THEME_NAME), L"2");
  EXPECT_EQ(Text(IDC_THEME_VERSION), L"");
}

TEST_F(ControlsTest, SwitchingAdvancedTabsOnTakesThePositionAndEnablesTheControls) {
  for (int id : {IDC_TABSTRIP_POSITION, IDC_TABSTRIP_HEIGHT, IDC_TABSTRIP_ACTIVE_TAB_LEFT,
                 IDC_TABSTRIP_TAB_CLOSEICON_Y})
    EnableWindow(GetDlgItem(page, id), false);
  bool atBottom = false;
  ShowTabStripType(page, IDC_TABSTRIP_POSITION, TabStripTypeLabels, kTabStripTypeCount, &atBottom);
  ComboSetCurSel(page, IDC_TABSTRIP_POSITION, 2);
  CheckDlgButton(page, kAdvancedSwitch, BST_CHECKED);
  EXPECT_TRUE(ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", kAdvancedSwitch));
  EXPECT_NE(Manifest().find("\"rect_tab\" : true"), std::string::npos);
  EXPECT_NE(Manifest().find("\"tabstrip_type\" : 4"), std::string::npos);
  for (int id : {IDC_TABSTRIP_POSITION, IDC_TABSTRIP_HEIGHT, IDC_TABSTRIP_ACTIVE_TAB_LEFT,
                 IDC_TABSTRIP_TAB_CLOSEICON_Y})
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, id))) << id;
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kTextField)));

  // With no position chosen the strip goes to the top.
  ComboSetCurSel(page, IDC_TABSTRIP_POSITION, -1);
  EXPECT_TRUE(ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", kAdvancedSwitch));
  EXPECT_NE(Manifest().find("\"tabstrip_type\" : 1"), std::string::npos);
}

TEST_F(ControlsTest, SwitchingAdvancedTabsOffAsksAndRemovesTheTabImages) {
  for (const char* key : AdvancedTabImages) Theme("images")[key] = std::string(key) + ".png";
  Theme("nimbotheme")["rect_tab"] = true;
  Theme("nimbotheme")["tabstrip_type"] = 2;
  OpenMainWindow();

  // Cancel: the box is checked again, the document stays, and it is saved anyway.
  CheckDlgButton(page, kAdvancedSwitch, BST_UNCHECKED);
  MarkFile();
  ModalScript script;
  script.Cancel();
  script.Ok();
  {
    ScopedModalScript guard(script);
    EXPECT_TRUE(ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", kAdvancedSwitch));
    EXPECT_EQ(IsDlgButtonChecked(page, kAdvancedSwitch), BST_CHECKED);
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(SavedTextShown());
    const std::string afterCancel = Manifest();
    EXPECT_NE(afterCancel.find("\"rect_tab\" : true"), std::string::npos);
    EXPECT_NE(afterCancel.find("\"nimbo_theme_tab_close_button_mask\""), std::string::npos);

    // OK: off, position 15, the 24 tab images gone, the controls disabled.
    CheckDlgButton(page, kAdvancedSwitch, BST_UNCHECKED);
    EXPECT_TRUE(ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", kAdvancedSwitch));
  }
  ASSERT_EQ(script.asked.size(), 2u);
  for (const ModalRequest& asked : script.asked) {
    ExpectQuestion(asked,
                   L"关闭后再开启时，需要点击以下各图片对应的文字，以便重新找到对应图片。\r\n"
                   L"确定要关闭高级自定义吗？",
                   page);
  }
  EXPECT_EQ(IsDlgButtonChecked(page, kAdvancedSwitch), BST_UNCHECKED);
  const std::string after = Manifest();
  EXPECT_NE(after.find("\"rect_tab\" : false"), std::string::npos);
  EXPECT_NE(after.find("\"tabstrip_type\" : 15"), std::string::npos);
  EXPECT_EQ(after.find("nimbo_theme_active_tab"), std::string::npos) << after;
  EXPECT_EQ(after.find("nimbo_theme_inactive_tab"), std::string::npos);
  EXPECT_EQ(after.find("nimbo_theme_newtab_button"), std::string::npos);
  EXPECT_EQ(after.find("nimbo_theme_tab_close_button"), std::string::npos);
  EXPECT_NE(after.find("\"theme_frame\" : \"theme_frame_default.png\""), std::string::npos);
  for (int id : {IDC_TABSTRIP_POSITION, IDC_TABSTRIP_HEIGHT, IDC_TABSTRIP_ACTIVE_TAB_LEFT,
                 IDC_TABSTRIP_TAB_CLOSEICON_Y})
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kTextField)));
}

TEST_F(ControlsTest, EachSaveShowsTheIndicatorAndRestartsItsTimer) {
  OpenMainWindow();
  EXPECT_FALSE(SavedTextShown());
  EXPECT_FALSE(IsTimerSet(mainWindow, SaveIndicatorTimer));

  // Nothing for a store in memory only (a page's creation), nor when the file cannot
  // be written.
  EXPECT_TRUE(PutColor("nimbotheme", "toolbar_bottom_seperator_color", L"102030"));
  const std::wstring folder = ThemeFolder;
  ThemeFolder = folder + L"/gone";
  EXPECT_TRUE(StoreText(L"乙", "nimbotheme", "author"));
  ThemeFolder = folder;
  EXPECT_FALSE(SavedTextShown());
  EXPECT_FALSE(IsTimerSet(mainWindow, SaveIndicatorTimer));

  EXPECT_TRUE(StoreText(L"丙", "nimbotheme", "author"));
  EXPECT_TRUE(SavedTextShown());
  EXPECT_EQ(TimerInterval(mainWindow, SaveIndicatorTimer), 3000);
  ASSERT_TRUE(FireTimer(mainWindow, SaveIndicatorTimer));
  EXPECT_FALSE(SavedTextShown());
  // The next save shows it again, for another full period.
  EXPECT_TRUE(StoreInteger(L"40", "nimbotheme", "toolbar_height"));
  EXPECT_TRUE(SavedTextShown());
  EXPECT_EQ(TimerInterval(mainWindow, SaveIndicatorTimer), 3000);
}

}  // namespace
