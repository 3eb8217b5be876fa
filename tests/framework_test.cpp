// The page framework driven on a small page of its own: fill on creation, the commit
// rule of every control kind typed key by key, the image and colour buttons, both
// branches of the state links, the mask help link and the scrolling arithmetic.
#include "tests/framework_fixture.h"

namespace {

// The tab strip page's keyFor: the bottom key of an image while g_atBottom says so.
const char* BottomKeyFor(int control, const char* key) {
  if (!g_atBottom) return key;
  const ControlKey* link = FindControlKey(control);
  const int row = link ? FindBindingKey(ImageBindings, kImageBindingCount, link->key) : -1;
  return row >= 0 && ImageBindings[row].bottomKey ? ImageBindings[row].bottomKey : key;
}

TEST_F(FrameworkTest, FillsEveryKindOnCreationWithoutWriting) {
  const std::string before = DiskBytes();
  CreatePage();
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_IMAGE), L"frame.png");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_COLOR), L"010203");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_STATUS_TEXT_COLOR), L"000000");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_TOOLBAR_HEIGHT), L"38");
  EXPECT_EQ(ComboGetCount(page, IDC_TOOLBAR_BUTTON_SPACE), 11);
  EXPECT_EQ(ComboGetCurSel(page, IDC_TOOLBAR_BUTTON_SPACE), 4);
  EXPECT_EQ(ComboGetCount(page, IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT), kAlignmentCount);
  EXPECT_EQ(ComboGetLBText(page, IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT,
                           ComboGetCurSel(page, IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT)),
            L"顶部靠左");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_GLOBAL_SHADOWFRAMESBORDER), BST_CHECKED);
  EXPECT_EQ(DiskBytes(), before) << "creating a page never writes manifest.json";
  EXPECT_EQ(g_scroll.WheelUnitsPerLine, 40);
}

TEST_F(FrameworkTest, ColourFieldCommitsAtSixCharactersOrEmpty) {
  CreatePage();
  Clear(IDC_GLOBAL_FRAME_COLOR);
  EXPECT_FALSE(Disk()["theme"]["colors"].isMember("frame")) << "empty text removes the key";

  const std::string partial = "00FF0";
  for (size_t i = 0; i < partial.size(); ++i) {
    Type(IDC_GLOBAL_FRAME_COLOR, partial.substr(i, 1));
    EXPECT_FALSE(Disk()["theme"]["colors"].isMember("frame")) << "committed at " << i + 1;
  }
  Type(IDC_GLOBAL_FRAME_COLOR, "0");
  Json::Value frame = Disk()["theme"]["colors"]["frame"];
  ASSERT_EQ(frame.size(), 3u);
  EXPECT_EQ(frame[0].asInt(), 0);
  EXPECT_EQ(frame[1].asInt(), 255);
  EXPECT_EQ(frame[2].asInt(), 0);

  Type(IDC_GLOBAL_FRAME_COLOR, "1");  // seven characters: nothing is committed
  EXPECT_EQ(Disk()["theme"]["colors"]["frame"][1].asInt(), 255);
  PressKeyOn(Item(IDC_GLOBAL_FRAME_COLOR), kKeyHome);
  PressKeyOn(Item(IDC_GLOBAL_FRAME_COLOR), kKeyDelete);  // "0FF001": six again
  frame = Disk()["theme"]["colors"]["frame"];
  EXPECT_EQ(frame[0].asInt(), 15);
  EXPECT_EQ(frame[1].asInt(), 240);
  EXPECT_EQ(frame[2].asInt(), 1);

  // The nimbotheme field stores in its own section.
  Clear(IDC_GLOBAL_STATUS_TEXT_COLOR);
  Type(IDC_GLOBAL_STATUS_TEXT_COLOR, "ABCDEF");
  const Json::Value status = Disk()["theme"]["nimbotheme"]["status_text_color"];
  EXPECT_EQ(status[0].asInt(), 0xAB);
  EXPECT_EQ(status[2].asInt(), 0xEF);
  EXPECT_FALSE(Disk()["theme"]["colors"].isMember("status_text_color"));
}

