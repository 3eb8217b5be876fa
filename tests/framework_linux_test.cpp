// The page framework where Linux differs: symbolic links planted in the theme folder
// (Linux's; a Windows shortcut is a file of its own, which a copy simply replaces),
// and the focus a click on the page's background gives the page itself (the Qt layer
// keeps it there; on Windows the dialog manager hands a dialog's focus on to the
// control that had it last). The rest of the framework's cases run on both systems
// (framework_test).
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QWidget>

#include "platform/qt_access.h"
#include "tests/framework_fixture.h"

namespace {

// The mouse resting on an image field shows its tooltip, with a thumbnail of the image
// (at most 160 × 90, its aspect kept, never enlarged) above the lines of text.
TEST_F(FrameworkTest, RestingOnAnImageFieldShowsItsThumbnailAndSizes) {
  CreatePage();
  WriteFileBytes(dir.file("wide.png"), PngBytes(400, 100, 0x204060));
  Retype(IDC_GLOBAL_FRAME_IMAGE, "wide.png");
  QWidget* field = WidgetOf(Item(IDC_GLOBAL_FRAME_IMAGE));
  ASSERT_NE(field, nullptr);
  const QPoint at = field->rect().center();
  QHelpEvent rest(QEvent::ToolTip, at, field->mapToGlobal(at));   // what Qt sends once the mouse rests
  QApplication::sendEvent(field, &rest);
  ASSERT_TRUE(QToolTip::isVisible());
  const QString shown = QToolTip::text();
  EXPECT_TRUE(shown.contains(QStringLiteral("图片大小：400×100 像素"))) << shown.toStdString().substr(0, 300);
  EXPECT_TRUE(shown.contains(QStringLiteral("浏览器绘制大小：高 50 像素"))) << shown.toStdString().substr(0, 300);
  EXPECT_TRUE(shown.contains(QStringLiteral("<img src=\"data:image/png;base64,")));
  // The picture is really drawn: the label that shows the text grows by its height.
  QLabel withPicture(shown), textOnly(QString::fromStdWString(ControlToolTipForTests(Item(IDC_GLOBAL_FRAME_IMAGE)).text));
  EXPECT_GE(withPicture.sizeHint().height(), textOnly.sizeHint().height() + 40);

  const ControlToolTip tip = ControlToolTipForTests(Item(IDC_GLOBAL_FRAME_IMAGE));
  ASSERT_NE(tip.picture, nullptr);
  EXPECT_EQ(tip.picture->width, 160);
  EXPECT_EQ(tip.picture->height, 40);
  EXPECT_EQ(tip.picture->At(80, 20), 0xFF204060u);
  WriteFileBytes(dir.file("tiny.png"), PngBytes(12, 30));
  Retype(IDC_GLOBAL_FRAME_IMAGE, "tiny.png");
  const ControlToolTip tiny = ControlToolTipForTests(Item(IDC_GLOBAL_FRAME_IMAGE));
  ASSERT_NE(tiny.picture, nullptr);
  EXPECT_EQ(tiny.picture->width, 12);
  EXPECT_EQ(tiny.picture->height, 30);
  Retype(IDC_GLOBAL_FRAME_IMAGE, "gone.png");
  EXPECT_EQ(ControlToolTipForTests(Item(IDC_GLOBAL_FRAME_IMAGE)).picture, nullptr);
  QToolTip::hideText();
}

// A symbolic link planted in the theme folder under the name a picked image is copied
// to is replaced by the copy: the file it points to outside the folder stays as it
// was, and a dangling link's target is never created.
TEST_F(FrameworkTest, ImageCopiesReplaceLinksInTheFolderAndNeverWriteThroughThem) {
  CreatePage();
  TempDir outside, picks;
  WriteFileBytes(outside.file("victim.png"), "VICTIM");
  WriteFileBytes(picks.file("pic.png"), "PNGDATA");
  WriteFileBytes(picks.file("mine.png"), "MINE");
  const std::string keyFile = dir.file(std::string(kMinimizeKey) + ".png");
  ASSERT_EQ(symlink(outside.file("victim.png").c_str(), dir.file("pic.png").c_str()), 0);
  ASSERT_EQ(symlink(outside.file("ghost.png").c_str(), keyFile.c_str()), 0);
  auto isPlainFile = [](const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  };

  ModalScript script;
  ScopedModalScript guard(script);
  script.Path(JoinPath(picks.wpath(), L"pic.png"));
  Click(IDC_GLOBAL_FRAME_IMAGE_PICK);
  EXPECT_EQ(Disk()["theme"]["images"]["theme_frame"].asString(), "pic.png");
  EXPECT_TRUE(isPlainFile(dir.file("pic.png")));
  EXPECT_EQ(ReadFileBytes(dir.file("pic.png")), "PNGDATA");
  EXPECT_EQ(ReadFileBytes(outside.file("victim.png")), "VICTIM");

  // The dangling link counts as a missing file: asked, picked, copied in its place.
  script.Ok();
  script.Path(JoinPath(picks.wpath(), L"mine.png"));
  ClickLink(IDC_GLOBAL_OPAQUEFRAME_MINIMIZE_BUTTON);
  ASSERT_EQ(script.asked.size(), 3u);
  ExpectQuestion(script.asked[1], kMissingImageQuestion, page);
  EXPECT_EQ(Disk()["theme"]["images"][kMinimizeKey].asString(), std::string(kMinimizeKey) + ".png");
  EXPECT_TRUE(isPlainFile(keyFile));
  EXPECT_EQ(ReadFileBytes(keyFile), "MINE");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside.file("ghost.png"))));
  EXPECT_EQ(script.unexpected, 0);
}

TEST_F(FrameworkTest, ClickOnThePageBackgroundTakesTheFocus) {
  CreatePage();
  FocusControl(Item(IDC_GLOBAL_FRAME_IMAGE));
  ASSERT_EQ(GetFocus(), Item(IDC_GLOBAL_FRAME_IMAGE));
  RECT client;
  GetClientRect(page, &client);
  ClickInClient(page, 4, client.bottom - 4);
  EXPECT_EQ(GetFocus(), page);
}

}  // namespace
