// The wizard's dialogs as a person drives them, for wizard_test (both systems) and
// wizard_posix_test (Linux permissions): the helpers that type, click and press keys
// in them (tests/user_input.h), run them modally, and read the settings and folders
// they leave; the fixture with its own settings file and scripted modal answers.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/host_browser.h"
#include "tests/modal_driver.h"
#include "tests/test_support.h"
#include "tests/user_input.h"
#include "theme/globals.h"

namespace fs = std::filesystem;

namespace wizard_test {

using browser_test::Joined;

constexpr INT_PTR kLeftOpen = -77;   // the result when a test had to close a dialog itself
inline const std::wstring kSeparator(1, kPathSeparator);

// A path written with '/' as the system writes it.
inline std::wstring Native(std::wstring path) {
  std::replace(path.begin(), path.end(), L'/', kPathSeparator);
  return path;
}
inline std::string Native(const std::string& path) { return U(Native(W(path))); }

inline HWND Control(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

inline std::wstring FieldText(HWND dialog, int id) { return GetDlgItemTextW(dialog, id, kWholeText); }

inline void Click(HWND dialog, int id) {
  if (HWND button = Control(dialog, id)) ClickControl(button);
}

// Types text character by character, as a keyboard (or an input method) delivers it.
inline void Type(HWND dialog, int id, const std::wstring& text) {
  if (HWND edit = Control(dialog, id)) TypeWide(edit, text);
}

// Puts text into a field at once, as a person pastes a long path: one change.
inline void Paste(HWND dialog, int id, const std::wstring& text) { SetDlgItemTextW(dialog, id, text); }

inline void ClearField(HWND dialog, int id) {
  if (HWND edit = Control(dialog, id)) ClearEdit(edit);
}

// A key pressed in a control of the dialog.
inline void PressKeyIn(HWND dialog, int id, unsigned key) {
  if (HWND control = Control(dialog, id)) {
    FocusControl(control);
    PressKey(dialog, key);
  }
}

inline bool IsOpen(HWND dialog) { return IsWindow(dialog) && IsWindowVisible(dialog); }

// Runs dialog `id` modally and drives it from the event loop once it is up. Whatever
// `drive` does, a failed check included, a dialog still open afterwards is closed, so
// a broken dialog fails the test instead of hanging it.
inline INT_PTR RunDialog(int id, DLGPROC proc, const std::function<void(HWND)>& drive) {
  bool driven = false;
  WhenModalShown([&](HWND dialog) {
    driven = true;
    drive(dialog);
    if (IsOpen(dialog)) EndDialog(dialog, kLeftOpen);
  });
  const INT_PTR result = DialogBoxParamW(id, nullptr, proc);
  EXPECT_TRUE(driven) << "dialog " << id << " was not shown";
  return result;
}

inline std::wstring LastWorkPath() {
  std::wstring value;
  return ReadSetting(L"lastworkpath", &value) ? value : L"<none>";
}

inline std::string ManifestIn(const std::string& folder) { return Joined(folder, {"manifest.json"}); }

// A theme folder as the editor writes it.
inline void MakeTheme(const std::string& folder, const std::string& manifest) {
  fs::create_directories(FsPath(folder));
  WriteFileBytes(ManifestIn(folder), manifest);
}

inline bool Exists(const std::string& path) { return fs::exists(FsPath(path)); }

inline constexpr char kSmallManifest[] =
    "{\n   \"name\" : \"\xe6\xb5\x8b\xe8\xaf\x95\",\n   \"theme\" : {\n      \"colors\" : {\n"
    "         \"frame\" : [ 1, 2, 3 ]\n      }\n   },\n   \"version\" : \"2.0\"\n}\n";

class Wizard : public testing::Test {
 protected:
  Wizard() : guard_(script_) {
    settings_ = WideToUtf8(SettingsFilePath());
    std::error_code ec;
    fs::remove(FsPath(settings_), ec);
    ThemeFolder.clear();
    ThemeDocument = Json::Value();
  }
  ~Wizard() override {
    std::error_code ec;
    fs::remove(FsPath(settings_), ec);
    ThemeFolder.clear();
    ThemeDocument = Json::Value();
  }
  // Messages asked so far, as (text, caption) for compact checks.
  std::vector<std::wstring> Messages() const {
    std::vector<std::wstring> texts;
    for (const ModalRequest& r : script_.asked)
      if (r.kind == ModalKind::MessageBox) texts.push_back(r.text);
    return texts;
  }

  std::string settings_;
  TempDir dir_;
  ModalScript script_;
  ScopedModalScript guard_;
};

}  // namespace wizard_test
