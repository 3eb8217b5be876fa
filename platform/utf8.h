// UTF-8 encoding below the checks of AppendUtf8 (platform/system.h).
#pragma once

#include <cstdint>
#include <string>

// Appends the UTF-8 form of any value below 0x110000, a surrogate as its three bytes
// (what a JSON reader makes of a lone \udc00 escape).
void AppendUtf8Encoded(std::string& out, uint32_t c);
// Appends one character to wide text: a surrogate pair where wchar_t has 16 bits.
void AppendWide(std::wstring& out, uint32_t c);
