// The program's dialogs as the system's windows: the start dialog driven as a person
// would (radio buttons, the default button, Enter, Esc, the close box), and the
// notifications the dialog procedures rely on, which are the system's own: setting
// an edit's text raises EN_CHANGE, selecting or checking by program raises nothing,
// a digits-only edit refuses letters, the user's pick in a drop-down list raises
// CBN_SELENDOK. Timers are the system's, seen and fired through the test hooks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "platform/seam.h"
#include "platform/test_hooks.h"
#include "platform/win.h"
#include "res/ids/start_ids.h"
#include "tests/modal_driver.h"
#include "tests/test_support.h"
#include "tests/windows/win32_support.h"

namespace {

constexpr unsigned kBmClick = 0x00F5, kWmChar = 0x0102, kWmKeyDown = 0x0100;
constexpr unsigned kCbShowDropDown = 0x014F, kEmSetSel = 0x00B1;
constexpr unsigned kEnUpdate = 0x0400;   // the system's "about to show a change"; the program uses none
constexpr unsigned kVkReturn = 0x0D, kVkEscape = 0x1B, kVkDown = 0x28;

// A click as a person's: the button takes it as its own and tells its dialog.
void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), kBmClick, 0, 0); }

// Opens the start dialog, runs `act` once it is up, and answers the dialog's result.
// `act` must end the dialog; if it does not, the dialog is ended with -2.
INT_PTR RunStartDialog(const std::function<void(HWND)>& act) {
  WhenReady([] { return CurrentModalDialog() != nullptr; },
            [&act] {
              HWND dialog = CurrentModalDialog();
              act(dialog);
              if (IsWindow(dialog) && CurrentModalDialog() == dialog && !testing::Test::HasFailure())
                return;   // ended by a key the dialog's loop has yet to take
              if (IsWindow(dialog)) EndDialog(dialog, -2);
            });
  return DialogBoxParamW(IDD_START, nullptr, StartDialogProc);
}

TEST(StartDialogTest, OpensOnModifyAndItsRadioButtonsAreOneChoice) {
  HWND seen = nullptr;
  const INT_PTR result = RunStartDialog([&](HWND dialog) {
    seen = dialog;
    EXPECT_EQ(GetWindowTextW(dialog), L"皮肤制作工具");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_START_OPEN), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_START_NEW), BST_UNCHECKED);
    // The two buttons start different tab groups, and are still one choice.
    Click(dialog, IDC_START_NEW);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_START_NEW), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_START_OPEN), BST_UNCHECKED);
    Click(dialog, IDC_START_OPEN);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_START_NEW), BST_UNCHECKED);
    Click(dialog, IDC_START_NEW);
    Click(dialog, IDC_START_NEXT);
  });
  EXPECT_EQ(result, WizardNew);
  EXPECT_NE(seen, nullptr);
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_EQ(CurrentModalDialog(), nullptr);
}

// Enter presses the default button (下一步); Esc and the close box reach the
// procedure as the cancel command.
TEST(StartDialogTest, EnterEscAndTheCloseBox) {
  struct Case {
    const char* name;
    std::function<void(HWND)> act;
    INT_PTR result;
  } cases[] = {
      {"Enter", [](HWND dialog) { PostKey(GetFocus(), kVkReturn); }, WizardOpen},
      {"Esc", [](HWND dialog) { PostKey(GetFocus(), kVkEscape); }, WizardExit},
      {"close box", [](HWND dialog) { SendMessageW(dialog, WM_CLOSE, 0, 0); }, WizardExit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunStartDialog(c.act), c.result);
  }
}

// ---- a dialog of every kind of control, with a procedure that records ----------------

constexpr int kText = 3001, kNumber = 3002, kList = 3003, kCheck = 3004, kAdded = 3005;
const DialogTemplate kRecordingDialog = {
    9301, 200, 120, L"记录", L"MS Shell Dlg", 8, DS_MODALFRAME,
    {
        {kText, ControlKind::Edit, L"", 7, 7, 100, 14, ES_AUTOHSCROLL | CS_TABSTOP},
        {kNumber, ControlKind::Edit, L"", 7, 25, 100, 14, ES_NUMBER | CS_TABSTOP},
        {kList, ControlKind::DropDownList, L"", 7, 43, 100, 60, CBS_VSCROLL | CS_TABSTOP},
        {kCheck, ControlKind::CheckBox, L"勾选", 7, 61, 100, 10, CS_TABSTOP},
    }};

struct Notification {
  int id;
  unsigned code;
  bool operator==(const Notification&) const = default;
};
std::vector<Notification> Heard;
std::vector<UINT_PTR> TimersHeard;