// A colour written as elsewhere, "#RRGGBB", pasted or typed: the "#" (and blanks
// round it) is dropped before the six-character rule, the field shows the six digits
// in upper case, and manifest.json holds the colour. Typing it passes "#00FF0", six
// characters but five digits: nothing is committed there and no message comes.
TEST_F(FrameworkTest, ColourFieldTakesAPastedOrTypedHashColourAsItsSixDigits) {
  CreatePage();
  struct Case {
    const char* how;
    std::wstring pasted;   // empty: type `typed` key by key instead
    std::string typed;
    std::wstring shown;
    const char* written;   // the key's line in manifest.json
  };
  const Case cases[] = {
      {"pasted", L"#FF00AA", "", L"FF00AA", "\"frame\" : [ 255, 0, 170 ]"},
      {"pasted in lower case with blanks", L" #0a0b0c ", "", L"0A0B0C", "\"frame\" : [ 10, 11, 12 ]"},
      {"typed", L"", "#00FF00", L"00FF00", "\"frame\" : [ 0, 255, 0 ]"},
      {"pasted without #", L"123456", "", L"123456", "\"frame\" : [ 18, 52, 86 ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ModalScript script;   // no message may come
    ScopedModalScript guard(script);
    if (c.pasted.empty()) {
      Clear(IDC_GLOBAL_FRAME_COLOR);
      Type(IDC_GLOBAL_FRAME_COLOR, c.typed);
    } else {
      PasteText(Item(IDC_GLOBAL_FRAME_COLOR), c.pasted);
    }
    EXPECT_EQ(Text(IDC_GLOBAL_FRAME_COLOR), c.shown);
    EXPECT_NE(DiskBytes().find(c.written), std::string::npos) << DiskBytes();
    EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_FRAME_COLOR), L"");
    EXPECT_TRUE(script.asked.empty());
    EXPECT_EQ(script.unexpected, 0);
  }
  // The nimbotheme section's fields take it alike.
  PasteText(Item(IDC_GLOBAL_STATUS_TEXT_COLOR), L"#ABCDEF");
  EXPECT_EQ(Text(IDC_GLOBAL_STATUS_TEXT_COLOR), L"ABCDEF");
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["status_text_color"][1].asInt(), 0xCD);
}

