/*
 * Gives each fuzzing process a scratch theme folder and loads the input there as manifest.json
 * through the program's own loader. It also drives every page binding's show, and optionally its
 * store, against the fake controls. Fail ends the run with both texts on stderr.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "fuzz/fake_controls.h"
#include "platform/system.h"
#include "res/ids/tabstrip_page_ids.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/operations.h"

const std::string& FuzzFolder() {
  // Built once per process, on the first call; the process id keeps parallel fuzzing workers from
  // sharing a folder.
  static const std::string folder = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string path = std::string(base) + "/corvid-fuzz-" + std::to_string(getpid());
    CreateDirectoryW(Utf8ToWide(path));
    return path;
  }();
  return folder;
}

bool LoadFuzzInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(FuzzFolder() + "/manifest.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ThemeFolder = Utf8ToWide(FuzzFolder());
  // Cleared so that nothing from the previous input survives when this one is refused.
  ThemeDocument = Json::Value();
  return LoadDocument(ThemeFolder).loaded;
}

std::string ReadFuzzManifest() {
  std::ifstream in(FuzzFolder() + "/manifest.json", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Fail(const char* what, const std::string& first, const std::string& second) {
  std::fprintf(stderr, "%s\n--- first\n", what);
  std::fwrite(first.data(), 1, first.size(), stderr);   // NUL bytes included
  std::fprintf(stderr, "\n--- second\n");
  std::fwrite(second.data(), 1, second.size(), stderr);
  std::fprintf(stderr, "\n");
  // Aborting makes libFuzzer count the input as a crash and save it.
  std::abort();
}

namespace {

// FakeControlOf inserts an empty control for an id never written, so an unset field reads as empty
// text.
const std::wstring& TextOf(int control) { return FakeControlOf(control).text; }

}  // namespace

void ShowEverything(bool storeBack) {
  // Stores stay in memory: SaveDocument writes nothing while no theme folder is set.
  const std::wstring folder = ThemeFolder;
  if (storeBack) ThemeFolder.clear();
  const HWND page = FakePage();
  ResetFakeControls();
  // Each key shown into a control of its own, and stored back from it.
  int control = 8000;
  // Ids count up from 8001: the first image key uses 8001, the next 8002, and the colors continue
  // after the last image.
  for (const BindingEntry& b : ImageBindings) {
    ShowText(page, "images", b.key, ++control);
    if (storeBack) StoreImage(TextOf(control), b.key);
  }
  for (const BindingTable* t : {FindBindingTable("colors"), FindBindingTable("nimbotheme")}) {
    for (int i = 0; i < t->count; ++i) {
      ShowColor(page, t->section, t->rows[i].key, ++control);
      if (storeBack) StoreColor(TextOf(control), t->section, t->rows[i].key);
    }
  }
  ShowComboByValue(page, "properties", PropertyBindings[0].key, ++control, AlignmentLabels,
                   AlignmentValues, kAlignmentCount);
  ShowComboByValue(page, "properties", PropertyBindings[1].key, ++control, RepeatLabels,
                   RepeatValues, kRepeatCount);
  static const char* const integers[] = {
      "tabstrip_height", "tabicon_x", "tabicon_y", "tab_closeicon_x", "tab_closeicon_y",
      "tabicon_bottom_x", "tabicon_bottom_y", "tab_closeicon_bottom_x",
      "tab_closeicon_bottom_y", "toolbar_height"};
  // A second range: the ten integer keys take 9001 to 9010, the three checks 9011 to 9013, the two
  // index combos 9014 and 9015, and author, name and version 9016 to 9018.
  control = 9000;
  for (const char* key : integers) {
    ShowInteger(page, "nimbotheme", key, ++control);
    if (storeBack) StoreInteger(TextOf(control), "nimbotheme", key);
  }
  // The checks, the combos and the tab strip type are only shown, never stored back.
  for (const char* key : {"force_aero", "shadowframesborder", "rect_tab"})
    ShowCheck(page, "nimbotheme", key, ++control);
  static const wchar_t* const numbers[] = {
      L"0",  L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",  L"8",  L"9",  L"10",
      L"11", L"12", L"13", L"14", L"15", L"16", L"17", L"18", L"19", L"20", L"21",
      L"22", L"23", L"24", L"25", L"26", L"27", L"28", L"29", L"30"};
  ShowComboByIndex(page, "nimbotheme", "overlapborder_offset", ++control, numbers, 31);
  // The offset combo offers all 31 labels, 0 to 30; button space gets only the first 21, 0 to 20.
  ShowComboByIndex(page, "nimbotheme", "toolbar_button_space", ++control, numbers, 21);
  bool atBottom = false;
  ShowTabStripType(page, IDC_TABSTRIP_POSITION, TabStripTypeLabels, kTabStripTypeCount,
                   &atBottom);
  ShowText(page, "nimbotheme", "author", ++control);
  if (storeBack) StoreText(TextOf(control), "nimbotheme", "author");
  ShowTopLevelText(page, "name", ++control);
  if (storeBack) StoreTopLevelText("name", TextOf(control));
  ShowTopLevelText(page, "version", ++control);
  if (storeBack) StoreTopLevelText("version", TextOf(control));
  // Restored even after a store-back run, so later loads and reads use the scratch folder again.
  ThemeFolder = folder;
}