INT_PTR RecordingProc(HWND, unsigned message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return 1;
  if (message == WM_COMMAND && HIWORD(wParam) != kEnUpdate) Heard.push_back({static_cast<int>(LOWORD(wParam)), HIWORD(wParam)});
  if (message == WM_TIMER) TimersHeard.push_back(wParam);
  return 0;
}

class RecordingDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterDialogTemplateForTests(&kRecordingDialog);
    dialog = CreateDialogParamW(kRecordingDialog.id, nullptr, RecordingProc);
    ASSERT_NE(dialog, nullptr);
    Heard.clear();
    TimersHeard.clear();
  }
  void TearDown() override { DestroyWindow(dialog); }
  std::vector<Notification> Take() { return std::exchange(Heard, {}); }
  HWND dialog = nullptr;
};

TEST_F(RecordingDialogTest, SettingAnEditsTextRaisesChangeEvenWhenTheTextIsTheSame) {
  ASSERT_TRUE(SetDlgItemTextW(dialog, kText, L"frame.png"));
  EXPECT_EQ(Take(), (std::vector<Notification>{{kText, EN_CHANGE}}));
  ASSERT_TRUE(SetDlgItemTextW(dialog, kText, L"frame.png"));
  EXPECT_EQ(Take(), (std::vector<Notification>{{kText, EN_CHANGE}}));
  EXPECT_EQ(GetDlgItemTextW(dialog, kText), L"frame.png");
}

TEST_F(RecordingDialogTest, SelectingAndCheckingByProgramRaiseNothing) {
  for (const wchar_t* item : {L"左", L"中", L"右"}) ComboAddString(dialog, kList, item);
  EXPECT_EQ(ComboGetCount(dialog, kList), 3);
  EXPECT_EQ(ComboSetCurSel(dialog, kList, 1), 1);
  EXPECT_EQ(ComboGetCurSel(dialog, kList), 1);
  EXPECT_EQ(ComboGetLBText(dialog, kList, 2), L"右");
  EXPECT_EQ(ComboSetCurSel(dialog, kList, -1), -1);
  EXPECT_EQ(ComboGetCurSel(dialog, kList), -1);
  EXPECT_TRUE(CheckDlgButton(dialog, kCheck, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), BST_CHECKED);
  EXPECT_TRUE(Take().empty());
  ComboResetContent(dialog, kList);
  EXPECT_EQ(ComboGetCount(dialog, kList), 0);
}

TEST_F(RecordingDialogTest, TheUsersPickInADropDownListRaisesSelEndOk) {
  for (const wchar_t* item : {L"左", L"中", L"右"}) ComboAddString(dialog, kList, item);
  ComboSetCurSel(dialog, kList, 0);
  HWND list = GetDlgItem(dialog, kList);
  SendMessageW(list, kCbShowDropDown, 1, 0);
  SendMessageW(list, kWmKeyDown, kVkDown, 0);
  SendMessageW(list, kWmKeyDown, kVkReturn, 0);
  EXPECT_EQ(ComboGetCurSel(dialog, kList), 1);
  const std::vector<Notification> heard = Take();
  int endOk = 0;
  for (const Notification& n : heard)
    if (n == Notification{kList, CBN_SELENDOK}) ++endOk;
  EXPECT_EQ(endOk, 1);
}

TEST_F(RecordingDialogTest, ADigitsOnlyEditRefusesLetters) {
  HWND number = GetDlgItem(dialog, kNumber);
  for (wchar_t c : std::wstring(L"1a2-3")) SendMessageW(number, kWmChar, c, 1);
  EXPECT_EQ(GetDlgItemTextW(dialog, kNumber), L"123");
  EXPECT_EQ(Take(), (std::vector<Notification>(3, {kNumber, EN_CHANGE})));
}

TEST_F(RecordingDialogTest, TextsAreReadWholeOrAsABufferHoldsThem) {
  const std::wstring longText(40000, L'x');
  SetDlgItemTextW(dialog, kText, longText);
  EXPECT_EQ(GetDlgItemTextW(dialog, kText, kWholeText), longText);
  EXPECT_EQ(GetDlgItemTextW(dialog, kText).size(), 259u);
  EXPECT_EQ(GetDlgItemTextW(dialog, kText, 1), L"");
  // Typing goes on past the system's default limit (32767 characters).
  HWND text = GetDlgItem(dialog, kText);
  SendMessageW(text, kEmSetSel, longText.size(), longText.size());
  SendMessageW(text, kWmChar, L'y', 1);
  EXPECT_EQ(GetDlgItemTextW(dialog, kText, kWholeText), longText + L"y");
}