// A text that is not stored is marked at its field, with the reason as its tooltip,
// and manifest.json keeps what it had; the mark goes once the field holds a stored
// value again, whether typed, cleared or filled from the document.
TEST_F(FrameworkTest, ColourFieldMarksATextItDoesNotStoreUntilOneIsStored) {
  CreatePage();
  const std::string before = DiskBytes();
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_FRAME_COLOR), L"") << "a filled field is not marked";

  PasteText(Item(IDC_GLOBAL_FRAME_COLOR), L"FF00A");   // over the stored 010203, in one change
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_FRAME_COLOR), kColorFieldMark);
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_STATUS_TEXT_COLOR), L"") << "only that field";
  EXPECT_EQ(DiskBytes(), before);
  Type(IDC_GLOBAL_FRAME_COLOR, "A");
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_FRAME_COLOR), L"");
  EXPECT_EQ(Disk()["theme"]["colors"]["frame"][2].asInt(), 0xAA);

  // Five digits with a "#", and seven: marked, nothing written.
  const std::string stored = DiskBytes();
  PasteText(Item(IDC_GLOBAL_FRAME_COLOR), L"#12345");
  EXPECT_EQ(Text(IDC_GLOBAL_FRAME_COLOR), L"#12345") << "an unstored text stays as it was given";
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_FRAME_COLOR), kColorFieldMark);
  PasteText(Item(IDC_GLOBAL_FRAME_COLOR), L"1234567");
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_FRAME_COLOR), kColorFieldMark);
  EXPECT_EQ(DiskBytes(), stored);

  // Six characters that are no colour: the format message as before, and the mark.
  {
    ModalScript script;
    ScopedModalScript guard(script);
    script.Ok();
    PasteText(Item(IDC_GLOBAL_FRAME_COLOR), L"12345G");
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].text, L"输入的颜色值格式错误。请重新输入。");
    EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_FRAME_COLOR), kColorFieldMark);
    EXPECT_EQ(DiskBytes(), stored);
  }
  PressKeyOn(Item(IDC_GLOBAL_FRAME_COLOR), kKeyBackspace);
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_FRAME_COLOR), kColorFieldMark) << "five characters";
  Clear(IDC_GLOBAL_FRAME_COLOR);
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_FRAME_COLOR), L"") << "an empty field removes its key";
  EXPECT_FALSE(Disk()["theme"]["colors"].isMember("frame"));

  // Filling the page again (undo, redo) shows the document's value, unmarked.
  Type(IDC_GLOBAL_STATUS_TEXT_COLOR, "0");
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_STATUS_TEXT_COLOR), kColorFieldMark);
  RefillPage(page);
  EXPECT_EQ(Text(IDC_GLOBAL_STATUS_TEXT_COLOR), L"000000");
  EXPECT_EQ(GetFieldMark(page, IDC_GLOBAL_STATUS_TEXT_COLOR), L"");
}

TEST_F(FrameworkTest, ImageAndNumberFieldsCommitEveryKeystroke) {
  CreatePage();
  Clear(IDC_GLOBAL_FRAME_IMAGE);
  EXPECT_FALSE(Disk()["theme"]["images"].isMember("theme_frame"));
  Type(IDC_GLOBAL_FRAME_IMAGE, "a");
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"].asString(), "a");
  Type(IDC_GLOBAL_FRAME_IMAGE, "b");
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"].asString(), "ab");

  Clear(IDC_TOOLBAR_HEIGHT);
  EXPECT_FALSE(Disk()["theme"]["nimbotheme"].isMember("toolbar_height"));
  Type(IDC_TOOLBAR_HEIGHT, "4");
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["toolbar_height"], Json::Value(4));
  Type(IDC_TOOLBAR_HEIGHT, "5");
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["toolbar_height"], Json::Value(45));
}

TEST_F(FrameworkTest, ListsCommitWhenAnItemIsConfirmedAndCheckBoxOnClick) {
  CreatePage();
  ChooseNext(IDC_TOOLBAR_BUTTON_SPACE);  // "4" → "5", confirmed
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["toolbar_button_space"], Json::Value(5));

  ChooseNext(IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT);  // "顶部靠左" → "底部靠左"
  EXPECT_EQ(Disk()["theme"]["properties"]["ntp_background_alignment"].asString(), "left bottom");

  Click(IDC_GLOBAL_SHADOWFRAMESBORDER);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_GLOBAL_SHADOWFRAMESBORDER), BST_UNCHECKED);
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["shadowframesborder"], Json::Value(false));
  Click(IDC_GLOBAL_SHADOWFRAMESBORDER);
  EXPECT_EQ(Disk()["theme"]["nimbotheme"]["shadowframesborder"], Json::Value(true));
}

