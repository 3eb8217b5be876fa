// libFuzzer target over the manifest's way through the program: the input is written
// as manifest.json and loaded; every binding is shown into its control and what the
// control shows is stored back, as a commit of each field would; the document is
// saved and loaded again. What was saved must load back to the same document (its
// comments on the same values) and save to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/manifest_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!LoadFuzzInput(data, size)) return 0;
  ShowEverything(true);
  if (!SaveDocument()) Fail("save failed", "", "");
  const Json::Value saved = ThemeDocument;
  const std::string bytes = ReadFuzzManifest();
  ThemeDocument = Json::Value();
  if (!LoadDocument(ThemeFolder)) Fail("what was saved does not load", bytes, "");
  if (!(ThemeDocument == saved)) Fail("what was saved loads as another document", bytes, "");
  if (CommentsWithPaths(ThemeDocument) != CommentsWithPaths(saved)) Fail("comments moved", bytes, "");
  if (!SaveDocument()) Fail("second save failed", bytes, "");
  const std::string again = ReadFuzzManifest();
  if (again != bytes) Fail("saving what was loaded gives other bytes", bytes, again);
  return 0;
}
