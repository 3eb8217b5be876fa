// The live preview window beside the real main window: it opens with it, follows
// every edit made on the pages, answers the mouse, leads to the field that edits what
// is under it, counts broken images, and comes back through its link and F5.
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/live_preview.h"
#include "app/settings.h"
#include "livepreview/painter.h"
#include "livepreview/preview_window.h"
#include "pages/pages.h"
#include "platform/qt_access.h"
#include "platform/test_hooks.h"
#include "res/ids/addressbar_page_ids.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/toolbar_page_ids.h"
#include "tests/livepreview_fixture.h"
#include "pages/pickers.h"
#include "tests/image_bytes.h"
#include "tests/page_fixture.h"
#include "theme/document.h"
#include "theme/history.h"
#include "theme/operations.h"
#include "theme/theme_files.h"

namespace {

class LivePreviewTest : public LivePreviewFixture {
 protected:
  const SceneElement& Element(const std::string& id) {
    static SceneElement none;
    const SceneElement* e = Preview() ? Preview()->scene().Find(id) : nullptr;
    EXPECT_NE(e, nullptr) << id;
    return e ? *e : none;
  }
  QPoint Centre(const std::string& id) {
    const SceneRect r = Element(id).rect;
    return Preview()->ToWidget(r.x + r.w / 2, r.y + r.h / 2);
  }
  // The mouse moved over the preview, no button held.
  void Move(QPoint to) {
    QMouseEvent move(QEvent::MouseMove, to, Preview()->mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Preview(), &move);
  }
  // Clicks the line of missing images, as a person does, and returns the list it
  // shows (empty, with a failure, when it shows no one message in "实时预览").
  std::wstring ClickProblemsLine() {
    ModalScript script;
    ScopedModalScript guard(script);
    script.Ok();
    QTest::mouseClick(Preview()->problemsLine(), Qt::LeftButton);
    EXPECT_EQ(script.asked.size(), 1u);
    if (script.asked.size() != 1) return {};
    EXPECT_EQ(script.asked[0].caption, L"实时预览");
    return script.asked[0].text;
  }
  std::wstring Setting() {
    std::wstring v;
    ReadSetting(L"livepreview", &v);
    return v;
  }
};

TEST_F(LivePreviewTest, OpensBesideTheMainWindowAndClosesWithIt) {
  OpenPage(kGlobalPage);
  LivePreviewWindow* preview = Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(preview->windowTitle().toStdWString(),
            L"实时预览 - " + MainWindowCaption(ThemeFolder));
  EXPECT_EQ(preview->windowTitle().toStdWString().substr(0, 7), L"实时预览 - ");
  QWidget* main = WidgetOf(mainWindow);
  // Beside the main window where the screen has room for both, on the screen always.
  const QRect screen = main->screen()->availableGeometry();
  if (screen.width() >= main->frameGeometry().width() + preview->frameGeometry().width() + 16) {
    EXPECT_FALSE(preview->frameGeometry().intersects(main->frameGeometry()));
  }
  EXPECT_TRUE(screen.contains(preview->geometry().topLeft()));
  // The main window keeps the focus it had.
  EXPECT_NE(QApplication::activeWindow(), preview);
  // The link sits in free space of the bottom row, over no control of the window.
  HWND link = GetDlgItem(mainWindow, IDC_LIVE_PREVIEW_LINK);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(GetWindowTextW(link), L"<a>实时预览</a>");
  RECT l;
  GetWindowRect(link, &l);
  const QRect linkRect(l.left, l.top, l.right - l.left, l.bottom - l.top);
  for (int id : {IDC_OPEN_FOLDER, IDC_PREVIEW, IDC_PACK, IDC_SAVED_NOTE, IDC_AUTOSAVE_NOTE, IDC_FAQ_LINK}) {
    RECT r;
    GetWindowRect(GetDlgItem(mainWindow, id), &r);
    EXPECT_FALSE(linkRect.intersects(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top))) << id;
  }
  RECT client;
  GetWindowRect(mainWindow, &client);
  EXPECT_LE(l.right, client.right);
  // Closing the main window takes the preview with it.
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Preview(), nullptr);
}

