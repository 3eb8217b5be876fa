// The show and store operations in a page's controls: fields, lists and check boxes
// filled from the document and stored back, the advanced tab switch, the save
// indicator. Opens windows: the platform layer's on Linux, the system's under Wine.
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
#include "tests/operations_fixture.h"
#include "tests/test_support.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/manifest_text.h"

namespace {

using operations_test::Elements;
using operations_test::kStartManifest;
using operations_test::OperationsTest;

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

// Returns TRUE only for WM_INITDIALOG, which lets the dialog manager set the initial focus. Every
// other message is left to default handling.
INT_PTR PageProc(HWND, unsigned message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// As the main window does: each timer message puts the "auto save" text back.
INT_PTR FakeMainWindowProc(HWND window, unsigned message, WPARAM, LPARAM) {
  // Each timer message swaps the two notes back: the "saved" note is hidden and the "auto save"
  // note is shown. That swap is what FireTimer triggers later.
  if (message == WM_TIMER) {
    ShowWindow(GetDlgItem(window, IDC_SAVED_NOTE), SW_HIDE);
    ShowWindow(GetDlgItem(window, IDC_AUTOSAVE_NOTE), SW_SHOW);
  }
  return message == WM_INITDIALOG;
}

// Each test gets a fresh test page. The fake main window exists only in tests that call
// OpenMainWindow.
class ControlsTest : public OperationsTest {
 protected:
  // Registers both templates once per suite, before any test creates a dialog from their ids.
  static void SetUpTestSuite() {
    RegisterDialogTemplateForTests(&kTestPage);
    RegisterDialogTemplateForTests(&kTestMainWindow);
  }
  // The base setup runs first, then the page is created. A null handle fails SetUp, which stops
  // the test.
  void SetUp() override {
    OperationsTest::SetUp();
    page = CreateDialogParamW(kTestPage.id, nullptr, PageProc);
    ASSERT_NE(page, nullptr);
  }
  // MainWindowHandle is cleared before the window is destroyed, so the global never holds a
  // destroyed handle. Both windows go before the base teardown runs.
  void TearDown() override {
    MainWindowHandle = nullptr;
    if (mainWindow) DestroyWindow(mainWindow);
    DestroyWindow(page);
    OperationsTest::TearDown();
  }
  // Shows the window and sets MainWindowHandle before ConnectSaveIndicator is called.
  void OpenMainWindow() {
    mainWindow = CreateDialogParamW(kTestMainWindow.id, nullptr, FakeMainWindowProc);
    ASSERT_NE(mainWindow, nullptr);
    ShowWindow(mainWindow, SW_SHOW);
    MainWindowHandle = mainWindow;
    ConnectSaveIndicator();
  }
  // Both notes sit at the same spot (7, 7), so "saved" counts only when its note is visible and
  // the auto-save note is hidden.
  bool SavedTextShown() const {
    return IsWindowVisible(GetDlgItem(mainWindow, IDC_SAVED_NOTE)) &&
           !IsWindowVisible(GetDlgItem(mainWindow, IDC_AUTOSAVE_NOTE));
  }
  std::wstring Text(int control) const { return GetDlgItemTextW(page, control); }
  // Collects every item of a list in order, for whole-list comparisons.
  std::vector<std::wstring> Items(int control) const {
    std::vector<std::wstring> items;
    for (int i = 0; i < ComboGetCount(page, control); ++i) items.push_back(ComboGetLBText(page, control, i));
    return items;
  }

  // The test page, created fresh in SetUp.
  HWND page = nullptr;
  // Stays null unless OpenMainWindow is called. TearDown destroys it only when it is set.
  HWND mainWindow = nullptr;
};

// Puts each value type under one key and checks what the text, integer and colour show operations
// write into their fields.
TEST_F(ControlsTest, ShowOperationsFillFieldsAndShowEmptyForWhatTheyCannotShow) {
  Json::Value& nimbo = Theme("nimbotheme");
  // A value and the text each of the three fields should show for it. For example, 34 shows in the
  // text and integer fields, while 1.5 shows only in the text field.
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
    // Removing the key first makes the null case mean "absent" rather than a stored null.
    nimbo.removeMember("k");
    if (!c.value.isNull()) nimbo["k"] = c.value;
    // Each field is preset to "old", so an empty expectation proves the show operation cleared the
    // field instead of leaving it alone.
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
    // Colour value as JSON text.
    const char* json;
    // The expected field text, or empty for a value that cannot be shown.
    const wchar_t* text;
  } colors[] = {
      {"[0, 10, 255]", L"000AFF"}, {"[1, 2]", L"010200"}, {"[]", L"000000"},
      {"[1, 2, 3, \"x\"]", L"010203"}, {"[\"1\", 2, 3]", L""}, {"[300, -1, 5]", L"FF0005"},
      {"\"red\"", L""},
  };
  // [1, 2] shows 010200 because the missing blue counts as 0. [300, -1, 5] shows FF0005, so
  // elements are held to 0..255. A fourth element is ignored. A non-integer among the first three,
  // like "1", empties the field.
  for (const ColorCase& c : colors) {
    Json::Value value;
    // Parses the JSON text into a value before it is stored under the key.
    ASSERT_TRUE(ParseManifest(c.json, &value));
    nimbo["k"] = value;
    ShowColor(page, "nimbotheme", "k", kColorField);
    EXPECT_EQ(Text(kColorField), c.text) << c.json;
  }
  // A show operation never saves.
  EXPECT_EQ(Manifest(), kStartManifest);
}

// With "colors" missing, ShowColor leaves a null "colors" in the document. The save writes it as
// null, and StoreColor then turns it into an object holding the colour.
TEST_F(ControlsTest, ShowColorOnAMissingSectionLeavesItNullUntilAColourIsStored) {
  ThemeDocument["theme"].removeMember("colors");
  ShowColor(page, "colors", "frame", kColorField);
  EXPECT_EQ(Text(kColorField), L"");
  // Writes the document as it stands, so the null entry can be seen in the file text.
  ASSERT_TRUE(SaveDocument());
  EXPECT_NE(Manifest().find("\"colors\" : null,"), std::string::npos) << Manifest();
  EXPECT_TRUE(StoreColor(L"FFFFFF", "colors", "frame"));
  EXPECT_NE(Manifest().find("\"colors\" : {\n         \"frame\" : [ 255, 255, 255 ]\n      },"),
            std::string::npos)
      << Manifest();
}

// Value lists select the item whose value string equals the stored value. Index lists select the
// stored number as the item index.
TEST_F(ControlsTest, ComboBoxesSelectByValueOrByIndex) {
  Json::Value& props = Theme("properties");
  // "right top" should select the label 顶部靠右.
  props["ntp_background_alignment"] = "right top";
  EXPECT_TRUE(ShowComboByValue(page, "properties", "ntp_background_alignment", kValueList,
                               AlignmentLabels, AlignmentValues, kAlignmentCount));
  // The list is filled with all eight labels, whichever one is selected.
  EXPECT_EQ(Items(kValueList), std::vector<std::wstring>(AlignmentLabels, AlignmentLabels + 8));
  EXPECT_EQ(ComboGetLBText(page, kValueList, ComboGetCurSel(page, kValueList)), L"顶部靠右");

  // A stored value, the expected result, and the expected selection.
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
    // A fresh page for each case, so no selection carries over from the one before.
    HWND fresh = CreateDialogParamW(kTestPage.id, nullptr, PageProc);
    props.removeMember("ntp_background_repeat");
    if (!c.value.isNull()) props["ntp_background_repeat"] = c.value;
    EXPECT_EQ(ShowComboByValue(fresh, "properties", "ntp_background_repeat", kValueList,
                               RepeatLabels, RepeatValues, kRepeatCount),
              c.result);
    EXPECT_EQ(ComboGetCurSel(fresh, kValueList), c.selection) << c.value.toStyledString();
    DestroyWindow(fresh);
  }

