/*
 * Checks a theme before packing, waits for the packing browser in a modal progress window, and
 * reports the outcome. ConfirmPackChecks runs before the browser starts and may change the key
 * path. NotePackBefore records the identities of the CRX and key beside the folder. WatchPack then
 * shows PackProgressProc, which polls the process held in Waiting, and afterwards compares the
 * identities to tell whether a CRX, and a new key, were made.
 */
#include "app/pack_watch.h"

#include <algorithm>

#include "app/pack_extras.h"

#include "browser/checks.h"
#include "browser/crx.h"
#include "browser/launch.h"
#include "pages/pickers.h"
#include "platform/fileops.h"
#include "res/ids/pack_ids.h"
#include "res/ids/pack_progress_ids.h"
#include "theme/globals.h"

namespace {

// How the progress window ended.
constexpr INT_PTR kBrowserEnded = 1;
constexpr INT_PTR kWaitCancelled = 2;
constexpr INT_PTR kWaitTimedOut = 3;

// The browser the progress window waits for (one window at a time: it is modal).
WatchedProcess Waiting = 0;

// Reads the new CRX to give its size and extension id; an id that cannot be read is said as such.
void SayPacked(HWND packDialog, const std::wstring& keyPath, const PackBefore& before) {
  const std::wstring crx = CrxBesideFolder(ThemeFolder);
  std::string bytes;
  ReadWholeFile(crx, &bytes);
  const std::wstring id = CrxExtensionId(bytes);
  std::wstring text = L"皮肤打包成功。\r\n\r\nCRX文件：" + crx + L"\r\n大小：" + ThousandsOf(bytes.size()) +
                      L" 字节\r\n扩展程序ID：" + (id.empty() ? L"（无法从CRX文件中读出）" : id);
  const std::wstring pem = KeyBesideFolder(ThemeFolder);
  const std::string pemNow = FileIdentity(pem);
  // The new-key notice appears only when no key was given and the key file beside the folder now
  // differs from before the pack, or did not exist then.
  if (keyPath.empty() && !pemNow.empty() && pemNow != before.pem) {
    text += L"\r\n\r\n浏览器为这个皮肤生成了新的私钥：" + pem +
            L"\r\n请妥善保管这个私钥文件。以后发布这个皮肤的更新时，必须载入同一个私钥打包，"
            L"浏览器才会把它当作同一个皮肤。";
  }
  if (MessageBoxW(packDialog, text, kToolCaption, MB_OK | MB_ICONINFORMATION, {L"在文件夹中显示"}) ==
      kFirstExtraButton)
    RevealInFolder(crx);
}

void SayFailed(HWND packDialog, WatchedProcess process, int status, bool crxMade) {
  std::wstring text = L"皮肤打包失败。\r\n";
  if (!crxMade) text += L"\r\n浏览器没有生成CRX文件（" + CrxBesideFolder(ThemeFolder) + L"）。";
  MessageBoxW(packDialog, text + BrowserEndText(process, status), kToolCaption, MB_OK);
}

}  // namespace

// A comma goes before each digit whose count of remaining digits is a multiple of three. For
// 1234567 (7 digits) that is before the 2 (6 left) and the 5 (3 left), giving "1,234,567"; 999
// gets none.
std::wstring ThousandsOf(uintmax_t value) {
  std::wstring digits = std::to_wstring(value), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += L',';
    out += digits[i];
  }
  return out;
}

