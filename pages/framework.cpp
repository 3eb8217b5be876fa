/*
 * Carries a settings page's controls to and from the theme document through the page's table of
 * binding rows. FillPageBindings shows each row's stored value while a PageFillGuard marks
 * filling, and HandlePageMessage turns each WM_COMMAND that carries a change into one ChangeScope
 * and one commit, so a fill never writes back. A row without a key of its own finds it in the
 * control → key table through WithKey, and spec.keyFor may rename it per control. Image and colour
 * buttons set the field text, so their value is stored by the field's own commit. Document
 * exceptions stop in Guarded, and the page also runs its own vertical scrolling and wheel.
 */
#include "pages/framework.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <exception>

#include "browser/host.h"
#include "pages/control_keys.h"
#include "pages/image_guidance.h"
#include "pages/pickers.h"
#include "pages/scroll_step.h"
#include "platform/system.h"
#include "platform/paths.h"
#include "res/ids/page_ids.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/history.h"
#include "theme/operations.h"
#include "theme/theme_files.h"

namespace {

// ThemeFilePath refuses any joined path that reaches this limit, and the image pickers are handed
// the same limit.
constexpr size_t kPathUnits = 260;   // buffer size, terminator included
// A field's text is read whole: a stored value longer than a path buffer shows in its
// field and passes through the field's commit when the page fills it, so a cut copy
// would replace the value.
constexpr wchar_t kImageMissingQuestion[] = L"未找到对应图片。您可以重新指定一张图片。";
// Shown before anything is copied or stored, whenever a file path inside the theme folder would
// reach kPathUnits.
constexpr wchar_t kPathTooLongMessage[] =
    L"皮肤文件夹的路径太长，无法在其中存放这张图片。请把皮肤放到路径较短的文件夹中。";
// Shown by Guarded when a commit's document operation throws.
constexpr wchar_t kBadValueMessage[] = L"皮肤描述文件中这一项的内容格式不正确，修改未能保存。";

// A null on either side never matches, so a row with no section or no key fails every Is test.
bool Is(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// Whether the keys of `section` are edited by a page's rows of `kind`.
bool HoldsKeysOf(const char* section, BindKind kind) {
  // The table may give a control a key of some other section; only a kind's own sections are
  // accepted, so an ImageField whose table row lies in "colors" stays keyless.
  switch (kind) {
    case BindKind::ImageField:
      return Is(section, "images");
    case BindKind::ColorField:
      return Is(section, "colors") || Is(section, "nimbotheme");
    case BindKind::ChoiceList:
      return Is(section, "properties");
    default:
      return false;
  }
}

// A row as the fill and the commit use it: an image or colour field, or a list of the
// "properties" section, names no key of its own; the control → key table
// (pages/control_keys.h) holds it.
PageBinding WithKey(PageBinding binding) {
  // A key named in the row itself wins over the table.
  if (binding.key) return binding;
  const ControlKey* row = FindControlKey(binding.control);
  // When the table row does not fit the kind, the binding comes back keyless: the fill shows an
  // empty key, and the image and colour commits stop before storing.
  if (row && HoldsKeysOf(row->section, binding.kind)) {
    binding.section = row->section;
    binding.key = row->key;
  }
  return binding;
}

const char* KeyOf(const PageBinding& binding, const PageSpec& spec) {
  // keyFor renames only a key already known; with no keyFor, or no key, the binding's own key
  // (which may be null) stands.
  if (spec.keyFor && binding.key) return spec.keyFor(binding.control, binding.key);
  return binding.key;
}

// A path inside the theme folder, or an empty text when it would not fit the buffer.
std::wstring ThemeFilePath(const std::wstring& name) {
  std::wstring path = JoinPath(ThemeFolder, name);
  // The terminator needs one unit too, so a joined path of 259 units passes and one of 260 is
  // refused.
  if (Utf16Length(path) >= kPathUnits) return {};
  return path;
}

// Runs a document operation; a value the document cannot take never escapes as an
// exception into the window system.
// False when the document refused it.
template <typename F>
bool Guarded(bool tellUser, F&& operation) {
  // Fills pass tellUser false, so a bad stored value leaves its control silently as the fill left
  // it; commits pass true so the user hears of a refused edit.
  try {
    operation();
    return true;
  } catch (const std::exception&) {
    if (tellUser) MessageBoxW(nullptr, kBadValueMessage, kToolCaption, MB_OK);
    return false;
  }
}

std::wstring FieldText(HWND page, int control) {
  // kWholeText asks for the whole text, for the reason given at kPathUnits.
  return GetDlgItemTextW(page, control, kWholeText);
}

// Whether a row's control is an edit field.
bool IsEditField(BindKind kind) {
  // These five kinds are the rows whose notifications IsTyping counts as keystrokes and whose only
  // change code is EN_CHANGE.
  switch (kind) {
    case BindKind::ImageField:
    case BindKind::ColorField:
    case BindKind::NumberField:
    case BindKind::TextField:
    case BindKind::TopLevelText:
      return true;
    default:
      return false;
  }
}

// What a notification from a row's control is to the history: keystrokes in an edit
// field, or one action. A button counts as a change of the field it fills.
bool IsTyping(const PageBinding& binding, unsigned code) { return IsEditField(binding.kind) && code == EN_CHANGE; }

// Whether a notification from a row's control is one that changes the theme: an
// edit's EN_CHANGE, a list's CBN_SELENDOK, a button's BN_CLICKED. Windows sends others
// besides (EN_UPDATE and EN_HSCROLL with every keystroke, CBN_SELCHANGE, the focus
// coming); such a notification opens no change, which would end the typing step.
bool CarriesChange(const PageBinding& binding, unsigned code) {
  // Custom rows accept all three change codes, leaving their meaning to the page's own commitOwn.
  if (IsEditField(binding.kind)) return code == EN_CHANGE;
  switch (binding.kind) {
    case BindKind::NumberList:
    case BindKind::ChoiceList:
      return code == CBN_SELENDOK;
    case BindKind::CheckBox:
    case BindKind::ImageButton:
    case BindKind::ColorButton:
      return code == BN_CLICKED;
    case BindKind::Custom:
      return code == EN_CHANGE || code == CBN_SELENDOK || code == BN_CLICKED;
    default:
      return false;   // the links are clicked through WM_NOTIFY
  }
}

int ChangedField(const PageBinding& binding) {
  // Example: an ImageButton whose serves names field 1001 files its change under 1001; a button
  // without serves, or any other kind, files it under its own control.
  const bool button = binding.kind == BindKind::ImageButton || binding.kind == BindKind::ColorButton;
  return button && binding.serves ? binding.serves : binding.control;
}

}  // namespace

const PageBinding* FindPageBinding(const PageSpec& spec, int control) {
  // A linear scan: if a table lists a control twice, its first row wins.
  for (size_t i = 0; i < spec.count; ++i)
    if (spec.bindings[i].control == control) return &spec.bindings[i];
  return nullptr;
}

// Only the length is tested here: an empty text goes on to remove the key, and six units of any
// kind go on to StoreColor.
bool ColorTextCommits(const std::wstring& text) { return text.empty() || text.size() == 6; }

std::wstring ColorFieldValue(const std::wstring& text) {
  // Trims blanks at both ends, the ideographic space U+3000 among them, then drops one leading #
  // or ＃; example: L" ＃1a2b3c\n" gives L"1a2b3c", and L"##ff" gives L"#ff".
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == 0x3000; };
  size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  if (begin < end && (text[begin] == L'#' || text[begin] == 0xFF03)) ++begin;   // "#" or a full-width "＃"
  return text.substr(begin, end - begin);
}

