// libFuzzer target over the manifest's way through the program: the input is written
// as manifest.json and loaded; every binding is shown into its control and what the
// control shows is stored back, as a page does while it is created; the document is
// saved and loaded again. What was saved must load back to the same document (its
// comments on the same values) and save to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/manifest_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring folder = Utf8ToWide(FuzzFolder());
  WriteBytes(FuzzFolder() + "/manifest.json", std::string(reinterpret_cast<const char*>(data), size));
  ThemeFolder = folder;
  ThemeDocument = Json::Value();
  if (!LoadDocument(folder)) return 0;
  PageCreating = true;
  ShowAndStoreEverything();
  PageCreating = false;
  if (!SaveDocument()) FuzzFail("save failed", "", "");
  const Json::Value saved = ThemeDocument;
  const std::string bytes = ReadFuzzManifest();
  ThemeDocument = Json::Value();
  if (!LoadDocument(folder)) FuzzFail("what was saved does not load", bytes, "");
  if (!(ThemeDocument == saved)) FuzzFail("what was saved loads as another document", bytes, "");
  if (CommentsWithPaths(ThemeDocument) != CommentsWithPaths(saved)) FuzzFail("comments moved", bytes, "");
  if (!SaveDocument()) FuzzFail("second save failed", bytes, "");
  const std::string again = ReadFuzzManifest();
  if (again != bytes) FuzzFail("saving what was loaded gives other bytes", bytes, again);
  return 0;
}