TEST_F(FrameworkTest, ColourButtonWritesThePickedColourIntoItsField) {
  CreatePage();
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();
  Click(IDC_GLOBAL_FRAME_COLOR_PICK);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_COLOR), L"010203");

  script.Color(RGB(1, 2, 255));
  Click(IDC_GLOBAL_FRAME_COLOR_PICK);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_COLOR), L"0102FF");
  const Json::Value frame = Disk()["theme"]["colors"]["frame"];
  EXPECT_EQ(frame[2].asInt(), 255);
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[1].kind, ModalKind::ChooseColor);
  EXPECT_EQ(script.asked[1].owner, page);
  EXPECT_EQ(script.asked[1].color, 0u) << "the picker opens on black";
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(FrameworkTest, ImageButtonNamesThePickedFileAndCopiesItIn) {
  CreatePage();
  TempDir elsewhere;
  WriteFileBytes(elsewhere.file("pic.png"), "PNGDATA");
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();
  Click(IDC_GLOBAL_FRAME_IMAGE_PICK);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_IMAGE), L"frame.png");

  script.Path(JoinPath(elsewhere.wpath(), L"pic.png"));
  Click(IDC_GLOBAL_FRAME_IMAGE_PICK);
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_IMAGE), L"pic.png");
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"].asString(), "pic.png");
  EXPECT_EQ(ReadFileBytes(dir.file("pic.png")), "PNGDATA");
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[1].kind, ModalKind::OpenFile);
  EXPECT_EQ(script.asked[1].owner, page);
  EXPECT_EQ(script.asked[1].caption, L"选择图片文件");
  ASSERT_EQ(script.asked[1].filter.size(), 1u);
  EXPECT_EQ(script.asked[1].filter[0].first, L"*.PNG");
  EXPECT_EQ(script.asked[1].filter[0].second, L"*.png");
}

// ---- state links ----------------------------------------------------------------------

TEST_F(FrameworkTest, StateLinkWithItsFileBindsItAndShowsIt) {
  WriteFileBytes(dir.file(std::string(kMinimizeKey) + ".png"), "IMG");
  CreatePage();
  ModalScript script;
  ScopedModalScript guard(script);
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  EXPECT_EQ(Disk()["theme"]["images"][kMinimizeKey].asString(), std::string(kMinimizeKey) + ".png")
      << "the entry names the key's file, whatever it named before";
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[0].initialPath, ThemeFile(std::string(kMinimizeKey) + ".png"));

  // Already bound: nothing is written again.
  ASSERT_TRUE(DeleteFileW(ThemeFile("manifest.json")));
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  EXPECT_FALSE(PathFileExistsW(ThemeFile("manifest.json")));
  EXPECT_EQ(script.asked.size(), 2u);
}