bool IsColorHex(const std::wstring& text) {
  // Exactly six ASCII hex digits in either case; full-width digits fail.
  return text.size() == 6 && std::all_of(text.begin(), text.end(), [](wchar_t c) {
           return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f');
         });
}

// ---- fill ----------------------------------------------------------------------------

namespace {
// One flag for the whole program: a fill on any page silences the stores of every page handled
// here.
bool Filling = false;
}  // namespace

// The old value is saved so guards nest: FillPageBindings' guard and each FillBinding's inner
// guard restore in reverse order, and filling ends only when the outermost guard goes.
PageFillGuard::PageFillGuard() : wasFilling_(Filling) { Filling = true; }
PageFillGuard::~PageFillGuard() { Filling = wasFilling_; }
bool PageFilling() { return Filling; }

void FillBinding(HWND page, const PageBinding& row, const PageSpec& spec) {
  // Controls set here notify the page as if edited; with the guard up, HandlePageMessage drops
  // those notifications.
  const PageFillGuard guard;
  const PageBinding binding = WithKey(row);
  // An empty section stands for a keyless row, so the Show helpers get empty texts rather than
  // null.
  const char* section = binding.section ? binding.section : "";
  // Image, colour and top-level fields use the row's key as found; the other kinds use keyFor's
  // name.
  const char* key = KeyOf(binding, spec);
  Guarded(false, [&] {
    switch (binding.kind) {
      case BindKind::ImageField:
        ShowText(page, section, binding.key ? binding.key : "", binding.control);
        break;
      case BindKind::TextField:
        ShowText(page, section, key ? key : "", binding.control);
        break;
      case BindKind::ColorField:
        ShowColor(page, section, binding.key ? binding.key : "", binding.control);
        SetFieldMark(page, binding.control, L"");   // the document's value: nothing left unsaved
        break;
      case BindKind::NumberField:
        ShowInteger(page, section, key ? key : "", binding.control);
        break;
      case BindKind::CheckBox:
        ShowCheck(page, section, key ? key : "", binding.control);
        break;
      case BindKind::NumberList:
        ShowComboByIndex(page, section, key ? key : "", binding.control, binding.labels,
                         binding.count);
        break;
      case BindKind::ChoiceList:
        ShowComboByValue(page, section, key ? key : "", binding.control, binding.labels,
                         binding.values, binding.count);
        break;
      case BindKind::TopLevelText:
        ShowTopLevelText(page, binding.key ? binding.key : "", binding.control);
        break;
      case BindKind::Custom:
        // Custom rows are filled only by the page's own fillCustom; without one they stay as
        // created.
        if (spec.fillCustom) spec.fillCustom(page, binding);
        break;
      case BindKind::ImageButton:
      // Buttons and links hold no value to show.
      case BindKind::ColorButton:
      case BindKind::StateLink:
      case BindKind::MaskHelpLink:
        break;
    }
  });
}

