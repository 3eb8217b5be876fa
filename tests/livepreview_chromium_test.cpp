// The live preview against a real browser: a theme loaded in Debian's Chromium on a
// virtual display is screenshotted, and the colours of its frame, toolbar, active tab
// text and new tab page are compared with the same regions of the preview. Skipped
// where Chromium, xvfb-run or ImageMagick's import is not installed.
#include <QImage>
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "livepreview/painter.h"
#include "livepreview/scene.h"
#include "platform/system.h"
#include "tests/test_support.h"

namespace {

std::string Chromium() {
  const char* env = std::getenv("CHROMIUM");
  const std::string path = env && *env ? env : "/usr/bin/chromium";
  return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

bool Installed(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The commonest colour of a region.
QRgb Commonest(const QImage& image, QRect region) {
  std::map<QRgb, int> counts;
  region = region.intersected(image.rect());
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
  QRgb best = 0;
  int most = -1;
  for (const auto& [colour, n] : counts)
    if (n > most) most = n, best = colour;
  return best;
}

// The pixel of a region nearest to a colour (text is drawn smoothed: its core pixels
// carry the colour, its edges blend into the background).
QRgb Nearest(const QImage& image, QRect region, QRgb wanted) {
  QRgb best = 0;
  int bestDistance = 1000;
  region = region.intersected(image.rect());
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      if (Distance(c, wanted) < bestDistance) bestDistance = Distance(c, wanted), best = c;
    }
  return best;
}

QRgb ToRgb(const Json::Value& c) { return qRgb(c[0].asInt(), c[1].asInt(), c[2].asInt()); }

struct Regions {
  QRgb frame, toolbar, tabText, ntp;
};

// Chromium's window at 1024 × 720 in the top-left corner of the display: the empty
// tab strip right of the tabs, the toolbar left of the back button, the first tab's
// title, the page.
Regions FromChromium(const QImage& shot, QRgb tabText) {
  return {Commonest(shot, QRect(400, 2, 560, 30)), Commonest(shot, QRect(0, 44, 6, 40)),
          Nearest(shot, QRect(60, 8, 200, 24), tabText), Commonest(shot, QRect(0, 250, 1024, 450))};
}

// The same regions of the preview: above its tab strip, its toolbar, its first tab's
// title, its new tab page.
Regions FromPreview(const Scene& scene, const QImage& image, QRgb tabText) {
  const SceneRect strip = scene.tabStripRect, bar = scene.toolbarRect, page = scene.contentRect;
  const SceneRect title = scene.Find("tab0.title")->rect;
  return {Commonest(image, QRect(600, 0, 300, std::max(1, strip.y))), Commonest(image, QRect(bar.x, bar.y, 6, bar.h)),
          Nearest(image, QRect(title.x, title.y, title.w, title.h), tabText),
          Commonest(image, QRect(page.x, page.bottom() - 60, page.w, 50))};
}

class ChromiumFidelity : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium = Chromium();
    if (chromium.empty() || !Installed("xvfb-run") || !Installed("import"))
      GTEST_SKIP() << "Chromium, xvfb-run or import is not installed";
  }

  // Loads the theme in Chromium on a virtual display and returns the first screenshot
  // whose frame region shows the theme's frame colour (or the last one taken).
  QImage Screenshot(const std::string& themeFolder, QRgb frame) {
    const std::string profile = work.file("profile"), shots = work.file("shots");
    if (std::system(("rm -rf '" + profile + "' '" + shots + "' && mkdir -p '" + shots + "'").c_str()) != 0) return {};
    const std::string stop = work.file("stop");
    std::remove(stop.c_str());
    const std::string script = work.file("run.sh");
    WriteFileBytes(script,
                   "#!/bin/sh\n'" + chromium + "' " + (geteuid() == 0 ? "--no-sandbox " : "") +
                       "--user-data-dir='" + profile + "' --load-extension='" + themeFolder +
                       "' --no-first-run --no-default-browser-check --disable-gpu --disable-background-networking "
                       "--disable-component-update --disable-sync --window-position=0,0 --window-size=1024,720 "
                       "chrome://newtab >/dev/null 2>&1 &\n"
                       "pid=$!\ni=0\n"
                       "while [ ! -e '" + stop + "' ] && [ $i -lt 240 ]; do\n"
                       "  import -window root '" + shots + "/tmp.png' 2>/dev/null && mv '" + shots + "/tmp.png' '" +
                       shots + "/shot.png'\n  i=$((i+1)); sleep 0.5\ndone\nkill $pid\nwait $pid\n");
    chmod(script.c_str(), 0755);
    const std::string run = "xvfb-run -a -s '-screen 0 1280x800x24' '" + script + "' >/dev/null 2>&1 &";
    if (std::system(run.c_str()) != 0) return {};
    QImage shot;
    WaitFor(
        [&] {
          QImage next(QString::fromStdString(shots + "/shot.png"));
          if (next.isNull()) return false;
          shot = next;
          return Distance(Commonest(shot, QRect(400, 2, 560, 30)), frame) <= 8 &&
                 Distance(Commonest(shot, QRect(0, 250, 1024, 450)), frame) > 8;   // the page is drawn too
        },
        120);
    WriteFileBytes(stop, "");
    WaitFor([&] { return std::system(("pgrep -f '" + script + "' >/dev/null").c_str()) != 0; }, 30);
    return shot;
  }