TEST_F(FrameworkTest, StateLinkSaysWhenNothingOpensTheFolder) {
  WriteFileBytes(dir.file(std::string(kMinimizeKey) + ".png"), "IMG");
  CreatePage();
  ModalScript script;
  script.noFileManager = true;
  script.Ok();
  ScopedModalScript guard(script);
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  EXPECT_EQ(Disk()["theme"]["images"][kMinimizeKey].asString(), std::string(kMinimizeKey) + ".png");
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[1].kind, ModalKind::MessageBox);
  EXPECT_EQ(script.asked[1].text, FolderNotOpenedMessage(dir.wpath()));
  EXPECT_EQ(script.asked[1].caption, L"皮肤制作工具");
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(FrameworkTest, StateLinkWithoutItsFileAsksAndFollowsTheAnswer) {
  CreatePage();
  TempDir elsewhere;
  WriteFileBytes(elsewhere.file("mine.png"), "MINE");
  const std::wstring picked = JoinPath(elsewhere.wpath(), L"mine.png");
  const std::string target = dir.file(std::string(kMinimizeKey) + ".png");

  struct Case {
    const char* what;
    bool ok;            // the question's answer
    bool pick;          // the picker's answer
    bool bound;         // the key names its file afterwards
  } cases[] = {
      {"Cancel removes the key", false, false, false},
      {"OK and a picked file binds it under the key's name", true, true, true},
      {"OK and a cancelled picker removes the key", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileW(Utf8ToWide(target));
    ThemeDocument["theme"]["images"][kMinimizeKey] = "other.png";
    ModalScript script;
    ScopedModalScript guard(script);
    if (c.ok) script.Ok(); else script.Cancel();
    if (c.ok) {
      if (c.pick) script.Path(picked); else script.Cancel();
    }
    ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
    ASSERT_GE(script.asked.size(), 1u);
    ExpectQuestion(script.asked[0], kMissingImageQuestion, page);
    for (const ModalRequest& r : script.asked) EXPECT_NE(r.kind, ModalKind::Reveal);
    EXPECT_EQ(script.unexpected, 0);
    const Json::Value images = Disk()["theme"]["images"];
    if (c.bound) {
      EXPECT_EQ(images[kMinimizeKey].asString(), std::string(kMinimizeKey) + ".png");
      EXPECT_EQ(ReadFileBytes(target), "MINE");
    } else {
      EXPECT_FALSE(images.isMember(kMinimizeKey));
      EXPECT_FALSE(PathFileExistsW(Utf8ToWide(target)));
    }
  }
}

// Enter on a focused link (NM_RETURN) is no click: nothing is asked, nothing changes.
TEST_F(FrameworkTest, EnterOnAStateLinkDoesNothing) {
  CreatePage();
  const std::string before = DiskBytes();
  ModalScript script;
  ScopedModalScript guard(script);
  HWND link = Item(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  ASSERT_NE(link, nullptr);
  FocusControl(link);
  PressKeyOn(link, kKeyEnter);
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(script.unexpected, 0);
  EXPECT_EQ(DiskBytes(), before);
  EXPECT_EQ(ThemeDocument["theme"]["images"][kMinimizeKey].asString(), "other.png");
}

TEST_F(FrameworkTest, StateLinkVariantUsesTheAnsweredKeyAndAlwaysWrites) {
  // The tab strip page's form: the key depends on the page's state, stored as text.
  g_spec.keyFor = BottomKeyFor;
  g_spec.linkStore = LinkStore::Text;
  WriteFileBytes(dir.file("nimbo_theme_active_tab_left_reverse.png"), "R");
  WriteFileBytes(dir.file("nimbo_theme_active_tab_left.png"), "T");
  CreatePage();
  ModalScript script;
  ScopedModalScript guard(script);

  g_atBottom = true;
  ClickLink(IDC_TABSTRIP_ACTIVE_TAB_LEFT);
  EXPECT_EQ(Disk()["theme"]["images"]["nimbo_theme_active_tab_left_reverse"].asString(),
            "nimbo_theme_active_tab_left_reverse.png");
  EXPECT_FALSE(Disk()["theme"]["images"].isMember("nimbo_theme_active_tab_left"));

  ASSERT_TRUE(DeleteFileW(ThemeFile("manifest.json")));
  ClickLink(IDC_TABSTRIP_ACTIVE_TAB_LEFT);  // the same name again is still written
  EXPECT_TRUE(PathFileExistsW(ThemeFile("manifest.json")));

  g_atBottom = false;
  ClickLink(IDC_TABSTRIP_ACTIVE_TAB_LEFT);
  EXPECT_EQ(Disk()["theme"]["images"]["nimbo_theme_active_tab_left"].asString(),
            "nimbo_theme_active_tab_left.png");
  ASSERT_EQ(script.asked.size(), 3u);
  EXPECT_EQ(script.asked[2].initialPath, ThemeFile("nimbo_theme_active_tab_left.png"));
}

TEST_F(FrameworkTest, StateLinkRefusesAThemeFolderTooLongForThePath) {
  CreatePage();
  const Json::Value before = ThemeDocument;
  // 215 + "/" + 39 + ".png" = 259 units fit the 260-unit buffer; one more does not.
  ThemeFolder = L"/" + std::wstring(214, L'd');
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();   // the fitting path: the file is missing, the question is asked
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, kMissingImageQuestion);

  ThemeDocument = before;
  ThemeFolder = L"/" + std::wstring(215, L'd');
  script.asked.clear();
  script.Ok();
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::MessageBox);
  EXPECT_NE(script.asked[0].text, kMissingImageQuestion);
  EXPECT_EQ(script.asked[0].owner, page);
  EXPECT_EQ(ThemeDocument, before) << "nothing changes";
}

