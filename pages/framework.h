// What every property page shares: bound controls with their fill and commit rules,
// the image and colour buttons, the state links, the mask help link and the vertical
// scrolling of the tall pages.
//
// A page is its dialog template plus a table of bindings. Its dialog procedure
// handles only what is particular to it and hands every other message to
// HandlePageMessage, which
//   WM_INITDIALOG  fills the bound controls in table order (edits, lists, check
//                  boxes), then reads the wheel setting when the page scrolls;
//   WM_COMMAND     commits a field, list or check box by its kind's rule, and runs
//                  the image button ("更换图片") and colour button ("选择");
//   WM_NOTIFY      NM_CLICK from IDC_MASK_HELP opens the mask help page (when the table has a
//                  MaskHelpLink row); from any other control it runs the state link
//                  procedure when the id edits an image key (pages/control_keys.h);
//   WM_SIZE, WM_VSCROLL, WM_MOUSEWHEEL, WM_LBUTTONDOWN
//                  scroll a page whose spec has a scroll step (pixels of a page drawn
//                  at the reference dialog-unit size, pages/scroll_step.h);
//   kRefillPageMessage  fills the bound controls again from the document (undo, redo);
//   EN_KILLFOCUS   ends a run of keystrokes in the change history (theme/history.h;
//                  a pause in the typing ends it too, by the history's own clock);
// and returns 0 (FALSE) for every message, WM_INITDIALOG included (the dialog manager
// places no focus). Notifications from controls that are not in the table are
// ignored.
//
// Usage (a page of its own file; its control ids come from res/ids/<page>_ids.h):
//
//   static const wchar_t* const kSpacing[] = {L"0", L"1", L"2"};
//   static const PageBinding kBindings[] = {
//       {IDC_GLOBAL_FRAME_IMAGE, BindKind::ImageField},           // key from ControlKeys
//       {.control = IDC_GLOBAL_FRAME_IMAGE_PICK, .kind = BindKind::ImageButton,
//        .serves = IDC_GLOBAL_FRAME_IMAGE},
//       {IDC_GLOBAL_FRAME_COLOR, BindKind::ColorField},           // key from ControlKeys
//       {.control = IDC_GLOBAL_FRAME_COLOR_PICK, .kind = BindKind::ColorButton,
//        .serves = IDC_GLOBAL_FRAME_COLOR},
//       {.control = IDC_TOOLBAR_BUTTON_SPACE, .kind = BindKind::NumberList,
//        .section = "nimbotheme", .key = "toolbar_button_space", .labels = kSpacing, .count = 3},
//       {IDC_GLOBAL_FORCE_AERO, BindKind::CheckBox, "nimbotheme", "force_aero"},
//       {IDC_MASK_HELP, BindKind::MaskHelpLink},
//   };
//   static PageScroll kScroll;                              // tall pages only
//   static const PageSpec kSpec = {.bindings = kBindings, .count = std::size(kBindings),
//                                  .scrollStep = 390, .scroll = &kScroll};
//
//   INT_PTR GlobalPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
//     return HandlePageMessage(page, message, wParam, lParam, kSpec);
//   }
//
// A row whose commit is particular to the page stays a row of its kind (filled as
// such) and gets PageSpec::commitOwn; the framework still opens its change scope.
//
// Image and colour fields, and the lists of the "properties" section, name no key: the
// control → key table (ControlKeys, pages/control_keys.cpp) holds the key of every such
// control, and the fill and the commit take it from there and hand it to the store
// operations, which take the key and the value. The keys' own table is the theme's
// (theme/bindings.cpp); tests/binding_tables_test.cpp holds the two to each other.
//
// State links need no rows: any NM_CLICK whose id edits an image key in ControlKeys
// runs the link procedure with that key (or PageSpec::keyFor's answer). Listing them
// as StateLink rows documents the page and is harmless.
//
// Wrongly typed manifest values never bring a page down: a fill that the document
// cannot give leaves its control as it was, and a store that the document refuses
// tells the user and changes nothing.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win.h"

