// The theme document: code pages, the manifest's text form, LoadDocument and
// SaveDocument, checked on the bytes of manifest.json. (What only the Linux file
// layer does, with links, permissions, FIFOs and a file size limit, is in
// document_posix_test.)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/safe_save.h"
#include "tests/document_fixture.h"
#include "tests/save_cases.h"
#include "theme/document_events.h"
#include "theme/manifest_backup.h"
#include "theme/manifest_scan.h"
#include "theme/manifest_text.h"
#include "theme/operations.h"
#include "theme/theme_files.h"

namespace {

// ---- code pages ------------------------------------------------------------------

TEST(CodePage, Utf8ConversionsRoundTripAndReplaceInvalidBytes) {
  const std::wstring text = L"新皮肤 é €😀";
  EXPECT_EQ(Hex(WideToUtf8(text)), "E696B0E79AAEE882A420C3A920E282ACF09F9880");
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
  // A stray byte, a cut sequence, an encoded surrogate: one U+FFFD each.
  EXPECT_EQ(Utf8ToWide(std::string("a\xff" "b\xe6\x96" "c\xed\xa0\x80" "d")),
            L"a\xFFFD" L"b\xFFFD" L"c\xFFFD" L"d");
  EXPECT_EQ(Utf16Length(L"ab新😀"), 5u);
}

TEST(CodePage, Cp936HoldsChineseAndTurnsTheRestIntoQuestionMarks) {
  SetNarrowCodePageForTests(CP_GBK);
  EXPECT_EQ(GetNarrowCodePage(), CP_GBK);
  struct Case {
    std::wstring wide;
    std::string narrowHex;
    std::wstring back;
  } cases[] = {
      {L"新皮肤", "D0C2C6A4B7F4", L"新皮肤"},
      {L"abc 1.0", "61626320312E30", L"abc 1.0"},
      {L"é€", "A8A680", L"é€"},                 // in 936 both have a code
      {L"😀x", "3F78", L"?x"},                   // outside 936: one '?'
      {L"\x0E01", "3F", L"?"},                   // Thai: outside 936
      {L"乗", "815C", L"乗"},                    // trail byte is a backslash
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(WideToNarrow(c.wide)), c.narrowHex);
    EXPECT_EQ(NarrowToWide(WideToNarrow(c.wide)), c.back);
  }
  // A lead byte without a trail byte is no character.
  EXPECT_EQ(NarrowToWide(std::string("a\xD0")), L"a?");
  SetNarrowCodePageForTests(CP_UTF8);
  EXPECT_EQ(GetNarrowCodePage(), CP_UTF8);
  EXPECT_EQ(WideToNarrow(L"新"), "\xE6\x96\xB0");
}

TEST(CodePage, NarrowBuffersCountBytesWithTheTerminator) {
  SetNarrowCodePageForTests(CP_GBK);
  char buffer[8] = "xxxxxxx";
  EXPECT_FALSE(ToNarrowPath(L"新皮肤新", buffer, 8));      // 8 bytes + NUL
  EXPECT_STREQ(buffer, "xxxxxxx");                           // untouched
  EXPECT_TRUE(ToNarrowPath(L"新皮肤", buffer, 8));
  EXPECT_EQ(Hex(buffer), "D0C2C6A4B7F4");
  std::string out = "old";
  EXPECT_FALSE(ToNarrowString(L"新皮肤新", &out, 8));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(ToNarrowString(L"新皮肤", &out, 8));
  EXPECT_EQ(ToWideString(out), L"新皮肤");
  SetNarrowCodePageForTests(0);
}

// ---- the escape fix ----------------------------------------------------------------

