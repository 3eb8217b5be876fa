// The show and store operations: what they do to the document and to manifest.json.
// What they show in a page's controls is operations_controls_test's, which opens
// windows.
#include "platform/test_hooks.h"
#include "theme/operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "res/ids/tabstrip_page_ids.h"
#include "tests/operations_fixture.h"
#include "tests/test_support.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/manifest_text.h"

namespace {

using operations_test::Elements;
using operations_test::OperationsTest;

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

}  // namespace