TEST_F(LivePreviewTest, FollowsEditsOnEveryPageAtOnce) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  SaveCounter saves(dir.path());
  Retype(IDC_GLOBAL_FRAME_COLOR, "FF0000");
  EXPECT_EQ(Element("frame").color, (Rgb{255, 0, 0}));
  Clear(IDC_GLOBAL_FRAME_IMAGE);   // frame image removed: only the colour is left
  EXPECT_EQ(Element("frame").fill, ElementFill::kColor);
  Retype(IDC_GLOBAL_STATUS_BG_COLOR, "010203");
  EXPECT_EQ(Element("status").color, (Rgb{1, 2, 3}));

  OpenPage(kToolbarPage);
  Retype(IDC_TOOLBAR_HEIGHT, "50");
  EXPECT_EQ(Preview()->scene().toolbarRect.h, 50);
  Choose(IDC_TOOLBAR_BUTTON_SPACE, 9);
  EXPECT_EQ(Element("toolbar.stop").rect.x - Element("toolbar.reload").rect.right(), 9);

  OpenPage(kNewTabPage);
  Retype(IDC_NEWTAB_NTP_LINK_COLOR, "00FF00");
  EXPECT_EQ(Element("ntp.link").color, (Rgb{0, 255, 0}));

  OpenPage(kTabStripPage);   // tab strip: advanced on, then the strip to the bottom
  EXPECT_FALSE(Preview()->scene().advancedTabs);
  Click(IDC_TABSTRIP_ADVANCED);
  EXPECT_TRUE(Preview()->scene().advancedTabs);
  Choose(IDC_TABSTRIP_POSITION, 2);
  EXPECT_EQ(Preview()->scene().tabStrip, TabStripPosition::kBottom);
  Choose(IDC_TABSTRIP_POSITION, 1);
  EXPECT_EQ(Preview()->scene().tabStrip, TabStripPosition::kMiddle);
  Retype(IDC_TABSTRIP_TAB_TEXT_COLOR, "123456");
  EXPECT_EQ(Element("tab0.title").color, (Rgb{0x12, 0x34, 0x56}));

  // The preview itself never wrote: every write came from a page.
  const int pageWrites = saves.Take();
  EXPECT_GT(pageWrites, 5);
  Move(Centre("toolbar.reload"));
  QTest::mouseClick(Preview(), Qt::LeftButton, {}, Centre("window.maximize"));
  QTest::mouseDClick(Preview(), Qt::LeftButton, {}, Centre("ntp.link"));
  EXPECT_EQ(saves.Take(), 0);
}

// A text colour typed that hardly shows on its background: the preview marks the
// text at once, its tooltip names both keys, and the mark goes with a readable colour.
TEST_F(LivePreviewTest, TextHardToReadIsMarkedWithBothKeysInItsTooltip) {
  OpenPage(kNewTabPage);
  ASSERT_NE(Preview(), nullptr);
  const QImage before = Preview()->grab().toImage();
  Retype(IDC_NEWTAB_NTP_LINK_COLOR, "FFFFFE");   // white on the default white page
  const std::wstring note = Element("ntp.link").lowContrast;
  EXPECT_NE(note.find(L"colors/ntp_link"), std::wstring::npos) << U(note);
  EXPECT_NE(Preview()->ToolTipAt(Centre("ntp.link")).toStdWString().find(note), std::wstring::npos);
  EXPECT_NE(Preview()->grab().toImage(), before) << "the marker is drawn";
  Retype(IDC_NEWTAB_NTP_LINK_COLOR, "000080");
  EXPECT_EQ(Element("ntp.link").lowContrast, L"");
  EXPECT_EQ(Preview()->ToolTipAt(Centre("ntp.link")).toStdWString().find(L"对比度"), std::wstring::npos);
}

