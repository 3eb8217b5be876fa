// libFuzzer target over the live preview's scene: the input is loaded as manifest.json
// from a folder that also holds a few images (whole PNGs of several sizes, a strip of
// animation frames, a file that is no PNG, a folder named like an image), and the scene
// is built from the document for two states of the mock window. Every colour drawn must
// lie within 0-255, the document must be left as it was (comments included), and two
// builds of one document must give the same scene.
#include <cstdint>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>

#include "fuzz/fuzz_support.h"
#include "livepreview/scene.h"
#include "platform/system.h"
#include "theme/globals.h"
#include "theme/manifest_scan.h"

namespace {

void WritePng(const std::string& name, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(10, 200, 30, 128));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) Fail("cannot write a PNG", name, "");
  WriteWholeFile(Utf8ToWide(FuzzFolder() + "/" + name), bytes.toStdString());
}

// The images beside the manifest (their names are in manifest.dict).
void PutImages() {
  static const bool done = [] {
    WritePng("a.png", 40, 30);
    WritePng("t.png", 1, 1);
    WritePng("w.png", 64, 16);     // four square frames
    WritePng("h.png", 300, 250);   // taller than any bar
    WritePng("n.png", 3, 200);     // narrower than a frame is high
    WriteWholeFile(Utf8ToWide(FuzzFolder() + "/bad.png"), "no png");
    static const char cut[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";   // a PNG that stops in its header
    WriteWholeFile(Utf8ToWide(FuzzFolder() + "/cut.png"), std::string(cut, sizeof cut - 1));
    CreateDirectoryW(Utf8ToWide(FuzzFolder() + "/dir.png"));
    return true;
  }();
  (void)done;
}

std::string Describe(const SceneElement& e) {
  return e.id + " " + e.key + " " + std::to_string(e.color.r) + "," + std::to_string(e.color.g) + "," +
         std::to_string(e.color.b);
}

void CheckColors(const Scene& scene, const std::string& text) {
  auto inRange = [](int c) { return c >= 0 && c <= 255; };
  for (const SceneElement& e : scene.elements)
    if (!inRange(e.color.r) || !inRange(e.color.g) || !inRange(e.color.b))
      Fail("a colour outside 0-255", Describe(e), text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutImages();
  if (!LoadFuzzInput(data, size)) return 0;
  const std::string text = ReadFuzzManifest();
  const Json::Value before = ThemeDocument;
  const std::vector<std::string> comments = CommentsWithPaths(ThemeDocument);

  SceneInput other;
  other.hovered = "toolbar.reload";
  other.pressed = "tab1.close";
  other.maximized = true;
  other.wentBack = true;
  other.engine = int(size % 3);
  other.animationFrame = 7;
  for (const SceneInput& input : {SceneInput(), other}) {
    ImageCache images;
    const Scene first = BuildScene(ThemeDocument, ThemeFolder, images, input);
    const Scene second = BuildScene(ThemeDocument, ThemeFolder, images, input);
    if (!(first == second)) Fail("two builds of one document differ", text, "");
    CheckColors(first, text);
  }
  if (!(ThemeDocument == before) || CommentsWithPaths(ThemeDocument) != comments)
    Fail("building the scene changed the document", text, ThemeDocument.toStyledString());
  return 0;
}