TEST(ManifestText, EscapesOfNonAsciiCharactersBecomeUtf8AndNothingElseChanges) {
  struct Case {
    const char* styled;
    const char* expected;
  } cases[] = {
      {R"("\u65b0\u76AE")", "\"新皮\""},
      {R"("\ud83d\ude00")", "\"😀\""},                  // a pair is one character
      {R"("\u00e9\u0080")", "\"é\xC2\x80\""},
      {R"("\\u65b0")", R"("\\u65b0")"},                 // escaped backslash, then u
      {R"("\\\u65b0")", "\"\\\\新\""},                  // escaped backslash, then escape
      {R"("\u0001\n\t\"\u007f")", R"("\u0001\n\t\"\u007f")"},   // control characters
      {R"("\udc00\ud83d")", R"("\udc00\ud83d")"},       // lone surrogates stay
      {R"("\u65")", R"("\u65")"},                       // not an escape of four digits
      {"// \\u65b0 \"\n\"\\u65b0\"", "// \\u65b0 \"\n\"新\""},       // line comment
      {"/* \"\\u65b0\n*/ \"\\u65b0\"", "/* \"\\u65b0\n*/ \"新\""},   // block comment
      {"{ \"a\" : 1 } // \\u65b0", "{ \"a\" : 1 } // \\u65b0"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnescapeNonAscii(c.styled), c.expected) << c.styled;
}

TEST(ManifestText, WhatIsWrittenLoadsBackWithEveryCommentOnItsValue) {
  struct Case {
    const char* text;
    const char* written;   // nullptr: only the round trip is checked
  } cases[] = {
      // A line comment ending in a blank still ends its line.
      {"{ \"name\": \"n\", // note \n \"theme\": {} }",
       "{\n   \"name\" : \"n\", // note\n   \"theme\" : {}\n}\n"},
      {"{ \"a\": [1, // red \n 2] }",
       "{\n   \"a\" : [\n      1, // red\n      2\n   ]\n}\n"},
      {"{ \"a\": [1, 2 // two \t \n] }",
       "{\n   \"a\" : [\n      1,\n      2 // two\n   ]\n}\n"},
      // A comment before a closing brace stays after the last member inside.
      {"{ \"o\": { \"k\": 1\n // end of o\n }, \"z\": 2 }", nullptr},
      // A comment inside an empty object stays with that object.
      {"{ \"e\": { /* none */ }, \"z\": [ // none\n ] }", nullptr},
      // A comment after an opening brace belongs to the first member, not to the value
      // that ended on the same line.
      {"{\"x\":1, \"o\": { /* c */ \"k\":1}}", nullptr},
      // Block comments over several lines, lines starting with '/', CR LF.
      {"/* a\r\n / b\r\n*/ { \"a\" : 1 /* x\n  y */ // z \n, \"b\": 2 }\n/* t */ // u ", nullptr},
      {"{ \"a\" : 1 } // end ", "{\n   \"a\" : 1\n} // end\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Json::Value first;
    ASSERT_TRUE(ParseManifest(c.text, &first));
    const std::string written = FormatManifest(first);
    if (c.written) {
      EXPECT_EQ(written, c.written);
    }
    Json::Value second;
    ASSERT_TRUE(ParseManifest(written, &second)) << written;
    EXPECT_EQ(second, first) << written;
    EXPECT_EQ(CommentsWithPaths(second), CommentsWithPaths(first)) << written;
    EXPECT_EQ(FormatManifest(second), written);
  }
  // Where the comments of the closing-brace and empty-object cases hang.
  Json::Value doc;
  ASSERT_TRUE(ParseManifest("{ \"o\": { \"k\": 1\n // end of o\n }, \"z\": 2 }", &doc));
  EXPECT_EQ(doc["o"]["k"].getComment(Json::commentAfter), "// end of o");
  EXPECT_FALSE(doc["z"].hasComment(Json::commentBefore));
  ASSERT_TRUE(ParseManifest("{\"x\":1, \"o\": { /* c */ \"k\":1}}", &doc));
  EXPECT_EQ(doc["o"]["k"].getComment(Json::commentBefore), "/* c */");
  EXPECT_FALSE(doc["x"].hasComment(Json::commentAfterOnSameLine));
}

// ---- saving --------------------------------------------------------------------------

TEST_F(DocumentTest, SaveWritesTheStyledFormWithCommentsUnknownMembersAndChinese) {
  WriteManifest(kStyledFormInput);
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(Manifest(), kStyledFormExpected);
}

TEST_F(DocumentTest, AFileTheProgramWroteComesBackByteForByte) {
  WriteManifest(
      "// head\n{ \"name\": \"新皮肤\", /* 版本 */ \"version\": \"1.0.0.1\",\n"
      "\"theme\": { \"nimbotheme\": { \"author\": \"作者\", \"version\": 1 },\n"
      "\"colors\": null, \"properties\": { \"ntp_logo_alternate\": 1 } } }\n// tail\n");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ASSERT_TRUE(SaveDocument());
  const std::string written = Manifest();
  for (unsigned cp : {CP_UTF8, CP_GBK}) {
    SetNarrowCodePageForTests(cp);
    ThemeDocument = Json::Value();
    ASSERT_TRUE(LoadDocument(ThemeFolder));
    ASSERT_TRUE(SaveDocument());
    EXPECT_EQ(Manifest(), written) << "code page " << cp;
  }
  EXPECT_NE(written.find("// tail"), std::string::npos);
  EXPECT_NE(written.find("\"colors\" : null"), std::string::npos);
}

TEST_F(DocumentTest, NamesWithNulAndLoneSurrogatesAreWrittenBackEscaped) {
  const std::string text =
      "{\n"
      "   \"k\\u0000a\" : 1,\n"
      "   \"k\\u0000b\" : \"x\\udc00\\u0000y\",\n"
      "   \"n\\udc00\\\\u0001\" : [ \"\\udfff新\", \"\\u0001A0\" ],\n"
      "   \"theme\" : {\n"
      "      \"nimbotheme\" : {\n"
      "         \"version\" : 1\n"
      "      }\n"
      "   }\n"
      "}\n";
  WriteManifest(text);
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  EXPECT_EQ(ThemeDocument.size(), 4u);
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(Manifest(), text);
}

TEST_F(DocumentTest, TheTemplateManifestIsInTheProgramsOwnForm) {
  const std::string bytes = ReadFileBytes(std::string(SOURCE_DIR) + "/res/template/manifest.json");
  ASSERT_GT(bytes.size(), 1000u);
  ASSERT_EQ(bytes.back(), '\0');   // the template's file ends with one NUL
  const std::string text = bytes.substr(0, bytes.size() - 1);
  EXPECT_NE(text.find("\"name\" : \"新皮肤\""), std::string::npos);
  EXPECT_EQ(text.find("\\u"), std::string::npos);
  for (unsigned cp : {CP_UTF8, CP_GBK}) {
    SetNarrowCodePageForTests(cp);
    WriteManifest(bytes);
    ASSERT_TRUE(LoadDocument(ThemeFolder));
    ASSERT_TRUE(SaveDocument());
    EXPECT_EQ(Manifest(), text) << "code page " << cp;
  }
}

TEST_F(DocumentTest, SaveSetsTheSectionVersionAndCreatesWhatIsMissing) {
  ThemeDocument = Json::Value(Json::objectValue);
  ThemeDocument["name"] = "n";
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(Manifest(),
            "{\n   \"name\" : \"n\",\n   \"theme\" : {\n      \"nimbotheme\" : {\n"
            "         \"version\" : 1\n      }\n   }\n}\n");
  ThemeDocument["theme"]["nimbotheme"]["version"] = "7";
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(ThemeDocument["theme"]["nimbotheme"]["version"], Json::Value(1));
}

// A page's creation stores in memory only (PutColor); the next save writes it.
TEST_F(DocumentTest, AStoreInMemoryIsWrittenByTheNextSave) {
  WriteManifest("{}");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ASSERT_TRUE(PutColor("nimbotheme", "bookmark_content_seperator_color", L"102030"));
  EXPECT_EQ(Manifest(), "{}");
  ASSERT_TRUE(SaveDocument());
  EXPECT_NE(Manifest().find("\"bookmark_content_seperator_color\""), std::string::npos);
}

TEST_F(DocumentTest, ObserversHearSavesFailuresAndFileChanges) {
  WriteManifest("{}");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  std::vector<std::wstring> heard;
  const auto record = [&heard](const DocumentEvent& event) {
    static const wchar_t* const names[] = {L"saved", L"failed", L"changing", L"changed"};
    heard.push_back(names[static_cast<int>(event.kind)] + (event.path.empty() ? L"" : L" " + event.path));
  };
  const int first = AddDocumentObserver(record);
  // The second observer leaves while it is told; the first still hears the rest.
  int second = 0;
  second = AddDocumentObserver([&](const DocumentEvent& event) {
    record(event);
    RemoveDocumentObserver(second);
  });

  ASSERT_TRUE(SaveDocument());
  ASSERT_TRUE(PutColor("nimbotheme", "bookmark_content_seperator_color", L"102030"));   // told nothing
  const std::wstring folder = ThemeFolder;
  ThemeFolder = JoinPath(folder, L"gone");
  EXPECT_FALSE(SaveDocument());
  ThemeFolder = folder;
  WriteFileBytes(dir.file("source.png"), "png");
  ASSERT_TRUE(CopyImageIntoTheme(ThemeFolder, JoinPath(ThemeFolder, L"source.png"), L"a.png"));
  DeleteThemeFile(JoinPath(L"", L"a.png"));
  RemoveDocumentObserver(first);
  ASSERT_TRUE(SaveDocument());

  const std::wstring a = JoinPath(ThemeFolder, L"a.png");
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"saved", L"saved", L"failed", L"changing " + a,
                                              L"changed " + a, L"changing " + a, L"changed " + a}));
  EXPECT_FALSE(PathFileExistsW(a));
}

