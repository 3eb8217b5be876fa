// The "全局" page on the real main window: its fill from the template theme, the one
// field that writes two separator keys, the buttons and the fields they serve, the
// window control links, the mask help link and its scroll step.
#include <cstdio>

#include "pages/image_guidance.h"
#include "pages/pages.h"
#include "pages/scroll_step.h"
#include "platform/content.h"
#include "platform/test_hooks.h"
#include "res/ids/global_page_ids.h"
#include "tests/image_bytes.h"
#include "tests/page_fixture.h"
#include "theme/operations.h"

namespace {

// The toolbar separator field writes both of these keys. When the page is created, the toolbar
// value is copied into the bookmark key, or the bookmark key is dropped if there is no toolbar
// value.
constexpr char kToolbarSeparator[] = "toolbar_bottom_seperator_color";
constexpr char kBookmarkSeparator[] = "bookmark_content_seperator_color";

// A small theme whose two separator colours differ.
std::string SeparatorManifest(bool withToolbarSeparator) {
  // The manifest is built from three raw strings. When withToolbarSeparator is false the toolbar
  // key is left out, and the bookmark colour [9,9,9] becomes the only separator. The optional line
  // ends with a comma, and "force_aero" always follows it, so the JSON stays valid in both cases.
  return std::string(R"({
   "name" : "分割线",
   "version" : "1",
   "theme" : {
      "colors" : { "frame" : [ 77, 139, 217 ] },
      "images" : { "theme_frame" : "frame.png" },
      "nimbotheme" : {
         "bookmark_content_seperator_color" : [ 9, 9, 9 ],)") +
         (withToolbarSeparator ? R"(
         "toolbar_bottom_seperator_color" : [ 1, 2, 3 ],)" : "") + R"(
         "force_aero" : true,
         "version" : 1
      }
   }
}
)";
}

// These tests use PageFixture's dir, page, Load, OpenPage and its disk and field helpers, and add
// nothing of their own.
class GlobalPage : public PageFixture {};

TEST_F(GlobalPage, TemplateThemeOpensAsItsFieldsAndBoxesSay) {
  UseTemplateTheme();
  Load();
  // The bytes are captured before the SaveCounter starts and before OpenPage. Anything written
  // while the page is being created then shows up as a byte difference or as a counted save.
  const std::string before = DiskBytes();
  SaveCounter saves(dir.path());
  OpenPage(kGlobalPage);

  // Both check boxes start checked in the template theme, which the check-box test below relies
  // on.
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_GLOBAL_FORCE_AERO), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_GLOBAL_SHADOWFRAMESBORDER), BST_CHECKED);
  struct {
    int field;
    const wchar_t* text;
  } fields[] = {
      {IDC_GLOBAL_FRAME_IMAGE, L"theme_frame_default.png"},
      {IDC_GLOBAL_TOOLBAR_IMAGE, L"theme_toolbar_default.png"},
      {IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE, L""},
      {IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE, L"separator.png"},
      {IDC_GLOBAL_FRAME_COLOR, L"4D8BD9"},
      {IDC_GLOBAL_BOOKMARK_TEXT_COLOR, L"13328A"},
      {IDC_GLOBAL_TOOLBAR_COLOR, L"D2E1F6"},
      {IDC_GLOBAL_STATUS_TEXT_COLOR, L"13328A"},
      {IDC_GLOBAL_STATUS_BG_COLOR, L"D2E1F6"},
      {IDC_GLOBAL_STATUS_CONTENT_SEPERATOR_COLOR, L"B6BAC0"},
      {IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR, L"B6BAC0"},
      {IDC_GLOBAL_CAPTION_TEXT_COLOR, L"FFFFFF"},
  };
  // Streaming the control id makes a failing row identifiable, because the loop body is shared by
  // every row.
  for (const auto& f : fields) EXPECT_EQ(Text(f.field), f.text) << f.field;

  EXPECT_EQ(saves.Take(), 0) << "creating the page writes nothing";
  EXPECT_EQ(DiskBytes(), before);
  // The empty right-background field must not make opening the page add that key to the in-memory
  // document.
  EXPECT_FALSE(ThemeDocument["theme"]["images"].isMember("nimbo_theme_opaqueframe_right_bk"));
}

