// What the profile writes of both systems keep to, so that a value reads back as it
// was written and no name reads back as another.
#pragma once

#include <string>

namespace profile_rules {

// Blanks around a section or key name do not count.
bool IsBlank(wchar_t c);
std::wstring Trimmed(const std::wstring& name);

// Whether a write of these (names already trimmed) is refused: an empty name; a line
// end or NUL in any of the three, which would break the file's lines (or cut the
// value short); a ']' in the section or a '=' in the key, which would end the name
// early; a key that would read as a section line or a comment.
bool Refused(const std::wstring& section, const std::wstring& key, const std::wstring& value);

// The value as it is written: between double quotes when reading would change it
// (blanks at either end, one pair of quotes enclosing it whole).
std::wstring Written(const std::wstring& value);

}  // namespace profile_rules