void FillPageBindings(HWND page, const PageSpec& spec) {
  const PageFillGuard guard;
  for (size_t i = 0; i < spec.count; ++i) FillBinding(page, spec.bindings[i], spec);
  // The wheel setting is read again at every fill, so a changed system setting takes effect from
  // the next fill on.
  if (spec.scrollStep > 0 && spec.scroll) ReadWheelSetting(*spec.scroll);
}

void RefillPageBindings(HWND page, const PageSpec& spec) {
  const PageFillGuard guard;
  // Lists get their items again and check boxes start unchecked, as at creation.
  for (size_t i = 0; i < spec.count; ++i) {
    const PageBinding& binding = spec.bindings[i];
    // Custom rows are reset both ways, since their control may be either a list or a check box.
    if (binding.kind == BindKind::NumberList || binding.kind == BindKind::ChoiceList ||
        binding.kind == BindKind::Custom)
      ComboResetContent(page, binding.control);
    if (binding.kind == BindKind::CheckBox || binding.kind == BindKind::Custom)
      CheckDlgButton(page, binding.control, BST_UNCHECKED);
  }
  FillPageBindings(page, spec);
}

// Sent, not posted: the refill runs through HandlePageMessage's kRefillPageMessage case before
// RefillPage returns.
void RefillPage(HWND page) { SendMessageW(page, kRefillPageMessage, 0, 0); }

