// The Linux profile functions' own file: a write changes its key's line alone and
// keeps everything else byte for byte (line ends, blank lines, comments, encoding); a
// UTF-8 file is read as UTF-8; a section line without its closing bracket still
// names its section. On Windows the profile functions are the system's, which lay out
// and read files their own way.
#include <gtest/gtest.h>

#include "platform/system.h"
#include "tests/test_support.h"

namespace {

TEST(Profile, AWriteChangesItsKeysLineAlone) {
  struct Case {
    const char* name;
    std::string before;
    std::wstring section, key, value;
    std::string after;
  } cases[] = {
      {"new file", "", L"main", L"lastworkpath", L"/a/b", "[main]\nlastworkpath=/a/b\n"},
      {"comments, order, other keys and spelling stay",
       "; my notes\n[Other]\nKey With Space=1\n\n[MAIN]\n  LastWorkPath = /old\nz=2\n# end\n",
       L"main", L"lastworkpath", L"/新 的",
       "; my notes\n[Other]\nKey With Space=1\n\n[MAIN]\n  LastWorkPath = /新 的\nz=2\n# end\n"},
      {"a new key goes below the section's last key, with the file's line ends",
       "[main]\r\na=1\r\n\r\n[b]\r\nc=2\r\n", L"main", L"lastworkpath", L"/x",
       "[main]\r\na=1\r\nlastworkpath=/x\r\n\r\n[b]\r\nc=2\r\n"},
      {"a last line without a line end", "[main]\na=1", L"main", L"lastworkpath", L"/x",
       "[main]\na=1\nlastworkpath=/x\n"},
      {"a new section goes to the end", "[b]\nc=2", L"main", L"lastworkpath", L"/x",
       "[b]\nc=2\n[main]\nlastworkpath=/x\n"},
      {"a commented-out key is no key", "[main]\n;lastworkpath=/c\n", L"main", L"lastworkpath", L"/x",
       "[main]\nlastworkpath=/x\n;lastworkpath=/c\n"},
      {"the key in a later section of the name", "[main]\n[x]\na=1\n[Main]\nlastworkpath=/o\n", L"main",
       L"lastworkpath", L"/n", "[main]\n[x]\na=1\n[Main]\nlastworkpath=/n\n"},
      {"byte-order mark and bytes that are no UTF-8 stay",
       "\xEF\xBB\xBF[main]\nbad=\xff\xfe\nlastworkpath=/o\n", L"main", L"lastworkpath", L"/新",
       "\xEF\xBB\xBF[main]\nbad=\xff\xfe\nlastworkpath=/\xe6\x96\xb0\n"},
      {"commas, semicolons and quotes inside are written as they are", "", L"main", L"k",
       L"/a,b; c=d \"q\" \\x", "[main]\nk=/a,b; c=d \"q\" \\x\n"},
      {"blanks at either end are kept by quotes", "[main]\nk=1\n", L"main", L"k", L" /x\t",
       "[main]\nk=\" /x\t\"\n"},
      {"so are enclosing quotes", "", L"main", L"k", L"'q'", "[main]\nk=\"'q'\"\n"},
      {"an empty value", "[main]\nk=old\n", L"main", L"k", L"", "[main]\nk=\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.file("editor.ini");
    if (!c.before.empty()) WriteFileBytes(file, c.before);
    ASSERT_TRUE(WritePrivateProfileStringW(c.section, c.key, c.value, W(file)));
    EXPECT_EQ(ReadFileBytes(file), c.after);
    EXPECT_EQ(GetPrivateProfileStringW(c.section, c.key, L"dflt", W(file)), c.value);
  }
}

TEST(Profile, Utf8FilesAndOpenSectionLinesRead) {
  struct Case {
    std::string file;
    std::wstring section, key, read;
  } cases[] = {
      {"[main]\nlastworkpath=/home/me/\xe6\x96\xb0\xe7\x9a\xae\xe8\x82\xa4\n", L"main", L"lastworkpath",
       L"/home/me/新皮肤"},
      {"[main\nk=1\n", L"main", L"k", L"1"},   // no closing bracket
  };
  TempDir dir;
  const std::string file = dir.file("editor.ini");
  for (const Case& c : cases) {
    WriteFileBytes(file, c.file);
    EXPECT_EQ(GetPrivateProfileStringW(c.section, c.key, L"dflt", W(file)), c.read) << c.file;
  }
}

}  // namespace