TEST_F(DocumentTest, ACommentEndingAnObjectStaysAtItsEndWhenMembersAreAddedBehindIt) {
  WriteManifest("{ \"name\" : \"n\",\n  \"theme\" : { \"colors\" : {}\n  // end of theme\n  }\n}\n");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  ASSERT_TRUE(SaveDocument());   // adds theme.nimbotheme behind the comment
  const std::string expected =
      "{\n"
      "   \"name\" : \"n\",\n"
      "   \"theme\" : {\n"
      "      \"colors\" : {},\n"
      "      \"nimbotheme\" : {\n"
      "         \"version\" : 1\n"
      "      }\n"
      "// end of theme\n"
      "   }\n"
      "}\n";
  EXPECT_EQ(Manifest(), expected);
  const std::vector<std::string> comments = CommentsWithPaths(ThemeDocument);
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  EXPECT_EQ(CommentsWithPaths(ThemeDocument), comments);
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(Manifest(), expected);
}

TEST_F(DocumentTest, OpeningADamagedManifestOffersTheBackupAnInterruptedSaveLeft) {
  const std::string damaged = "{ \"name\" : \"ha";
  const std::string old = "{ \"name\" : \"old\" }";
  WriteManifest(damaged);
  const std::string backup = U(InPlaceBackupPath(W(ManifestFile())));
  std::filesystem::create_directories(std::filesystem::path(W(backup)).parent_path());
  WriteFileBytes(backup, old);

  // The document's load asks its caller, and without a question leaves the backup.
  {
    ModalScript script;
    ScopedModalScript guard(script);
    int asked = 0;
    const LoadResult refused = LoadDocument(ThemeFolder, [&] { ++asked; return false; });
    EXPECT_FALSE(refused);
    EXPECT_STREQ(refused.message, kManifestFormatMessage);
    EXPECT_EQ(asked, 1);
    EXPECT_STREQ(LoadDocument(ThemeFolder).message, kManifestFormatMessage);
    EXPECT_TRUE(script.asked.empty());
    EXPECT_EQ(Manifest(), damaged);
    EXPECT_EQ(ReadFileBytes(backup), old);
  }
  // Cancel: the format message, nothing changes.
  {
    ModalScript script;
    script.Cancel();
    script.Ok();
    ScopedModalScript guard(script);
    EXPECT_FALSE(OpenThemeDocument(ThemeFolder));
    ASSERT_EQ(script.asked.size(), 2u);
    EXPECT_EQ(script.asked[0].text, kRestoreBackupQuestion);
    EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
    EXPECT_EQ(script.asked[0].type, MB_OKCANCEL);
    EXPECT_EQ(script.asked[0].owner, nullptr);
    EXPECT_EQ(script.asked[1].text, kManifestFormatMessage);
    EXPECT_EQ(Manifest(), damaged);
    EXPECT_EQ(ReadFileBytes(backup), old);
  }
  // OK: the backup's bytes are the manifest again and the theme opens.
  {
    ModalScript script;
    script.Ok();
    ScopedModalScript guard(script);
    ASSERT_TRUE(OpenThemeDocument(ThemeFolder));
    EXPECT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(ThemeDocument["name"].asString(), "old");
    EXPECT_EQ(Manifest(), old);
    EXPECT_FALSE(PathFileExistsW(W(backup)));
  }
  // A backup beside a manifest that loads is left from a save that finished: removed.
  WriteFileBytes(backup, damaged);
  {
    ModalScript script;
    ScopedModalScript guard(script);
    ASSERT_TRUE(OpenThemeDocument(ThemeFolder));
    EXPECT_TRUE(script.asked.empty());
    EXPECT_FALSE(PathFileExistsW(W(backup)));
  }
}

