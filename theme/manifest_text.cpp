#include "theme/manifest_text.h"

#include <cstring>

#include <json/reader.h>
#include <json/writer.h>

#include "platform/system.h"

// Json::Reader and Json::StyledWriter are the manifest's format on purpose: their
// comment handling and layout are what the files look like.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

bool HasHighByte(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Rewrites every string, member name and comment of `value` with `convert`; values
// keep their comments and member order follows the new names.
template <typename Convert>
void ConvertTree(Json::Value& value, const Convert& convert) {
  static const Json::CommentPlacement placements[] = {
      Json::commentBefore, Json::commentAfterOnSameLine, Json::commentAfter};
  for (Json::CommentPlacement placement : placements) {
    if (!value.hasComment(placement)) continue;
    const std::string comment = value.getComment(placement);
    if (HasHighByte(comment)) value.setComment(convert(comment), placement);
  }
  switch (value.type()) {
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      value.getString(&begin, &end);
      const std::string text(begin, end);
      if (HasHighByte(text)) {
        Json::Value converted(convert(text));
        value.swapPayload(converted);
      }
      break;
    }
    case Json::arrayValue:
      for (Json::Value& element : value) ConvertTree(element, convert);
      break;
    case Json::objectValue: {
      const Json::Value::Members names = value.getMemberNames();
      bool renamed = false;
      for (const std::string& name : names) renamed = renamed || HasHighByte(name);
      if (!renamed) {
        for (Json::Value& member : value) ConvertTree(member, convert);
        break;
      }
      Json::Value rebuilt(Json::objectValue);
      for (const std::string& name : names) {
        Json::Value& member = value[name];
        ConvertTree(member, convert);
        rebuilt[HasHighByte(name) ? convert(name) : name].swap(member);
      }
      value.swapPayload(rebuilt);
      break;
    }
    default:
      break;
  }
}

// True when the bytes are well-formed UTF-8 (what a round trip through wide text
// leaves unchanged).
bool IsValidUtf8(const std::string& text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    size_t len;
    unsigned long c;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3, c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4, c = b & 0x07;
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      c = (c << 6) | (p[k] & 0x3F);
    }
    const unsigned long min = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    p += len;
  }
  return true;
}

// Invalid UTF-8 read as U+FFFD, as a conversion through wide text does.
std::string SanitizedUtf8(std::string text) {
  if (IsValidUtf8(text)) return text;
  return WideToUtf8(Utf8ToWide(text));
}

std::string Utf8ToNarrow(const std::string& text) { return WideToNarrow(Utf8ToWide(text)); }
std::string NarrowToUtf8(const std::string& text) { return WideToUtf8(NarrowToWide(text)); }

}  // namespace

bool ParseManifest(const std::string& fileBytes, Json::Value* out) {
  const size_t nul = fileBytes.find('\0');
  const std::string bytes = nul == std::string::npos ? fileBytes : fileBytes.substr(0, nul);
  // Invalid UTF-8 is read as U+FFFD, as the conversion to wide text does.
  const std::string text = SanitizedUtf8(bytes);
  Json::Reader reader;   // comments allowed, any root
  try {
    if (!reader.parse(text.data(), text.data() + text.size(), *out, /*collectComments=*/true))
      return false;
  } catch (const Json::Exception&) {
    return false;   // nesting beyond the reader's depth limit
  }
  // The document holds narrow text. The file is parsed as UTF-8 first and converted
  // afterwards, so that a trail byte of a double-byte character that looks like a
  // backslash can never be read as an escape.
  if (GetNarrowCodePage() != CP_UTF8) ConvertTree(*out, Utf8ToNarrow);
  return true;
}

std::string FormatManifest(const Json::Value& document) {
  Json::StyledWriter writer;
  std::string styled;
  if (GetNarrowCodePage() != CP_UTF8) {
    Json::Value copy = document;
    ConvertTree(copy, NarrowToUtf8);
    styled = writer.write(copy);
  } else {
    styled = writer.write(document);
  }
  std::string text = UnescapeNonAscii(styled);
  // Comments are written as they are held; keep the file valid UTF-8 whatever they hold.
  return SanitizedUtf8(std::move(text));
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of a \uXXXX escape at text[i] (the backslash), or -1.
long EscapeAt(const std::string& text, size_t i) {
  if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
  long value = 0;
  for (size_t k = 2; k < 6; ++k) {
    const int digit = HexValue(text[i + k]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

std::string UnescapeNonAscii(const std::string& styled) {
  if (styled.find("\\u") == std::string::npos) return styled;
  enum { Plain, InString, LineComment, BlockComment } state = Plain;
  std::string out;
  out.reserve(styled.size());
  const size_t n = styled.size();
  size_t copied = 0;   // styled[copied, i) is still to be copied to out
  size_t i = 0;
  // Replaces styled[i, i + length) by `replacement`.
  auto replace = [&](size_t length, unsigned long character) {
    out.append(styled, copied, i - copied);
    AppendUtf8(out, character);
    i += length;
    copied = i;
  };
  while (i < n) {
    const char c = styled[i];
    switch (state) {
      case Plain:
        if (c == '"') {
          state = InString;
        } else if (c == '/' && i + 1 < n && (styled[i + 1] == '/' || styled[i + 1] == '*')) {
          state = styled[i + 1] == '/' ? LineComment : BlockComment;
          ++i;
        }
        break;
      case InString:
        if (c == '"') {
          state = Plain;
        } else if (c == '\\') {
          const long unit = EscapeAt(styled, i);
          if (unit >= 0x80 && (unit < 0xD800 || unit > 0xDFFF)) {
            replace(6, static_cast<unsigned long>(unit));
            continue;
          }
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            const long low = EscapeAt(styled, i + 6);
            if (low >= 0xDC00 && low <= 0xDFFF) {
              replace(12, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
              continue;
            }
          }
          // Any other escape (quote, backslash, control character, lone surrogate)
          // is passed over whole, so an escaped backslash never starts a \u of its own.
          i += unit >= 0 ? 6 : 2;
          continue;
        }
        break;
      case LineComment:
        if (c == '\n') state = Plain;
        break;
      case BlockComment:
        if (c == '*' && i + 1 < n && styled[i + 1] == '/') {
          ++i;
          state = Plain;
        }
        break;
    }
    ++i;
  }
  out.append(styled, copied, std::string::npos);
  return out;
}