TEST_F(LivePreviewTest, UndoAndRedoAnswerInThePreviewToo) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  const std::string before = DiskBytes();
  const Rgb frameBefore = Element("frame").color;
  Retype(IDC_GLOBAL_FRAME_COLOR, "FF0000");
  const std::string after = DiskBytes();
  ASSERT_NE(after, before);
  QTest::keyClick(Preview(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(DiskBytes(), before);
  EXPECT_EQ(Element("frame").color, frameBefore);
  QTest::keyClick(Preview(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(DiskBytes(), after);
  QTest::keyClick(Preview(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(Preview(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(DiskBytes(), after);
  EXPECT_EQ(Element("frame").color, (Rgb{255, 0, 0}));
}

TEST_F(LivePreviewTest, ADroppedUndoHistoryIsToldOnceInTheLineUnderTheMock) {
  OpenPage(kGlobalPage);
  Retype(IDC_GLOBAL_FRAME_COLOR, "FF0000");
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  ForgetMainWindow();
  EndThemeHistory();   // as the program does after its main window
  WriteFileBytes(dir.file("manifest.json"), DiskBytes() + "\n");   // changed elsewhere
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  QPushButton* line = Preview()->problemsLine();
  EXPECT_EQ(line->text().toStdWString(), L"撤销记录已丢弃：manifest.json 在别处被修改");
  EXPECT_EQ(UndoStepCount(), 0u);
  Retype(IDC_GLOBAL_FRAME_COLOR, "00FF00");   // the first change: the line counts images again
  EXPECT_EQ(line->text().toStdWString(), ProblemsLineText(Preview()->scene().problems.size()));
  // Opened again in the same run, the preview says nothing of it.
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  ForgetMainWindow();
  ASSERT_TRUE(LoadDocument(ThemeFolder));
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Preview()->problemsLine()->text().toStdWString(),
            ProblemsLineText(Preview()->scene().problems.size()));
}

TEST_F(LivePreviewTest, ImageReplacedOnDiskIsDrawnAnew) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Element("toolbar.home").rect.w, 28);
  // A file picked for an image field arrives through the copy, which tells the preview.
  QImage wide(40, 30, QImage::Format_ARGB32);
  wide.fill(Qt::blue);
  TempDir elsewhere;
  ASSERT_TRUE(wide.save(QString::fromStdString(elsewhere.file("nimbo_theme_toolbar_control_home.png"))));
  ASSERT_TRUE(CopyImageIntoTheme(ThemeFolder, ::W(elsewhere.file("nimbo_theme_toolbar_control_home.png")),
                                 L"nimbo_theme_toolbar_control_home.png"));
  EXPECT_EQ(Element("toolbar.home").rect.w, 40);
}

TEST_F(LivePreviewTest, MouseShowsHoverAndPressedAndTheKeysPage) {
  OpenPage(kGlobalPage);
  LivePreviewWindow* preview = Preview();
  ASSERT_NE(preview, nullptr);
  const QPoint reload = Centre("toolbar.reload");
  Move(reload);
  EXPECT_EQ(Element("toolbar.reload").key, "nimbo_theme_toolbar_control_reload_hover");
  QTest::mousePress(preview, Qt::LeftButton, {}, reload);
  EXPECT_EQ(Element("toolbar.reload").key, "nimbo_theme_toolbar_control_reload_pressed");
  QTest::mouseRelease(preview, Qt::LeftButton, {}, reload);
  EXPECT_EQ(Element("toolbar.reload").key, "nimbo_theme_toolbar_control_reload_hover");
  Move(Centre("ntp.link"));
  EXPECT_EQ(Element("toolbar.reload").key, "nimbo_theme_toolbar_control_reload");

  const QString tip = preview->ToolTipAt(reload);
  EXPECT_TRUE(tip.contains("nimbo_theme_toolbar_control_reload")) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("“工具栏”"))) << tip.toStdString();
  EXPECT_TRUE(preview->ToolTipAt(preview->ToWidget(600, 4)).contains(QStringLiteral("theme_frame，frame")));
  EXPECT_TRUE(preview->ToolTipAt(Centre("tab0.title")).contains(QStringLiteral("“标签栏”")));

  // Clicks play the buttons' parts: maximize becomes restore, back goes back.
  QTest::mouseClick(preview, Qt::LeftButton, {}, Centre("window.maximize"));
  EXPECT_TRUE(preview->input().maximized);
  EXPECT_EQ(Element("window.restore").key, "nimbo_theme_opaqueframe_restore_button_hover");
  QTest::mouseClick(preview, Qt::LeftButton, {}, Centre("toolbar.back"));
  EXPECT_EQ(Element("toolbar.back").key, "nimbo_theme_toolbar_control_back_disable");
  EXPECT_EQ(Element("toolbar.forward").key, "nimbo_theme_toolbar_control_forward");
}

TEST_F(LivePreviewTest, ScreenReadersFindTheWindowAndItsElementsByName) {
  OpenPage(kGlobalPage);
  LivePreviewWindow* preview = Preview();
  ASSERT_NE(preview, nullptr);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(preview);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->text(QAccessible::Name), preview->windowTitle());
  EXPECT_EQ(window->text(QAccessible::Name).toStdWString(), L"实时预览 - " + MainWindowCaption(ThemeFolder));
  EXPECT_EQ(window->role(), QAccessible::Window);

  // Every drawn element is a child, named by its key and its page as its tooltip says.
  struct Row {
    const char* id;
    QString name;
    QAccessible::Role role;
  } rows[] = {
      {"toolbar.reload", QStringLiteral("nimbo_theme_toolbar_control_reload（“工具栏”页）"), QAccessible::Button},
      {"ntp.link", QStringLiteral("ntp_link（“新标签页”页）"), QAccessible::Graphic},
      {"status", QStringLiteral("status_bg_color（“全局”页）"), QAccessible::Graphic},
  };
  const Scene& scene = preview->scene();
  ASSERT_GE(window->childCount(), int(scene.elements.size()));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const SceneElement& e = Element(row.id);
    const int index = int(&e - scene.elements.data());
    QAccessibleInterface* child = window->child(index);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isValid());
    const QString name = child->text(QAccessible::Name);
    EXPECT_EQ(name, row.name);
    EXPECT_EQ(child->text(QAccessible::Description), preview->ToolTipAt(Centre(row.id)));
    EXPECT_EQ(child->role(), row.role);
    EXPECT_EQ(child->parent(), window);
    EXPECT_EQ(window->indexOfChild(child), index);
    // Where it is drawn on the screen, and found there.
    const QPoint centre = preview->mapToGlobal(Centre(row.id));
    EXPECT_TRUE(child->rect().contains(centre));
    EXPECT_EQ(window->childAt(centre.x(), centre.y()), child);
  }
  // The line of missing images stays a child of its own, after the elements.
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(preview->problemsLine());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(window->indexOfChild(line), int(scene.elements.size()));
  EXPECT_EQ(line->text(QAccessible::Name), preview->problemsLine()->text());
}