  // Six items, so valid indexes run from 0 to 5.
  static const wchar_t* const numbers[] = {L"0", L"1", L"2", L"3", L"4", L"5"};
  // Unlike value lists, any present value returns true. A number out of range (6 or -1) or a
  // string such as "4" leaves no selection, while an absent key selects 0 and returns false.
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
    // The list always holds all six items, whatever was stored.
    EXPECT_EQ(ComboGetCount(fresh, kIndexList), 6);
    EXPECT_EQ(ComboGetCurSel(fresh, kIndexList), c.selection) << c.value.toStyledString();
    DestroyWindow(fresh);
  }
}

// Types 1 to 4 select indexes 0, 1, 1 and 2, and only 4 sets atBottom. Other present values select
// 0 with atBottom false. An absent key returns false and leaves atBottom alone.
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
    // atBottom starts true, so the absent case shows that the flag is left untouched rather than
    // set.
    bool atBottom = true;
    EXPECT_EQ(ShowTabStripType(fresh, IDC_TABSTRIP_POSITION, TabStripTypeLabels, kTabStripTypeCount,
                               &atBottom),
              c.result);
    EXPECT_EQ(ComboGetCurSel(fresh, IDC_TABSTRIP_POSITION), c.selection)
        << c.value.toStyledString();
    EXPECT_EQ(atBottom, c.atBottom) << c.value.toStyledString();
    // Index 2 always carries the bottom label, whatever type was stored.
    EXPECT_EQ(ComboGetLBText(fresh, IDC_TABSTRIP_POSITION, 2), L"浏览器底部");
    DestroyWindow(fresh);
  }
}

