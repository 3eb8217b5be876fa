// INI profile files as the program reads and writes them on either system: names
// compare without regard to case; values read as the Windows profile functions read
// them and read back as they were written; what would break the file is refused.
// (The Linux profile functions' own file layout is profile_linux_test's.)
#include <gtest/gtest.h>

#include "platform/system.h"
#include "tests/test_support.h"

namespace {

// A value reads back as it was written, in a new file and beside other keys.
TEST(Profile, AWriteReadsBackAsWritten) {
  struct Case {
    const char* name;
    std::wstring value;
  } cases[] = {
      {"a path with Chinese and blanks inside", L"/新 的"},
      {"commas, semicolons and quotes inside", L"/a,b; c=d \"q\" \\x"},
      {"blanks at either end", L" /x\t"},
      {"enclosing quotes", L"'q'"},
      {"enclosing double quotes", L"\"q\""},
      {"an empty value", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.file("editor.ini");
    ASSERT_TRUE(WritePrivateProfileStringW(L"main", L"lastworkpath", c.value, W(file)));
    EXPECT_EQ(GetPrivateProfileStringW(L"main", L"lastworkpath", L"dflt", W(file)), c.value);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Other", L"k", L"1", W(file)));
    ASSERT_TRUE(WritePrivateProfileStringW(L"MAIN", L"LastWorkPath", c.value + L"2", W(file)));
    EXPECT_EQ(GetPrivateProfileStringW(L"main", L"lastworkpath", L"dflt", W(file)), c.value + L"2");
    EXPECT_EQ(GetPrivateProfileStringW(L"other", L"K", L"dflt", W(file)), L"1");
  }
}

TEST(Profile, LookupsIgnoreCaseAndBlanksAndStripOnePairOfQuotes) {
  struct Case {
    std::string file;
    std::wstring section, key, read;
  } cases[] = {
      {"[Main]\n  LASTWORKPATH  =  /a b  \n", L"main", L"lastworkpath", L"/a b"},
      {"[ main ]\r\nk=v\r\n", L"MAIN", L"K", L"v"},
      {"[main]\nk=\"quoted\"\n", L"main", L"k", L"quoted"},
      {"[main]\nk='x'\n", L"main", L"k", L"x"},
      {"[main]\nk=\"half\n", L"main", L"k", L"\"half"},
      {"[main]\nk=\n", L"main", L"k", L""},
      {"[main]\nk=a=b\n", L"main", L"k", L"a=b"},
      {"[main]\nKey%20With%20Space=1\nKey With Space=2\n", L"main", L"key with space", L"2"},
      {"k=1\n[main]\n", L"main", L"k", L"dflt"},
      {"[main]\n;k=1\n", L"main", L"k", L"dflt"},
      {"[other]\nk=1\n", L"main", L"k", L"dflt"},
      {"[main]\nk\n", L"main", L"k", L"dflt"},
  };
  TempDir dir;
  const std::string file = dir.file("editor.ini");
  for (const Case& c : cases) {
    WriteFileBytes(file, c.file);
    EXPECT_EQ(GetPrivateProfileStringW(c.section, c.key, L"dflt", W(file)), c.read) << c.file;
  }
  EXPECT_EQ(GetPrivateProfileStringW(L"main", L"k", L"dflt", W(dir.file("missing.ini"))), L"dflt");
}

TEST(Profile, Utf16FilesStayUtf16) {
  TempDir dir;
  const std::string file = dir.file("editor.ini");
  auto utf16 = [](const std::u16string& text) {
    return std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  };
  WriteFileBytes(file, utf16(u"; 注释\r\n[main]\r\nlastworkpath=C:\\旧\r\n"));
  EXPECT_EQ(GetPrivateProfileStringW(L"main", L"lastworkpath", L"", W(file)), L"C:\\旧");
  ASSERT_TRUE(WritePrivateProfileStringW(L"main", L"lastworkpath", L"/新", W(file)));
  EXPECT_EQ(ReadFileBytes(file), utf16(u"; 注释\r\n[main]\r\nlastworkpath=/新\r\n"));
}

// What would break the file's lines is refused, and the file stays as it was.
TEST(Profile, ValuesAndNamesThatWouldBreakTheFileAreRefused) {
  TempDir dir;
  const std::string file = dir.file("editor.ini");
  const std::string before = "[main]\nlastworkpath=/old\n";
  WriteFileBytes(file, before);
  struct Case {
    std::wstring section, key, value;
  } cases[] = {
      {L"main", L"lastworkpath", L"/a\nb"}, {L"main", L"lastworkpath", L"/a\rb"},
      {L"main", L"lastworkpath", std::wstring(L"/a") + L'\0' + L"b"},
      {L"main", L"a=b", L"1"},  {L"main", L"[x", L"1"}, {L"main", L";x", L"1"},
      {L"ma]in", L"k", L"1"},   {L"main", L" ", L"1"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, W(file))) << U(c.key);
    EXPECT_EQ(ReadFileBytes(file), before);
  }
  EXPECT_TRUE(WritePrivateProfileStringW(L"", L"", L"", W(file)));   // the flush request
  EXPECT_FALSE(WritePrivateProfileStringW(L"main", L"k", L"1", L""));
  EXPECT_FALSE(WritePrivateProfileStringW(L"main", L"k", L"1", W(dir.file("no/such/folder.ini"))));
}

}  // namespace
