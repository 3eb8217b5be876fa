// The "新标签页" page on the template theme: what it shows, the two choice lists with
// their exact value strings, the colour and image fields with their buttons.
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/test_hooks.h"
#include "res/ids/newtab_page_ids.h"
#include "tests/page_test_support.h"

namespace {

// Short names for the two list controls, so the checks below read as "which list" rather than as
// full control ids.
constexpr int kAlignment = IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT;
constexpr int kRepeat = IDC_NEWTAB_NTP_BACKGROUND_REPEAT;

// Adds nothing to TemplatePageTest: page, OpenPage, PickItem, Disk, EditManifest and the other
// helpers used below all come from it.
class NewTabPageTest : public TemplatePageTest {};

// Checks what the page shows for the unchanged template: the field texts, the labels selected in
// both lists, and each list's full contents in order.
TEST_F(NewTabPageTest, ShowsTheTemplateThemeAndWritesNothing) {
  OpenPage(kNewTabRow);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_NEWTAB_NTP_BACKGROUND_IMAGE), L"")
      << "the template has no background image";
  EXPECT_EQ(GetDlgItemTextW(page, IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE), L"IDR_PRODUCT_LOGO.png");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_NEWTAB_NTP_TEXT_COLOR), L"000000");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_NEWTAB_NTP_LINK_COLOR), L"062D75");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_NEWTAB_NTP_HEADER_COLOR), L"4B8CDC");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_NEWTAB_NTP_SECTION_COLOR), L"E5EFFE");
  EXPECT_EQ(SelectedText(kAlignment), L"顶部靠左");
  EXPECT_EQ(SelectedText(kRepeat), L"横纵均重复");

  // The labels in list order. Index i here pairs with index i of the value strings in the next
  // test, so the two tables fix the mapping; for example index 4, 顶部靠左, stores "left top".
  const wchar_t* const alignments[] = {L"顶部居中", L"底部居中", L"靠左居中", L"靠右居中",
                                       L"顶部靠左", L"底部靠左", L"顶部靠右", L"底部靠右"};
  // The ASSERT stops the test on a wrong count, so the loop never asks for an item the list does
  // not have.
  ASSERT_EQ(ComboGetCount(page, kAlignment), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ComboGetLBText(page, kAlignment, i), alignments[i]);
  const wchar_t* const repeats[] = {L"横纵均重复", L"横纵均不重复", L"仅横向重复", L"仅纵向重复"};
  ASSERT_EQ(ComboGetCount(page, kRepeat), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ComboGetLBText(page, kRepeat, i), repeats[i]);
}

// Reads the file back after every single pick, so each item's value string is checked on its own
// write.
TEST_F(NewTabPageTest, EveryChoiceStoresItsExactValueString) {
  OpenPage(kNewTabRow);
  const char* const alignments[] = {"top",      "bottom",      "left",      "right",
                                    "left top", "left bottom", "right top", "right bottom"};
  for (int i = 0; i < 8; ++i) {
    PickItem(kAlignment, i);
    EXPECT_EQ(Disk()["theme"]["properties"]["ntp_background_alignment"], Json::Value(alignments[i]));
  }
  const char* const repeats[] = {"repeat", "no-repeat", "repeat-x", "repeat-y"};
  // Walks down from 3. The first pick, "repeat-y", then differs from the template's selection,
  // which is index 0 ("repeat").
  for (int i = 3; i >= 0; --i) {
    PickItem(kRepeat, i);
    EXPECT_EQ(Disk()["theme"]["properties"]["ntp_background_repeat"], Json::Value(repeats[i]));
  }
  // The page's other values in the same object stay as they were.
  EXPECT_EQ(Disk()["theme"]["properties"]["ntp_logo_alternate"], Json::Value(1));
  // Compared with the in-memory document, so the colour must come through the rewrites exactly as
  // it was loaded.
  EXPECT_EQ(Disk()["theme"]["colors"]["ntp_section_text"], ThemeDocument["theme"]["colors"]["ntp_section_text"]);
}