enum class BindKind {
  ImageField,    // edit: an image file name; StoreImage on every EN_CHANGE
  ImageButton,   // "更换图片": picks a PNG, names it in `serves`, copies it into the theme
  ColorField,    // edit: RRGGBB; StoreColor ("colors" or "nimbotheme") on EN_CHANGE when
                 // the text is empty or six characters long
  ColorButton,   // "选择": picks a colour and writes it into `serves`
  CheckBox,      // StoreCheck (StoreForceAero for nimbotheme/force_aero) on BN_CLICKED
  NumberField,   // digits-only edit: StoreInteger on every EN_CHANGE
  NumberList,    // drop-down of `labels` "0".."N": StoreInteger(item text) on CBN_SELENDOK
  ChoiceList,    // drop-down of `labels` paired with `values`: on CBN_SELENDOK
                 // StoreAlignment / StoreRepeat for the two properties keys, else StoreText
  TextField,     // edit: a string; StoreText on every EN_CHANGE (empty removes the key)
  TopLevelText,  // edit: top-level "name" or "version" (section nullptr); filled by
                 // ShowTopLevelText, StoreTopLevelText on every EN_CHANGE
  StateLink,     // SysLink of one state image; key from ControlKeys (optional row)
  MaskHelpLink,  // SysLink IDC_MASK_HELP "掩码有什么用？"
  Custom,        // the page handles it; the fill calls PageSpec::fillCustom in its turn
};

struct PageBinding {
  int control = 0;
  BindKind kind = BindKind::Custom;
  // "images", "colors", "properties", "nimbotheme"; with the key, nullptr for image and
  // colour fields and "properties" lists (theirs come from pages/control_keys.h).
  const char* section = nullptr;
  const char* key = nullptr;
  int serves = 0;                  // buttons: the field they fill
  const wchar_t* const* labels = nullptr;   // lists: item texts
  const char* const* values = nullptr;      // choice lists: value strings
  int count = 0;                            // lists: number of items
};

// The wheel state of one scrolling page, kept for the life of the process.
struct PageScroll {
  int WheelUnitsPerLine = 0;   // wheel delta worth one line; 0: the wheel is off
  int WheelAccumulator = 0;    // delta received and not yet turned into lines
};

// How a state link writes the file name it settles on.
enum class LinkStore {
  Image,   // StoreImage(name, key): an unchanged name writes nothing
  Text,    // StoreText(name, "images", key): always written (tab strip page)
};

struct PageSpec {
  const PageBinding* bindings = nullptr;
  size_t count = 0;
  int scrollStep = 0;              // pixels per scroll position; 0: the page doesn't scroll
  PageScroll* scroll = nullptr;    // required when scrollStep > 0
  // Optional: the key that a NumberField, NumberList, TextField or CheckBox row, or a
  // state link, uses right now, for both fill and commit. `key` is the row's key, or
  // the link's key from ControlKeys; return it to keep it. (The tab strip page answers
  // its bottom keys here.) Image and colour fields always use their own key.
  const char* (*keyFor)(int control, const char* key) = nullptr;
  LinkStore linkStore = LinkStore::Image;
  // Optional: fills a Custom row at its place in the fill order.
  void (*fillCustom)(HWND page, const PageBinding& binding) = nullptr;
  // Optional: commits a row's notification `code` in the page's own way, inside the
  // change scope the framework opens for it; true when it took the notification
  // (false: the row's kind's rule runs).
  bool (*commitOwn)(HWND page, const PageBinding& binding, unsigned code) = nullptr;
};

// Asks a page to fill its bound controls again from the document (RefillPage).
constexpr unsigned kRefillPageMessage = 0x8000 + 1;   // WM_APP + 1

// Held around every fill of a page's controls from the document: the creation of a
// page (the main window holds one while it creates it), each FillPageBindings and
// FillBinding, a refill (undo, redo). Setting a field's text raises its change
// notification as typing does; while a guard lives, the page procedures store nothing
// for it. A store that a fill means to make is a named step of its page, run after
// the fill (the Global page's CopyToolbarSeparatorOnCreation, the Tab strip page's
// RewriteCoordinates). Guards nest; each puts back the state it found.
class PageFillGuard {
 public:
  PageFillGuard();
  ~PageFillGuard();
  PageFillGuard(const PageFillGuard&) = delete;
  PageFillGuard& operator=(const PageFillGuard&) = delete;

 private:
  bool wasFilling_;
};
// True while a PageFillGuard lives.
bool PageFilling();

