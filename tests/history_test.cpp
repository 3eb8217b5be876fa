// The change history on the document side: which changes make a step, undo and redo
// back to the very bytes of manifest.json and of the files a step touched, the limits,
// and a save that fails on the way.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "res/ids/global_page_ids.h"
#include "tests/history_clock.h"
#include "tests/test_support.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/history.h"
#include "theme/operations.h"
#include "theme/test_hooks.h"
#include "theme/theme_files.h"

namespace {

// A manifest with comments, a colour array of four elements and a section that no
// operation knows: undo must give all of it back as it was.
const char kManifest[] =
    "// made by hand\n"
    "{\n"
    "   \"name\" : \"Dark\",\n"
    "   \"theme\" : {\n"
    "      \"colors\" : {\n"
    "         // the frame\n"
    "         \"frame\" : [ 1, 2, 3, 4 ]\n"
    "      },\n"
    "      \"images\" : {\n"
    "         \"theme_frame\" : \"frame.png\" // kept\n"
    "      },\n"
    "      \"unknown\" : { \"a\" : 1 }\n"
    "   },\n"
    "   \"version\" : \"1.0\"\n"
    "}\n";

constexpr int kFrameColor = IDC_GLOBAL_FRAME_COLOR;   // colors/frame
constexpr int kFrameImage = IDC_GLOBAL_FRAME_IMAGE;   // images/theme_frame

class HistoryTest : public testing::Test {
 protected:
  void SetUp() override {
    ThemeFolder = dir.wpath();
    MainWindowHandle = nullptr;
    SetNarrowCodePageForTests(CP_UTF8);
    WriteFileBytes(dir.file("manifest.json"), kManifest);
    WriteFileBytes(dir.file("frame.png"), "old frame");
    ASSERT_TRUE(LoadDocument(ThemeFolder));
    ASSERT_TRUE(SaveDocument());
    start = Manifest();
    StartThemeHistory(nullptr, {});
  }
  void TearDown() override {
    EndThemeHistory();
    SetHistoryLimitsForTests(0, 0);
    SetNarrowCodePageForTests(0);
    ThemeDocument = Json::Value();
  }
  std::string Manifest() { return ReadFileBytes(dir.file("manifest.json")); }
  // A pause in typing, as long as it takes to end a run of keystrokes.
  void Pause() { clock.Advance(kTypingPauseMilliseconds); }
  void UndoAll() {
    while (UndoStepCount() > 0) ASSERT_TRUE(UndoThemeChange());
  }
  void RedoAll() {
    while (RedoStepCount() > 0) ASSERT_TRUE(RedoThemeChange());
  }
  // Keystrokes in one field: the text grows by one character each time.
  void Type(int control, const std::wstring& text) {
    const char* key = control == kFrameImage ? "theme_frame" : "theme_toolbar";
    for (size_t n = 1; n <= text.size(); ++n) {
      ChangeScope scope(nullptr, control, ChangeKind::kTyping);
      StoreImage(text.substr(0, n), key);
    }
  }

