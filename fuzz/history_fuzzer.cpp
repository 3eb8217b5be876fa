// libFuzzer target over the undo history on the built-in template theme, opened as it
// is (its own bytes, the NUL after the text included). The input is a script of up to
// 64 operations, a letter each (any other byte stands for one of them), followed by
// its arguments, where a digit picks the item of its number:
//   k F C    a keystroke in image field F (0-3): character C of "ab.png", 6 erases one
//   l N, e N an alignment, a repeat chosen (the one already there included)
//   c N W    colour N (0-4: three colours, empty, no colour) typed into the frame
//            colour (W odd) or the status text colour
//   n N      the tab strip height typed (30 + N; 7 clears it)
//   x, v     the force_aero check box, the advanced tab switch clicked
//   m N      the theme's name typed ("nameN"; 3 clears it)
//   i P F T  picture P (0-2; 2 has the bytes of field 0's image) picked for field F,
//            copied in under the image name of field T (4, 5: a new name)
//   s        a save that changes nothing;  p  a pause in typing
//   o K ...  the store K (not i) made outside any scope;  u  undo;  y  redo
// So "l4" chooses the template's own alignment again, "i000" copies a picture over the
// first field's image under its name.
//
// What must hold:
// - every write of manifest.json loads back as the document in memory;
// - an undo followed by a redo, or a redo by an undo, leaves the theme folder (the
//   manifest and every image, byte for byte) as it was;
// - at the end, undoing every step gives back the folder as it was opened, and
//   redoing them the folder as it was before the undos.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <json/value.h>

#include "fuzz/fake_controls.h"
#include "fuzz/fuzz_support.h"
#include "pages/control_keys.h"
#include "platform/system.h"
#include "res/ids/global_page_ids.h"
#include "res/ids/newtab_page_ids.h"
#include "res/ids/tabstrip_page_ids.h"
#include "res/ids/theme_name_ids.h"
#include "theme/bindings.h"
#include "theme/document.h"
#include "theme/document_events.h"
#include "theme/globals.h"
#include "theme/history.h"
#include "theme/manifest_text.h"
#include "theme/operations.h"
#include "theme/test_hooks.h"
#include "theme/theme_files.h"

namespace fs = std::filesystem;

namespace {

using Folder = std::map<std::string, std::string>;   // file name → bytes

// The history's clock: it stands still but for the script's pauses, so that a run
// replays the same way however fast it goes.
long long FuzzNow = 0;
long long FuzzClock() { return FuzzNow; }
void Pause() { FuzzNow += kTypingPauseMilliseconds; }

// The image fields the script types into and copies pictures for; the last one's key
// goes when the advanced tab switch is turned off.
const char* const kImageKeys[] = {"theme_frame", "theme_toolbar", "theme_tab_background",
                                  "nimbo_theme_active_tab_left"};
constexpr int kImageFields = 4;
// Pictures outside the theme; the last has the bytes of the first field's image.
constexpr int kPictures = 3;
const char* const kNewNames[] = {"new0.png", "new1.png"};
const char kTypedCharacters[] = "ab.png";

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  ReadWholeFile(Utf8ToWide(path), &bytes);
  return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  WriteWholeFile(Utf8ToWide(path), bytes);
}

const std::string& TemplateBytes() {
  static const std::string bytes = ReadBytes(CORVID_TEMPLATE_MANIFEST);
  return bytes;
}

std::string PictureFolder() { return FuzzFolder() + "-pictures"; }
std::string Picture(unsigned n) { return PictureFolder() + "/p" + std::to_string(n) + ".png"; }

Folder Snapshot() {
  Folder files;
  for (const fs::directory_entry& e : fs::directory_iterator(FuzzFolder()))
    files[e.path().filename().string()] = ReadBytes(e.path().string());
  return files;
}

std::string Describe(const Folder& folder) {
  std::string text;
  for (const auto& [name, bytes] : folder) text += "== " + name + "\n" + bytes + "\n";
  return text;
}

void Expect(bool holds, const char* what, const Folder& expected, const Folder& found) {
  if (!holds) Fail(what, Describe(expected), Describe(found));
}

int ControlOf(const char* key) {
  if (const int control = FindKeyControl("images", key)) return control;
  std::abort();
}

// A value of the document, read without adding anything to it.
const Json::Value& Value(const char* section, const char* key) {
  const Json::Value& document = ThemeDocument;
  return document["theme"][section][key];
}