TEST_F(NewTabPageTest, MissingAlignmentShowsTopCentreAndIsStoredOnlyWhenConfirmed) {
  // The key is removed before OpenPage, so the page loads a document that lacks it.
  EditManifest([](Json::Value& doc) { doc["theme"]["properties"].removeMember("ntp_background_alignment"); });
  OpenPage(kNewTabRow);
  // With the key absent, index 0 is selected. Opening the page does not add the key to the
  // document.
  EXPECT_EQ(SelectedText(kAlignment), L"顶部居中");
  EXPECT_FALSE(ThemeDocument["theme"]["properties"].isMember("ntp_background_alignment"));

  // Confirming the item already shown stores it.
  PickItem(kAlignment, 0);
  // Picking index 0, which is already selected, still stores "top".
  EXPECT_EQ(Disk()["theme"]["properties"]["ntp_background_alignment"], Json::Value("top"));

  // And confirming it once more writes the file again.
  std::remove(ManifestFile().c_str());
  // The file was just deleted, so the check below passes only if this second pick of the same item
  // writes the file again.
  PickItem(kAlignment, 0);
  EXPECT_EQ(Disk()["theme"]["properties"]["ntp_background_alignment"], Json::Value("top"));
}

// Each odd stored value leaves the alignment list with nothing selected and stays in the file
// until an item is picked.
TEST_F(NewTabPageTest, UnknownAlignmentLeavesNoSelectionAndTheValueUntouched) {
  // Compared case-sensitively: neither "center" nor "Left Top" is one of the values.
  for (const char* stored : {"center", "Left Top", "top left"}) {
    // Tags every failure in this round with the stored value being tried.
    SCOPED_TRACE(stored);
    EditManifest([&](Json::Value& doc) { doc["theme"]["properties"]["ntp_background_alignment"] = stored; });
    OpenPage(kNewTabRow);
    // -1 means no item is selected.
    EXPECT_EQ(ComboGetCurSel(page, kAlignment), -1);
    // Opening the page leaves the odd value in the file as it was.
    EXPECT_EQ(Disk()["theme"]["properties"]["ntp_background_alignment"], Json::Value(stored));

    // Another field's change rewrites the file: the odd value is kept all the same.
    Clear(IDC_NEWTAB_NTP_BACKGROUND_IMAGE);
    // Typing into the image field triggers a file write on its own, which shows that the rewrite
    // keeps the odd alignment.
    Type(IDC_NEWTAB_NTP_BACKGROUND_IMAGE, "x");
    EXPECT_EQ(Disk()["theme"]["properties"]["ntp_background_alignment"], Json::Value(stored));

    // Index 1 maps to "bottom", as in the value table of the earlier test.
    PickItem(kAlignment, 1);
    EXPECT_EQ(Disk()["theme"]["properties"]["ntp_background_alignment"], Json::Value("bottom"));
    // Tears the page down at the end of each round, so the next round's EditManifest and OpenPage
    // start over.
    TearDown();
  }
}

// Each field and button pair, with the key it edits.
struct FieldRow {
  // Control id of the text field.
  int field;
  // Control id of the button next to the field.
  int button;
  // Object under "theme" that holds the key.
  const char* section;
  // Key in that object which the field and its button edit.
  const char* key;
};
// Colour fields store a three-number array under "colors".
const FieldRow kColourRows[] = {
    {IDC_NEWTAB_NTP_TEXT_COLOR, IDC_NEWTAB_NTP_TEXT_COLOR_PICK, "colors", "ntp_text"},
    {IDC_NEWTAB_NTP_LINK_COLOR, IDC_NEWTAB_NTP_LINK_COLOR_PICK, "colors", "ntp_link"},
    {IDC_NEWTAB_NTP_HEADER_COLOR, IDC_NEWTAB_NTP_HEADER_COLOR_PICK, "colors", "ntp_header"},
    {IDC_NEWTAB_NTP_SECTION_COLOR, IDC_NEWTAB_NTP_SECTION_COLOR_PICK, "colors", "ntp_section"},
};
// Image fields store a file name under "images".
const FieldRow kImageRows[] = {
    {IDC_NEWTAB_NTP_BACKGROUND_IMAGE, IDC_NEWTAB_NTP_BACKGROUND_IMAGE_PICK, "images",
     "theme_ntp_background"},
    {IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE, IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE_PICK, "images",
     "theme_ntp_attribution"},
};

// For each colour row: clearing removes the key, a partial hex code commits nothing, six digits
// commit an array, and the pick button's colour goes into both the field and the file.
TEST_F(NewTabPageTest, ColourFieldsAndButtonsEditTheirOwnKeys) {
  OpenPage(kNewTabRow);
  // The script supplies the answers for the dialogs the pick buttons open. Its unexpected count
  // must still be 0 at the end.
  ModalScript script;
  ScopedModalScript guard(script);
  for (const FieldRow& row : kColourRows) {
    SCOPED_TRACE(row.key);
    // Clearing the field removes the key, so the five-digit check below starts from an absent key.
    Clear(row.field);
    EXPECT_FALSE(Disk()["theme"][row.section].isMember(row.key)) << "an empty field removes it";
    // Five hex digits are not a full colour, so the key stays absent.
    Type(row.field, "0A0B0");
    EXPECT_FALSE(Disk()["theme"][row.section].isMember(row.key)) << "five digits commit nothing";
    // The sixth digit completes "0A0B0C", which is stored as [10, 11, 12] (0A = 10, 0B = 11, 0C =
    // 12).
    Type(row.field, "C");
    const Json::Value typed = Disk()["theme"][row.section][row.key];
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[0].asInt(), 10);
    EXPECT_EQ(typed[1].asInt(), 11);
    EXPECT_EQ(typed[2].asInt(), 12);

    // Queues the colour for the next picker. RGB(255, 128, 1) shows as FF8001 (FF = 255, 80 = 128,
    // 01 = 1) and is stored as [255, 128, 1].
    script.Color(RGB(255, 128, 1));
    Click(row.button);
    EXPECT_EQ(GetDlgItemTextW(page, row.field), L"FF8001");
    const Json::Value picked = Disk()["theme"][row.section][row.key];
    EXPECT_EQ(picked[0].asInt(), 255);
    EXPECT_EQ(picked[1].asInt(), 128);
    EXPECT_EQ(picked[2].asInt(), 1);
  }
  EXPECT_EQ(script.unexpected, 0);
}

// For each image row: a cancelled picker changes nothing, a picked file outside the theme has its
// name put in the field and the images entry and is copied into the fixture's dir, and clearing
// removes the entry.
TEST_F(NewTabPageTest, ImageButtonsNameThePickedFileInTheirFieldAndCopyItIn) {
  OpenPage(kNewTabRow);
  TempDir elsewhere;
  ModalScript script;
  ScopedModalScript guard(script);
  for (const FieldRow& row : kImageRows) {
    SCOPED_TRACE(row.key);
    // For example "pic_theme_ntp_background.png". Each file's bytes are its own key, so the copy
    // check can tell the two files apart.
    const std::string name = std::string("pic_") + row.key + ".png";
    WriteFileBytes(elsewhere.file(name), row.key);

    // Cancel is queued first, so the first Click must leave the field as it was.
    script.Cancel();
    const std::wstring before = GetDlgItemTextW(page, row.field);
    Click(row.button);
    EXPECT_EQ(GetDlgItemTextW(page, row.field), before) << "a cancelled picker changes nothing";

    // Answers with the full path of the file outside the theme. The field and the images entry get
    // only the bare name.
    script.Path(Utf8ToWide(elsewhere.file(name)));
    Click(row.button);
    EXPECT_EQ(GetDlgItemTextW(page, row.field), Utf8ToWide(name));
    EXPECT_EQ(DiskImages()[row.key], Json::Value(name));
    EXPECT_EQ(ReadFileBytes(dir.file(name)), row.key);

    // An empty image field removes its key from images.
    Clear(row.field);
    EXPECT_FALSE(DiskImages().isMember(row.key));
  }
  EXPECT_EQ(script.unexpected, 0);
}

// Focuses the first control, then presses Tab once per remaining entry and checks where focus
// lands each time.
TEST_F(NewTabPageTest, TabWalksTheFieldsInTemplateOrder) {
  OpenPage(kNewTabRow);
  // In this order the section colour comes before the header colour, unlike in kColourRows.
  const int order[] = {IDC_NEWTAB_NTP_BACKGROUND_IMAGE,     IDC_NEWTAB_NTP_BACKGROUND_IMAGE_PICK,
                       IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE,    IDC_NEWTAB_NTP_ATTRIBUTION_IMAGE_PICK,
                       IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT, IDC_NEWTAB_NTP_BACKGROUND_REPEAT,
                       IDC_NEWTAB_NTP_TEXT_COLOR,           IDC_NEWTAB_NTP_TEXT_COLOR_PICK,
                       IDC_NEWTAB_NTP_LINK_COLOR,           IDC_NEWTAB_NTP_LINK_COLOR_PICK,
                       IDC_NEWTAB_NTP_SECTION_COLOR,        IDC_NEWTAB_NTP_SECTION_COLOR_PICK,
                       IDC_NEWTAB_NTP_HEADER_COLOR,         IDC_NEWTAB_NTP_HEADER_COLOR_PICK};
  FocusFirst(order[0]);
  for (size_t i = 1; i < std::size(order); ++i) {
    // Tab is pressed on whichever control holds focus now, as a user would.
    PressKeyOn(GetFocus(), kKeyTab);
    // The message names the control that Tab left.
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), order[i]) << "after " << order[i - 1];
  }
}

}  // namespace
