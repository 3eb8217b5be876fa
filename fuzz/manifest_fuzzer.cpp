// libFuzzer target over the manifest's way through the program: the input is written
// as manifest.json and loaded; every binding is shown into its control and what the
// control shows is stored back, as a page does while it is created; the document is
// saved and loaded again. What was saved must load back to the same document (its
// comments on the same values) and save to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz/fake_controls.h"
#include "fuzz/fuzz_support.h"
#include "res/ids/tabstrip_page_ids.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/manifest_scan.h"
#include "theme/operations.h"

namespace {

const std::wstring& TextOf(int control) { return FakeControlOf(control).text; }

// Every binding of the six pages, shown and, where a shown field commits, stored back.
void ShowAndStoreEverything() {
  const HWND page = FakePage();
  ResetFakeControls();
  for (const BindingEntry& b : ImageBindings) {
    ShowText(page, "images", b.key, b.controlId);
    StoreImage(TextOf(b.controlId), b.controlId);
  }
  for (const BindingEntry& b : ColorBindings) {
    ShowColor(page, "colors", b.key, b.controlId);
    StoreColor(TextOf(b.controlId), b.controlId);
  }
  for (const BindingEntry& b : NimboBindings) {
    ShowColor(page, "nimbotheme", b.key, b.controlId);
    StoreNimboColor(TextOf(b.controlId), b.controlId);
  }
  ShowComboByValue(page, "properties", PropertyBindings[0].key, PropertyBindings[0].controlId,
                   AlignmentLabels, AlignmentValues, kAlignmentCount);
  ShowComboByValue(page, "properties", PropertyBindings[1].key, PropertyBindings[1].controlId,
                   RepeatLabels, RepeatValues, kRepeatCount);
  static const char* const integers[] = {
      "tabstrip_height", "tabicon_x", "tabicon_y", "tab_closeicon_x", "tab_closeicon_y",
      "tabicon_bottom_x", "tabicon_bottom_y", "tab_closeicon_bottom_x",
      "tab_closeicon_bottom_y", "toolbar_height"};
  int control = 9000;
  for (const char* key : integers) {
    ShowInteger(page, "nimbotheme", key, ++control);
    StoreInteger(TextOf(control), "nimbotheme", key);
  }
  for (const char* key : {"force_aero", "shadowframesborder", "rect_tab"})
    ShowCheck(page, "nimbotheme", key, ++control);
  static const wchar_t* const numbers[] = {
      L"0",  L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",  L"8",  L"9",  L"10",
      L"11", L"12", L"13", L"14", L"15", L"16", L"17", L"18", L"19", L"20", L"21",
      L"22", L"23", L"24", L"25", L"26", L"27", L"28", L"29", L"30"};
  ShowComboByIndex(page, "nimbotheme", "overlapborder_offset", ++control, numbers, 31);
  ShowComboByIndex(page, "nimbotheme", "toolbar_button_space", ++control, numbers, 21);
  bool atBottom = false;
  ShowTabStripType(page, IDC_TABSTRIP_POSITION, TabStripTypeLabels, kTabStripTypeCount,
                   &atBottom);
  ShowText(page, "nimbotheme", "author", ++control);
  StoreText(TextOf(control), "nimbotheme", "author");
  ShowNameAndVersion(page);
  StoreTopLevelText("name", TextOf(IDC_THEME_NAME));
  StoreTopLevelText("version", TextOf(IDC_THEME_VERSION));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!LoadFuzzInput(data, size)) return 0;
  PageCreating = true;
  ShowAndStoreEverything();
  PageCreating = false;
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
