// The show and store operations' suites: a theme folder holding a start manifest,
// loaded, and what it looks like on disk.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/test_support.h"
#include "theme/document.h"
#include "theme/globals.h"

namespace operations_test {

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
inline std::string Elements(const Json::Value& array) {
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

}  // namespace operations_test