TEST_F(RecordingDialogTest, AnAddedControlComesLastAndTellsTheDialog) {
  HWND added = CreateDialogControl(dialog, {kAdded, ControlKind::Edit, L"加", 7, 80, 100, 14, CS_TABSTOP});
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(GetDlgItem(dialog, kAdded), added);
  EXPECT_EQ(GetDlgCtrlID(added), kAdded);
  EXPECT_EQ(GetParent(added), dialog);
  EXPECT_EQ(GetWindowTextW(added), L"加");
  RECT place;
  ASSERT_TRUE(GetWindowRect(added, &place));
  MapWindowPoints(nullptr, dialog, &place);
  EXPECT_EQ(place.left, MapDialogUnitsX(dialog, 7));
  EXPECT_EQ(place.top, MapDialogUnitsY(dialog, 80));
  EXPECT_EQ(place.right - place.left, MapDialogUnitsX(dialog, 100));
  SetWindowTextW(added, L"改");
  EXPECT_EQ(Take(), (std::vector<Notification>{{kAdded, EN_CHANGE}}));
}

TEST_F(RecordingDialogTest, TimersAreSeenAndFiredWithoutWaiting) {
  EXPECT_FALSE(IsTimerSet(dialog, 7));
  EXPECT_EQ(TimerInterval(dialog, 7), -1);
  EXPECT_NE(SetTimer(dialog, 7, 60000), 0u);
  EXPECT_TRUE(IsTimerSet(dialog, 7));
  EXPECT_EQ(TimerInterval(dialog, 7), 60000);
  EXPECT_TRUE(FireTimer(dialog, 7));
  EXPECT_EQ(TimersHeard, (std::vector<UINT_PTR>{7}));
  EXPECT_TRUE(KillTimer(dialog, 7));
  EXPECT_FALSE(IsTimerSet(dialog, 7));
  EXPECT_FALSE(FireTimer(dialog, 7));
  EXPECT_EQ(TimersHeard.size(), 1u);
}

TEST_F(RecordingDialogTest, AWindowThatIsGoneAnswersAsNone) {
  HWND text = GetDlgItem(dialog, kText);
  SetTimer(dialog, 9, 1000);
  ASSERT_TRUE(DestroyWindow(dialog));
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(IsWindow(text));
  EXPECT_EQ(GetDlgItem(dialog, kText), nullptr);
  EXPECT_FALSE(SetDlgItemTextW(dialog, kText, L"x"));
  EXPECT_EQ(GetWindowTextW(text), L"");
  EXPECT_FALSE(IsTimerSet(dialog, 9));
  EXPECT_FALSE(FireTimer(dialog, 9));
  dialog = nullptr;
}

// An owner-drawn list box asks its dialog for the item height while the dialog is
// being built, before WM_INITDIALOG: the procedure answers it.
constexpr int kOwnerDrawnList = 3101;
const DialogTemplate kListDialog = {
    9302, 120, 100, L"列表", L"宋体", 9, DS_MODALFRAME,
    {{kOwnerDrawnList, ControlKind::ListBox, L"", 1, 3, 72, 90, LBS_VSCROLL | CS_TABSTOP}}};

INT_PTR MeasuringProc(HWND, unsigned message, WPARAM, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 23;
    return 1;
  }
  return message == WM_INITDIALOG;
}

TEST(OwnerDrawnListTest, TheItemHeightComesFromTheDialogProcedure) {
  RegisterDialogTemplateForTests(&kListDialog);
  HWND dialog = CreateDialogParamW(kListDialog.id, nullptr, MeasuringProc);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ListInsertString(dialog, kOwnerDrawnList, -1, L"全局"), 0);
  EXPECT_EQ(ListInsertString(dialog, kOwnerDrawnList, -1, L"皮肤信息"), 1);
  EXPECT_EQ(ListGetItemHeight(dialog, kOwnerDrawnList), 23);
  EXPECT_EQ(ListGetCount(dialog, kOwnerDrawnList), 2);
  EXPECT_EQ(ListGetText(dialog, kOwnerDrawnList, 1), L"皮肤信息");
  EXPECT_EQ(ListSetCurSel(dialog, kOwnerDrawnList, 1), 1);
  EXPECT_EQ(ListGetCurSel(dialog, kOwnerDrawnList), 1);
  DestroyWindow(dialog);
}