TEST_F(LivePreviewTest, DoubleClickGoesToThePageAndField) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  struct Row {
    const char* id;
    int page;
    int control;
  };
  const Row rows[] = {
      {"tab0.title", kTabStripPage, IDC_TABSTRIP_TAB_TEXT_COLOR},   // tab text colour, tab strip page
      {"ntp.link", kNewTabPage, IDC_NEWTAB_NTP_LINK_COLOR},
      {"toolbar.home", kToolbarPage, IDC_TOOLBAR_HOME},
      {"location.go", kAddressBarPage, IDC_ADDRESSBAR_GO},
      {"status", kGlobalPage, IDC_GLOBAL_STATUS_BG_COLOR},       // low on the scrolling Global page
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    QTest::mouseDClick(Preview(), Qt::LeftButton, {}, Centre(row.id));
    EXPECT_EQ(ListGetCurSel(mainWindow, IDC_PAGE_LIST), row.page);
    HWND page = PageTable[row.page].window;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsWindowVisible(page));
    EXPECT_EQ(WidgetOf(mainWindow)->focusWidget(), WidgetOf(GetDlgItem(page, row.control)));
    // The field is in sight on the page.
    RECT area, field;
    GetWindowRect(page, &area);
    GetWindowRect(GetDlgItem(page, row.control), &field);
    EXPECT_GE(field.top, area.top);
    EXPECT_LE(field.bottom, area.bottom);
  }
}