TEST_F(FrameworkTest, MaskHelpLinkOpensTheMaskPageInTheBrowser) {
  TempDir browserDir;
  ModalScript script;
  {
    RecordingBrowser browser(browserDir.file("args.txt"));
    BrowserExePath = browser.program();
    CreatePage();
    ScopedModalScript guard(script);
    ClickLink(IDC_MASK_HELP);
    // The browser is a process of its own; wait for it to have run.
    EXPECT_TRUE(WaitFor([&] { return PathFileExistsW(Utf8ToWide(browser.log())); }, 10));
    EXPECT_EQ(ReadFileBytes(browser.log()), WideToUtf8(HelpUrl(L"mask")) + "\n");
    EXPECT_TRUE(script.asked.empty()) << "the mask help link is no state link";
  }
  ScopedModalScript guard(script);

  // A browser that cannot be started: said, with the page's address.
  BrowserExePath = Utf8ToWide(dir.file("no browser"));
  script.Ok();
  ClickLink(IDC_MASK_HELP);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].text, std::wstring(kHelpPageFailed) + L"\r\n" + HelpUrl(L"mask"));
  EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
  EXPECT_EQ(script.asked[0].owner, page);
}

// ---- scrolling ------------------------------------------------------------------------

TEST(WheelArithmetic, UnitsPerLineFromTheSystemSetting) {
  struct { unsigned lines; int units; } cases[] = {
      {0, 0}, {1, 120}, {3, 40}, {7, 17}, {120, 1}, {121, 0}, {0xFFFFFFFFu, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WheelUnitsPerLine(c.lines), c.units) << c.lines;
}

TEST_F(FrameworkTest, ScrollBarHasTwoPositionsOneStepApart) {
  CreatePage();
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(page, SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 1);
  EXPECT_EQ(info.nPage, 1u);
  EXPECT_EQ(info.nPos, 0);

  HWND edit = Item(IDC_GLOBAL_FRAME_IMAGE);
  const int top = TopInWindow(edit);
  // 390 pixels at the reference dialog-unit size, scaled to the page as drawn.
  const int step = PageScrollStep(page, 390);
  SendMessageW(page, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(TopInWindow(edit), top - step);
  SendMessageW(page, WM_VSCROLL, SB_PAGEDOWN, 0);   // already at the bottom
  EXPECT_EQ(TopInWindow(edit), top - step);
  SendMessageW(page, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(TopInWindow(edit), top);
}

TEST_F(FrameworkTest, OneNotchIsThreeLinesAndTheRemainderWaits) {
  CreatePage();
  SendMessageW(page, WM_VSCROLL, SB_BOTTOM, 0);
  g_lineUps = g_lineDowns = 0;

  TurnWheel(page, 120);
  EXPECT_EQ(g_lineUps, 3);
  SCROLLINFO info;
  info.fMask = SIF_POS;
  GetScrollInfo(page, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 0) << "the first line reaches the top";

  g_lineUps = 0;
  TurnWheel(page, 60);   // 60 = one line of 40, 20 kept
  EXPECT_EQ(g_lineUps, 1);
  TurnWheel(page, 60);   // 20 + 60 = two lines
  EXPECT_EQ(g_lineUps, 3);
  EXPECT_EQ(g_scroll.WheelAccumulator, 0);

  TurnWheel(page, -120);
  EXPECT_EQ(g_lineDowns, 3);
  GetScrollInfo(page, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 1);
}

TEST_F(FrameworkTest, WheelIsOffForScreenAtATimeOrMoreThan120Lines) {
  for (unsigned lines : {0u, 121u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(lines);
    SetWheelScrollLinesForTests(lines);
    CreatePage();
    EXPECT_EQ(g_scroll.WheelUnitsPerLine, 0);
    g_lineUps = g_lineDowns = 0;
    TurnWheel(page, 120);
    TurnWheel(page, -240);
    EXPECT_EQ(g_lineUps + g_lineDowns, 0);
    DestroyWindow(page);
    DestroyWindow(host);
    page = host = nullptr;
  }
}

// ---- bad input ------------------------------------------------------------------------

TEST_F(FrameworkTest, WronglyTypedValuesShowWhatTheyCanAndTakeNewOnes) {
  WriteFileBytes(dir.file("manifest.json"), R"({
   "name" : "x", "version" : "1",
   "theme" : {
      "colors" : { "frame" : "red" },
      "images" : { "theme_frame" : 12 },
      "nimbotheme" : { "toolbar_height" : "tall", "toolbar_button_space" : [ 1 ],
                       "shadowframesborder" : "yes", "status_text_color" : { "r" : 1 } },
      "properties" : [ "top" ]
   }
})");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  CreatePage();
  ModalScript script;
  ScopedModalScript guard(script);
  Clear(IDC_GLOBAL_FRAME_COLOR);
  Type(IDC_GLOBAL_FRAME_COLOR, "112233");
  Clear(IDC_TOOLBAR_HEIGHT);
  Type(IDC_TOOLBAR_HEIGHT, "7");
  ChooseNext(IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT);
  const Json::Value disk = Disk();
  EXPECT_EQ(disk["theme"]["colors"]["frame"][0].asInt(), 0x11);
  EXPECT_EQ(disk["theme"]["nimbotheme"]["toolbar_height"], Json::Value(7));
  EXPECT_TRUE(disk["theme"]["properties"]["ntp_background_alignment"].isString());
}

// Filling shows; it stores nothing, not even in memory: values that a field's commit
// would write otherwise (an empty image name, a real number, a colour component past
// 255) stay as they are through the creation and a refill, and the first save writes
// them as they were.
TEST_F(FrameworkTest, ShowingStoresNothingOnCreationOrRefill) {
  WriteFileBytes(dir.file("manifest.json"), R"({
   "name" : "x", "version" : "1",
   "theme" : {
      "colors" : { "frame" : [ 1.0, 2, 300 ] },
      "images" : { "theme_frame" : "" },
      "nimbotheme" : { "toolbar_height" : 38.0, "status_text_color" : [ 0, 0, 0, 9 ] },
      "properties" : { "ntp_background_alignment" : "top" }
   }
})");
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  const std::string loaded = ThemeDocument.toStyledString();
  CreatePage();
  EXPECT_FALSE(PageFilling());
  EXPECT_EQ(GetDlgItemTextW(page, IDC_GLOBAL_FRAME_COLOR), L"0102FF");
  EXPECT_EQ(GetDlgItemTextW(page, IDC_TOOLBAR_HEIGHT), L"38");
  EXPECT_EQ(ThemeDocument.toStyledString(), loaded) << "creation";
  RefillPage(page);
  EXPECT_EQ(ThemeDocument.toStyledString(), loaded) << "refill";

  Click(IDC_GLOBAL_SHADOWFRAMESBORDER);
  const Json::Value disk = Disk();
  EXPECT_TRUE(disk["theme"]["images"].isMember("theme_frame"));
  EXPECT_EQ(disk["theme"]["colors"]["frame"][2].asInt(), 300);
  EXPECT_TRUE(disk["theme"]["nimbotheme"]["toolbar_height"].isDouble());
}

TEST(PageFillGuardTest, NestsAndPutsBackWhatItFound) {
  EXPECT_FALSE(PageFilling());
  {
    const PageFillGuard outer;
    EXPECT_TRUE(PageFilling());
    {
      const PageFillGuard inner;
      EXPECT_TRUE(PageFilling());
    }
    EXPECT_TRUE(PageFilling()) << "the inner guard leaves the outer one's state";
  }
  EXPECT_FALSE(PageFilling());
}

}  // namespace