// ---- commit --------------------------------------------------------------------------

bool CommitBinding(HWND page, const PageBinding& row, unsigned code, const PageSpec& spec) {
  // True means the code belonged to this row's kind, even when nothing could be stored; false
  // means the notification is not this kind's change.
  const PageBinding binding = WithKey(row);
  const int control = binding.control;
  const char* section = binding.section ? binding.section : "";
  switch (binding.kind) {
    case BindKind::ImageField:
      if (code != EN_CHANGE) return false;
      // A keyless image field accepts the typing but stores it nowhere.
      if (!binding.key) return true;
      Guarded(true, [&] { StoreImage(FieldText(page, control), binding.key); });
      return true;
    case BindKind::ColorField: {
      if (code != EN_CHANGE) return false;
      const std::wstring text = FieldText(page, control);
      // A colour pasted or typed with its "#" (and blanks round it): the field shows the
      // six digits, and setting them commits them through this rule.
      const std::wstring value = text.empty() ? text : ColorFieldValue(text);
      // Example: typing "#1a2b3c" gives value "1a2b3c", which differs and is hex, so the field is
      // set to "1A2B3C"; that text raises a fresh EN_CHANGE whose value equals its text, and it is
      // stored then. A lowercase text with nothing to strip is stored as typed.
      if (value != text && IsColorHex(value)) {
        std::wstring digits = value;
        for (wchar_t& c : digits) c = static_cast<wchar_t>(std::towupper(c));
        SetDlgItemTextW(page, control, digits);
        return true;
      }
      // A text that is not stored is marked at the field until one is.
      if (!ColorTextCommits(value)) {
        // Example: "1a2b" has four units, so it is marked and nothing is stored.
        SetFieldMark(page, control, kColorFieldMark);
        return true;
      }
      if (!binding.key) return true;
      // stored stays false when StoreColor answers with a message; ran is false only when
      // something threw.
      bool stored = false;
      const bool ran = Guarded(true, [&] {
        // The further keys of the field take the text as well; a malformed text is told
        // once, so they run only when the first took it (or removed its key).
        const StoreResult result = StoreColor(value, section, binding.key);
        if (result.message) MessageBoxW(nullptr, result.message, kToolCaption, MB_OK);
        stored = !result.message;
        // Further keys are written only for a row whose key came from the table, and only when the
        // first store took the text or the text was empty; a row naming its own key never spreads.
        if (row.key || !(result.stored || value.empty())) return;
        for (int i = 0; i < kControlKeyCount; ++i) {
          const ControlKey& also = ControlKeys[i];
          // Every other table row of the same control gets the value; their results and messages
          // are not looked at.
          if (also.control == control && !Is(also.key, binding.key))
            StoreColor(value, also.section, also.key);
        }
      });
      // The mark shows kBadValueMessage after a throw, kColorFieldMark after a refused text, and
      // nothing once the text is stored.
      SetFieldMark(page, control, !ran ? kBadValueMessage : stored ? L"" : kColorFieldMark);
      return true;
    }
    case BindKind::NumberField:
      if (code != EN_CHANGE) return false;
      // Number and text keys pass through keyFor, unlike the keys of image and colour fields.
      Guarded(true, [&] { StoreInteger(FieldText(page, control), section, KeyOf(binding, spec)); });
      return true;
    case BindKind::TextField:
      if (code != EN_CHANGE) return false;
      Guarded(true, [&] { StoreText(FieldText(page, control), section, KeyOf(binding, spec)); });
      return true;
    case BindKind::TopLevelText:
      if (code != EN_CHANGE) return false;
      // The key names a top-level entry, so no section is passed.
      Guarded(true, [&] { StoreTopLevelText(binding.key, FieldText(page, control)); });
      return true;
    case BindKind::CheckBox: {
      // No code test here; in HandlePageMessage CarriesChange has already kept only BN_CLICKED,
      // and the state is read after the click.
      const bool checked = IsDlgButtonChecked(page, control) == BST_CHECKED;
      Guarded(true, [&] {
        // force_aero of "nimbotheme" goes through its own store instead of the plain check.
        if (Is(section, "nimbotheme") && Is(binding.key, "force_aero"))
          StoreForceAero(checked);
        else
          StoreCheck(checked, section, KeyOf(binding, spec));
      });
      return true;
    }
    case BindKind::NumberList: {
      if (code != CBN_SELENDOK) return false;
      const int index = ComboGetCurSel(page, control);
      // No selection (-1) stores nothing but still counts as handled.
      if (index < 0) return true;
      // The item's label text is what StoreInteger receives.
      const std::wstring text = ComboGetLBText(page, control, index);
      Guarded(true, [&] { StoreInteger(text, section, KeyOf(binding, spec)); });
      return true;
    }
    case BindKind::ChoiceList: {
      if (code != CBN_SELENDOK) return false;
      const int index = ComboGetCurSel(page, control);
      // The index is checked against count before values[index] is read.
      if (index < 0 || index >= binding.count) return true;
      Guarded(true, [&] {
        // Alignment and repeat are stored by index; other lists store values[index], and a list
        // without values stores nothing.
        if (Is(section, "properties") && Is(binding.key, "ntp_background_alignment"))
          StoreAlignment(index, section, binding.key);
        else if (Is(section, "properties") && Is(binding.key, "ntp_background_repeat"))
          StoreRepeat(index, section, binding.key);
        else if (binding.values)
          StoreText(NarrowToWide(binding.values[index]), section, KeyOf(binding, spec));
      });
      return true;
    }
    case BindKind::ImageButton:
      if (code != BN_CLICKED) return false;
      // Both buttons act on the field named in serves, not on their own control.
      RunImageButton(page, binding.serves);
      return true;
    case BindKind::ColorButton:
      if (code != BN_CLICKED) return false;
      RunColorButton(page, binding.serves);
      return true;
    case BindKind::StateLink:
    case BindKind::MaskHelpLink:
    case BindKind::Custom:
      // Links are run from WM_NOTIFY and Custom rows from commitOwn, so a WM_COMMAND here stores
      // nothing for them.
      return false;
  }
  return false;
}

