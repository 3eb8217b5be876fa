// The theme document's suites (document_test, document_posix_test): a fresh theme
// folder for every test and the refusal a load shows.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/open_theme.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/test_support.h"
#include "theme/document.h"
#include "theme/globals.h"

// Every test starts with an empty document on a fresh theme folder, the locale's
// code page and no main window.
class DocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    ThemeDocument = Json::Value();
    ThemeFolder = dir.wpath();
    MainWindowHandle = nullptr;
    SetNarrowCodePageForTests(CP_UTF8);
  }
  void TearDown() override {
    SetNarrowCodePageForTests(0);
    ThemeDocument = Json::Value();
  }
  std::string ManifestFile() const { return dir.file("manifest.json"); }
  std::string Manifest() const { return ReadFileBytes(ManifestFile()); }
  void WriteManifest(const std::string& bytes) { WriteFileBytes(ManifestFile(), bytes); }

  TempDir dir;
};

// Loads ThemeFolder expecting a refusal with `message` (no owner, OK only) and the open
// document left as it was.
inline void ExpectLoadRefused(const std::wstring& message) {
  ThemeDocument = Json::Value(Json::objectValue);
  ThemeDocument["name"] = "open theme";
  ModalScript script;
  {
    // The document's load returns the message and shows nothing itself.
    ScopedModalScript guard(script);
    const LoadResult result = LoadDocument(ThemeFolder);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, message);
    EXPECT_TRUE(script.asked.empty());
  }
  script.Ok();
  {
    ScopedModalScript guard(script);
    EXPECT_FALSE(OpenThemeDocument(ThemeFolder));
  }
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, message);
  EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
  EXPECT_EQ(script.asked[0].owner, nullptr);
  EXPECT_EQ(script.asked[0].type, MB_OK);
  EXPECT_EQ(ThemeDocument["name"].asString(), "open theme");
}

inline std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