// The whole page protocol; always 0 (FALSE). Each change a notification makes is one
// ChangeScope of the history: keystrokes for the edit fields, an action otherwise.
INT_PTR HandlePageMessage(HWND page, unsigned message, WPARAM wParam, LPARAM lParam,
                          const PageSpec& spec);

// The procedure of a page that needs nothing beyond its spec.
template <const PageSpec& spec>
INT_PTR SpecPageProc(HWND page, unsigned message, WPARAM wParam, LPARAM lParam) {
  return HandlePageMessage(page, message, wParam, lParam, spec);
}

// ---- the pieces, for pages that do part of the work themselves -------------------

// The row of `control`, or nullptr.
const PageBinding* FindPageBinding(const PageSpec& spec, int control);

// Fill on creation: every row in order (Custom rows through fillCustom), then the
// wheel setting when the page scrolls. All three fills hold a PageFillGuard.
void FillPageBindings(HWND page, const PageSpec& spec);
// The fill again on a page that has been filled before: lists emptied and check boxes
// cleared first. RefillPage sends the page kRefillPageMessage, which runs it.
void RefillPageBindings(HWND page, const PageSpec& spec);
void RefillPage(HWND page);
// One row's fill (the key through keyFor where it applies). Buttons and links: nothing.
void FillBinding(HWND page, const PageBinding& binding, const PageSpec& spec);

// A WM_COMMAND notification `code` from the row's control, by its kind's rule
// (fields, lists, check boxes, buttons). True when the row took it.
bool CommitBinding(HWND page, const PageBinding& binding, unsigned code, const PageSpec& spec);

// The colour fields' rule: a text is committed when it is empty or six characters.
// It is applied to the field's value (ColorFieldValue), so that "#FF00AA" commits.
bool ColorTextCommits(const std::wstring& text);
// A colour field's value: its text without the blanks round it and without one
// leading "#" (as colours are written elsewhere: "#FF00AA" is FF00AA). A field whose
// text changes so shows the value in upper case instead, which commits it.
std::wstring ColorFieldValue(const std::wstring& text);
// Six hexadecimal digits, either case.
bool IsColorHex(const std::wstring& text);
// The tooltip of a colour field whose text is not stored (SetFieldMark): a length
// other than six, or a digit that is no hexadecimal one. The mark goes when the field
// holds a stored value again (typed, picked, or filled from the document).
constexpr wchar_t kColorFieldMark[] = L"颜色须为6位十六进制数（RRGGBB），未保存";

// The image button: pick a PNG; its bare name becomes the text of `field` (which
// commits it), then the file is copied into the theme folder under that name.
void RunImageButton(HWND page, int field);
// The colour button: pick a colour; its RRGGBB becomes the text of `field`.
void RunColorButton(HWND page, int field);

// The state link procedure for link `control` working on image key `key`:
//   ThemeFolder/<key>.png exists: store that name, then show it in the file manager;
//   it is missing: ask "未找到对应图片。您可以重新指定一张图片。" (OK/Cancel); on OK
//   pick a PNG, copy it in as <key>.png and store that name; a cancelled picker or
//   Cancel stores the empty text (removes the key).
// A theme folder too long for the path is refused with a message, nothing changed.
void RunStateLink(HWND page, const std::string& key, LinkStore store);
// NM_CLICK from `control`: its image key from ControlKeys (through keyFor) and the
// spec's store rule. False when the control edits no image key.
bool RunStateLinkFor(HWND page, int control, const PageSpec& spec);

// The mask help page ("mask") in the host browser; a failed start is told in a
// message owned by `page`.
void OpenMaskHelp(HWND page);

// ---- scrolling -------------------------------------------------------------------
// The wheel delta worth one line for a SPI_GETWHEELSCROLLLINES setting: 120 / lines
// in unsigned division, 0 when lines is 0 (and so for a screen at a time or more
// than 120 lines).
int WheelUnitsPerLine(unsigned lines);
// Reads the system setting into scroll.WheelUnitsPerLine.
void ReadWheelSetting(PageScroll& scroll);
void HandlePageSize(HWND page);
void HandlePageVScroll(HWND page, unsigned request, int scrollStep);
void HandlePageWheel(HWND page, short delta, PageScroll& scroll);
