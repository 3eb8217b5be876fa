// The control tables as extended dialog templates. This file sees platform/win.h (the
// tables' own style bits) and not <windows.h>: the system's style numbers it writes
// are spelled out below under their Win32 names.
#include "platform/win32/dialog_template.h"

#include <string>

#include "platform/win.h"

namespace platform_detail {
namespace {

// Window styles.
constexpr uint32_t kWsPopup = 0x80000000, kWsChild = 0x40000000, kWsVisible = 0x10000000,
                   kWsDisabled = 0x08000000, kWsCaption = 0x00C00000, kWsBorder = 0x00800000,
                   kWsVscroll = 0x00200000, kWsSysMenu = 0x00080000, kWsGroup = 0x00020000,
                   kWsTabStop = 0x00010000;
// WS_EX_CONTROLPARENT shares WS_TABSTOP's value but goes into the separate extended-style DWORD.
constexpr uint32_t kWsExControlParent = 0x00010000;
// Dialog styles.
constexpr uint32_t kDsSetFont = 0x40, kDsModalFrame = 0x80, kDsControl = 0x400, kDsCenter = 0x800;
// Control styles.
constexpr uint32_t kBsPushButton = 0x0, kBsDefPushButton = 0x1, kBsAutoCheckBox = 0x3,
                   kBsGroupBox = 0x7, kBsAutoRadioButton = 0x9;
// The low static styles are one number, not flags, so only one of them can be chosen; SS_NOPREFIX
// is a real flag and combines with them.
constexpr uint32_t kSsLeft = 0x0, kSsCenter = 0x1, kSsRight = 0x2, kSsGrayFrame = 0x8,
                   kSsEtchedHorz = 0x10, kSsNoPrefix = 0x80;
constexpr uint32_t kEsAutoHScroll = 0x80, kEsNumber = 0x2000;
constexpr uint32_t kCbsDropDownList = 0x3;
constexpr uint32_t kLbsNotify = 0x1, kLbsOwnerDrawFixed = 0x10, kLbsHasStrings = 0x40,
                   kLbsNoIntegralHeight = 0x100;
// FW_NORMAL and DEFAULT_CHARSET for the template's font block.
constexpr uint16_t kFwNormal = 400;
constexpr uint8_t kDefaultCharset = 1;

// The words of a template, padded to DWORDs where an item starts.
class TemplateWriter {
 public:
  // Each call appends one 16-bit word; Dword writes the low word first.
  void Word(uint16_t w) { words_.push_back(w); }
  void Dword(uint32_t d) {
    Word(static_cast<uint16_t>(d & 0xFFFF));
    Word(static_cast<uint16_t>(d >> 16));
  }
  // A NUL-terminated UTF-16 string (wchar_t is UTF-16 on Windows).
  void String(const wchar_t* text) {
    // A null text is written as an empty string, which is a single 0 word.
    for (const wchar_t* p = text ? text : L""; *p; ++p) Word(static_cast<uint16_t>(*p));
    Word(0);
  }
  void AlignDword() {
    // The template starts DWORD-aligned, so an odd word count means the next item would start in
    // the middle of a DWORD.
    if (words_.size() % 2) Word(0);
  }
  size_t size() const { return words_.size(); }
  void Patch(size_t at, uint16_t w) { words_[at] = w; }
  // Pairs are packed with the first word in the low half; on little-endian memory this keeps the
  // word order. For example, the words 1 and 0xFFFF become 0xFFFF0001.
  std::vector<uint32_t> Take() {
    AlignDword();
    std::vector<uint32_t> out(words_.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = uint32_t(words_[2 * i]) | (uint32_t(words_[2 * i + 1]) << 16);
    return out;
  }

 private:
  std::vector<uint16_t> words_;
};

// DS_SETFONT is always set because the template always carries a font block. A child table becomes
// WS_CHILD|DS_CONTROL; any other table becomes a popup with a caption and system menu.
uint32_t DialogStyle(unsigned style) {
  uint32_t s = kDsSetFont;
  if (style & DS_CHILD)
    s |= kWsChild | kDsControl;
  else
    s |= kWsPopup | kWsCaption | kWsSysMenu;
  if (style & DS_MODALFRAME) s |= kDsModalFrame;
  if (style & DS_CENTER) s |= kDsCenter;
  if (style & DS_VSCROLL) s |= kWsVscroll;
  return s;
}

}  // namespace

// The table's own flags are first turned into the WS_ bits shared by every kind; each kind then
// adds its class name and styles. The extended style is always 0.
ControlClass ControlClassOf(const ControlTemplate& row) {
  const unsigned f = row.style;
  uint32_t common = kWsChild;
  if (!(f & CS_HIDDEN)) common |= kWsVisible;
  if (f & CS_DISABLED) common |= kWsDisabled;
  if (f & CS_GROUP) common |= kWsGroup;
  if (f & CS_TABSTOP) common |= kWsTabStop;
  switch (row.kind) {
    case ControlKind::GroupBox: return {L"Button", common | kBsGroupBox, 0};
    case ControlKind::RadioButton: return {L"Button", common | kBsAutoRadioButton, 0};
    case ControlKind::CheckBox: return {L"Button", common | kBsAutoCheckBox, 0};
    case ControlKind::PushButton: return {L"Button", common | kBsPushButton, 0};
    case ControlKind::DefPushButton: return {L"Button", common | kBsDefPushButton, 0};
    case ControlKind::Static: {
      uint32_t kind = kSsLeft;
      // The first match wins: gray frame, then divider, then right, then centre, and left when
      // none match.
      if (f & SS_GRAYFRAME)
        kind = kSsGrayFrame;
      else if (f & SS_SUNKEN_DIVIDER)
        kind = kSsEtchedHorz;
      else if (f & SS_RIGHT)
        kind = kSsRight;
      else if (f & SS_CENTER)
        kind = kSsCenter;
      return {L"Static", common | kind | kSsNoPrefix, 0};
    }
    case ControlKind::Edit: {
      uint32_t s = common | kWsBorder;
      if (f & ES_AUTOHSCROLL) s |= kEsAutoHScroll;
      if (f & ES_NUMBER) s |= kEsNumber;
      return {L"Edit", s, 0};
    }
    case ControlKind::DropDownList:
      return {L"ComboBox", common | kCbsDropDownList | ((f & CBS_VSCROLL) ? kWsVscroll : 0), 0};
    case ControlKind::ListBox:
      // List boxes are always owner-drawn at a fixed height, keep their strings, notify the parent
      // and are not resized to whole items.
      return {L"ListBox",
              common | kWsBorder | kLbsNotify | kLbsOwnerDrawFixed | kLbsHasStrings | kLbsNoIntegralHeight |
                  ((f & LBS_VSCROLL) ? kWsVscroll : 0),
              0};
    case ControlKind::SysLink: return {L"SysLink", common, 0};
  }
  // A kind outside the switch falls back to a plain left-aligned static.
  return {L"Static", common, 0};
}

// Header fields are written in DLGTEMPLATEEX order. Numbers are cut to 16 bits where the template
// holds words, so counts and sizes above 65535 wrap.
std::vector<uint32_t> BuildDialogTemplate(const DialogTemplate& table) {
  TemplateWriter w;
  w.Word(1);                  // dlgVer
  w.Word(0xFFFF);             // signature: extended template
  w.Dword(0);                 // helpID
  // In the extended template the extended style comes before the style.
  w.Dword((table.style & DS_CONTROLPARENT) ? kWsExControlParent : 0);
  w.Dword(DialogStyle(table.style));
  w.Word(static_cast<uint16_t>(table.controls.size()));
  w.Word(0);                  // x, y: placed by the caller or centred
  w.Word(0);
  w.Word(static_cast<uint16_t>(table.cx));
  w.Word(static_cast<uint16_t>(table.cy));
  w.Word(0);                  // no menu
  w.Word(0);                  // the dialog class
  w.String(table.caption);
  w.Word(static_cast<uint16_t>(table.pointSize));
  w.Word(kFwNormal);
  // The low byte holds italic (0) and the high byte holds the character set.
  w.Word(kDefaultCharset << 8);   // italic 0, then the character set
  w.String(table.font);
  for (const ControlTemplate& row : table.controls) {
    // Every DLGITEMTEMPLATEEX must start on a DWORD boundary, and the font name or the previous
    // item's strings may end on an odd word.
    w.AlignDword();
    const ControlClass c = ControlClassOf(row);
    w.Dword(0);               // helpID
    w.Dword(c.exStyle);
    w.Dword(c.style);
    w.Word(static_cast<uint16_t>(row.x));
    w.Word(static_cast<uint16_t>(row.y));
    w.Word(static_cast<uint16_t>(row.cx));
    w.Word(static_cast<uint16_t>(row.cy));
    // The extended item holds its id as a full DWORD.
    w.Dword(static_cast<uint32_t>(row.id));
    w.String(c.className);
    w.String(row.text);
    w.Word(0);                // no creation data
  }
  return w.Take();
}

}  // namespace platform_detail
