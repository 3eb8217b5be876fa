// The few windowing calls theme/ makes, over plain records: one page whose controls
// hold a text, a check state, a list of items and a selection, and the one window the
// history asks after. theme/ shows no message and arms no timer, so there are no
// stand-ins for those. The fuzzer runs on these, and theme_links_without_windows links
// the whole of theme/ against them.
#include <map>

#include "fuzz/fake_controls.h"
#include "platform/win.h"

namespace {

std::map<int, FakeControl>& Controls() {
  static std::map<int, FakeControl> controls;
  return controls;
}

}  // namespace

HWND FakePage() {
  // A handle is only compared, never followed.
  static char page;
  return reinterpret_cast<HWND>(&page);
}

void ResetFakeControls() { Controls().clear(); }

FakeControl& FakeControlOf(int id) { return Controls()[id]; }

HWND GetDlgItem(HWND dialog, int id) { return dialog; }

bool SetDlgItemTextW(HWND dialog, int id, const std::wstring& text) {
  Controls()[id].text = text;
  return true;
}

bool CheckDlgButton(HWND dialog, int id, unsigned state) {
  Controls()[id].checked = state;
  return true;
}

int ComboAddString(HWND dialog, int id, const std::wstring& text) {
  Controls()[id].items.push_back(text);
  return static_cast<int>(Controls()[id].items.size()) - 1;
}

int ComboSetCurSel(HWND dialog, int id, int index) {
  FakeControl& c = Controls()[id];
  c.selection = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
  return c.selection;
}

int ComboGetCurSel(HWND dialog, int id) { return Controls()[id].selection; }

bool IsWindow(HWND window) { return window == FakePage(); }