// Resting the mouse on an image field tells the image's size in pixels and the size
// the browser draws it at, from the theme's own layout values (the template names none:
// the browser's 34-pixel tab strip and 38-pixel toolbar), and follows stores and files.
TEST_F(GlobalPage, ImageFieldTooltipsTellTheImageSizeAndTheSizeTheBrowserDrawsIt) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  // The tooltip is read from the control as the page set it. sizeOf decodes the actual file in the
  // theme folder, so the expected pixel size follows whatever the template ships.
  auto tip = [&](int id) { return ControlToolTipForTests(Item(id)).text; };
  auto sizeOf = [&](const wchar_t* name) {
    int w = 0, h = 0;
    std::string format;
    EXPECT_TRUE(DecodeImageSize(JoinPath(dir.wpath(), name), &w, &h, &format)) << name;
    return L"图片大小：" + std::to_wstring(w) + L"×" + std::to_wstring(h) + L" 像素";
  };
  // Drawing heights come from layout values. The frame height is 50, which is the tab strip's 34
  // plus 16 above it. The toolbar height is 88, which is the toolbar's 38 plus that 50 drawn over
  // the current tab.
  const struct {
    int field;
    std::wstring text;
  } rows[] = {
      {IDC_GLOBAL_FRAME_IMAGE, L"theme_frame\n" + sizeOf(L"theme_frame_default.png") +
                                   L"\n浏览器绘制大小：高 50 像素（标签栏高 34 像素，加上方 16 像素），宽随窗口平铺"},
      {IDC_GLOBAL_TOOLBAR_IMAGE,
       L"theme_toolbar\n" + sizeOf(L"theme_toolbar_default.png") +
           L"\n浏览器绘制大小：高 88 像素（工具栏高 38 像素；图片上部 50 像素画在当前标签上），宽随窗口平铺"},
      {IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE,
       L"nimbo_theme_opaqueframe_right_bk\n未指定图片\n浏览器绘制大小：按图片本身大小，画在窗口右上角"},
      {IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE,
       L"nimbo_theme_statusbar_control_seperator\n" + sizeOf(L"separator.png") +
           L"\n浏览器绘制大小：按图片本身大小，在状态栏（高 24 像素）中垂直居中"},
  };
  for (const auto& row : rows) EXPECT_EQ(tip(row.field), row.text) << row.field;
  // Only the four image fields carry a size tooltip; a colour field's tooltip text is empty.
  EXPECT_EQ(tip(IDC_GLOBAL_FRAME_COLOR), L"") << "colour fields have no such tooltip";

  // A layout value changed: the sizes follow at the next hover.
  ASSERT_TRUE(StoreInteger(L"40", "nimbotheme", "tabstrip_height"));
  // Worked through the formulas: with tabstrip_height 40, the frame becomes 40+16=56 and the
  // toolbar becomes 38+56=94. This shows that the tooltip is recomputed at each hover, not when
  // the page opens.
  EXPECT_NE(tip(IDC_GLOBAL_FRAME_IMAGE).find(L"高 56 像素（标签栏高 40 像素"), std::wstring::npos);
  EXPECT_NE(tip(IDC_GLOBAL_TOOLBAR_IMAGE).find(L"高 94 像素（工具栏高 38 像素"), std::wstring::npos);

  // The field's image changed, went missing, broke, or was replaced on disk.
  WriteFileBytes(dir.file("small.png"), PngBytes(30, 20));
  // Retype replaces the whole field text, so the next hover describes small.png, which was just
  // written as 30×20.
  Retype(IDC_GLOBAL_FRAME_IMAGE, "small.png");
  EXPECT_NE(tip(IDC_GLOBAL_FRAME_IMAGE).find(L"\n图片大小：30×20 像素\n"), std::wstring::npos);
  // A name with no file behind it gets the missing-file line, but the drawing-size line still
  // follows it.
  Retype(IDC_GLOBAL_FRAME_IMAGE, "gone.png");
  EXPECT_NE(tip(IDC_GLOBAL_FRAME_IMAGE).find(L"\n图片缺失：gone.png（文件不存在）\n浏览器绘制大小："), std::wstring::npos);
  // Bytes that are not an image give the broken-image text instead of a size.
  WriteFileBytes(dir.file("broken.png"), "no png");
  Retype(IDC_GLOBAL_FRAME_IMAGE, "broken.png");
  EXPECT_NE(tip(IDC_GLOBAL_FRAME_IMAGE).find(L"\n图片损坏：broken.png（无法读取或不是图片）"), std::wstring::npos);
  // The file is rewritten without retyping the field. The new 640×90 size appears anyway, so the
  // file is re-read at hover time.
  WriteFileBytes(dir.file("broken.png"), PngBytes(640, 90));
  EXPECT_NE(tip(IDC_GLOBAL_FRAME_IMAGE).find(L"\n图片大小：640×90 像素\n"), std::wstring::npos);
  WriteFileBytes(dir.file("photo.jpg"), TinyJpegBytes());   // the frame is drawn from a PNG only
  Retype(IDC_GLOBAL_FRAME_IMAGE, "photo.jpg");
  // The JPEG's size is decoded and shown, but it is marked as not drawn here.
  EXPECT_NE(tip(IDC_GLOBAL_FRAME_IMAGE).find(L"\n图片大小：4×3 像素（不是PNG图片，浏览器在此处不显示）\n"), std::wstring::npos);
  // A relative path that climbs out of the theme folder is reported rather than opened.
  Retype(IDC_GLOBAL_FRAME_IMAGE, "../outside.png");
  EXPECT_NE(tip(IDC_GLOBAL_FRAME_IMAGE).find(L"\n图片路径超出皮肤文件夹：../outside.png"), std::wstring::npos);
  Clear(IDC_GLOBAL_FRAME_IMAGE);
  // An empty field is described with kImageNotNamedText between newlines, the same slot the size
  // line takes.
  EXPECT_NE(tip(IDC_GLOBAL_FRAME_IMAGE).find(std::wstring(L"\n") + kImageNotNamedText + L"\n"), std::wstring::npos);
}

