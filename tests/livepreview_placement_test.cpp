// Where the live preview opens beside the real main window, on the screen the suite is
// given: ctest runs this suite on Qt's own 800×800 offscreen screen (no room for both
// side by side) and again on 1366×768 and 1920×1080 (CORVID_TEST_SCREEN, read by
// tests/test_main.cpp). The pair never overlaps where the screen holds both, nothing
// goes off the screen, and the place the user gives the preview is kept in the
// settings file and used again while it fits.
#include <QScreen>

#include "pages/pages.h"
#include "tests/livepreview_fixture.h"

namespace {

class LivePreviewPlacementTest : public LivePreviewFixture {
 protected:
  QWidget* Main() { return WidgetOf(mainWindow); }
  QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  std::wstring Place() {
    std::wstring v;
    ReadSetting(L"livepreviewplace", &v);
    return v;
  }
  // The main window closed and opened again, as on the next start.
  void Reopen() {
    DestroyWindow(mainWindow);
    mainWindow = nullptr;
    ForgetMainWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OpenPage(kGlobalPage);
  }
  // The main window's frame where the program's template puts it: centred.
  QRect SpecifiedMain() {
    const QSize size = Main()->frameGeometry().size();
    const QRect room = Screen();
    return QRect(room.center() - QPoint(Main()->width() / 2, Main()->height() / 2), size);
  }
};

TEST_F(LivePreviewPlacementTest, PairSideBySideWhereTheScreenHoldsBoth) {
  const QRect room = Screen();
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  ASSERT_TRUE(Preview()->isVisible());
  const QRect main = Main()->frameGeometry(), preview = Preview()->frameGeometry();
  SCOPED_TRACE(testing::Message() << "screen " << room.width() << "x" << room.height() << ", main "
                                  << main.x() << "," << main.y() << " " << main.width() << "x" << main.height()
                                  << ", preview " << preview.x() << "," << preview.y() << " " << preview.width()
                                  << "x" << preview.height());
  // Nothing off the screen, whatever its size.
  EXPECT_TRUE(room.contains(preview));
  EXPECT_TRUE(room.contains(main));
  // The main window keeps the size its template gives it.
  EXPECT_EQ(main.size(), SpecifiedMain().size());
  const int previewFrame = preview.width() - Preview()->width();
  const bool holdsBoth = room.width() >= main.width() + kPreviewGap + kNarrowestPreview + previewFrame;
  if (!holdsBoth) {
    // No room for both: the main window stays where it belongs, the preview on the screen.
    EXPECT_EQ(main.topLeft(), SpecifiedMain().topLeft());
    return;
  }
  EXPECT_FALSE(preview.intersects(main));
  EXPECT_GE(Preview()->width(), kNarrowestPreview);
  EXPECT_EQ(preview.top(), main.top());
  // The preview fills the room left beside the main window, a gap away from it, up to
  // the mock's own width.
  const bool right = preview.left() > main.right();
  EXPECT_EQ(right ? preview.left() - main.right() - 1 : main.left() - preview.right() - 1, kPreviewGap);
  if (Preview()->width() < kSceneWidth) EXPECT_EQ(right ? preview.right() : preview.left(), right ? room.right() : room.left());
  // Shown at its width, the mock is not cut: the window is as tall as the mock and its line.
  EXPECT_EQ(Preview()->height(), Preview()->width() * kSceneHeight / kSceneWidth + 24);
  const QRect specified = SpecifiedMain();
  if (room.right() - specified.right() - kPreviewGap - previewFrame >= kNarrowestPreview) {
    EXPECT_EQ(main.topLeft(), specified.topLeft());   // 1920×1080: the main window stays centred
  } else {
    // 1366×768: the main window moves sideways just as far as the narrowest preview
    // needs, on the side where that is the shorter way.
    EXPECT_EQ(main.top(), specified.top());
    EXPECT_EQ(Preview()->width(), kNarrowestPreview);
    EXPECT_EQ(right ? preview.right() : preview.left(), right ? room.right() : room.left());
    const int need = kNarrowestPreview + previewFrame + kPreviewGap;
    const int rightNeeds = need - (room.right() - specified.right()), leftNeeds = need - (specified.left() - room.left());
    EXPECT_EQ(std::abs(main.left() - specified.left()), std::min(rightNeeds, leftNeeds));
    EXPECT_EQ(right, rightNeeds <= leftNeeds);
  }
  // A plain start remembers no place: only the user's moves are kept.
  EXPECT_EQ(Place(), L"");
}

TEST_F(LivePreviewPlacementTest, PlaceTheUserGaveIsKeptAndUsedWhileItFits) {
  const QRect room = Screen();
  OpenPage(kGlobalPage);
  ASSERT_NE(Preview(), nullptr);
  // The user drags the preview to the screen's top left corner and makes it smaller.
  const QRect chosen(room.left() + 10, room.top() + 20, 400, 300);
  Preview()->move(chosen.topLeft());
  Preview()->resize(chosen.size());
  EXPECT_EQ(Place(), L"10,20,400,300");
  Reopen();
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Preview()->pos(), chosen.topLeft());
  EXPECT_EQ(Preview()->size(), chosen.size());
  EXPECT_EQ(Main()->frameGeometry().topLeft(), SpecifiedMain().topLeft());   // the main window where it belongs
  EXPECT_EQ(Place(), L"10,20,400,300");

  // Places that no longer fit on the screen (a screen that was larger or is gone, a
  // size the screen cannot hold, damaged text) are not used: the pair is placed anew.
  const std::wstring unfit[] = {
      std::to_wstring(room.right() - 100) + L",20,400,300",
      L"-500,20,400,300",
      L"0,0," + std::to_wstring(room.width() + 1) + L",300",
      L"10,20,100,50",
      L"10,20,four hundred,300",
      L"10,20,400",
  };
  WriteSetting(L"livepreviewplace", L"");
  Reopen();
  const QRect pairPlace = Preview()->frameGeometry();
  for (const std::wstring& place : unfit) {
    SCOPED_TRACE(QString::fromStdWString(place).toStdString());
    WriteSetting(L"livepreviewplace", place);
    Reopen();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(room.contains(Preview()->frameGeometry()));
    EXPECT_EQ(Preview()->frameGeometry(), pairPlace);
    EXPECT_EQ(Place(), place);   // kept until the user places the preview again
  }
}

}  // namespace