  TempDir dir;
  std::string start;
  HeldHistoryClock clock;
};

TEST_F(HistoryTest, UndoingEveryStepGivesTheStartBackByteForByteAndRedoTheEnd) {
  StoreColor(L"", "colors", "frame");                          // removes a commented key
  StoreColor(L"A0B0C0", "colors", "frame");                    // adds it again, three elements
  StoreImage(L"", "theme_frame");                            // removes a commented image
  StoreInteger(L"12", "nimbotheme", "tabstrip_height");    // a new key
  StoreTopLevelText("name", L"");                          // the empty name
  StoreTopLevelText("version", L"2.0");
  const std::string end = Manifest();
  EXPECT_EQ(UndoStepCount(), 6u);
  EXPECT_EQ(RedoStepCount(), 0u);

  ASSERT_TRUE(UndoThemeChange());
  EXPECT_EQ(Json::Value("1.0"), ThemeDocument["version"]);
  UndoAll();
  EXPECT_EQ(Manifest(), start);
  EXPECT_EQ(RedoStepCount(), 6u);
  EXPECT_FALSE(UndoThemeChange());   // nothing left

  RedoAll();
  EXPECT_EQ(Manifest(), end);
  EXPECT_FALSE(RedoThemeChange());
}

// A manifest laid out by hand: undoing every change gives its own bytes back, not the
// same document in the editor's layout.
TEST_F(HistoryTest, UndoingEveryStepGivesBackTheOpenedFilesOwnLayout) {
  EndThemeHistory();
  const std::string handMade = "{\"name\":\"Hand\",  \"version\":\"1.0\",\n\"theme\":{}}\n";
  WriteFileBytes(dir.file("manifest.json"), handMade);
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  StartThemeHistory(nullptr, {});
  StoreTopLevelText("name", L"Other");
  StoreTopLevelText("version", L"2.0");
  const std::string end = Manifest();
  ASSERT_NE(end, handMade);
  ASSERT_TRUE(UndoThemeChange());
  EXPECT_NE(Manifest(), handMade);   // one step still to go
  UndoAll();
  EXPECT_EQ(Manifest(), handMade);
  RedoAll();
  EXPECT_EQ(Manifest(), end);
}

TEST_F(HistoryTest, AChangeAfterAnUndoDropsTheRedoSteps) {
  StoreTopLevelText("name", L"One");
  StoreTopLevelText("name", L"Two");
  ASSERT_TRUE(UndoThemeChange());
  EXPECT_EQ(RedoStepCount(), 1u);
  StoreTopLevelText("name", L"Three");
  EXPECT_EQ(RedoStepCount(), 0u);
  EXPECT_EQ(UndoStepCount(), 2u);
  ASSERT_TRUE(UndoThemeChange());
  EXPECT_EQ(Json::Value("One"), ThemeDocument["name"]);
  // A save that changes nothing is no step.
  SaveDocument();
  StoreImage(L"frame.png", "theme_frame");
  EXPECT_EQ(UndoStepCount(), 1u);
  EXPECT_EQ(RedoStepCount(), 1u);
}

TEST_F(HistoryTest, KeystrokesInOneFieldAreOneStepUntilThePauseTheFocusOrAnotherField) {
  Type(kFrameImage, L"abc.png");          // one step, however many keystrokes
  EXPECT_EQ(UndoStepCount(), 1u);
  Type(kFrameImage, L"abc.pngx");         // still typing in that field
  EXPECT_EQ(UndoStepCount(), 1u);
  Type(IDC_GLOBAL_TOOLBAR_IMAGE, L"t.png");   // another field
  EXPECT_EQ(UndoStepCount(), 2u);
  clock.Advance(kTypingPauseMilliseconds - 1);   // not yet a pause
  Type(IDC_GLOBAL_TOOLBAR_IMAGE, L"t.png1");
  EXPECT_EQ(UndoStepCount(), 2u);
  Pause();
  Type(IDC_GLOBAL_TOOLBAR_IMAGE, L"t.png12");
  EXPECT_EQ(UndoStepCount(), 3u);
  EndTypingGroupOf(nullptr, IDC_GLOBAL_TOOLBAR_IMAGE);   // the focus left the field
  Type(IDC_GLOBAL_TOOLBAR_IMAGE, L"t.png123");
  EXPECT_EQ(UndoStepCount(), 4u);
  {
    ChangeScope click(nullptr, 1000, ChangeKind::kAction);   // a click is a step of its own
    StoreInteger(L"5", "nimbotheme", "tabstrip_height");
  }
  Type(IDC_GLOBAL_TOOLBAR_IMAGE, L"t.png1234");
  EXPECT_EQ(UndoStepCount(), 6u);

  ASSERT_TRUE(UndoThemeChange());
  ASSERT_TRUE(UndoThemeChange());
  EXPECT_EQ(Json::Value("t.png123"), ThemeDocument["theme"]["images"]["theme_toolbar"]);
  ASSERT_TRUE(UndoThemeChange());
  ASSERT_TRUE(UndoThemeChange());
  ASSERT_TRUE(UndoThemeChange());
  EXPECT_EQ(Json::Value("abc.pngx"), ThemeDocument["theme"]["images"]["theme_frame"]);
  ASSERT_TRUE(UndoThemeChange());
  EXPECT_EQ(Manifest(), start);

  // Typed and typed back to where it was: no step at all.
  RedoAll();
  const size_t steps = UndoStepCount();
  Type(IDC_GLOBAL_TOOLBAR_IMAGE, L"t.png12345");
  {
    ChangeScope scope(nullptr, IDC_GLOBAL_TOOLBAR_IMAGE, ChangeKind::kTyping);
    StoreImage(L"t.png1234", "theme_toolbar");
  }
  Pause();
  EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(HistoryTest, ACopiedImageIsRemovedOrGivenItsOldBytesBackByUndo) {
  WriteFileBytes(dir.file("picked.png"), "new picture");
  WriteFileBytes(dir.file("frame2.png"), "second");
  {
    ChangeScope click(nullptr, IDC_GLOBAL_FRAME_IMAGE_PICK, ChangeKind::kAction);   // a new file
    StoreImage(L"copy.png", "theme_frame");
    CopyImageIntoTheme(ThemeFolder, JoinPath(ThemeFolder, L"picked.png"), L"copy.png");
  }
  {
    ChangeScope click(nullptr, IDC_GLOBAL_FRAME_IMAGE_PICK, ChangeKind::kAction);   // a replaced file, same name
    CopyImageIntoTheme(ThemeFolder, JoinPath(ThemeFolder, L"frame2.png"), L"frame.png");
  }
  EXPECT_EQ(UndoStepCount(), 2u);
  EXPECT_EQ(ReadFileBytes(dir.file("frame.png")), "second");
  EXPECT_EQ(ReadFileBytes(dir.file("copy.png")), "new picture");

  UndoAll();
  EXPECT_EQ(ReadFileBytes(dir.file("frame.png")), "old frame");
  EXPECT_FALSE(PathFileExistsW(JoinPath(ThemeFolder, L"copy.png")));
  EXPECT_EQ(Manifest(), start);

  RedoAll();
  EXPECT_EQ(ReadFileBytes(dir.file("frame.png")), "second");
  EXPECT_EQ(ReadFileBytes(dir.file("copy.png")), "new picture");

  // Files changed outside a user's action (the preview's cache file) are no step.
  DeleteThemeFile(JoinPath(L"", L"picked.png"));
  EXPECT_EQ(UndoStepCount(), 2u);
}

TEST_F(HistoryTest, TheOldestStepsGoFirstBeyondTheLimits) {
  SetHistoryLimitsForTests(3, 20);
  for (int i = 1; i <= 5; ++i) StoreInteger(std::to_wstring(i), "nimbotheme", "tabstrip_height");
  EXPECT_EQ(UndoStepCount(), 3u);
  UndoAll();
  EXPECT_EQ(Json::Value(2), ThemeDocument["theme"]["nimbotheme"]["tabstrip_height"]);

  // Kept file bytes: two replaced files of 12 bytes each pass 20 bytes.
  RedoAll();
  WriteFileBytes(dir.file("a.png"), "aaaaaaaaaaaa");
  WriteFileBytes(dir.file("b.png"), "bbbbbbbbbbbb");
  WriteFileBytes(dir.file("src.png"), "s");
  for (const wchar_t* name : {L"a.png", L"b.png"}) {
    ChangeScope click(nullptr, IDC_GLOBAL_FRAME_IMAGE_PICK, ChangeKind::kAction);
    CopyImageIntoTheme(ThemeFolder, JoinPath(ThemeFolder, L"src.png"), name);
  }
  EXPECT_EQ(UndoStepCount(), 1u);   // every older step went to keep 24 bytes at most 20
  ASSERT_TRUE(UndoThemeChange());
  EXPECT_EQ(ReadFileBytes(dir.file("b.png")), "bbbbbbbbbbbb");
  EXPECT_FALSE(UndoThemeChange());
  EXPECT_EQ(ReadFileBytes(dir.file("a.png")), "s");   // its step is gone
}

TEST_F(HistoryTest, AReplacedFileTooBigToKeepMakesEverythingBeforeItImpossibleToUndo) {
  SetHistoryLimitsForTests(0, 8);
  StoreTopLevelText("name", L"One");
  WriteFileBytes(dir.file("picked.png"), "new picture");
  {
    ChangeScope click(nullptr, IDC_GLOBAL_FRAME_IMAGE_PICK, ChangeKind::kAction);
    StoreImage(L"big.png", "theme_frame");
    CopyImageIntoTheme(ThemeFolder, JoinPath(ThemeFolder, L"picked.png"), L"frame.png");   // 9 bytes
  }
  EXPECT_EQ(UndoStepCount(), 0u);
  StoreTopLevelText("name", L"Two");
  ASSERT_TRUE(UndoThemeChange());
  EXPECT_EQ(Json::Value("One"), ThemeDocument["name"]);
  EXPECT_FALSE(UndoThemeChange());
}

TEST_F(HistoryTest, AFailedSaveLeavesTheDocumentTheDiskAndTheHistoryAsTheyWere) {
  WriteFileBytes(dir.file("picked.png"), "new picture");
  {
    ChangeScope click(nullptr, IDC_GLOBAL_FRAME_IMAGE_PICK, ChangeKind::kAction);
    StoreImage(L"frame.png", "theme_frame");
    StoreTopLevelText("name", L"Light");
    CopyImageIntoTheme(ThemeFolder, JoinPath(ThemeFolder, L"picked.png"), L"frame.png");
  }
  const std::string end = Manifest();
  const Json::Value document = ThemeDocument;

  // manifest.json cannot be written while a folder stands in its place.
  const std::string manifest = dir.file("manifest.json");
  ASSERT_TRUE(RenamePath(manifest, dir.file("aside")));
  ASSERT_TRUE(MakeFolder(manifest));
  EXPECT_FALSE(UndoThemeChange());
  EXPECT_EQ(ThemeDocument, document);
  EXPECT_EQ(ReadFileBytes(dir.file("frame.png")), "new picture");
  EXPECT_EQ(UndoStepCount(), 1u);
  EXPECT_EQ(RedoStepCount(), 0u);
  ASSERT_TRUE(RemoveFolder(manifest));
  ASSERT_TRUE(RenamePath(dir.file("aside"), manifest));

  ASSERT_TRUE(UndoThemeChange());
  EXPECT_EQ(Manifest(), start);
  EXPECT_EQ(ReadFileBytes(dir.file("frame.png")), "old frame");

  ASSERT_TRUE(RenamePath(manifest, dir.file("aside")));
  ASSERT_TRUE(MakeFolder(manifest));
  EXPECT_FALSE(RedoThemeChange());
  EXPECT_EQ(ReadFileBytes(dir.file("frame.png")), "old frame");
  EXPECT_EQ(RedoStepCount(), 1u);
  ASSERT_TRUE(RemoveFolder(manifest));
  ASSERT_TRUE(RenamePath(dir.file("aside"), manifest));
  ASSERT_TRUE(RedoThemeChange());
  EXPECT_EQ(Manifest(), end);
  EXPECT_EQ(ReadFileBytes(dir.file("frame.png")), "new picture");
}

TEST_F(HistoryTest, AnEndedHistoryRecordsNothingAndUndoesNothing) {
  StoreTopLevelText("name", L"One");
  EndThemeHistory();
  EXPECT_FALSE(ThemeHistoryActive());
  StoreTopLevelText("name", L"Two");
  EXPECT_FALSE(UndoThemeChange());
  EXPECT_EQ(Json::Value("Two"), ThemeDocument["name"]);
}

}  // namespace
