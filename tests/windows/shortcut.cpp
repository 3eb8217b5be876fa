/*
 * Reads a shell shortcut by loading it through the shell link object's IPersistFile and then
 * copying out its target, working folder and icon. COM is uninitialised only when this call's own
 * initialisation succeeded, so a thread's earlier COM state is left as it was.
 */
#include "tests/windows/shortcut.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlguid.h>
#include <shobjidl.h>

bool ReadShortcut(const std::wstring& path, Shortcut* out) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool read = false;
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
        wchar_t text[MAX_PATH] = {};
        int index = -1;
        // Only GetPath returning S_OK decides the result. SLGP_RAWPATH leaves environment
        // variables unexpanded.
        read = link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK;
        out->target = text;
        // The buffer is emptied before each reuse, so a getter that writes nothing yields an empty
        // string rather than the previous text.
        text[0] = 0;
        link->GetWorkingDirectory(text, MAX_PATH);
        out->folder = text;
        text[0] = 0;
        link->GetIconLocation(text, MAX_PATH, &index);
        out->icon = text;
        out->iconIndex = index;
      }
      file->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return read;
}