// The application icon (resource 127) on a dialog, big and small; the wheel setting a
// test forces.
TEST_F(RecordingDialogTest, TheWindowIconAndTheWheelSetting) {
  constexpr unsigned kWmGetIcon = 0x007F;
  EXPECT_EQ(SendMessageW(dialog, kWmGetIcon, 1, 0), 0);
  HICON icon = LoadAppIcon(127);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadAppIcon(9999), nullptr);
  SetWindowIcon(dialog, icon);
  EXPECT_NE(SendMessageW(dialog, kWmGetIcon, 1, 0), 0) << "big";
  EXPECT_NE(SendMessageW(dialog, kWmGetIcon, 0, 0), 0) << "small";

  EXPECT_EQ(GetWheelScrollLines(), 3u) << "the system's setting";
  for (unsigned lines : {7u, 0u, 0xFFFFFFFFu}) {
    SetWheelScrollLinesForTests(lines);
    EXPECT_EQ(GetWheelScrollLines(), lines);
  }
}

// ---- keyboard accelerators ------------------------------------------------------------

constexpr unsigned short kUndoCommand = 501, kPreviewCommand = 502;
constexpr unsigned kVkControl = 0x11, kVkF5 = 0x74;
std::vector<std::pair<unsigned, unsigned>> CommandsHeard;   // (low word, high word)

INT_PTR AcceleratedProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    AddWindowAccelerators(dialog, {{FVIRTKEY | FCONTROL, 'Z', 499}, {FVIRTKEY, VK_F5, kPreviewCommand}});
    AddWindowAccelerators(dialog, {{FVIRTKEY | FCONTROL, 'Z', kUndoCommand}});   // replaces the first row
    return 1;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == 1) CommandsHeard.push_back({LOWORD(wParam), HIWORD(wParam)});
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
  return 0;
}

// Keys pressed in a control of the window reach its procedure as commands, before
// the control sees them; a key with other modifiers than the row's is no match.
TEST(AcceleratorsTest, KeysOfTheTableBecomeCommandsOfTheWindow) {
  RegisterDialogTemplateForTests(&kRecordingDialog);
  CommandsHeard.clear();
  HWND dialog = nullptr, text = nullptr;
  std::vector<std::pair<unsigned, unsigned>> afterCtrlKeys;
  std::wstring textAtEnd;
  WhenReady([] { return CurrentModalDialog() != nullptr; },
            [&] {
              dialog = CurrentModalDialog();
              text = GetDlgItem(dialog, kText);
              SetFocus(text);
              HoldKeys({kVkControl});
              PostKey(text, 'Z');
              PostKey(text, kVkF5);   // Ctrl+F5: not in the table
              WhenReady([] { return !CommandsHeard.empty(); },
                        [&] {
                          afterCtrlKeys = CommandsHeard;
                          ReleaseKeys({kVkControl});
                          PostKey(text, kVkF5);
                          PostKey(text, 'Z');   // Z alone: not in the table
                          WhenReady([] { return CommandsHeard.size() >= 2; },
                                    [&] {
                                      textAtEnd = GetWindowTextW(text);
                                      EndDialog(dialog, 7);
                                    });
                        });
            });
  EXPECT_EQ(DialogBoxParamW(kRecordingDialog.id, nullptr, AcceleratedProc), 7);
  using Heard = std::vector<std::pair<unsigned, unsigned>>;
  EXPECT_EQ(afterCtrlKeys, (Heard{{kUndoCommand, 1}}));
  EXPECT_EQ(CommandsHeard, (Heard{{kUndoCommand, 1}, {kPreviewCommand, 1}}));
  EXPECT_EQ(textAtEnd, L"z") << "Ctrl+Z stays away from the edit; Z alone types";
}

// ---- the system's own dialogs behind the modal seam ---------------------------------

// Runs `request` through the seam with no script, so the system's dialog opens;
// `act` gets that dialog once it is up and must end it.
ModalAnswer RunSystemDialog(const ModalRequest& request, const std::function<void(HWND)>& act) {
  WhenReady([] { return ActiveSystemDialog() != nullptr; },
            [&act] {
              HWND dialog = static_cast<HWND>(ActiveSystemDialog());
              act(dialog);
            });
  return RunModal(request);
}

void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

TEST(SystemDialogsTest, MessageBoxAnswersTheButtonPressedAndBelongsToItsOwner) {
  RegisterDialogTemplateForTests(&kRecordingDialog);
  HWND owner = CreateDialogParamW(kRecordingDialog.id, nullptr, RecordingProc);
  ASSERT_NE(owner, nullptr);
  for (int button : {IDOK, IDCANCEL}) {
    HWND ownerSeen = nullptr;
    std::wstring caption;
    WhenReady([] { return ActiveSystemDialog() != nullptr; },
              [&] {
                HWND box = static_cast<HWND>(ActiveSystemDialog());
                caption = GetWindowTextW(box);
                ownerSeen = static_cast<HWND>(OwnerOf(box));
                Press(box, button);
              });
    EXPECT_EQ(MessageBoxW(owner, L"确定要关闭吗？", L"皮肤制作工具", MB_OKCANCEL | MB_ICONQUESTION), button);
    EXPECT_EQ(caption, L"皮肤制作工具");
    EXPECT_EQ(ownerSeen, owner);
  }
  DestroyWindow(owner);
}

