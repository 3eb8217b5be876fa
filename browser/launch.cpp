#include "browser/launch.h"

bool IsQuotableOnCommandLine(const std::wstring& path) {
  if (path.find(L'"') != std::wstring::npos) return false;
  return path.empty() || path.back() != L'\\';
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }
