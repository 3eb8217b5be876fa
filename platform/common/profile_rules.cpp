/*
 * Names are trimmed of spaces, tabs, vertical tabs and form feeds, writes that would break the INI
 * line structure are refused, and values are quoted when reading back would change them.
 */
#include "platform/common/profile_rules.h"

namespace profile_rules {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f'; }

std::wstring Trimmed(const std::wstring& name) {
  size_t begin = 0, end = name.size();
  while (begin < end && IsBlank(name[begin])) ++begin;
  while (end > begin && IsBlank(name[end - 1])) --end;
  return name.substr(begin, end - begin);
}

namespace {

// The explicit length of 3 keeps the NUL in the searched set; without it the literal would end
// there.
bool BreaksLine(const std::wstring& text) { return text.find_first_of(std::wstring(L"\r\n\0", 3)) != std::wstring::npos; }

}  // namespace

bool Refused(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  // key.front() is reached only after key.empty() has returned false, by short-circuit order.
  return section.empty() || key.empty() || BreaksLine(section) || BreaksLine(key) || BreaksLine(value) ||
         section.find(L']') != std::wstring::npos || key.find(L'=') != std::wstring::npos || key.front() == L'[' ||
         key.front() == L';';
}

std::wstring Written(const std::wstring& value) {
  if (value.empty()) return value;
  const bool quoted =
      value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front();
  // For example, " x" becomes "\" x\"" and "'a'" becomes "\"'a'\"", while a lone quote is written
  // as is.
  if (IsBlank(value.front()) || IsBlank(value.back()) || quoted) return L'"' + value + L'"';
  return value;
}

}  // namespace profile_rules