TEST_F(DocumentTest, Cp936DocumentsHoldNarrowTextAndWriteUtf8) {
  SetNarrowCodePageForTests(CP_GBK);
  // 乗 has a backslash as its trail byte in 936; 😀 has no code there.
  WriteManifest("{ \"name\" : \"新皮肤😀\", \"version\" : \"乗\\\"\", \"新键\" : [ \"é\" ] }");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  EXPECT_EQ(Hex(ThemeDocument["name"].asString()), "D0C2C6A4B7F43F");
  EXPECT_EQ(Hex(ThemeDocument["version"].asString()), "815C22");
  EXPECT_TRUE(ThemeDocument.isMember("\xD0\xC2\xBC\xFC"));   // 新键
  ASSERT_TRUE(SaveDocument());
  EXPECT_EQ(Manifest(),
            "{\n   \"name\" : \"新皮肤?\",\n   \"theme\" : {\n      \"nimbotheme\" : {\n"
            "         \"version\" : 1\n      }\n   },\n   \"version\" : \"乗\\\"\",\n"
            "   \"新键\" : [ \"é\" ]\n}\n");
  // Control text in and out of the document goes through 936 as well.
  ASSERT_TRUE(StoreTopLevelText("name", L"名字😀"));
  EXPECT_EQ(Hex(ThemeDocument["name"].asString()), "C3FBD7D63F");
  EXPECT_NE(Manifest().find("\"name\" : \"名字?\""), std::string::npos);
}

