// The live preview's entry points and what its Qt and Win32 windows share: the host
// the window asks (which page and control edit a key: app/preview_field.cpp), where the
// pair of windows goes, the settings that remember it. Each system's window comes
// through app/live_preview_system.h.
#include <algorithm>

#include "app/live_preview_system.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "pages/framework.h"
#include "pages/pages.h"
#include "theme/globals.h"

namespace {

constexpr wchar_t kSettingKey[] = L"livepreview";
constexpr wchar_t kPlaceSettingKey[] = L"livepreviewplace";
constexpr int kPreviewWidth = 640;    // where the screen has no room beside the main window

// Shows the page and puts the focus on the control, scrolling a tall page to it.
void ShowControl(HWND mainWindow, int index, int controlId) {
  if (index < 0 || index >= kPageCount || !IsWindow(mainWindow)) return;
  SelectPage(mainWindow, index);
  HWND page = PageTable[index].window;
  HWND control = page ? GetDlgItem(page, controlId) : nullptr;
  if (!control) return;
  RECT area, where;
  GetWindowRect(page, &area);
  GetWindowRect(control, &where);
  if (where.bottom > area.bottom) SendMessageW(page, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  else if (where.top < area.top) SendMessageW(page, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  SetForegroundWindow(mainWindow);
  SetFocus(control);
}

// The preview's height for a width: the mock at that width and the line under it.
int PreviewHeightFor(int width) { return width * kSceneHeight / kSceneWidth + kPreviewLineHeight; }

}  // namespace

PairPlacement PlaceLivePreviewPair(const PreviewRect& room, const PreviewRect& main, const PreviewMargins& frame) {
  PairPlacement pair;
  pair.mainX = main.x;
  pair.mainY = main.y;
  // Widths and heights below are the preview's own, without its frame.
  const int frameWidth = frame.left + frame.right, frameHeight = frame.top + frame.bottom;
  const int rightRoom = room.right() - main.right() - kPreviewGap - frameWidth;
  const int leftRoom = main.x - room.x - kPreviewGap - frameWidth;
  const int roomWidth = room.width - frameWidth, roomHeight = room.height - frameHeight;
  int width = 0;
  bool right = true;
  if (rightRoom >= kNarrowestPreview || leftRoom >= kNarrowestPreview) {
    // The main window stays where it is, the preview takes the side with room.
    right = rightRoom >= kNarrowestPreview;
    width = std::min(kSceneWidth, right ? rightRoom : leftRoom);
  } else if (roomWidth >= main.width + kPreviewGap + kNarrowestPreview) {
    // Both fit side by side once the main window moves: it moves as little as it
    // must, towards the side that asks the shorter way.
    const int leftwards = kNarrowestPreview - rightRoom, rightwards = kNarrowestPreview - leftRoom;
    right = leftwards <= rightwards;
    pair.mainX += right ? -leftwards : rightwards;
    width = kNarrowestPreview;
  } else {
    // No room for both: the preview on the screen at its right edge, over the main
    // window where it must.
    width = std::min(kPreviewWidth, roomWidth);
    const int height = std::min(PreviewHeightFor(width), roomHeight);
    const int y = std::clamp(main.y, room.y, room.bottom() + 1 - height - frameHeight);
    pair.preview = {room.right() + 1 - width - frameWidth, y, width, height};
    return pair;
  }
  const PreviewRect placedMain{pair.mainX, pair.mainY, main.width, main.height};
  const int height = std::min(PreviewHeightFor(width), roomHeight);
  const int x = right ? placedMain.right() + 1 + kPreviewGap : placedMain.x - kPreviewGap - width - frameWidth;
  const int y = std::clamp(placedMain.y, room.y, room.bottom() + 1 - height - frameHeight);
  pair.preview = {x, y, width, height};
  return pair;
}

std::optional<PreviewRect> RememberedLivePreviewPlace() {
  std::wstring text;
  if (!ReadSetting(kPlaceSettingKey, &text)) return std::nullopt;
  int v[4];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t end = i < 3 ? text.find(L',', at) : text.size();
    if (end == std::wstring::npos) return std::nullopt;
    std::wstring part = text.substr(at, end - at);
    part.erase(0, part.find_first_not_of(L' '));
    part.erase(part.find_last_not_of(L' ') + 1);
    size_t used = 0;
    try {
      v[i] = std::stoi(part, &used);
    } catch (...) {
      return std::nullopt;
    }
    if (part.empty() || used != part.size()) return std::nullopt;
    at = end + 1;
  }
  return PreviewRect{v[0], v[1], v[2], v[3]};
}

std::wstring LivePreviewPlaceText(const PreviewRect& place) {
  return std::to_wstring(place.x) + L"," + std::to_wstring(place.y) + L"," + std::to_wstring(place.width) + L"," +
         std::to_wstring(place.height);
}

void RememberLivePreviewPlace(const PreviewRect& place) {
  const std::wstring text = LivePreviewPlaceText(place);
  std::wstring kept;
  if (!ReadSetting(kPlaceSettingKey, &kept) || kept != text) WriteSetting(kPlaceSettingKey, text);
}

LivePreviewHost LivePreviewHostFor(HWND mainWindow) {
  LivePreviewHost host;
  host.fieldFor = PreviewFieldFor;
  host.showField = [mainWindow](const PreviewField& field) { ShowControl(mainWindow, field.page, field.control); };
  host.closedByUser = [] { WriteSetting(kSettingKey, L"0"); };
  return host;
}

std::wstring LivePreviewCaption() { return L"实时预览 - " + MainWindowCaption(ThemeFolder); }

void OpenLivePreview(HWND mainWindow) {
  // Remembered only when it changes, so that a plain start writes no settings.
  std::wstring open;
  if (!ReadSetting(kSettingKey, &open) || open != L"1") WriteSetting(kSettingKey, L"1");
  ShowLivePreviewWindow(mainWindow);
}

void AttachLivePreview(HWND mainWindow) {
  AddWindowAccelerators(mainWindow, {ACCEL{FVIRTKEY, VK_F5, IDM_LIVE_PREVIEW}});
  std::wstring open;
  if (!ReadSetting(kSettingKey, &open) || open != L"0") ShowLivePreviewWindow(mainWindow);
}

bool LivePreviewMessage(HWND mainWindow, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDM_LIVE_PREVIEW) {
    OpenLivePreview(mainWindow);
    return true;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_LIVE_PREVIEW_LINK && (header->code == NM_CLICK || header->code == NM_RETURN)) {
      OpenLivePreview(mainWindow);
      return true;
    }
  }
  return false;
}