TEST_F(GlobalPage, CreationCopiesTheToolbarSeparatorInMemoryAndTheFirstSaveWritesIt) {
  // The bookmark separator starts as 9,9,9 and the toolbar separator as 1,2,3, so the copy is
  // visible in memory.
  UseManifest(SeparatorManifest(true));
  Load();
  const std::string before = DiskBytes();
  SaveCounter saves(dir.path());
  OpenPage(kGlobalPage);

  EXPECT_EQ(Text(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR), L"010203");
  // In memory, the bookmark key now holds the toolbar value 1,2,3, while the disk still holds
  // 9,9,9 (checked just below).
  EXPECT_EQ(ThemeDocument["theme"]["nimbotheme"][kBookmarkSeparator], Color(1, 2, 3));
  EXPECT_EQ(saves.Take(), 0);
  EXPECT_EQ(DiskBytes(), before) << "the copy is not written during creation";

  // The first change anywhere on the page writes the document with the copy in it.
  Retype(IDC_GLOBAL_FRAME_COLOR, "FFFFFF");
  // Changing an unrelated field saves the whole document, so the copied bookmark value reaches
  // disk along with the frame colour.
  EXPECT_EQ(DiskSection("colors")["frame"], Color(255, 255, 255));
  EXPECT_EQ(DiskSection("nimbotheme")[kBookmarkSeparator], Color(1, 2, 3));
  EXPECT_EQ(DiskSection("nimbotheme")[kToolbarSeparator], Color(1, 2, 3));
}

TEST_F(GlobalPage, CreationWithoutAToolbarSeparatorDropsTheBookmarkSeparatorInMemory) {
  UseManifest(SeparatorManifest(false));
  Load();
  const std::string before = DiskBytes();
  OpenPage(kGlobalPage);

  // The field shows empty because the manifest has no toolbar key.
  EXPECT_EQ(Text(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR), L"");
  // The bookmark key is removed rather than left at 9,9,9, so the two keys agree.
  EXPECT_FALSE(ThemeDocument["theme"]["nimbotheme"].isMember(kBookmarkSeparator));
  EXPECT_EQ(DiskBytes(), before);
  // Any later save writes the document without the bookmark key.
  Click(IDC_GLOBAL_SHADOWFRAMESBORDER);  // any first save
  EXPECT_FALSE(DiskSection("nimbotheme").isMember(kBookmarkSeparator));
}