// ---- buttons -------------------------------------------------------------------------

void RunImageButton(HWND page, int field) {
  const ControlKey* row = FindControlKey(field);
  // A field without an images row gets an empty key, which the picker and the fit check then
  // receive.
  const std::string key = row && Is(row->section, "images") ? row->key : "";
  std::wstring path, name;
  // A cancelled pick, an image that does not fit, or a destination path too long each returns
  // before anything is copied.
  if (!PickImageFile(ImageFilePicker(page, key), &path, &name, L"", kPathUnits)) return;
  if (!PickedImageFits(page, key, path)) return;
  if (ThemeFilePath(name).empty()) {
    MessageBoxW(page, kPathTooLongMessage, kToolCaption, MB_OK);
    return;
  }
  SetDlgItemTextW(page, field, name);   // commits the name through the field's rule
  // The name is set in the field before the copy is tried; TellCopyResult reports how the copy
  // went.
  TellCopyResult(CopyImageIntoTheme(ThemeFolder, path, name));
}

void RunColorButton(HWND page, int field) {
  ColorPicker picker(page);
  std::wstring text;
  if (!PickColor(picker, &text)) return;
  SetDlgItemTextW(page, field, text);   // commits the colour through the field's rule
}

// ---- links ---------------------------------------------------------------------------

