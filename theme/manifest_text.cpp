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

std::string Utf8ToNarrow(const std::string& text) { return WideToNarrow(Utf8ToWide(text)); }
std::string NarrowToUtf8(const std::string& text) { return WideToUtf8(NarrowToWide(text)); }

}  // namespace

bool ParseManifest(const std::string& fileBytes, Json::Value* out) {
  const size_t nul = fileBytes.find('\0');
  const std::string bytes = nul == std::string::npos ? fileBytes : fileBytes.substr(0, nul);
  // Invalid UTF-8 is read as U+FFFD, as the conversion to wide text does.
  const std::string text = HasHighByte(bytes) ? WideToUtf8(Utf8ToWide(bytes)) : bytes;
  Json::Reader reader;   // comments allowed, any root
  if (!reader.parse(text.data(), text.data() + text.size(), *out, /*collectComments=*/true))
    return false;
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
  return HasHighByte(text) ? WideToUtf8(Utf8ToWide(text)) : text;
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

void AppendUtf8(std::string& out, unsigned long c) {
  if (c < 0x800) {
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

}  // namespace

std::string UnescapeNonAscii(const std::string& styled) {
  if (styled.find("\\u") == std::string::npos) return styled;
  enum { Plain, InString, LineComment, BlockComment } state = Plain;
  std::string out;
  out.reserve(styled.size());
  const size_t n = styled.size();
  size_t i = 0;
  while (i < n) {
    const char c = styled[i];
    switch (state) {
      case Plain:
        if (c == '"') {
          state = InString;
        } else if (c == '/' && i + 1 < n && (styled[i + 1] == '/' || styled[i + 1] == '*')) {
          state = styled[i + 1] == '/' ? LineComment : BlockComment;
          out += c;
          out += styled[i + 1];
          i += 2;
          continue;
        }
        break;
      case InString:
        if (c == '"') {
          state = Plain;
        } else if (c == '\\') {
          const long unit = EscapeAt(styled, i);
          if (unit >= 0x80 && (unit < 0xD800 || unit > 0xDFFF)) {
            AppendUtf8(out, static_cast<unsigned long>(unit));
            i += 6;
            continue;
          }
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            const long low = EscapeAt(styled, i + 6);
            if (low >= 0xDC00 && low <= 0xDFFF) {
              AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
              i += 12;
              continue;
            }
          }
          // Any other escape (quote, backslash, control character, lone surrogate)
          // is copied whole, so an escaped backslash never starts a \u of its own.
          const size_t length = unit >= 0 ? 6 : 2;
          out.append(styled, i, length);
          i += length;
          continue;
        }
        break;
      case LineComment:
        if (c == '\n') state = Plain;
        break;
      case BlockComment:
        if (c == '*' && i + 1 < n && styled[i + 1] == '/') {
          out += "*/";
          i += 2;
          state = Plain;
          continue;
        }
        break;
    }
    out += c;
    ++i;
  }
  return out;
}
