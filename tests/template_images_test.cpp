// The template cabinet read a second way, with libmspack and Qt, beside the program's
// own unpacking (template_test): libmspack sees the same one MSZIP volume and unpacks
// the same bytes, and every image is drawn. Linux only: these libraries are not in the
// Windows build.

#include <gtest/gtest.h>
#include <mspack.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include <set>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "tests/template_cabinet.h"

namespace {

using template_test::EndsWith;
using template_test::TemplateCabinet;

// What libmspack makes of the same cabinet, unpacked into a folder of its own.
struct Unpacked {
  bool opened = false;
  bool oneVolume = false;
  std::vector<int> methods;
  std::vector<std::string> names;
  int extractErrors = 0;
};

// Returns a default Unpacked (opened false) when the decompressor cannot be made or the file does
// not open. Names holding a slash or backslash are listed but never extracted, so every extracted
// file lands directly in `into` under its cabinet name.
Unpacked UnpackWithLibmspack(const std::string& cabPath, const TempDir& into) {
  Unpacked result;
  mscab_decompressor* cabd = mspack_create_cab_decompressor(nullptr);
  if (!cabd) return result;
  mscabd_cabinet* cab = cabd->open(cabd, cabPath.c_str());
  if (cab) {
    result.opened = true;
    // One volume only when the cabinet has no next cabinet in its set, no linked previous or next
    // cabinet, and neither header flag naming one.
    result.oneVolume = cab->next == nullptr && cab->prevcab == nullptr && cab->nextcab == nullptr &&
                       (cab->flags & (MSCAB_HDR_PREVCAB | MSCAB_HDR_NEXTCAB)) == 0;
    // MSCABD_COMP_METHOD keeps only the method bits of comp_type, so an MSZIP folder compares
    // equal to MSCAB_COMP_MSZIP.
    for (mscabd_folder* f = cab->folders; f; f = f->next) result.methods.push_back(MSCABD_COMP_METHOD(f->comp_type));
    for (mscabd_file* f = cab->files; f; f = f->next) {
      result.names.push_back(f->filename);
      if (std::string(f->filename).find_first_of("/\\") == std::string::npos)
        result.extractErrors += cabd->extract(cabd, f, into.file(f->filename).c_str()) != MSPACK_ERR_OK;
    }
    // The cabinet is closed through the decompressor that opened it, before that decompressor is
    // destroyed.
    cabd->close(cabd, cab);
  }
  mspack_destroy_cab_decompressor(cabd);
  return result;
}

TEST_F(TemplateCabinet, LibmspackReadsTheSameOneMszipVolumeAndFiles) {
  TempDir target;
  const Unpacked other = UnpackWithLibmspack(cabPath(), target);
  ASSERT_TRUE(other.opened) << "not a cabinet";
  EXPECT_TRUE(other.oneVolume);
  ASSERT_FALSE(other.methods.empty());
  for (int method : other.methods) EXPECT_EQ(method, MSCAB_COMP_MSZIP);
  EXPECT_EQ(other.extractErrors, 0);
  // Compared as sets, so the two listings may differ in order.
  EXPECT_EQ(std::set<std::string>(other.names.begin(), other.names.end()),
            std::set<std::string>(names_.begin(), names_.end()));
  for (const std::string& name : names_) EXPECT_EQ(ReadFileBytes(target.file(name)), File(name)) << name;
}

TEST_F(TemplateCabinet, EveryImageIsADrawnPng) {
  int images = 0;
  for (const std::string& name : names_) {
    if (!EndsWith(name, ".png")) continue;
    ++images;
    QImageReader reader(QString::fromStdString(Path(name)));
    EXPECT_EQ(reader.format(), "png") << name;
    const QImage img = reader.read();
    // ASSERT ends the test at the first unreadable image, so the count below is then never
    // checked.
    ASSERT_FALSE(img.isNull()) << name << ": " << reader.errorString().toStdString();
    // Nothing is left blank.
    bool drawn = false;
    // Both loops stop at the first pixel with any alpha; only a wholly transparent image leaves
    // drawn false.
    for (int y = 0; y < img.height() && !drawn; ++y)
      for (int x = 0; x < img.width() && !drawn; ++x) drawn = qAlpha(img.pixel(x, y)) > 0;
    EXPECT_TRUE(drawn) << name << " is empty";
  }
  // 120 PNGs among the 122 files; the other two are manifest.json and OSD401F.OSD.
  EXPECT_EQ(images, 120);
}

TEST_F(TemplateCabinet, MasksAreOpaqueInsideAndClearAtTheCorners) {
  for (const std::string& name : names_) {
    if (!EndsWith(name, "_mask.png")) continue;
    const QImage img(QString::fromStdString(Path(name)));
    ASSERT_FALSE(img.isNull()) << name;
    // Integer halves, so a 16x16 mask is probed at pixel (8, 8).
    const QPoint centre(img.width() / 2, img.height() / 2);
    EXPECT_EQ(qAlpha(img.pixel(centre)), 255) << name;
  }
  const QImage close(QString::fromStdString(Path("nimbo_theme_tab_close_button_mask.png")));
  EXPECT_EQ(qAlpha(close.pixel(0, 0)), 0);
}

}  // namespace