TEST_F(LivePreviewTest, DoubleClickOnAStateFocusesTheStatesLink) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  // The mouse over home shows its hover image, whose field is the link "悬停状态"; the
  // double-click comes as the window system sends it (press, release, press, double
  // click, release).
  const QPoint home = Centre("toolbar.home");
  Move(home);
  ASSERT_EQ(Element("toolbar.home").key, "nimbo_theme_toolbar_control_home_hover");
  QTest::mouseDClick(Preview()->windowHandle(), Qt::LeftButton, {}, home);
  EXPECT_EQ(ListGetCurSel(mainWindow, IDC_PAGE_LIST), kToolbarPage);
  HWND toolbar = PageTable[kToolbarPage].window;
  ASSERT_NE(toolbar, nullptr);
  QWidget* link = WidgetOf(GetDlgItem(toolbar, IDC_TOOLBAR_HOME_HOVER));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(WidgetOf(mainWindow)->focusWidget(), link);
}

// The frame's and the new tab page's dominant colours are offered as swatches on the
// line under the mock, right of the missing images, the mock keeping its size; a click
// copies the colour's RRGGBB as the colour fields take it and says so.
TEST_F(LivePreviewTest, PaletteSwatchesCopyTheirColourAndSaySo) {
  OpenPage(kGlobalPage);
  LivePreviewWindow* preview = Preview();
  ASSERT_NE(preview, nullptr);
  const QRect mock = preview->WidgetRectOf({0, 0, kSceneWidth, kSceneHeight});
  WriteFileBytes(dir.file("plain.png"), PngBytes(8, 8, 0x336699));
  Retype(IDC_GLOBAL_FRAME_IMAGE, "plain.png");
  ASSERT_FALSE(preview->swatches().empty());
  EXPECT_EQ(preview->swatchColours().front(), (PaletteSwatch{"theme_frame", {0x33, 0x66, 0x99}}));
  QPushButton* swatch = preview->swatches().front();
  EXPECT_EQ(swatch->toolTip().toStdWString(), L"336699（theme_frame 的主要颜色，点击复制）");
  // The template's new tab page names no image: the frame's colour alone.
  EXPECT_EQ(preview->swatches().size(), 1u);
  EXPECT_EQ(preview->WidgetRectOf({0, 0, kSceneWidth, kSceneHeight}), mock) << "the mock keeps its size";
  QApplication::processEvents();
  const QRect line = preview->problemsLine()->geometry();
  const QRect row(swatch->mapTo(preview, QPoint(0, 0)), swatch->size());
  EXPECT_FALSE(line.intersects(row)) << "the swatches leave the line of missing images free";
  EXPECT_GE(row.top(), mock.bottom()) << "below the mock";

  SetClipboardText(L"before");
  QTest::mouseClick(swatch, Qt::LeftButton);
  EXPECT_EQ(GetClipboardText(), L"336699");
  EXPECT_EQ(preview->paletteStatus()->text().toStdWString(), L"已复制颜色 336699");
  EXPECT_TRUE(preview->paletteStatus()->isVisible());

  // A new tab page image adds its colours after the frame's; an unbound frame drops its own.
  WriteFileBytes(dir.file("ntp.png"), PngBytes(4, 4, 0xA0B0C0));
  Retype(IDC_GLOBAL_FRAME_IMAGE, "gone.png");
  ASSERT_TRUE(StoreImage(L"ntp.png", "theme_ntp_background"));
  ASSERT_EQ(preview->swatches().size(), 1u);
  EXPECT_EQ(preview->swatchColours().front(), (PaletteSwatch{"theme_ntp_background", {0xA0, 0xB0, 0xC0}}));
  QTest::mouseClick(preview->swatches().front(), Qt::LeftButton);
  EXPECT_EQ(GetClipboardText(), L"A0B0C0");
  EXPECT_EQ(preview->paletteStatus()->text().toStdWString(), L"已复制颜色 A0B0C0");
}

