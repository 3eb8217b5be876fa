// The live preview's scene: a browser window of the open theme as a list of drawn
// elements, computed from ThemeDocument and the images in the theme folder. The
// painter draws exactly this list; tests read it. Nothing here writes the document.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "livepreview/image_cache.h"
#include "livepreview/layout.h"
#include "livepreview/tint.h"

enum class ElementState { kNormal, kHover, kPressed, kDisabled };

enum class ElementFill {
  kColor,   // `color` over the whole rect
  kImage,   // the image (or its `source` part) at the rect, scaled to it
  kTiled,   // the image repeated over the rect, one tile's top-left at `origin`
  kText,    // `text` in `color`, left-aligned and vertically centred in the rect
  kGlyph,   // a stand-in the browser draws itself (`glyph`), in `color`
  kLine,    // a one-pixel line along the rect in `color`
};

struct ScenePoint {
  int x = 0, y = 0;
};

struct SceneElement {
  std::string id;          // stable name of the element, e.g. "toolbar.reload", "tab1.center"
  SceneRect rect;          // in the mock window's own pixels
  ElementFill fill = ElementFill::kColor;
  std::string key;         // the manifest key drawn (image or colour); empty for fixed parts
  std::string section;     // "images", "colors", "nimbotheme", "properties" or empty
  std::wstring imagePath;  // kImage / kTiled: the file drawn
  std::wstring maskPath;   // window and tab buttons: their mask image, when bound
  SceneRect source;        // kImage: part of the image (w == 0: all of it)
  int frames = 0;          // an animation: how many frames of source.w lie side by side
  int originX = 0, originY = 0;   // kTiled
  Rgb color;               // kColor / kText / kGlyph / kLine; under an image: its colour
  bool hasColor = false;   // an image element drawn over `color`
  std::string colorKey;    // the key of that colour, when it has one
  std::wstring text;       // kText
  std::string glyph;       // kGlyph: "close", "plus", "favicon", "back", ...
  ElementState state = ElementState::kNormal;
  bool placeholder = false;   // named image missing or broken: drawn as a placeholder
  std::wstring reason;        // a placeholder's: why the image cannot be drawn
  bool button = false;        // reacts to hover and press
  std::wstring lowContrast;   // kText: why it may be hard to read on what it is drawn on
                              // (both keys and the ratio, theme/contrast.h), else empty
  bool operator==(const SceneElement&) const = default;
};

// What the user does to the mock: which element the mouse is over or pressing, and a
// few toggles that clicks flip, so every state image has a way to be seen.
struct SceneInput {
  std::string hovered;        // element id
  std::string pressed;        // element id
  bool maximized = false;     // maximize ↔ restore button
  bool wentBack = false;      // back disabled / forward enabled
  int engine = 0;             // address bar switcher: 0 chrome, 1 ie, 2 ie9
  int animationFrame = 0;     // tab loading/waiting animations
};

// Why an image of that status cannot be drawn ("路径超出皮肤文件夹", ...).
std::wstring PlaceholderReason(ImageStatus status);

struct ImageProblem {
  std::string key;
  std::wstring path;          // the file named (full path), empty when the value is no text
  ImageStatus status = ImageStatus::kMissing;
  bool operator==(const ImageProblem&) const = default;
};

struct Scene {
  int width = 0, height = 0;  // the mock window
  std::vector<SceneElement> elements;   // in drawing order
  std::vector<ImageProblem> problems;   // named images that are missing or broken, by key
  TabStripPosition tabStrip = TabStripPosition::kTop;
  bool advancedTabs = false;
  SceneRect tabStripRect, toolbarRect, bookmarkRect, contentRect, statusRect;

  // The element drawn last at that point (the one the user sees); nullptr for none.
  const SceneElement* HitTest(int x, int y) const;
  // The same for a point of the mock, or none (the mouse is off the mock).
  const SceneElement* At(std::optional<ScenePoint> point) const;
  // The topmost element with an id; nullptr for none.
  const SceneElement* Find(const std::string& id) const;
  bool operator==(const Scene&) const = default;
};

// The scene of `document` with its images in `folder`.
Scene BuildScene(const Json::Value& document, const std::wstring& folder, ImageCache& images,
                 const SceneInput& input = {});

// ---- what the mouse does to the mock ------------------------------------------------
// The window turns its points into points of the mock (none when the mouse is off it)
// and hands them here; the answers say what the scene's input becomes.

// The mouse moved: the button under it is hovered; without the left button held
// nothing stays pressed.
SceneInput MouseMoved(const Scene& scene, SceneInput input, std::optional<ScenePoint> at, bool leftHeld);
// The left button went down: the button under it is hovered, and pressed unless it is
// disabled.
SceneInput MousePressed(const Scene& scene, SceneInput input, std::optional<ScenePoint> at);
// The left button came up: a click (press and release on the same button) plays the
// button's part (maximize and restore, back and forward, the engine switcher), so that
// every state image can be seen; nothing stays pressed. The button under the mouse
// may have moved or been renamed by the click: build the scene again, then ask
// MouseMoved (left button not held) for the hover.
SceneInput MouseReleased(const Scene& scene, SceneInput input, std::optional<ScenePoint> at);
// The mouse left the window: nothing hovered or pressed.
SceneInput MouseLeft(SceneInput input);
// Whether the scene must be built again for the change from `before` to `after` (the
// animation frame alone needs no new scene: AdvanceAnimation moves it).
bool InputRedraws(const SceneInput& before, const SceneInput& after);
// The element whose key a double-click at the point leads to (its field), or nullptr
// when it draws no key.
const SceneElement* EditedAt(const Scene& scene, std::optional<ScenePoint> at);

// Which frame of an animation of `frames` frames shows at animation step `step`.
int AnimationFrame(int step, int frames);
// Moves every animation of the scene to step `step` without building it again; true
// when one moved.
bool AdvanceAnimation(Scene& scene, int step);

// The scene as plain text, one line per element in drawing order (its id, rect, fill,
// key, image and mask relative to `folder`, colour, text, glyph, state...), after a
// line of the window's size and parts and a line per problem: the same on every
// system for the same theme, so two builds can be compared element for element.
std::string DumpScene(const Scene& scene, const std::wstring& folder);
