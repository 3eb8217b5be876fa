// The pieces of the Windows command-line rules that the backends share beyond
// SplitCommandLine (platform/system.h); not part of the platform API.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace command_line {

bool IsBlank(wchar_t c);
// The program name at the start of a line: quotes toggle, backslashes are plain
// characters, and the first blank outside quotes ends it. Returns the position after
// the name and its blank.
size_t ParseProgramName(const std::wstring& line, std::wstring* name);
// The arguments of `line` from position i on, by the C runtime's rules.
void ParseArguments(const std::wstring& line, size_t i, std::vector<std::wstring>* out);
// `text` split as arguments only (no program name first).
std::vector<std::wstring> SplitArgumentsOnly(const std::wstring& text);
// One argument written so that ParseArguments gives it back whole: in quotes, with
// the backslashes before a quote (and at the end) doubled.
std::wstring QuoteArgument(const std::wstring& argument);

}  // namespace command_line
