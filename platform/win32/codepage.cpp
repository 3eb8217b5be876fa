// Code pages: the narrow code page of the process is 936 where the system's ANSI code
// page is 936, UTF-8 elsewhere; 936 goes through the system's own conversions.
#include "platform/system.h"
#include "platform/win32/win32_internal.h"

namespace {

unsigned forcedCodePage = 0;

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

}  // namespace

unsigned GetNarrowCodePage() { return forcedCodePage ? forcedCodePage : SystemCodePage(); }

void SetNarrowCodePageForTests(unsigned codePage) { forcedCodePage = codePage; }

std::string WideToNarrow(const std::wstring& text) {
  return GetNarrowCodePage() == CP_GBK ? WideToCp936(text) : WideToUtf8(text);
}

std::wstring NarrowToWide(const std::string& text) {
  return GetNarrowCodePage() == CP_GBK ? Cp936ToWide(text) : Utf8ToWide(text);
}