// A message box with a button of its own, or OK's own text: each press answers.
TEST(SystemDialogsTest, MessageBoxWithButtonsOfItsOwn) {
  constexpr unsigned kClickButton = 0x0400 + 102;   // TDM_CLICK_BUTTON
  struct Case {
    const char* name;
    unsigned type;
    std::vector<std::wstring> buttons;
    std::wstring okText;
    int press;
    int answer;
  } cases[] = {
      {"extra button", MB_OK | MB_ICONINFORMATION, {L"在文件夹中显示"}, L"", kFirstExtraButton, kFirstExtraButton},
      {"OK beside it", MB_OK | MB_ICONINFORMATION, {L"在文件夹中显示"}, L"", IDOK, IDOK},
      {"OK of its own text", MB_OKCANCEL, {}, L"仍然打包", IDOK, IDOK},
      {"Cancel", MB_OKCANCEL, {}, L"仍然打包", IDCANCEL, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring caption, okShown;
    WhenReady([] { return ActiveSystemDialog() != nullptr; },
              [&] {
                HWND box = static_cast<HWND>(ActiveSystemDialog());
                caption = GetWindowTextW(box);
                okShown = GetWindowTextW(GetDlgItem(box, IDOK));
                SendMessageW(box, kClickButton, static_cast<WPARAM>(c.press), 0);
              });
    EXPECT_EQ(MessageBoxW(nullptr, L"打包完成。", L"皮肤制作工具", c.type, c.buttons, c.okText), c.answer);
    EXPECT_EQ(caption, L"皮肤制作工具");
    EXPECT_EQ(okShown, c.okText.empty() ? L"确定" : c.okText);
  }
}

TEST(SystemDialogsTest, ColourDialogStartsOnTheColourAndAnswersIt) {
  ModalRequest request;
  request.kind = ModalKind::ChooseColor;
  request.color = RGB(12, 34, 56);
  request.caption = L"选择颜色";
  std::wstring caption;
  ModalAnswer answer = RunSystemDialog(request, [&](HWND dialog) {
    caption = GetWindowTextW(dialog);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(answer.button, IDOK);
  EXPECT_EQ(answer.color, RGB(12, 34, 56));
  EXPECT_EQ(caption, L"选择颜色");
  answer = RunSystemDialog(request, [](HWND dialog) { Press(dialog, IDCANCEL); });
  EXPECT_EQ(answer.button, IDCANCEL);
}

TEST(SystemDialogsTest, OpenFileDialogAnswersTheFileTyped) {
  TempDir dir;
  const std::string file = dir.file("frame.png");
  WriteFileBytes(file, "png");
  ModalRequest request;
  request.kind = ModalKind::OpenFile;
  request.caption = L"选择图片";
  request.filter = {{L"PNG图片(*.png)", L"*.png"}};
  request.initialPath = dir.wpath();
  std::wstring caption;
  const ModalAnswer answer = RunSystemDialog(request, [&](HWND dialog) {
    caption = GetWindowTextW(dialog);
    constexpr int kFileNameCombo = 0x047C, kFileNameEdit = 0x0480;
    SetDlgItemTextW(dialog, GetDlgItem(dialog, kFileNameCombo) ? kFileNameCombo : kFileNameEdit, L"frame.png");
    Press(dialog, IDOK);
  });
  EXPECT_EQ(answer.button, IDOK);
  EXPECT_EQ(answer.path, dir.wpath() + L"\\frame.png");
  EXPECT_EQ(caption, L"选择图片");
}

TEST(SystemDialogsTest, FolderDialogStartsOnTheFolderAndAnswersIt) {
  TempDir dir;
  ModalRequest request;
  request.kind = ModalKind::BrowseFolder;
  request.caption = L"选择皮肤所在文件夹";
  request.initialPath = dir.wpath();
  const ModalAnswer answer = RunSystemDialog(request, [](HWND dialog) { Press(dialog, IDOK); });
  EXPECT_EQ(answer.button, IDOK);
  EXPECT_EQ(answer.path, dir.wpath());
}

}  // namespace