bool ConfirmPackChecks(HWND packDialog, std::wstring* keyPath) {
  std::vector<ThemeProblem> problems = CheckTheme(ThemeDocument, ThemeFolder);
  const std::wstring pem = KeyBesideFolder(ThemeFolder);
  // The old key is offered only when the key field is empty and a key file stands beside the
  // folder.
  const bool offer = keyPath->empty() && PathFileExistsW(pem);
  if (!keyPath->empty()) {
    for (const ThemeProblem& p : CheckPackKey(*keyPath)) problems.push_back(p);
  } else if (offer && !CheckPackKey(pem).empty()) {
    problems.push_back({true, L"皮肤文件夹旁已有文件“" + pem +
                                  L"”，但它不是可用的私钥。没有私钥时浏览器不会覆盖它，因此无法打包：请移走它，或载入正确的私钥。"});
  }
  // Refused problems go first, each group keeping its order, so the message lists them before the
  // warnings.
  std::stable_partition(problems.begin(), problems.end(), [](const ThemeProblem& p) { return p.refused; });

  if (AnyRefused(problems)) {
    MessageBoxW(packDialog, L"浏览器会拒绝打包这个皮肤：\r\n\r\n" + ProblemLines(problems) + L"\r\n\r\n请改正以上问题后再打包。",
                kToolCaption, MB_OK);
    return false;
  }
  // With nothing to report and nothing to offer, the pack goes ahead without a question.
  if (problems.empty() && !offer) return true;
  std::wstring text;
  if (!problems.empty()) text = L"打包前发现以下问题：\r\n\r\n" + ProblemLines(problems) + L"\r\n\r\n";
  if (offer) {
    text += L"皮肤文件夹旁已有私钥文件“" + pem +
            L"”（上次打包时生成）。没有私钥时浏览器不会覆盖它，因此无法打包。\r\n"
            L"点“确定”用它作为私钥打包（发布更新时正需要它），点“取消”不打包。";
  } else {
    text += L"仍要打包吗？";
  }
  // The key's text speaks of "确定"; warnings alone go on with "仍然打包".
  if (MessageBoxW(packDialog, text, kToolCaption, MB_OKCANCEL, {}, offer ? L"" : kPackAnyway) != IDOK) return false;
  // Taking the offered key writes it back both to the caller and to the key field.
  if (offer) {
    *keyPath = pem;
    SetDlgItemTextW(packDialog, IDC_PACK_KEY, pem);
  }
  return true;
}

PackBefore NotePackBefore() {
  return {FileIdentity(CrxBesideFolder(ThemeFolder)), FileIdentity(KeyBesideFolder(ThemeFolder))};
}

INT_PTR PackProgressProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetTimer(dialog, IDT_PACK_POLL, kPackPollMilliseconds);
      SetTimer(dialog, IDT_PACK_DEADLINE, kPackWaitMilliseconds);
      return 1;
    case WM_TIMER:
      // A poll while the browser still runs is ignored. An ended browser gives kBrowserEnded and
      // the deadline gives kWaitTimedOut, with both timers stopped first.
      if (wParam == IDT_PACK_POLL && !HasProcessEnded(Waiting, nullptr)) return 1;
      KillTimer(dialog, IDT_PACK_POLL);
      KillTimer(dialog, IDT_PACK_DEADLINE);
      EndDialog(dialog, wParam == IDT_PACK_POLL ? kBrowserEnded : kWaitTimedOut);
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        KillTimer(dialog, IDT_PACK_POLL);
        KillTimer(dialog, IDT_PACK_DEADLINE);
        EndDialog(dialog, kWaitCancelled);
      }
      return 1;
  }
  return 0;
}

bool WatchPack(HWND packDialog, WatchedProcess process, const std::wstring& keyPath, const PackBefore& before,
               const std::wstring& staged) {
  // Set before the window opens, since PackProgressProc polls this process; cleared once the
  // window closes.
  Waiting = process;
  // A browser that has already ended skips the window altogether.
  const INT_PTR how = HasProcessEnded(process, nullptr)
                          ? kBrowserEnded
                          : DialogBoxParamW(IDD_PACK_PROGRESS, packDialog, PackProgressProc);
  Waiting = 0;
  bool packed = false;
  int status = 0;
  // Asked again to read the exit status; a timeout or a cancel leaves ended false.
  const bool ended = how == kBrowserEnded && HasProcessEnded(process, &status);
  // Collected first, because the browser writes the CRX beside the staged copy and the checks
  // below look beside ThemeFolder.
  if (ended && !staged.empty()) CollectStagedPack(staged);
  if (ended) {
    const std::string crxNow = FileIdentity(CrxBesideFolder(ThemeFolder));
    // A CRX counts as made only when its identity changed, so one left by an earlier pack is not
    // taken for success.
    const bool crxMade = !crxNow.empty() && crxNow != before.crx;
    packed = status == 0 && crxMade;
    if (packed)
      SayPacked(packDialog, keyPath, before);
    else
      SayFailed(packDialog, process, status, crxMade);
  } else if (how == kWaitTimedOut) {
    // When a copy was staged nothing has been collected yet, so the path given is the one beside
    // the staged copy.
    MessageBoxW(packDialog,
                L"浏览器在" + std::to_wstring(kPackWaitMilliseconds / 1000) +
                    L"秒内没有完成打包，已停止等待。浏览器可能仍在打包；完成后，CRX文件会出现在：\r\n" +
                    CrxBesideFolder(staged.empty() ? ThemeFolder : staged),
                kToolCaption, MB_OK);
  }
  // Cancelled: the user stopped waiting and knows it; nothing more to say.
  CloseWatchedProcess(process);
  return packed;
}