TEST_F(LivePreviewTest, MissingAndBrokenImagesAreCountedAndListed) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  QPushButton* line = Preview()->problemsLine();
  EXPECT_EQ(line->text().toStdWString(), L"所有图片均可正常显示");
  Retype(IDC_GLOBAL_TOOLBAR_IMAGE, "gone.png");   // toolbar image
  WriteFileBytes(dir.file("bad.png"), "no png");
  Retype(IDC_GLOBAL_OPAQUEFRAME_RIGHT_BK_IMAGE, "bad.png");    // top-right image
  EXPECT_EQ(line->text().toStdWString(), L"2 张图片缺失或损坏（点击查看）");
  EXPECT_TRUE(Element("toolbar").placeholder);
  EXPECT_TRUE(Element("frame.right").placeholder);
  const std::wstring text = ClickProblemsLine();
  EXPECT_NE(text.find(L"nimbo_theme_opaqueframe_right_bk"), std::wstring::npos);
  EXPECT_NE(text.find(L"theme_toolbar"), std::wstring::npos);
  EXPECT_NE(text.find(ThemeFolder + L"/gone.png（文件不存在）"), std::wstring::npos);
  // A path out of the theme folder: never opened, listed and drawn with the reason.
  Retype(IDC_GLOBAL_FRAME_IMAGE, "../../../../etc/passwd");
  EXPECT_EQ(line->text().toStdWString(), L"3 张图片缺失或损坏（点击查看）");
  EXPECT_NE(ClickProblemsLine().find(L"theme_frame：../../../../etc/passwd（路径超出皮肤文件夹）"), std::wstring::npos);
  ASSERT_EQ(Preview()->scene().HitTest(1, 300)->id, "frame");   // the window's left border
  EXPECT_NE(Preview()->ToolTipAt(Preview()->ToWidget(1, 300)).toStdWString().find(L"路径超出皮肤文件夹"),
            std::wstring::npos);
}

// The picker, the checks and the preview agree on formats: a JPEG is offered and taken
// for the new tab page's background, which the browser shows in any web format, and
// refused with a message for the frame, which it decodes as a PNG only.
TEST_F(LivePreviewTest, PickedImageFormatsAgreeWithThePreview) {
  TempDir elsewhere;
  WriteFileBytes(elsewhere.file("photo.jpg"), TinyJpegBytes());
  OpenPage(kGlobalPage);
  {
    ModalScript script;
    ScopedModalScript guard(script);
    script.Path(::W(elsewhere.file("photo.jpg")));
    script.Ok();
    Click(IDC_GLOBAL_FRAME_IMAGE_PICK);
    ASSERT_EQ(script.asked.size(), 2u);
    ASSERT_EQ(script.asked[0].filter.size(), 1u);
    EXPECT_EQ(script.asked[1].text, kImageNotPngMessage);
    EXPECT_EQ(script.unexpected, 0);
  }
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"].asString(), "theme_frame_default.png");
  EXPECT_FALSE(PathFileExistsW(ThemeFolder + L"/photo.jpg"));

  OpenPage(kNewTabPage);
  {
    ModalScript script;
    ScopedModalScript guard(script);
    script.Path(::W(elsewhere.file("photo.jpg")));
    Click(IDC_NEWTAB_NTP_BACKGROUND_IMAGE_PICK);
    ASSERT_EQ(script.asked.size(), 1u);
    ASSERT_EQ(script.asked[0].filter.size(), 2u);
    EXPECT_EQ(script.asked[0].filter[1].second, L"*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.webp");
    EXPECT_EQ(script.unexpected, 0);
  }
  EXPECT_EQ(Disk()["theme"]["images"]["theme_ntp_background"].asString(), "photo.jpg");
  EXPECT_EQ(ReadFileBytes(dir.file("photo.jpg")), TinyJpegBytes());
  EXPECT_FALSE(Element("ntp.image").placeholder);
  EXPECT_EQ(Preview()->problemsLine()->text().toStdWString(), L"所有图片均可正常显示");
}