  std::string chromium;
  TempDir work;
};

TEST_F(ChromiumFidelity, FrameToolbarTabTextAndNewTabPageMatchChromium) {
  struct Theme {
    int frame[3], toolbar[3], tabText[3], ntp[3];
  };
  const Theme themes[] = {
      {{200, 30, 30}, {30, 160, 40}, {255, 255, 0}, {20, 40, 200}},
      {{40, 40, 48}, {230, 220, 200}, {120, 0, 90}, {250, 245, 230}},
  };
  for (const Theme& t : themes) {
    Json::Value doc;
    doc["name"] = "fidelity";
    doc["version"] = "1.0";
    doc["manifest_version"] = 3;   // Chromium insists on it
    Json::Value& colors = doc["theme"]["colors"];
    auto set = [&](const char* key, const int* c) {
      for (int i = 0; i < 3; ++i) colors[key][i] = c[i];
    };
    set("frame", t.frame);
    set("toolbar", t.toolbar);
    set("tab_text", t.tabText);
    set("ntp_background", t.ntp);
    TempDir theme;
    WriteFileBytes(theme.file("manifest.json"), doc.toStyledString());

    const QRgb tabText = ToRgb(colors["tab_text"]);
    const QImage shot = Screenshot(theme.path(), ToRgb(colors["frame"]));
    ASSERT_FALSE(shot.isNull()) << "no screenshot of Chromium";
    ImageCache cache;
    const Scene scene = BuildScene(doc, theme.wpath(), cache);
    const QImage preview = RenderScene(scene, cache);
    const Regions browser = FromChromium(shot, tabText);
    const Regions ours = FromPreview(scene, preview, tabText);
    SCOPED_TRACE(t.frame[0]);
    EXPECT_LE(Distance(browser.frame, ours.frame), 6) << std::hex << browser.frame << " " << ours.frame;
    EXPECT_LE(Distance(browser.toolbar, ours.toolbar), 6) << std::hex << browser.toolbar << " " << ours.toolbar;
    EXPECT_LE(Distance(browser.ntp, ours.ntp), 6) << std::hex << browser.ntp << " " << ours.ntp;
    // Text is smoothed in both: its nearest pixel to the colour, within a wider margin.
    EXPECT_LE(Distance(browser.tabText, ours.tabText), 40) << std::hex << browser.tabText << " " << ours.tabText;
    EXPECT_LE(Distance(ours.tabText, tabText), 40);
  }
}