// Every write must load back as the document that was written.
void CheckWrite(const DocumentEvent& event) {
  if (event.kind != DocumentEventKind::kSaved) return;
  const std::string bytes(event.bytes);
  Json::Value loaded;
  if (!ParseManifest(bytes, &loaded) || !loaded.isObject())
    Fail("a written manifest does not load", bytes, "");
  if (!(loaded == ThemeDocument))
    Fail("a written manifest loads as another document", bytes, FormatManifest(ThemeDocument));
}

// The template theme in an empty folder: its manifest and an image for each field the
// script uses (the other images it names are missing, as a theme's may be).
void OpenTemplateTheme() {
  fs::remove_all(FuzzFolder());
  fs::create_directories(FuzzFolder());
  WriteBytes(FuzzFolder() + "/manifest.json", TemplateBytes());
  ThemeFolder = Utf8ToWide(FuzzFolder());
  ThemeDocument = Json::Value();
  if (!LoadDocument(ThemeFolder)) Fail("the template theme does not load", "", "");
  for (const char* key : kImageKeys) {
    const Json::Value& name = Value("images", key);
    if (name.isString()) WriteBytes(FuzzFolder() + "/" + name.asString(), "image " + name.asString());
  }
  fs::create_directories(PictureFolder());
  for (int i = 0; i < kPictures - 1; ++i) WriteBytes(Picture(i), "picture " + std::to_string(i));
  const std::string frame = Value("images", kImageKeys[0]).asString();
  WriteBytes(Picture(kPictures - 1), "image " + frame);
}

// The views: the fields filled from the document again, as the pages do.
void Refill() { ShowEverything(false); }

