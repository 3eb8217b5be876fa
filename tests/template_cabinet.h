// The template cabinet as the program reaches it, for the suites that read it: the
// program's resource, written to a file and unpacked through the platform's cabinet
// call into a folder, once per suite.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/json.h>

#include "platform/system.h"
#include "tests/test_support.h"

namespace template_test {

inline bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class TemplateCabinet : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    bytes_ = LoadResourceBytes(L"CAB", 128);
    ASSERT_FALSE(bytes_.empty()) << "no resource CAB 128";
    WriteFileBytes(cabPath(), bytes_);
    ASSERT_TRUE(MakeFolder(dir_->file("files")));
    unpacked_ = IterateCabinet(W(cabPath()), [](const CabinetFile& file) {
      names_.push_back(U(file.name));
      return W(Path(U(file.name)));
    });
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
    bytes_.clear();
    names_.clear();
  }

  static std::string cabPath() { return dir_->file("cab1.CAB"); }
  // Where the program unpacked a file of the cabinet, and its bytes.
  static std::string Path(const std::string& name) { return dir_->file("files") + TempDir::kSeparator + name; }
  static std::string File(const std::string& name) { return ReadFileBytes(Path(name)); }

  static Json::Value Manifest() {
    std::string text = File("manifest.json");
    text = text.substr(0, text.find('\0'));
    Json::Value root;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, root, true)) << reader.getFormattedErrorMessages();
    return root;
  }

  static inline TempDir* dir_ = nullptr;
  static inline std::string bytes_;           // the resource
  static inline std::vector<std::string> names_;   // the files the program unpacked, in order
  static inline bool unpacked_ = false;
};

}  // namespace template_test