void RunStateLink(HWND page, const std::string& key, LinkStore store) {
  // A key K always names the file K.png in the theme folder.
  const std::wstring fileName = ToWideString(key) + L".png";
  const std::wstring path = ThemeFilePath(fileName);
  if (path.empty()) {
    MessageBoxW(page, kPathTooLongMessage, kToolCaption, MB_OK);
    return;
  }
  // LinkStore::Text pages keep the name as plain text in "images"; others go through StoreImage.
  auto storeName = [&](const std::wstring& name) {
    Guarded(true, [&] {
      if (store == LinkStore::Text)
        StoreText(name, "images", key);
      else
        StoreImage(name, key);
    });
  };

  // An existing file is linked and shown in its folder without asking.
  if (PathFileExistsW(path)) {
    storeName(fileName);
    RevealInFolder(path);
    return;
  }
  // Declining the question clears the key, as does cancelling the picker or picking an image that
  // does not fit.
  if (MessageBoxW(page, kImageMissingQuestion, kToolCaption, MB_OKCANCEL) != IDOK) {
    storeName(L"");
    return;
  }
  std::wstring picked, pickedName;
  if (PickImageFile(ImageFilePicker(page, key), &picked, &pickedName, L"", kPathUnits) &&
      PickedImageFits(page, key, picked)) {
    // The copy is saved under the key's file name, not the picked one, and the key is set even
    // when the copy reports a failure.
    TellCopyResult(CopyImageIntoTheme(ThemeFolder, picked, fileName));
    storeName(fileName);
  } else {
    storeName(L"");
  }
}

bool RunStateLinkFor(HWND page, int control, const PageSpec& spec) {
  const ControlKey* row = FindControlKey(control);
  // Only images rows are links; keyFor may rename the key or return null to refuse it, and false
  // then means no link ran.
  if (!row || !Is(row->section, "images")) return false;
  const char* key = row->key;
  if (spec.keyFor) key = spec.keyFor(control, key);
  if (!key) return false;
  RunStateLink(page, key, spec.linkStore);
  return true;
}

void OpenMaskHelp(HWND page) { OpenHelpPageOrSay(page, L"mask"); }

// ---- scrolling -----------------------------------------------------------------------

int WheelUnitsPerLine(unsigned lines) {
  // Zero lines gives 0, which HandlePageWheel treats as no wheel scrolling.
  if (lines == 0) return 0;
  // Example: WHEEL_DELTA of 120 over 3 lines gives 40 units a line; over 7 lines, 17, the
  // remainder dropped.
  return static_cast<int>(static_cast<unsigned>(WHEEL_DELTA) / lines);
}

void ReadWheelSetting(PageScroll& scroll) {
  scroll.WheelUnitsPerLine = WheelUnitsPerLine(GetWheelScrollLines());
}

void HandlePageSize(HWND page) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  // A range of 0..1 with a one-unit page leaves positions 0 and 1, whatever the new size, so the
  // page scrolls at most one step of scrollStep pixels.
  info.nMin = 0;
  info.nMax = 1;
  info.nPage = 1;
  SetScrollInfo(page, SB_VERT, &info, true);
}

void HandlePageVScroll(HWND page, unsigned request, int scrollStep) {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(page, SB_VERT, &info);
  // before is kept so the window moves by the distance the system actually allowed.
  const int before = info.nPos;
  int position = before;
  switch (request) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    // nTrackPos was filled because SIF_ALL includes SIF_TRACKPOS; SB_THUMBPOSITION and any other
    // request leave the position unchanged.
    case SB_THUMBTRACK: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
  }
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(page, SB_VERT, &info, true);
  // Read back because the system clamps nPos into the range: with positions 0..1, SB_LINEDOWN at 1
  // stays at 1 and nothing scrolls.
  GetScrollInfo(page, SB_VERT, &info);
  if (info.nPos != before) {
    // Example: going from 0 to 1 scrolls by (0 - 1) * scrollStep, moving the contents up one step.
    ScrollWindow(page, 0, (before - info.nPos) * scrollStep);
    UpdateWindow(page);
  }
}

