// The host browser as the suites install it, on either system: the stand-in browser
// (tests/fake_browser.cpp, built beside the suites) put where an installation keeps
// Corvid.exe, the registry text that points at it, and LocateHostBrowser with its
// messages answered.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browser/host.h"
#include "platform/seam.h"
#include "platform/test_hooks.h"
#include "tests/support/child_process.h"
#include "tests/test_support.h"
#include "theme/globals.h"

namespace browser_test {

// A registry path value as a .reg string (backslash and quote escaped).
inline std::string RegString(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return "\"" + out + "\"";
}

// `base` with the names after it, joined by the system's separator.
inline std::string Joined(std::string base, std::initializer_list<const char*> names) {
  for (const char* name : names) base = base + TempDir::kSeparator + name;
  return base;
}

// Where an installation under `base` keeps Corvid.exe.
inline std::string BrowserUnder(const std::string& base) {
  return Joined(base, {"Corvid", "Chrome", "Application", "Corvid.exe"});
}

// Puts the stand-in browser where an installation under `base` keeps Corvid.exe;
// returns that path.
inline std::string InstallFakeBrowser(const std::string& base) {
  const std::string exe = BrowserUnder(base);
  std::filesystem::create_directories(FsPath(exe).parent_path());
  EXPECT_TRUE(PlaceProgram(HelperBesideSuite("fake-browser"), exe)) << exe;
  return exe;
}

// The line that opens the browser's update client key.
inline std::string ClientKey() {
  return "[HKEY_CURRENT_USER\\Software\\Corvid\\Update\\Clients\\" + U(kUpdateClientId) + "]\n";
}

// Runs LocateHostBrowser with every message answered; returns the texts shown, each
// checked to be the tool's plain message box with no owner.
inline bool Locate(std::vector<std::wstring>* shown) {
  ModalScript script;
  script.Ok();
  bool found;
  {
    ScopedModalScript guard(script);
    found = LocateHostBrowser();
  }
  for (const ModalRequest& r : script.asked) {
    EXPECT_EQ(r.kind, ModalKind::MessageBox);
    EXPECT_EQ(r.owner, nullptr);
    EXPECT_EQ(r.caption, L"皮肤制作工具");
    EXPECT_EQ(r.type, MB_OK);
    shown->push_back(r.text);
  }
  return found;
}

}  // namespace browser_test