class Script {
 public:
  Script(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  unsigned Next() { return at_ < size_ ? data_[at_++] : 0; }
  // The item of a list of `count`: a digit picks the item of its number.
  unsigned Pick(unsigned count) {
    const unsigned byte = Next();
    return (byte >= '0' && byte <= '9' ? byte - '0' : byte) % count;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// An undo or redo, then its reverse and the move again: the folder must come back.
void MoveAndBack(bool redo) {
  const auto move = [](bool forward) { return forward ? RedoThemeChange() : UndoThemeChange(); };
  const Folder before = Snapshot();
  if (!move(redo)) {
    Expect(Snapshot() == before, "a move that did nothing changed the folder", before, Snapshot());
    return;
  }
  const Folder after = Snapshot();
  if (!move(!redo)) Fail("the reverse of a move failed", "", "");
  Expect(Snapshot() == before, "a move and its reverse change the folder", before, Snapshot());
  if (!move(redo)) Fail("a move failed the second time", "", "");
  Expect(Snapshot() == after, "a move made twice gives other bytes", after, Snapshot());
}

std::wstring Digits(unsigned value) { return std::to_wstring(value); }

// One store as a page makes it, the keystroke, choice or click `kind`, inside the scope
// the page opens for it or (`scoped` false) outside any.
void Store(Script& script, char kind, bool scoped) {
  const HWND page = FakePage();
  std::optional<ChangeScope> scope;
  const auto open = [&](int control, ChangeKind change) {
    if (scoped) scope.emplace(page, control, change);
  };
  switch (kind) {
    case 'k': {   // a keystroke in an image field: a character more, or one less
      const unsigned fieldIndex = script.Pick(kImageFields);
      const int field = ControlOf(kImageKeys[fieldIndex]);
      std::wstring& text = FakeControlOf(field).text;
      const unsigned key = script.Pick(sizeof kTypedCharacters);
      if (key == sizeof kTypedCharacters - 1) {
        if (!text.empty()) text.pop_back();
      } else {
        text += static_cast<wchar_t>(kTypedCharacters[key]);
      }
      open(field, ChangeKind::kTyping);
      StoreImage(std::wstring(text), kImageKeys[fieldIndex]);
      return;
    }
    case 'l':   // an alignment chosen, the one already there included
      open(IDC_NEWTAB_NTP_BACKGROUND_ALIGNMENT, ChangeKind::kAction);
      StoreAlignment(script.Pick(kAlignmentCount), "properties", "ntp_background_alignment");
      return;
    case 'e':   // a repeat chosen
      open(IDC_NEWTAB_NTP_BACKGROUND_REPEAT, ChangeKind::kAction);
      StoreRepeat(script.Pick(kRepeatCount), "properties", "ntp_background_repeat");
      return;
    case 'c': {   // a colour committed, cleared, or no colour at all
      static const wchar_t* const colours[] = {L"000000", L"FFFFFF", L"12AbFf", L"", L"G00000"};
      const wchar_t* text = colours[script.Pick(5)];
      if (script.Pick(2)) {
        open(IDC_GLOBAL_FRAME_COLOR, ChangeKind::kTyping);
        StoreColor(text, "colors", "frame");
      } else {
        open(IDC_GLOBAL_STATUS_TEXT_COLOR, ChangeKind::kTyping);
        StoreColor(text, "nimbotheme", "status_text_color");
      }
      return;
    }
    case 'n': {   // a number typed, or cleared
      const unsigned value = script.Pick(8);
      open(IDC_TABSTRIP_HEIGHT, ChangeKind::kTyping);
      StoreInteger(value == 7 ? L"" : Digits(30 + value), "nimbotheme", "tabstrip_height");
      return;
    }
    case 'x': {   // a check box clicked
      constexpr int kBox = 9101;
      open(kBox, ChangeKind::kAction);
      StoreForceAero(!Value("nimbotheme", "force_aero").asBool());
      return;
    }
    case 'v':   // the advanced tab switch clicked (turning it off is confirmed)
      open(IDC_TABSTRIP_ADVANCED, ChangeKind::kAction);
      StoreAdvancedTabs(!Value("nimbotheme", "rect_tab").asBool(),
                        ComboGetCurSel(page, IDC_TABSTRIP_POSITION), "nimbotheme", "rect_tab");
      return;
    case 'm': {   // the theme's name typed, or cleared
      const unsigned value = script.Pick(4);
      open(IDC_THEME_NAME, ChangeKind::kTyping);
      StoreTopLevelText("name", value == 3 ? L"" : L"name" + Digits(value));
      return;
    }
    case 'i': {   // a picture picked for a field: its name stored, the file copied in
      const unsigned picture = script.Pick(kPictures);
      const char* key = kImageKeys[script.Pick(kImageFields)];
      const int control = ControlOf(key);
      const unsigned target = script.Pick(kImageFields + 2);
      std::string name = target < kImageFields ? "" : kNewNames[target - kImageFields];
      if (name.empty()) {   // the name another field has (or would have)
        const Json::Value& bound = Value("images", kImageKeys[target]);
        name = bound.isString() ? bound.asString() : kNewNames[0];
      }
      open(control + 1, ChangeKind::kAction);
      FakeControlOf(control).text = Utf8ToWide(name);
      StoreImage(Utf8ToWide(name), key);
      CopyImageIntoTheme(ThemeFolder, Utf8ToWide(Picture(picture)), Utf8ToWide(name));
      return;
    }
    case 's':   // a save that changes nothing (the switch's cancelled question saves so)
      SaveDocument();
      return;
  }
}

void Run(Script& script) {
  static const char kOperations[] = "klecnxvmisopuy";
  for (int operations = 0; script.More() && operations < 64; ++operations) {
    const unsigned byte = script.Next();
    const char* known = byte ? std::strchr(kOperations, static_cast<int>(byte)) : nullptr;
    const char op = known ? *known : kOperations[byte % (sizeof kOperations - 1)];
    switch (op) {
      case 'o': {   // the next store made outside any scope
        // Not a picture: its copy is made by a click, always inside the click's scope
        // (a file changed outside any is no change of the user's, and no step).
        static const char kStores[] = "klecnxvms";
        const unsigned next = script.Next();
        const char* kind = next ? std::strchr(kStores, static_cast<int>(next)) : nullptr;
        Store(script, kind ? *kind : kStores[next % (sizeof kStores - 1)], false);
        break;
      }
      case 'p':   // a pause in typing
        Pause();
        break;
      case 'u':
        MoveAndBack(false);
        break;
      case 'y':
        MoveAndBack(true);
        break;
      default:
        Store(script, op, true);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int observer = AddDocumentObserver(CheckWrite);
  (void)observer;
  OpenTemplateTheme();
  const Folder opened = Snapshot();
  SetHistoryClockForTests(FuzzClock);
  StartThemeHistory(nullptr, {Refill, {}, {}});
  Refill();

  Script script(data, size);
  Run(script);
  Pause();   // the last keystrokes end their step

  const Folder last = Snapshot();
  const size_t steps = UndoStepCount();
  for (size_t i = 0; i < steps; ++i)
    if (!UndoThemeChange()) Fail("an undo failed", "", "");
  Expect(Snapshot() == opened, "undoing every step does not give the opened folder", opened, Snapshot());
  for (size_t i = 0; i < steps; ++i)
    if (!RedoThemeChange()) Fail("a redo failed", "", "");
  Expect(Snapshot() == last, "redoing every step does not give the last folder", last, Snapshot());
  EndThemeHistory();
  return 0;
}
