// The narrow code page of the process and the conversions through it: UTF-8, or
// code page 936 where the system says so (tests may force either).
#include "platform/common/codepage_backend.h"
#include "platform/system.h"

namespace {

unsigned forcedCodePage = 0;

}  // namespace

unsigned GetNarrowCodePage() { return forcedCodePage ? forcedCodePage : platform_detail::SystemCodePage(); }

void SetNarrowCodePageForTests(unsigned codePage) { forcedCodePage = codePage; }

std::string WideToNarrow(const std::wstring& text) {
  return GetNarrowCodePage() == CP_GBK ? platform_detail::WideToCp936(text) : WideToUtf8(text);
}

std::wstring NarrowToWide(const std::string& text) {
  return GetNarrowCodePage() == CP_GBK ? platform_detail::Cp936ToWide(text) : Utf8ToWide(text);
}