// ShowCheck returns true only for a stored true. An absent key leaves the box as it was, and false
// or a non-boolean value unchecks it.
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

  // Both store operations write the file straight away, as the Manifest text checks show.
  EXPECT_TRUE(StoreForceAero(true));
  EXPECT_NE(Manifest().find("\"force_aero\" : true"), std::string::npos);
  EXPECT_TRUE(StoreCheck(false, "nimbotheme", "shadowframesborder"));
  EXPECT_NE(Manifest().find("\"shadowframesborder\" : false"), std::string::npos);
}

// Top-level "name" and "version" are shown as text. A number shows as its digits, and an absent
// key shows empty.
TEST_F(ControlsTest, NameAndVersionFields) {
  ShowTopLevelText(page, "name", IDC_THEME_NAME);
  ShowTopLevelText(page, "version", IDC_THEME_VERSION);
  EXPECT_EQ(Text(IDC_THEME_NAME), L"新皮肤");
  EXPECT_EQ(Text(IDC_THEME_VERSION), L"1.0.0.1");
  // The version is removed and the name replaced by a number, to cover the absent and non-string
  // cases.
  ThemeDocument.removeMember("version");
  ThemeDocument["name"] = 2;
  ShowTopLevelText(page, "name", IDC_THEME_NAME);
  ShowTopLevelText(page, "version", IDC_THEME_VERSION);
  EXPECT_EQ(Text(IDC_THEME_NAME), L"2");
  EXPECT_EQ(Text(IDC_THEME_VERSION), L"");
}

TEST_F(ControlsTest, SwitchingAdvancedTabsOnTakesThePositionAndEnablesTheControls) {
  // The advanced controls are disabled first, so enabling them afterwards can be seen.
  for (int id : {IDC_TABSTRIP_POSITION, IDC_TABSTRIP_HEIGHT, IDC_TABSTRIP_ACTIVE_TAB_LEFT,
                 IDC_TABSTRIP_TAB_CLOSEICON_Y})
    EnableWindow(GetDlgItem(page, id), false);
  bool atBottom = false;
  // Fills the position list so that an item can be chosen.
  ShowTabStripType(page, IDC_TABSTRIP_POSITION, TabStripTypeLabels, kTabStripTypeCount, &atBottom);
  // Index 2 is stored as tabstrip_type 4, the reverse of the show mapping (4 → 2).
  ComboSetCurSel(page, IDC_TABSTRIP_POSITION, 2);
  CheckDlgButton(page, kAdvancedSwitch, BST_CHECKED);
  EXPECT_TRUE(ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", kAdvancedSwitch));
  EXPECT_NE(Manifest().find("\"rect_tab\" : true"), std::string::npos);
  EXPECT_NE(Manifest().find("\"tabstrip_type\" : 4"), std::string::npos);
  for (int id : {IDC_TABSTRIP_POSITION, IDC_TABSTRIP_HEIGHT, IDC_TABSTRIP_ACTIVE_TAB_LEFT,
                 IDC_TABSTRIP_TAB_CLOSEICON_Y})
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, id))) << id;
  // The text field is not an advanced control, and it stays enabled.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kTextField)));

  // With no position chosen the strip goes to the top.
  ComboSetCurSel(page, IDC_TABSTRIP_POSITION, -1);
  // With no selection (-1), turning on stores tabstrip_type 1.
  EXPECT_TRUE(ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", kAdvancedSwitch));
  EXPECT_NE(Manifest().find("\"tabstrip_type\" : 1"), std::string::npos);
}

