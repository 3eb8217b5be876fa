// Command-line splitting by the Windows C runtime's rules, shared by the backends.
#include "platform/common/command_line.h"

#include "platform/system.h"

namespace command_line {

// The program name: quotes toggle, backslashes are plain characters, and the first
// blank outside quotes ends it. Returns the position after the name and its blank.
size_t ParseProgramName(const std::wstring& line, std::wstring* name) {
  size_t i = 0;
  bool quoted = false;
  while (i < line.size()) {
    wchar_t c = line[i];
    if (c == L'"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (!quoted && IsBlank(c)) {
      ++i;
      break;
    }
    name->push_back(c);
    ++i;
  }
  return i;
}

// The arguments after the program name: 2n backslashes and a quote give n
// backslashes and toggle quoting; 2n+1 backslashes and a quote give n backslashes
// and a literal quote; "" inside quotes is a literal quote; other backslashes are
// plain characters.
void ParseArguments(const std::wstring& line, size_t i, std::vector<std::wstring>* out) {
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) return;
    std::wstring arg;
    bool quoted = false;
    for (;;) {
      bool copy = true;
      size_t slashes = 0;
      while (i < line.size() && line[i] == L'\\') {
        ++i;
        ++slashes;
      }
      if (i < line.size() && line[i] == L'"') {
        if (slashes % 2 == 0) {
          if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
            ++i;  // "" inside quotes: one literal quote, quoting goes on
          } else {
            copy = false;
            quoted = !quoted;
          }
        }
        slashes /= 2;
      }
      arg.append(slashes, L'\\');
      if (i >= line.size() || (!quoted && IsBlank(line[i]))) break;
      if (copy) arg.push_back(line[i]);
      ++i;
    }
    out->push_back(std::move(arg));
  }
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::vector<std::wstring> SplitArgumentsOnly(const std::wstring& text) {
  std::vector<std::wstring> args;
  ParseArguments(text, 0, &args);
  return args;
}

std::wstring QuoteArgument(const std::wstring& argument) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    out += c;
    backslashes = 0;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace command_line

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine) {
  std::vector<std::wstring> args;
  if (commandLine.empty()) return args;
  std::wstring program;
  size_t next = command_line::ParseProgramName(commandLine, &program);
  args.push_back(std::move(program));
  command_line::ParseArguments(commandLine, next, &args);
  return args;
}

