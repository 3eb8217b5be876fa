// What both page-screenshots tools render, in which order and under which file names:
// the wizard's three dialogs (start.png, open-theme.png, new-theme.png), the main window
// as it opens on the template theme (main-window.png), each page in the main window
// (main-<page>.png) and alone (<page>-top.png, and <page>-bottom.png when it scrolls),
// and the pack dialog (pack.png). A tool says how a window becomes a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"

struct ScreenshotRun {
  std::wstring out;            // the folder the pictures go to (made when missing)
  std::wstring themeRoot;      // an empty folder; the template theme is unpacked below it
  std::wstring themeName;      // the theme's folder name there (the main window's caption)
  std::wstring exampleFolder;  // typed into the wizard's dialogs; nothing is made from it
  std::vector<int> pages;      // page indexes; empty: every page built in
  // Writes the window's picture to the file; false when it cannot.
  std::function<bool(HWND window, const std::wstring& path)> save;
  // Once the main window is up, the tool's own pictures of it (may be empty).
  std::function<bool(HWND mainWindow)> withMainWindow;
};

// The pages named on the command line (an index 0 to 5 or a short name: global, newtab,
// toolbar, tabstrip, addressbar, themeinfo); false, with a message, for a name that is none.
bool PagesOfArguments(const std::vector<std::wstring>& names, std::vector<int>* pages);

// Renders everything; 0 when every picture was written, 1 otherwise. Every question
// the program asks meanwhile is answered with Cancel.
int RenderScreenshots(const ScreenshotRun& run);
