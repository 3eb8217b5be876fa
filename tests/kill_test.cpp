// A save loop killed at random moments: afterwards the manifest always loads as the
// document before or after the save that was cut short, whether the save replaces the
// file or, for a file with a second hard link, rewrites it in place (then, when the kill
// left the file damaged, by restoring the backup the save kept). No temporary file of
// ours stays in the theme folder once the theme is opened again.
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/open_theme.h"
#include "platform/seam.h"
#include "platform/safe_save.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/support/child_process.h"
#include "tests/test_support.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/manifest_backup.h"

namespace {

const char kFirst[] = "{ \"name\" : \"kill\", \"version\" : \"1\" }";

// Starts the save loop on `folder` and kills it after `micros` microseconds.
void RunAndKill(const std::string& folder, int micros) {
  ChildProcess loop(HelperBesideSuite("save-loop"), {folder});
  ASSERT_TRUE(loop.started());
  std::this_thread::sleep_for(std::chrono::microseconds(micros));
  int code = 0;
  ASSERT_TRUE(loop.Kill(&code)) << "the save loop ended by itself: " << code;
}

// The manifest is the first document or one of the loop's two.
void ExpectOldOrNew() {
  const Json::Value& doc = ThemeDocument;
  ASSERT_TRUE(doc.isObject());
  EXPECT_EQ(doc["name"].asString(), "kill");
  if (!doc.isMember("n")) {
    EXPECT_FALSE(doc.isMember("pad"));
    return;
  }
  const int n = doc["n"].asInt();
  EXPECT_EQ(doc["pad"].asString().size(), n ? 300000u : 10u);
}

int StrayFiles(const std::string& folder) {
  int stray = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(W(folder))))
    if (e.path().filename().wstring().rfind(L".manifest.json.", 0) == 0) ++stray;
  return stray;
}

void KillSavesAndCheck(bool secondLink, int rounds) {
  TempDir dir;
  const std::string manifest = dir.file("manifest.json");
  WriteFileBytes(manifest, kFirst);
  if (secondLink) {
    std::filesystem::create_hard_link(std::filesystem::path(W(manifest)),
                                      std::filesystem::path(W(dir.file("other-name.json"))));
  }
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> micros(5000, 120000);
  int damaged = 0;
  int strays = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RunAndKill(dir.path(), micros(random));
    strays += StrayFiles(dir.path()) > 0;
    ThemeDocument = Json::Value();
    ModalScript script;
    script.Ok();
    {
      ScopedModalScript guard(script);
      ASSERT_TRUE(OpenThemeDocument(dir.wpath())) << ReadFileBytes(manifest).substr(0, 200);
    }
    // A question comes only for a damaged manifest with a backup: the restore question.
    if (!script.asked.empty()) {
      ++damaged;
      EXPECT_EQ(script.asked[0].text, kRestoreBackupQuestion);
    }
    ExpectOldOrNew();
    EXPECT_EQ(StrayFiles(dir.path()), 0);
    EXPECT_FALSE(PathFileExistsW(InPlaceBackupPath(W(manifest))));
    if (secondLink) {
      EXPECT_EQ(ReadFileBytes(dir.file("other-name.json")), ReadFileBytes(manifest));
    }
  }
  if (!secondLink) {
    EXPECT_EQ(damaged, 0);
  }
  std::printf("%d rounds: %d left a damaged manifest (restored), %d left temporary files\n",
              rounds, damaged, strays);
}

TEST(KillTest, AReplacingSaveKilledAnywhereLeavesTheOldOrTheNewDocument) {
  KillSavesAndCheck(false, 60);
}

TEST(KillTest, AnInPlaceSaveKilledAnywhereLeavesTheOldOrTheNewDocument) {
  KillSavesAndCheck(true, 60);
}

}  // namespace