namespace {

void SetApplicationState(Qt::ApplicationState state) {
  QApplicationStateChangeEvent event(state);
  QCoreApplication::sendEvent(qApp, &event);
}

}  // namespace

// The tabs' spinners turn only while someone can see them: the preview shown and not
// minimized, and the program the active one.
TEST_F(LivePreviewTest, SpinnerTurnsOnlyWhileShownAndTheProgramActive) {
  OpenPage(kGlobalPage);
  LivePreviewWindow* preview = Preview();
  ASSERT_NE(preview, nullptr);
  SetApplicationState(Qt::ApplicationActive);
  EXPECT_TRUE(preview->animating());
  SetApplicationState(Qt::ApplicationInactive);
  EXPECT_FALSE(preview->animating());
  SetApplicationState(Qt::ApplicationActive);
  EXPECT_TRUE(preview->animating());
  preview->showMinimized();
  EXPECT_FALSE(preview->animating());
  preview->showNormal();
  EXPECT_TRUE(preview->animating());
  preview->hide();
  EXPECT_FALSE(preview->animating());
  preview->show();
  EXPECT_TRUE(preview->animating());
}

// A save that changes nothing drawn repaints nothing; a change repaints.
TEST_F(LivePreviewTest, NothingChangedNothingRepainted) {
  OpenPage(kGlobalPage);
  LivePreviewWindow* preview = Preview();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
  // Every paint the showing asked for is done once a few turns of the loop paint nothing.
  auto settle = [&] {
    for (int quiet = 0, last = -1, turns = 0; quiet < 3 && turns < 50; ++turns) {
      QApplication::processEvents();
      quiet = preview->paintCount() == last ? quiet + 1 : 0;
      last = preview->paintCount();
    }
  };
  settle();
  SetApplicationState(Qt::ApplicationInactive);   // the spinners stand still
  ASSERT_FALSE(preview->animating());
  settle();
  const int paints = preview->paintCount();
  SaveDocument();
  SaveDocument();
  settle();
  EXPECT_EQ(preview->paintCount(), paints);
  Retype(IDC_GLOBAL_TOOLBAR_IMAGE, "gone.png");
  settle();
  EXPECT_GT(preview->paintCount(), paints);
  SetApplicationState(Qt::ApplicationActive);
}