TEST_F(GlobalPage, ToolbarSeparatorFieldCommitsToBothKeys) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  // The counter starts after OpenPage, so only commits from this field are counted.
  SaveCounter saves(dir.path());

  Clear(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR);
  EXPECT_FALSE(DiskSection("nimbotheme").isMember(kToolbarSeparator));
  EXPECT_FALSE(DiskSection("nimbotheme").isMember(kBookmarkSeparator));
  // Clearing removes both keys, and each removal is its own save, hence 2.
  EXPECT_EQ(saves.Take(), 2) << "one save per removed key";

  // After the clear, "0A0B0" is five hex digits. That is incomplete but not malformed: no message
  // and no store.
  Type(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR, "0A0B0");
  EXPECT_EQ(saves.Take(), 0) << "five digits commit nothing";
  // The sixth digit completes 0A0B0C = 10,11,12, which is stored under both keys.
  Type(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR, "C");
  EXPECT_EQ(saves.Take(), 2) << "stored twice, saved twice";
  EXPECT_EQ(DiskSection("nimbotheme")[kToolbarSeparator], Color(10, 11, 12));
  EXPECT_EQ(DiskSection("nimbotheme")[kBookmarkSeparator], Color(10, 11, 12));

  // Its "选择" button goes the same way.
  ModalScript script;
  ScopedModalScript guard(script);
  // The scripted colour dialog returns this colour. The pick button writes it to the field as hex
  // and then commits it like typing does.
  script.Color(RGB(0x21, 0x43, 0x65));
  Click(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR_PICK);
  EXPECT_EQ(Text(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR), L"214365");
  EXPECT_EQ(DiskSection("nimbotheme")[kToolbarSeparator], Color(0x21, 0x43, 0x65));
  EXPECT_EQ(DiskSection("nimbotheme")[kBookmarkSeparator], Color(0x21, 0x43, 0x65));
}

// In the template, the field holds B6BAC0, which is 182,186,192.
TEST_F(GlobalPage, MalformedToolbarSeparatorIsToldOnceAndChangesNothing) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  ModalScript script;
  ScopedModalScript guard(script);
  script.Ok();
  SaveCounter saves(dir.path());

  // End followed by Backspace leaves "B6BAC". Five digits commit nothing and raise no message.
  PressKeyOn(Item(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR), kKeyEnd);
  PressKeyOn(Item(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR), kKeyBackspace);   // "B6BAC": not committed
  Type(IDC_GLOBAL_TOOLBAR_BOTTOM_SEPERATOR_COLOR, "G");  // "B6BACG"
  // Only the sixth character makes the value malformed, so exactly one message is shown. script.Ok
  // answers it, and unexpected stays 0 because no other modal opened.
  ASSERT_EQ(script.asked.size(), 1u) << "one message for one malformed colour";
  EXPECT_EQ(script.asked[0].text, L"输入的颜色值格式错误。请重新输入。");
  EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
  EXPECT_EQ(script.unexpected, 0);
  EXPECT_EQ(saves.Take(), 0);
  // Both keys keep the template value because the malformed text was never stored.
  EXPECT_EQ(DiskSection("nimbotheme")[kToolbarSeparator], Color(182, 186, 192));
  EXPECT_EQ(DiskSection("nimbotheme")[kBookmarkSeparator], Color(182, 186, 192));
}

// A colour field of either section tells a malformed colour with the format message,
// owned by no window, and stores nothing.
TEST_F(GlobalPage, AMalformedColourIsToldWithTheFormatMessageInBothColourSections) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  // The loop covers one field from the "colors" section and one from "nimbotheme", since both
  // sections must report the error the same way.
  for (int field : {IDC_GLOBAL_FRAME_COLOR, IDC_GLOBAL_STATUS_TEXT_COLOR}) {
    SCOPED_TRACE(field);
    // Clearing first makes "12345G" the whole content: five valid digits, then the character that
    // makes it malformed.
    Clear(field);
    // The script and the counter are re-created per field, so each iteration's message list and
    // save count start empty.
    ModalScript script;
    ScopedModalScript guard(script);
    script.Ok();
    SaveCounter saves(dir.path());
    Type(field, "12345G");
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].text, L"输入的颜色值格式错误。请重新输入。");
    EXPECT_EQ(script.asked[0].caption, L"皮肤制作工具");
    // The format message has no owner window, unlike the dialogs the buttons open, which are owned
    // by the page.
    EXPECT_EQ(script.asked[0].owner, nullptr);
    EXPECT_EQ(script.asked[0].type, MB_OK);
    EXPECT_EQ(script.unexpected, 0);
    EXPECT_EQ(saves.Take(), 0);
  }
}