// Turning off asks a question first. Cancel puts the check back but still saves; OK stores
// rect_tab false and type 15, removes the tab images and disables the advanced controls.
TEST_F(ControlsTest, SwitchingAdvancedTabsOffAsksAndRemovesTheTabImages) {
  // Sets every advanced tab image key to "<key>.png", so their removal can be seen.
  for (const char* key : AdvancedTabImages) Theme("images")[key] = std::string(key) + ".png";
  Theme("nimbotheme")["rect_tab"] = true;
  Theme("nimbotheme")["tabstrip_type"] = 2;
  // The main window is needed so that the save indicator can be checked.
  OpenMainWindow();

  // Cancel: the box is checked again, the document stays, and it is saved anyway.
  CheckDlgButton(page, kAdvancedSwitch, BST_UNCHECKED);
  // Saved() below is checked against this mark.
  MarkFile();
  // Two answers queued in order: Cancel for the first question, OK for the second.
  ModalScript script;
  script.Cancel();
  script.Ok();
  {
    ScopedModalScript guard(script);
    // After Cancel the toggle still returns true, the box is checked again, and the file is saved
    // with the indicator shown.
    EXPECT_TRUE(ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", kAdvancedSwitch));
    EXPECT_EQ(IsDlgButtonChecked(page, kAdvancedSwitch), BST_CHECKED);
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(SavedTextShown());
    const std::string afterCancel = Manifest();
    EXPECT_NE(afterCancel.find("\"rect_tab\" : true"), std::string::npos);
    // A tab image key is still in the file after Cancel.
    EXPECT_NE(afterCancel.find("\"nimbo_theme_tab_close_button_mask\""), std::string::npos);

    // OK: off, position 15, the 24 tab images gone, the controls disabled.
    CheckDlgButton(page, kAdvancedSwitch, BST_UNCHECKED);
    // The second question gets OK.
    EXPECT_TRUE(ToggleAdvancedTabs(page, "nimbotheme", "rect_tab", kAdvancedSwitch));
  }
  // Both toggles asked the same question, each checked against page.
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
  // After OK the position is stored as 15.
  EXPECT_NE(after.find("\"tabstrip_type\" : 15"), std::string::npos);
  // No tab image key is left in the file.
  EXPECT_EQ(after.find("nimbo_theme_active_tab"), std::string::npos) << after;
  EXPECT_EQ(after.find("nimbo_theme_inactive_tab"), std::string::npos);
  EXPECT_EQ(after.find("nimbo_theme_newtab_button"), std::string::npos);
  EXPECT_EQ(after.find("nimbo_theme_tab_close_button"), std::string::npos);
  // Images outside the tab set are kept.
  EXPECT_NE(after.find("\"theme_frame\" : \"theme_frame_default.png\""), std::string::npos);
  // The four advanced controls are disabled again.
  for (int id : {IDC_TABSTRIP_POSITION, IDC_TABSTRIP_HEIGHT, IDC_TABSTRIP_ACTIVE_TAB_LEFT,
                 IDC_TABSTRIP_TAB_CLOSEICON_Y})
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kTextField)));
}

// Each real file save shows the "saved" note and starts a 3000 ms timer, and the timer message
// switches the auto-save note back.
TEST_F(ControlsTest, EachSaveShowsTheIndicatorAndRestartsItsTimer) {
  OpenMainWindow();
  // Before any save, neither the note nor the timer is on.
  EXPECT_FALSE(SavedTextShown());
  EXPECT_FALSE(IsTimerSet(mainWindow, SaveIndicatorTimer));

  // Nothing for a store in memory only (a page's creation), nor when the file cannot
  // be written.
  EXPECT_TRUE(PutColor("nimbotheme", "toolbar_bottom_seperator_color", L"102030"));
  const std::wstring folder = ThemeFolder;
  // Points the folder at a path that does not exist, so the write fails. StoreText still returns
  // true, and the indicator stays off.
  ThemeFolder = folder + L"/gone";
  EXPECT_TRUE(StoreText(L"乙", "nimbotheme", "author"));
  // The real folder is restored before the next save.
  ThemeFolder = folder;
  EXPECT_FALSE(SavedTextShown());
  EXPECT_FALSE(IsTimerSet(mainWindow, SaveIndicatorTimer));

  // A successful write shows the note and sets the timer to 3000 ms.
  EXPECT_TRUE(StoreText(L"丙", "nimbotheme", "author"));
  EXPECT_TRUE(SavedTextShown());
  EXPECT_EQ(TimerInterval(mainWindow, SaveIndicatorTimer), 3000);
  // Delivers the timer message, and FakeMainWindowProc swaps the notes back.
  ASSERT_TRUE(FireTimer(mainWindow, SaveIndicatorTimer));
  EXPECT_FALSE(SavedTextShown());
  // The next save shows it again, for another full period.
  EXPECT_TRUE(StoreInteger(L"40", "nimbotheme", "toolbar_height"));
  EXPECT_TRUE(SavedTextShown());
  EXPECT_EQ(TimerInterval(mainWindow, SaveIndicatorTimer), 3000);
}

}  // namespace
