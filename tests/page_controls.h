// A page's controls by their ids, as a person works them (tests/user_input.h) and as
// the program reads them: what the page suites (tests/page_fixture.h) and the
// framework's suites (tests/framework_fixture.h) do to `page`.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/win.h"
#include "tests/user_input.h"

struct PageControls {
  HWND Item(int id) { return GetDlgItem(page, id); }
  std::wstring Text(int id) { return GetDlgItemTextW(page, id); }

  void Type(int id, const std::string& keys) {
    ASSERT_NE(Item(id), nullptr) << id;
    TypeKeys(Item(id), keys);
  }
  void Clear(int id) {
    ASSERT_NE(Item(id), nullptr) << id;
    ClearEdit(Item(id));
  }
  void Retype(int id, const std::string& keys) {
    Clear(id);
    Type(id, keys);
  }
  void Click(int id) {
    ASSERT_NE(Item(id), nullptr) << id;
    ClickControl(Item(id));
  }
  // A person clicks on the link's text.
  void ClickLink(int id) {
    ASSERT_NE(Item(id), nullptr) << id;
    ::ClickLink(Item(id));
  }
  // Chooses an item of a drop-down list from the keyboard: each arrow key moves the
  // selection by one item and confirms it.
  void Choose(int id, int index) {
    ASSERT_NE(Item(id), nullptr) << id;
    ChooseItem(Item(id), index);
  }
  // Opens the drop-down list and clicks the item at `index`, the item already
  // selected included.
  void PickItem(int id, int index) {
    ASSERT_NE(Item(id), nullptr) << id;
    ::PickItem(Item(id), index);
  }

  HWND page = nullptr;
};