TEST_F(GlobalPage, EveryButtonFillsTheFieldItServes) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);
  ModalScript script;
  ScopedModalScript guard(script);

  struct {
    int button, field;
    const char* section;
    const char* key;
  } colours[] = {
      {IDC_GLOBAL_FRAME_COLOR_PICK, IDC_GLOBAL_FRAME_COLOR, "colors", "frame"},
      {IDC_GLOBAL_BOOKMARK_TEXT_COLOR_PICK, IDC_GLOBAL_BOOKMARK_TEXT_COLOR, "colors",
       "bookmark_text"},
      {IDC_GLOBAL_TOOLBAR_COLOR_PICK, IDC_GLOBAL_TOOLBAR_COLOR, "colors", "toolbar"},
      {IDC_GLOBAL_STATUS_TEXT_COLOR_PICK, IDC_GLOBAL_STATUS_TEXT_COLOR, "nimbotheme",
       "status_text_color"},
      {IDC_GLOBAL_STATUS_BG_COLOR_PICK, IDC_GLOBAL_STATUS_BG_COLOR, "nimbotheme",
       "status_bg_color"},
      {IDC_GLOBAL_STATUS_CONTENT_SEPERATOR_COLOR_PICK, IDC_GLOBAL_STATUS_CONTENT_SEPERATOR_COLOR,
       "nimbotheme", "status_content_seperator_color"},
      {IDC_GLOBAL_CAPTION_TEXT_COLOR_PICK, IDC_GLOBAL_CAPTION_TEXT_COLOR, "nimbotheme",
       "caption_text_color"},
  };
  // n grows with each row so every pick is distinct: the first row gets (1,2,3), the seventh gets
  // (7,14,21). All of these stay within 0–255.
  int n = 1;
  for (const auto& c : colours) {
    SCOPED_TRACE(c.key);
    script.Color(RGB(n, 2 * n, 3 * n));
    Click(c.button);
    EXPECT_EQ(Text(c.field), FormatColorHex(n, 2 * n, 3 * n));
    EXPECT_EQ(DiskSection(c.section)[c.key], Color(n, 2 * n, 3 * n));
    ++n;
  }

  // Images are picked from a separate folder so that the copy into the theme folder can be
  // checked.
  TempDir elsewhere;
  struct {
    int button, field;
    const char* key;
  } images[] = {
      {IDC_GLOBAL_FRAME_IMAGE_PICK, IDC_GLOBAL_FRAME_IMAGE, "theme_frame"},
      {IDC_GLOBAL_TOOLBAR_IMAGE_PICK, IDC_GLOBAL_TOOLBAR_IMAGE, "theme_toolbar"},
      {IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE_PICK, IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE,
       "nimbo_theme_opaqueframe_right_bk"},
      {IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE_PICK,
       IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE, "nimbo_theme_statusbar_control_seperator"},
  };
  for (const auto& i : images) {
    SCOPED_TRACE(i.key);
    const std::string name = std::string("picked_") + i.key + ".png";
    // Each file's content is its key, so a mixed-up copy would show at the read-back check.
    WriteFileBytes(elsewhere.file(name), i.key);
    script.Path(JoinPath(elsewhere.wpath(), Utf8ToWide(name)));
    Click(i.button);
    EXPECT_EQ(Text(i.field), Utf8ToWide(name));
    EXPECT_EQ(DiskSection("images")[i.key].asString(), name);
    // The field and the images entry hold only the bare name, and the bytes are copied into the
    // theme folder.
    EXPECT_EQ(ReadFileBytes(dir.file(name)), i.key) << "copied into the theme";
  }
  EXPECT_EQ(script.unexpected, 0);
  // Every colour and file dialog opened by these buttons is owned by the page.
  for (const ModalRequest& r : script.asked) EXPECT_EQ(r.owner, page);
}

