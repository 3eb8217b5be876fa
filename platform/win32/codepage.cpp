// Code page 936 through the system's own conversions; the narrow code page is 936
// where the system's ANSI code page is 936, UTF-8 elsewhere.
#include "platform/common/codepage_backend.h"
#include "platform/system.h"
#include "platform/win32/win32_internal.h"

namespace platform_detail {

unsigned SystemCodePage() { return GetACP() == CP_GBK ? CP_GBK : CP_UTF8; }

std::string WideToCp936(const std::wstring& input) {
  if (input.empty()) return {};
  // 936 holds nothing past U+FFFF: a surrogate pair is one character that becomes one
  // '?', as a lone surrogate does.
  std::wstring text;
  text.reserve(input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    const wchar_t c = input[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < input.size() && input[i + 1] >= 0xDC00 && input[i + 1] <= 0xDFFF) {
      text += L'?';
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      text += L'?';
    } else {
      text += c;
    }
  }
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_GBK, 0, text.data(), size, nullptr, 0, "?", nullptr);
  std::string out(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) WideCharToMultiByte(CP_GBK, 0, text.data(), size, out.data(), length, "?", nullptr);
  return out;
}

std::wstring Cp936ToWide(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_GBK, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_GBK, 0, text.data(), size, out.data(), length);
  return out;
}

}  // namespace platform_detail
