// A page of plain records standing in for the windowing side (see fake_controls.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

struct FakeControl {
  std::wstring text;
  unsigned checked = 0;
  std::vector<std::wstring> items;
  int selection = -1;
};

HWND FakePage();
void ResetFakeControls();
FakeControl& FakeControlOf(int id);