void HandlePageWheel(HWND page, short delta, PageScroll& scroll) {
  // Without a line size the delta is dropped, not kept.
  if (scroll.WheelUnitsPerLine == 0) return;
  // Example with 40 units a line: a delta of 120 sends three SB_LINEUP; two deltas of 20 send one
  // after the second; a remainder waits for the next turn, and negative deltas scroll down the
  // same way.
  scroll.WheelAccumulator += delta;
  while (scroll.WheelAccumulator >= scroll.WheelUnitsPerLine) {
    SendMessageW(page, WM_VSCROLL, SB_LINEUP, 0);
    scroll.WheelAccumulator -= scroll.WheelUnitsPerLine;
  }
  while (scroll.WheelAccumulator <= -scroll.WheelUnitsPerLine) {
    SendMessageW(page, WM_VSCROLL, SB_LINEDOWN, 0);
    scroll.WheelAccumulator += scroll.WheelUnitsPerLine;
  }
}

// ---- the page protocol ---------------------------------------------------------------

INT_PTR HandlePageMessage(HWND page, unsigned message, WPARAM wParam, LPARAM lParam,
                          const PageSpec& spec) {
  // Scrolling is handled only when the spec gives both a step and a PageScroll to keep the wheel
  // state in.
  const bool scrolls = spec.scrollStep > 0 && spec.scroll;
  switch (message) {
    case WM_INITDIALOG:
      FillPageBindings(page, spec);
      SetImageFieldToolTips(page, spec);
      break;
    case WM_COMMAND: {
      const int control = static_cast<int>(LOWORD(wParam));
      const unsigned code = HIWORD(wParam);
      // While any fill runs, even EN_KILLFOCUS is skipped, and nothing a fill sets is stored back.
      if (PageFilling()) break;   // the values come from the document: nothing to store
      if (code == EN_KILLFOCUS) {
        // Leaving a field ends the typing group of that control, so later keystrokes there start
        // another.
        EndTypingGroupOf(page, control);
        break;
      }
      const PageBinding* binding = FindPageBinding(spec, control);
      if (!binding || !CarriesChange(*binding, code)) break;
      // One scope for each change: an edit field's keystrokes are kTyping and may join that
      // field's typing group, anything else is one kAction, and a button's change is filed under
      // the field it serves.
      ChangeScope scope(page, ChangedField(*binding),
                        IsTyping(*binding, code) ? ChangeKind::kTyping : ChangeKind::kAction);
      // commitOwn goes first and returns true to take the notification; otherwise the shared
      // commit runs.
      if (!(spec.commitOwn && spec.commitOwn(page, *binding, code)))
        CommitBinding(page, *binding, code, spec);
      break;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Only NM_CLICK is acted on; any other notification passes through.
      if (!header || header->code != NM_CLICK) break;
      const int control = static_cast<int>(LOWORD(wParam));
      const PageBinding* binding = FindPageBinding(spec, control);
      // The mask help link opens help only when the spec lists it as a MaskHelpLink, and it never
      // reaches the state-link path.
      if (control == IDC_MASK_HELP) {
        if (binding && binding->kind == BindKind::MaskHelpLink) OpenMaskHelp(page);
        break;
      }
      // A link click is one action under the link's own control; RunStateLinkFor decides from the
      // key table whether it is a link at all, so the binding is not consulted.
      ChangeScope scope(page, control, ChangeKind::kAction);
      RunStateLinkFor(page, control, spec);
      break;
    }
    case kRefillPageMessage:
      RefillPageBindings(page, spec);
      break;
    case WM_SIZE:
      if (scrolls) HandlePageSize(page);
      break;
    case WM_VSCROLL:
      if (scrolls) HandlePageVScroll(page, LOWORD(wParam), PageScrollStep(page, spec.scrollStep));
      break;
    case WM_MOUSEWHEEL:
      if (scrolls) HandlePageWheel(page, GET_WHEEL_DELTA_WPARAM(wParam), *spec.scroll);
      break;
    case WM_LBUTTONDOWN:
      // A click focuses the page itself, so the wheel messages come to it.
      if (scrolls) SetFocus(page);
      break;
    default:
      break;
  }
  // Every message, handled or not, returns 0.
  return 0;
}