TEST_F(GlobalPage, CheckBoxesStoreTheirStateAndStayIndependent) {
  UseTemplateTheme();
  Load();
  OpenPage(kGlobalPage);

  // FORCE_AERO starts checked, so this click unchecks it.
  Click(IDC_GLOBAL_FORCE_AERO);
  // Unchecking stores false; it does not delete the key.
  EXPECT_EQ(DiskSection("nimbotheme")["force_aero"], Json::Value(false)) << "stored, not removed";
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_GLOBAL_SHADOWFRAMESBORDER), BST_CHECKED);
  // Unchecking force_aero disables none of these controls.
  for (int id : {IDC_GLOBAL_FRAME_IMAGE, IDC_GLOBAL_FRAME_IMAGE_PICK, IDC_GLOBAL_SHADOWFRAMESBORDER,
                 IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON, IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_MASK})
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, id))) << id;

  // Each box writes only its own key. force_aero keeps the false stored above, and the later click
  // on it leaves shadowframesborder alone.
  Click(IDC_GLOBAL_SHADOWFRAMESBORDER);
  EXPECT_EQ(DiskSection("nimbotheme")["shadowframesborder"], Json::Value(false));
  EXPECT_EQ(DiskSection("nimbotheme")["force_aero"], Json::Value(false));
  Click(IDC_GLOBAL_FORCE_AERO);
  EXPECT_EQ(DiskSection("nimbotheme")["force_aero"], Json::Value(true));
  EXPECT_EQ(DiskSection("nimbotheme")["shadowframesborder"], Json::Value(false));
}

TEST_F(GlobalPage, WindowControlLinksOpenTheirOwnStateImages) {
  UseTemplateTheme();
  Load();
  // The hover entry is pointed at another file and saved before the page opens. After its link is
  // clicked, the entry must name the key's own file, so a click rebinds an existing entry.
  ThemeDocument["theme"]["images"]["nimbo_theme_opaqueframe_restore_button_hover"] = "old.png";
  ASSERT_TRUE(SaveDocument());
  OpenPage(kGlobalPage);
  ModalScript script;
  ScopedModalScript guard(script);

  struct {
    int link;
    const char* key;
  } links[] = {
      {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON, "nimbo_theme_opaqueframe_minimize_button"},
      {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_HOVER,
       "nimbo_theme_opaqueframe_minimize_button_hover"},
      {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_PRESSED,
       "nimbo_theme_opaqueframe_minimize_button_pressed"},
      {IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON_MASK, "nimbo_theme_opaqueframe_minimize_button_mask"},
      {IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON, "nimbo_theme_opaqueframe_maximize_button"},
      {IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_HOVER,
       "nimbo_theme_opaqueframe_maximize_button_hover"},
      {IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_PRESSED,
       "nimbo_theme_opaqueframe_maximize_button_pressed"},
      {IDC_GLOBAL_OPAQUEFRAME_MAXIMIZE_BUTTON_MASK, "nimbo_theme_opaqueframe_maximize_button_mask"},
      {IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON, "nimbo_theme_opaqueframe_restore_button"},
      {IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_HOVER, "nimbo_theme_opaqueframe_restore_button_hover"},
      {IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_PRESSED,
       "nimbo_theme_opaqueframe_restore_button_pressed"},
      {IDC_GLOBAL_OPAQUEFRAME_RESTORE_BUTTON_MASK, "nimbo_theme_opaqueframe_restore_button_mask"},
      {IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON, "nimbo_theme_opaqueframe_close_button"},
      {IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_HOVER, "nimbo_theme_opaqueframe_close_button_hover"},
      {IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_PRESSED, "nimbo_theme_opaqueframe_close_button_pressed"},
      {IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_MASK, "nimbo_theme_opaqueframe_close_button_mask"},
  };
  for (const auto& l : links) {
    SCOPED_TRACE(l.key);
    // The list is cleared on each row, so the size check counts only this link's modal.
    script.asked.clear();
    ClickLink(l.link);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, ModalKind::Reveal);
    // A link opens a Reveal modal at the theme folder's "<key>.png".
    EXPECT_EQ(script.asked[0].initialPath, JoinPath(dir.wpath(), Utf8ToWide(l.key) + L".png"));
    // Every link, including the one preset to old.png, leaves the entry naming "<key>.png".
    EXPECT_EQ(DiskSection("images")[l.key].asString(), std::string(l.key) + ".png")
        << "the entry names the key's own file";
  }
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(GlobalPage, MissingMaskImageAnsweredWithCancelUnbindsIt) {
  UseTemplateTheme();
  Load();
  constexpr char kKey[] = "nimbo_theme_opaqueframe_close_button_mask";
  // The mask file is deleted before the page opens, so its link finds the image missing.
  std::remove(dir.file(std::string(kKey) + ".png").c_str());
  OpenPage(kGlobalPage);
  ModalScript script;
  ScopedModalScript guard(script);
  // Cancel is the answer to the missing-image question.
  script.Cancel();

  ClickLink(IDC_GLOBAL_OPAQUEFRAME_CLOSE_BUTTON_MASK);
  ASSERT_EQ(script.asked.size(), 1u);
  ExpectQuestion(script.asked[0], kMissingImageQuestion, page);
  EXPECT_EQ(script.unexpected, 0);
  // Cancel unbinds the mask key only: the close button key stays, and no mask file is created.
  EXPECT_FALSE(DiskSection("images").isMember(kKey));
  EXPECT_TRUE(DiskSection("images").isMember("nimbo_theme_opaqueframe_close_button"));
  EXPECT_FALSE(FileInTheme(std::string(kKey) + ".png"));
}

