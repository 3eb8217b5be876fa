// The one replaceable seam for everything that waits on a person: message boxes,
// the colour, open-file and folder dialogs, and the file manager's "show this file".
// A person gets Qt's dialogs; a test installs a script that answers each request
// and keeps a record of what was asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"

enum class ModalKind { MessageBox, ChooseColor, OpenFile, BrowseFolder, Reveal };

struct ModalRequest {
  ModalKind kind = ModalKind::MessageBox;
  HWND owner = nullptr;
  std::wstring text;           // message text
  std::wstring caption;        // message caption, or the dialog's title
  unsigned type = 0;           // message box type (MB_*)
  COLORREF color = 0;          // colour dialog: the initial colour
  std::vector<std::pair<std::wstring, std::wstring>> filter;  // open file: (description, pattern)
  std::wstring defaultExtension;  // open file
  std::wstring initialPath;    // open file: initial folder; folder: initial selection;
                               // reveal: the file to show (answered IDOK when a file
                               // manager showed it, IDCANCEL when nothing opened)
  std::vector<std::wstring> buttons;   // message box: buttons of its own after OK
                                       // (and Cancel), answered kFirstExtraButton + index
  std::wstring okText;         // message box: OK's own text (empty: "确定")
};

struct ModalAnswer {
  int button = IDCANCEL;       // message box: IDOK / IDCANCEL; dialogs: IDOK = confirmed
  COLORREF color = 0;          // colour dialog
  std::wstring path;           // open file / folder
};

using ModalHandler = std::function<ModalAnswer(const ModalRequest&)>;

// Replaces the handler (nullptr restores the real dialogs). Returns the old one.
ModalHandler SetModalHandler(ModalHandler handler);

// Runs one request through the current handler.
ModalAnswer RunModal(const ModalRequest& request);

// Tests script the answers through platform/test_hooks.h.