// ---- loading -------------------------------------------------------------------------

TEST_F(DocumentTest, LoadReadsUpToTheFirstNulAndAcceptsCrLf) {
  WriteManifest(std::string("{\r\n\"name\" : \"a\" // c\r\n}\r\n\0garbage {", 31));
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  EXPECT_EQ(ThemeDocument["name"].asString(), "a");
  // Text after the root is ignored.
  WriteManifest("{ \"name\" : \"b\" } trailing words");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  EXPECT_EQ(ThemeDocument["name"].asString(), "b");
}

TEST_F(DocumentTest, LoadRefusesWhatIsNoManifestWithItsMessage) {
  const std::wstring missing = L"此文件夹下未找到皮肤描述文件。请重新选择。";
  const std::wstring format = L"皮肤描述文件(manifest.json)格式错误，无法打开此皮肤。";
  struct Case {
    const char* name;
    const char* bytes;   // nullptr: no file at all
    size_t size;
    const std::wstring& message;
  } cases[] = {
      {"missing", nullptr, 0, missing},
      {"byte-order mark", "\xEF\xBB\xBF{}", 5, format},
      {"empty", "", 0, format},
      {"only a NUL", "\0{}", 3, format},
      {"malformed", "{ \"name\" : }", 12, format},
      {"NUL inside a string", "{ \"name\" : \"a\0b\" }", 18, format},
      {"array root", "[ 1, 2 ]", 8, format},
      {"string root", "\"name\"", 6, format},
      {"null root", "null", 4, format},
      {"comment in place of a comma", "{\"a\":\"v\" /* c */ {\"b\":1}", 24, format},
      {"trailing comma", "{ \"a\" : 1, }", 12, format},
      {"leading zero", "{ \"a\" : 01 }", 12, format},
      {"raw tab in a string", "{ \"a\" : \"x\ty\" }", 15, format},
      {"unclosed comment", "{ \"a\" : 1 /* }", 14, format},
  };
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({"nested too deep", deep.c_str(), deep.size(), format});
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    std::remove(ManifestFile().c_str());
    if (c.bytes) WriteManifest(std::string(c.bytes, c.size));
    ExpectLoadRefused(c.message);
  }
}

}  // namespace