TEST_F(LivePreviewTest, CountLineFollowsFilesChangedOnDisk) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  QPushButton* line = Preview()->problemsLine();
  ASSERT_EQ(line->text().toStdWString(), L"所有图片均可正常显示");
  const std::string frame = dir.file(Disk()["theme"]["images"]["theme_frame"].asString());
  const std::string bytes = ReadFileBytes(frame);
  ASSERT_FALSE(bytes.empty());
  const std::wstring oneMissing = L"1 张图片缺失或损坏（点击查看）";
  auto lineBecomes = [&](const std::wstring& text) {
    return WaitFor([&] {
      QApplication::processEvents();
      return line->text().toStdWString() == text;
    });
  };
  // Each change is made behind the program's back, with no edit after it.
  std::remove(frame.c_str());   // deleted
  EXPECT_TRUE(lineBecomes(oneMissing)) << line->text().toStdString();
  EXPECT_TRUE(Element("frame").placeholder);
  WriteFileBytes(frame, bytes);   // back again
  EXPECT_TRUE(lineBecomes(L"所有图片均可正常显示")) << line->text().toStdString();
  EXPECT_FALSE(Element("frame").placeholder);
  WriteFileBytes(frame, "no png");   // overwritten in place with something broken
  EXPECT_TRUE(lineBecomes(oneMissing)) << line->text().toStdString();
  // A file the theme names in a folder that does not exist yet.
  Retype(IDC_GLOBAL_TOOLBAR_IMAGE, "later/toolbar.png");
  EXPECT_EQ(line->text().toStdWString(), L"2 张图片缺失或损坏（点击查看）");
  WriteFileBytes(frame, bytes);
  ASSERT_TRUE(MakeFolder(dir.file("later")));
  QImage toolbar(8, 8, QImage::Format_ARGB32);
  toolbar.fill(Qt::red);
  ASSERT_TRUE(toolbar.save(QString::fromStdString(dir.file("later/toolbar.png"))));
  EXPECT_TRUE(lineBecomes(L"所有图片均可正常显示")) << line->text().toStdString();
}

// Keys and file names outside ASCII are listed as they are written, in either narrow
// code page the document may be held in.
class LivePreviewCodePageTest : public LivePreviewTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    SetNarrowCodePageForTests(GetParam());
    LivePreviewTest::SetUp();
  }
  void TearDown() override {
    LivePreviewTest::TearDown();
    SetNarrowCodePageForTests(0);
  }
};

TEST_P(LivePreviewCodePageTest, ProblemListShowsNonAsciiKeysAndFileNames) {
  UseManifest(R"({"name": "t", "version": "1", "theme": {"images": {)"
              R"("按钮图片": "缺失的图片.png", "标志": "", "theme_frame": "边框.png"}}})");
  Load();
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Preview()->problemsLine()->text().toStdWString(), L"3 张图片缺失或损坏（点击查看）");
  const std::wstring text = ClickProblemsLine();
  for (const std::wstring& entry : {L"\n按钮图片：" + ThemeFolder + L"/缺失的图片.png（文件不存在）",
                                    std::wstring(L"\n标志：没有指定文件名"),
                                    L"\ntheme_frame：" + ThemeFolder + L"/边框.png（文件不存在）"})
    EXPECT_NE(text.find(entry), std::wstring::npos) << QString::fromStdWString(entry).toStdString() << " in\n"
                                                    << QString::fromStdWString(text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(CodePages, LivePreviewCodePageTest, ::testing::Values(CP_UTF8, CP_GBK));

TEST_F(LivePreviewTest, ClosedPreviewComesBackByLinkAndF5AndIsRemembered) {
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Setting(), L"1");
  Preview()->close();
  EXPECT_FALSE(Preview()->isVisible());
  EXPECT_EQ(Setting(), L"0");
  QWidget* link = WidgetOf(GetDlgItem(mainWindow, IDC_LIVE_PREVIEW_LINK));
  QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
  EXPECT_TRUE(Preview()->isVisible());
  EXPECT_EQ(Setting(), L"1");
  Preview()->close();
  QTest::keyClick(WidgetOf(GetDlgItem(page, IDC_GLOBAL_FRAME_IMAGE)), Qt::Key_F5);   // from a field of a page
  EXPECT_TRUE(Preview()->isVisible());
  // Closed when the main window closes: the next main window opens without it, until F5.
  Preview()->close();
  DestroyWindow(mainWindow);
  mainWindow = nullptr;
  OpenPage(kGlobalPage);
  EXPECT_TRUE(Preview() == nullptr || !Preview()->isVisible());
  QTest::keyClick(WidgetOf(GetDlgItem(page, IDC_GLOBAL_FRAME_IMAGE)), Qt::Key_F5);
  ASSERT_NE(Preview(), nullptr);
  EXPECT_TRUE(Preview()->isVisible());
}

}  // namespace
