// What each backend gives the code-page conversions (platform/common/codepage.cpp):
// the system's narrow code page and code page 936. Not part of the platform API.
#pragma once

#include <string>

namespace platform_detail {

// CP_GBK where the system's narrow text is code page 936, CP_UTF8 elsewhere.
unsigned SystemCodePage();
// Code page 936; a character it cannot hold becomes one '?'.
std::string WideToCp936(const std::wstring& text);
std::wstring Cp936ToWide(const std::string& text);

}  // namespace platform_detail