// A theme of images: a frame image of one colour, a toolbar image that is a vertical
// gradient (each row a step redder, so that a row's red tells which row of the image
// shows there) running from the active tab into the toolbar. Compared: the frame, the
// toolbar's colour, which image row shows at the toolbar's top edge, the seam there
// (the step in red from the row above: 1 when the image runs on), the tab title's
// derived colour and the new tab page. Each region's difference is printed.
TEST_F(ChromiumFidelity, FrameAndToolbarImagesMatchChromium) {
  TempDir theme;
  const QRgb frameColour = qRgb(150, 40, 60);
  QImage frame(64, 64, QImage::Format_RGB32);
  frame.fill(frameColour);
  ASSERT_TRUE(frame.save(QString::fromStdString(theme.file("frame.png"))));
  QImage toolbar(16, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 16; ++x) toolbar.setPixel(x, y, qRgb(y, 150, 255 - y));
  ASSERT_TRUE(toolbar.save(QString::fromStdString(theme.file("toolbar.png"))));
  Json::Value doc;
  doc["name"] = "fidelity images";
  doc["version"] = "1.0";
  doc["manifest_version"] = 3;
  doc["theme"]["images"]["theme_frame"] = "frame.png";
  doc["theme"]["images"]["theme_toolbar"] = "toolbar.png";
  for (int i = 0; i < 3; ++i) doc["theme"]["colors"]["ntp_background"][i] = std::array{240, 240, 200}[i];
  WriteFileBytes(theme.file("manifest.json"), doc.toStyledString());

  const QImage shot = Screenshot(theme.path(), frameColour);
  ASSERT_FALSE(shot.isNull()) << "no screenshot of Chromium";
  ImageCache cache;
  const Scene scene = BuildScene(doc, theme.wpath(), cache);
  const QImage preview = RenderScene(scene, cache);

  // Where the toolbar begins: Chromium's left of its back button, the first row of
  // the image's green going down; the preview's own rect.
  int chromiumTop = 10;
  while (chromiumTop < 200 && qGreen(shot.pixel(3, chromiumTop)) != 150) ++chromiumTop;
  const int previewTop = scene.toolbarRect.y;
  // A column through the active tab and the toolbar, clear of icons and text.
  const int chromiumX = 45, previewX = scene.Find("tab0.center")->rect.x + 3;
  const QRgb chromiumFrame = Commonest(shot, QRect(400, 2, 560, 30)), previewFrame = Commonest(preview, QRect(600, 0, 300, 4));
  const int chromiumRow = qRed(shot.pixel(chromiumX, chromiumTop)), previewRow = qRed(preview.pixel(previewX, previewTop));
  const int chromiumSeam = chromiumRow - qRed(shot.pixel(chromiumX, chromiumTop - 1));
  const int previewSeam = previewRow - qRed(preview.pixel(previewX, previewTop - 1));
  const QRgb chromiumToolbar = shot.pixel(chromiumX, chromiumTop) & 0xFFFFFF;
  const QRgb previewToolbar = preview.pixel(previewX, previewTop) & 0xFFFFFF;
  std::printf("frame image: chromium %06x preview %06x, difference %d\n", chromiumFrame, previewFrame,
              Distance(chromiumFrame, previewFrame));
  std::printf("toolbar's top row: chromium y %d %06x (image row %d), preview y %d %06x (image row %d), difference %d\n",
              chromiumTop, chromiumToolbar, chromiumRow, previewTop, previewToolbar, previewRow,
              Distance(chromiumToolbar, previewToolbar));
  std::printf("step in image rows from the active tab's last row to the toolbar's first: chromium %d preview %d\n",
              chromiumSeam, previewSeam);
  // The tab title, whose colour the theme leaves out: both derive it from the toolbar's
  // colour (white when the theme names none): the darkest grey.
  const QRgb derived = qRgb(32, 33, 36);
  const Regions browser = FromChromium(shot, derived), ours = FromPreview(scene, preview, derived);
  std::printf("active tab title (derived): chromium %06x preview %06x, difference %d\n", browser.tabText, ours.tabText,
              Distance(browser.tabText, ours.tabText));
  std::printf("new tab page: chromium %06x preview %06x, difference %d\n", browser.ntp, ours.ntp,
              Distance(browser.ntp, ours.ntp));
  EXPECT_LE(Distance(browser.tabText, ours.tabText), 40);
  EXPECT_LE(Distance(browser.ntp, ours.ntp), 6);
  EXPECT_LE(Distance(chromiumFrame, previewFrame), 6);
  EXPECT_EQ(qGreen(chromiumToolbar), 150);   // the toolbar shows the image in both
  EXPECT_EQ(qGreen(previewToolbar), 150);
  // No seam: the tab's last row and the toolbar's first are neighbouring image rows.
  EXPECT_EQ(chromiumSeam, 1);
  EXPECT_EQ(previewSeam, 1);
  // Both start the image 16 rows above their tab strip (Chromium's at the top of its
  // window): the rows at the toolbar's top edge differ by the strips' heights only.
  EXPECT_EQ(chromiumRow - chromiumTop, 16);
  EXPECT_EQ(previewRow - (previewTop - scene.tabStripRect.y), 16);
}

}  // namespace
