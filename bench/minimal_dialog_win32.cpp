// The yardstick of startup_win32_bench: a Win32 program that shows one dialog, built
// in memory for DialogBoxIndirectParamW, with one static, in the start dialog's size,
// caption and font. Its close box (or Esc) ends it with 0.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Words of the template, kept 32-bit aligned where an item must start.
struct Words {
  std::vector<WORD> words;
  void Add(WORD w) { words.push_back(w); }
  void Add(DWORD d) {
    Add(static_cast<WORD>(d & 0xFFFF));
    Add(static_cast<WORD>(d >> 16));
  }
  void Text(const std::wstring& text) {
    for (wchar_t c : text) Add(static_cast<WORD>(c));
    Add(static_cast<WORD>(0));
  }
  void Align() {
    if (words.size() % 2) Add(static_cast<WORD>(0));
  }
};

INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Words t;
  t.Add(static_cast<DWORD>(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU));
  t.Add(static_cast<DWORD>(0));                  // extended style
  t.Add(static_cast<WORD>(1));                   // one item
  t.Add(static_cast<WORD>(0));                   // x, y, cx, cy
  t.Add(static_cast<WORD>(0));
  t.Add(static_cast<WORD>(310));
  t.Add(static_cast<WORD>(160));
  t.Add(static_cast<WORD>(0));                   // no menu
  t.Add(static_cast<WORD>(0));                   // the dialog class
  t.Text(L"皮肤制作工具");
  t.Add(static_cast<WORD>(8));
  t.Text(L"MS Shell Dlg");
  t.Align();
  t.Add(static_cast<DWORD>(WS_CHILD | WS_VISIBLE | SS_LEFT));
  t.Add(static_cast<DWORD>(0));
  t.Add(static_cast<WORD>(14));
  t.Add(static_cast<WORD>(13));
  t.Add(static_cast<WORD>(279));
  t.Add(static_cast<WORD>(10));
  t.Add(static_cast<WORD>(0xFFFF));              // id -1
  t.Add(static_cast<WORD>(0xFFFF));              // a class by atom: static
  t.Add(static_cast<WORD>(0x0082));
  t.Text(L"请选择你要开始的工作:");
  t.Add(static_cast<WORD>(0));                   // no creation data
  return static_cast<int>(DialogBoxIndirectParamW(
      instance, reinterpret_cast<LPCDLGTEMPLATEW>(t.words.data()), nullptr, Proc, 0));
}
