// The real main window on the built-in template theme with the live preview open
// beside it, as a new user's first start opens it: the settings say it was open, and
// no place of the user's is remembered for it.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include "app/live_preview.h"
#include "app/settings.h"
#include "livepreview/preview_window.h"
#include "platform/qt_access.h"
#include "tests/page_fixture.h"

class LivePreviewFixture : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    ResetSettings();
    UseTemplateTheme();
    Load();
  }
  void TearDown() override {
    PageFixture::TearDown();
    ResetSettings();
  }
  LivePreviewWindow* Preview() { return CurrentLivePreview(); }

 private:
  static void ResetSettings() {
    WriteSetting(L"livepreview", L"1");
    WriteSetting(L"livepreviewplace", L"");
  }
};