TEST_F(GlobalPage, MaskHelpLinkOpensTheHelpPageInTheBrowser) {
  UseTemplateTheme();
  Load();
  TempDir browserDir;
  // The recording program writes the arguments it was started with to args.txt, and the test waits
  // for that file to appear.
  RecordingBrowser browser(browserDir.file("args.txt"));
  const std::wstring savedBrowser = BrowserExePath;
  // The global browser path is swapped and then put back right after the wait, so later tests see
  // the original value.
  BrowserExePath = browser.program();
  OpenPage(kGlobalPage);
  const std::string before = DiskBytes();

  ClickLink(IDC_MASK_HELP);
  // The browser is a process of its own; wait for it to have run.
  WaitFor([&] { return PathFileExistsW(Utf8ToWide(browser.log())); }, 10);
  BrowserExePath = savedBrowser;
  // The program received exactly the mask help URL followed by a newline.
  EXPECT_EQ(ReadFileBytes(browser.log()), WideToUtf8(HelpUrl(L"mask")) + "\n");
  // The URL is expected to contain this jump path with action "mask".
  EXPECT_NE(HelpUrl(L"mask").find(L"/jump.html?name=rirazeze&action=mask"), std::wstring::npos);
  EXPECT_EQ(DiskBytes(), before);
}

// The step is 390 scaled by baseHeight/12.
TEST(GlobalPageScrollStep, IsThe390PixelsOfTheReferenceDialogUnitsScaledToThePage) {
  // Worked cases: 16 gives 390×16/12 = 520, and 9 gives 292.5, rounded to 293. A height of 0 falls
  // back to the unscaled 390.
  struct { int baseHeight, pixels; } cases[] = {{12, 390}, {16, 520}, {24, 780}, {9, 293}, {0, 390}};
  for (const auto& c : cases) EXPECT_EQ(ScrollStepPixels(390, c.baseHeight), c.pixels) << c.baseHeight;
}

