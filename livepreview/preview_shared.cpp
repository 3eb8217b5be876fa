/*
 * Shared, window-free logic of the live preview. It builds the scene of the open theme from the
 * program's globals and writes the texts for the problems line, tooltips and screen readers. It
 * maps client points to mock points and passes undo and redo to the theme's history. Each host
 * callback is checked before use, so a host may leave any of them empty.
 */
#include "livepreview/preview_shared.h"

#include <algorithm>

#include "platform/win.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/history.h"

const wchar_t kPreviewCaption[] = L"实时预览";
const wchar_t kFixedElementText[] = L"浏览器自己绘制，皮肤不能更改";

Scene BuildPreviewScene(ImageCache& images, const SceneInput& input) {
  return BuildScene(ThemeDocument, ThemeFolder, images, input);
}

std::wstring PreviewFolder() { return ThemeFolder; }

std::wstring ProblemsLineText(size_t count) {
  if (count == 0) return L"所有图片均可正常显示";
  return std::to_wstring(count) + L" 张图片缺失或损坏（点击查看）";
}

std::wstring ProblemsListText(const Scene& scene) {
  std::wstring text = std::to_wstring(scene.problems.size()) + L" 张图片缺失或损坏：\n";
  for (const ImageProblem& p : scene.problems) {
    text += L"\n" + ToWideString(p.key) + L"：";
    // An empty path means the key names no file, so there is no status reason to give.
    if (p.path.empty())
      text += L"没有指定文件名";
    else
      text += p.path + L"（" + PlaceholderReason(p.status) + L"）";
  }
  return text;
}

void ShowPreviewProblems(const Scene& scene) { MessageBoxW(nullptr, ProblemsListText(scene), kPreviewCaption, MB_OK); }

PreviewField PreviewFieldOf(const LivePreviewHost& host, const SceneElement& e) {
  // An element without a key is a part the browser draws itself; it and a host without fieldFor
  // both get the default field, page -1.
  if (e.key.empty() || !host.fieldFor) return {};
  return host.fieldFor(e.section, e.key);
}

void ShowFieldAt(const LivePreviewHost& host, const Scene& scene, std::optional<ScenePoint> at) {
  const SceneElement* e = EditedAt(scene, at);
  if (!e || !host.showField) return;
  const PreviewField field = PreviewFieldOf(host, *e);
  // A page below 0 means no page edits the key, so nothing is asked of the host.
  if (field.page >= 0) host.showField(field);
}

namespace {

std::wstring KeysOf(const SceneElement& e) {
  std::wstring text = ToWideString(e.key);
  // A coloured element names its colour key after its image key.
  if (!e.colorKey.empty()) text += L"，" + ToWideString(e.colorKey);
  return text;
}

}  // namespace

std::wstring PreviewToolTipText(const SceneElement& e, const PreviewField& field) {
  if (e.key.empty()) return kFixedElementText;
  std::wstring text = KeysOf(e);
  if (e.placeholder)
    text += L"\n图片缺失或损坏（" + e.reason + L"）：" + e.imagePath;
  else if (e.fill == ElementFill::kGlyph)
    text += L"\n未指定图片，浏览器使用自带的图片";
  if (!e.lowContrast.empty()) text += L"\n" + e.lowContrast;
  if (field.page >= 0)
    text += L"\n在“" + field.pageName + L"”页修改（双击前往）";
  else
    text += L"\n没有页面修改此项";
  return text;
}

std::wstring PreviewAccessibleName(const SceneElement& e, const PreviewField& field) {
  if (e.key.empty()) return kFixedElementText;
  return KeysOf(e) + (field.page >= 0 ? L"（“" + field.pageName + L"”页）" : std::wstring(L"（没有页面修改此项）"));
}

MockPlace PlaceMock(int width, int height, int lineHeight) {
  // The line is taken off the height, kept at least 1 so the scale stays positive. The smaller
  // ratio keeps the whole mock inside, and the spare space on the other axis is split evenly.
  const double w = width, h = std::max(1, height - lineHeight);
  MockPlace mock;
  mock.scale = std::min(w / kSceneWidth, h / kSceneHeight);
  mock.x = (w - mock.width()) / 2;
  mock.y = (h - mock.height()) / 2;
  return mock;
}

std::optional<ScenePoint> MockPointAt(const MockPlace& mock, double x, double y) {
  if (x < mock.x || y < mock.y || x > mock.x + mock.width() || y > mock.y + mock.height()) return std::nullopt;
  // The point is checked to be at or past the mock's top left, so the offsets are non-negative and
  // int() truncation acts as floor.
  return ScenePoint{int((x - mock.x) / mock.scale), int((y - mock.y) / mock.scale)};
}

void UndoFromPreview() { UndoThemeChange(); }
void RedoFromPreview() { RedoThemeChange(); }
