// UTF-8 and UTF-16 rules that hold for both widths of wchar_t: 16 bits on Windows
// (a character past U+FFFF is a surrogate pair), 32 bits on Linux (one unit per
// character, though a pair that reached a wide string still stands for one).
#include <cstdint>
#include <string>

#include "platform/system.h"
#include "platform/utf8.h"

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsScalar(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }
bool IsHighSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The character at text[i] and how many units it takes (a surrogate pair is one).
uint32_t CharacterAt(const std::wstring& text, size_t i, size_t* units) {
  const uint32_t c = static_cast<uint32_t>(text[i]);
  *units = 1;
  if (IsHighSurrogate(c) && i + 1 < text.size()) {
    const uint32_t low = static_cast<uint32_t>(text[i + 1]);
    if (IsLowSurrogate(low)) {
      *units = 2;
      return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return c;
}

}  // namespace

void AppendWide(std::wstring& out, uint32_t c) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      out += static_cast<wchar_t>(0xD800 + (c >> 10));
      out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
      return;
    }
    if (c > 0x10FFFF) c = kReplacement;
  }
  out += static_cast<wchar_t>(c);
}

void AppendUtf8(std::string& out, uint32_t c) {
  AppendUtf8Encoded(out, IsScalar(c) ? c : kReplacement);
}

void AppendUtf8Encoded(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string WideToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t units = 1;
    const uint32_t c = CharacterAt(text, i, &units);
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      AppendUtf8(out, c);
    i += units;
  }
  return out;
}

std::wstring Utf8ToWide(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    size_t len;
    uint32_t c, min;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4, c = b & 0x07, min = 0x10000;
    } else {
      out += static_cast<wchar_t>(kReplacement);
      ++i;
      continue;
    }
    // A broken sequence gives one replacement character for its valid prefix.
    size_t k = 1;
    for (; k < len && i + k < n; ++k) {
      const unsigned char t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) break;
      c = (c << 6) | (t & 0x3F);
    }
    if (k < len || c < min || !IsScalar(c)) {
      out += static_cast<wchar_t>(kReplacement);
      i += k;
      continue;
    }
    AppendWide(out, c);
    i += len;
  }
  return out;
}

size_t Utf16Length(const std::wstring& text) {
  // Where wchar_t has 16 bits every unit counts once; past U+FFFF takes two.
  size_t units = 0;
  for (wchar_t ch : text) units += (static_cast<uint32_t>(ch) >> 16) != 0 ? 2 : 1;
  return units;
}

size_t Utf16Prefix(const std::wstring& text, size_t maxUnits) {
  size_t units = 0;
  size_t kept = 0;
  while (kept < text.size()) {
    size_t width = 1;
    const uint32_t c = CharacterAt(text, kept, &width);
    const size_t need = c > 0xFFFF ? 2 : 1;
    if (units + need > maxUnits) break;
    units += need;
    kept += width;
  }
  return kept;
}