TEST_F(GlobalPage, ScrollingByOnePositionMovesTheContentByTheStepAndShowsTheEnd) {
  UseTemplateTheme();
  Load();
  // One wheel line per notch, so a single notch of ±120 is one scroll position.
  SetWheelScrollLinesForTests(1);
  OpenPage(kGlobalPage);
  const int step = PageScrollStep(page, 390);
  // The page's step equals the formula applied to 8 dialog units mapped to pixels on this page.
  EXPECT_EQ(step, ScrollStepPixels(390, MapDialogUnitsY(page, 8)));
  // The last row's top before scrolling is the reference for each move.
  const int top = Top(IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE);

  // A single step reaches the bottom, so the page has exactly two scroll positions.
  Wheel(-120);   // one line down: the bottom position
  EXPECT_EQ(Top(IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE), top - step);
  EXPECT_LE(BottomInPage(IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE_PICK), PageClientHeight())
      << "the bottom position shows the last row of the page";
  // A further notch down is clamped and does not move the content.
  Wheel(-120);   // already at the bottom
  EXPECT_EQ(Top(IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE), top - step);
  Wheel(120);
  EXPECT_EQ(Top(IDC_GLOBAL_STATUSBAR_CONTROL_SEPERATOR_IMAGE), top);
}

}  // namespace

// Values the fields cannot show stay in the manifest until the user types over them:
// the page shows them as empty fields, and its other saves keep them.
TEST_F(GlobalPage, AValueLongerThanAnEditsUsualLimitIsShownWholeAndNeverCut) {
  // Longer than a line edit's default limit and than any fixed limit short of the
  // largest manifest we load.
  const std::string longName = std::string((1 << 20) + 40000, 'f') + ".png";
  // The long name replaces the frame image value inside the separator manifest.
  std::string manifest = SeparatorManifest(true);
  // The 11 characters replaced are "frame.png" together with its two quotes.
  manifest.replace(manifest.find("\"frame.png\""), 11, "\"" + longName + "\"");
  UseManifest(manifest);
  Load();
  OpenPage(kGlobalPage);
  // Read with kWholeText, the edit holds the whole name, so the page sets no length limit that
  // cuts it.
  EXPECT_EQ(GetWindowTextW(Item(IDC_GLOBAL_FRAME_IMAGE), kWholeText).size(), longName.size());
  // The plain Text helper stops at 259 characters.
  EXPECT_EQ(Text(IDC_GLOBAL_FRAME_IMAGE).size(), 259u) << "a path buffer still holds 259";
  // A save through another field writes the long value as it was.
  Retype(IDC_GLOBAL_FRAME_COLOR, "010203");
  // The frame colour is saved, and the long image name goes to disk unchanged in the same save.
  EXPECT_EQ(DiskSection("colors")["frame"], Color(1, 2, 3));
  EXPECT_EQ(DiskSection("images")["theme_frame"].asString(), longName);
  // Typing at its end stores the whole value and one more letter.
  Type(IDC_GLOBAL_FRAME_IMAGE, "x");
  // Typing appends to the full value, not to a truncated copy.
  EXPECT_EQ(DiskSection("images")["theme_frame"].asString(), longName + "x");
}

TEST_F(GlobalPage, WronglyTypedValuesSurviveThePageUntilTypedOver) {
  // The frame colour is a string and the frame image is an object, both types the fields cannot
  // show.
  UseManifest(
      "{\n"
      "   \"name\" : \"t\",\n"
      "   \"theme\" : {\n"
      "      \"colors\" : { \"frame\" : \"red\", \"toolbar\" : [ 1, 2, 3 ] },\n"
      "      \"images\" : { \"theme_frame\" : { \"file\" : \"x.png\" } }\n"
      "   },\n"
      "   \"version\" : \"1\"\n"
      "}\n");
  Load();
  OpenPage(kGlobalPage);
  // A value of the wrong type is shown as an empty field rather than converted.
  EXPECT_EQ(Text(IDC_GLOBAL_FRAME_COLOR), L"");
  EXPECT_EQ(Text(IDC_GLOBAL_FRAME_IMAGE), L"");
  Retype(IDC_GLOBAL_TOOLBAR_COLOR, "0A0B0C");  // another field's save writes the whole document
  // The toolbar save wrote the whole document, and both wrongly typed values survive it as they
  // were.
  Json::Value saved = Disk();
  EXPECT_EQ(saved["theme"]["colors"]["frame"], Json::Value("red"));
  EXPECT_EQ(saved["theme"]["images"]["theme_frame"]["file"], Json::Value("x.png"));
  Type(IDC_GLOBAL_FRAME_COLOR, "00FF00");
  // Typing over the field replaces the string with a three-element colour array.
  EXPECT_EQ(Disk()["theme"]["colors"]["frame"].size(), 3u);
}
