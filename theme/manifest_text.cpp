#include "theme/manifest_text.h"

#include <cstring>

#include <json/reader.h>
#include <json/writer.h>

#include "platform/system.h"
#include "theme/manifest_scan.h"

// Json::Reader and Json::StyledWriter are the manifest's format on purpose: their
// comment handling and layout are what the files look like.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// A string value's text, NULs included.
std::string StringOf(const Json::Value& value) {
  const char* begin = nullptr;
  const char* end = nullptr;
  value.getString(&begin, &end);
  return std::string(begin, end);
}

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
      const std::string text = StringOf(value);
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
  // The grammar and the comments' places are ours (JsonCpp's reader would take a
  // comment for a comma and hang a comment on a neighbour); the values are JsonCpp's.
  std::vector<PlacedComment> comments;
  std::string bare;
  if (!ScanManifestText(text, &comments, &bare)) return false;
  Json::Reader reader;
  try {
    if (!reader.parse(bare.data(), bare.data() + bare.size(), *out, /*collectComments=*/false))
      return false;
  } catch (const Json::Exception&) {
    return false;   // nesting beyond the reader's depth limit
  }
  AttachComments(comments, out);
  // The document holds narrow text. The file is parsed as UTF-8 first and converted
  // afterwards, so that a trail byte of a double-byte character that looks like a
  // backslash can never be read as an escape.
  if (GetNarrowCodePage() != CP_UTF8) ConvertTree(*out, Utf8ToNarrow);
  return true;
}

namespace {

// True for text the styled writer cannot write as it is: a NUL in a member name (it
// would cut the name there) or an encoded surrogate (it would write U+FFFD).
bool NeedsOwnEscapes(const std::string& text, bool isName) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (isName && text[i] == '\0') return true;
    if (static_cast<unsigned char>(text[i]) == 0xED && i + 1 < text.size() &&
        static_cast<unsigned char>(text[i + 1]) >= 0xA0)
      return true;
  }
  return false;
}

// The quoted JSON form of `text`: the writer's own escapes, a NUL as \u0000 and an
// encoded surrogate as its \uXXXX escape.
std::string QuotedWithOwnEscapes(const std::string& text) {
  Json::StyledWriter writer;
  std::string out = "\"";
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end > start) {
      std::string piece = writer.write(Json::Value(text.data() + start, text.data() + end));
      // "…"\n: keep what stands between the quotes.
      out += piece.substr(1, piece.size() - 3);
    }
  };
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0) {
      flush(i);
      out += "\\u0000";
      start = ++i;
    } else if (c == 0xED && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0xA0) {
      flush(i);
      const unsigned unit = 0xD000 | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
      static const char digits[] = "0123456789abcdef";
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 0xF];
      i += 3;
      start = i;
    } else {
      ++i;
    }
  }
  flush(text.size());
  return out + "\"";
}

// Stand-ins for the texts the writer cannot write: each such name or string becomes
// a marker that no text of the document holds, and its quoted form replaces the
// marker's in the written text.
class OwnEscapes {
 public:
  explicit OwnEscapes(const Json::Value& document) {
    for (char tag = 'A'; tag <= 'Z'; ++tag) {
      prefix_ = std::string("\x01") + tag;
      if (!Holds(document)) break;
    }
  }

  // Replaces what needs them in `value` by markers.
  void Mark(Json::Value& value) {
    switch (value.type()) {
      case Json::stringValue: {
        const std::string text = StringOf(value);
        if (NeedsOwnEscapes(text, false)) {
          Json::Value marker(Marker(text));
          value.swapPayload(marker);
        }
        break;
      }
      case Json::arrayValue:
        for (Json::Value& element : value) Mark(element);
        break;
      case Json::objectValue: {
        const Json::Value::Members names = value.getMemberNames();
        bool renamed = false;
        for (const std::string& name : names) renamed = renamed || NeedsOwnEscapes(name, true);
        if (!renamed) {
          for (Json::Value& member : value) Mark(member);
          break;
        }
        Json::Value rebuilt(Json::objectValue);
        for (const std::string& name : names) {
          Json::Value& member = value[name];
          Mark(member);
          rebuilt[NeedsOwnEscapes(name, true) ? Marker(name) : name].swap(member);
        }
        value.swapPayload(rebuilt);
        break;
      }
      default:
        break;
    }
  }

  bool Any() const { return !quoted_.empty(); }

  // Puts the quoted forms in place of the written markers.
  std::string Replace(const std::string& written) const {
    std::string out;
    out.reserve(written.size());
    const std::string start = "\"\\u0001" + prefix_.substr(1);
    size_t at = 0;
    for (;;) {
      const size_t found = written.find(start, at);
      if (found == std::string::npos) break;
      const size_t close = written.find('"', found + start.size());
      const size_t index = std::stoul(written.substr(found + start.size(), close - found - start.size()));
      out.append(written, at, found - at);
      out += quoted_[index];
      at = close + 1;
    }
    out.append(written, at, std::string::npos);
    return out;
  }

 private:
  std::string Marker(const std::string& text) {
    quoted_.push_back(QuotedWithOwnEscapes(text));
    return prefix_ + std::to_string(quoted_.size() - 1);
  }

  // Whether any name, string or comment of `value` could be taken for a marker.
  bool Holds(const Json::Value& value) const {
    const std::string written = "u0001" + prefix_.substr(1);
    static const Json::CommentPlacement placements[] = {
        Json::commentBefore, Json::commentAfterOnSameLine, Json::commentAfter};
    for (Json::CommentPlacement placement : placements)
      if (value.hasComment(placement) &&
          value.getComment(placement).find(written) != std::string::npos)
        return true;
    auto holds = [&](const std::string& text) {
      return text.find(prefix_) != std::string::npos || text.find(written) != std::string::npos;
    };
    switch (value.type()) {
      case Json::stringValue:
        return holds(StringOf(value));
      case Json::arrayValue:
        for (const Json::Value& element : value)
          if (Holds(element)) return true;
        return false;
      case Json::objectValue:
        for (auto it = value.begin(); it != value.end(); ++it)
          if (holds(it.name()) || Holds(*it)) return true;
        return false;
      default:
        return false;
    }
  }

  std::string prefix_;
  std::vector<std::string> quoted_;
};

}  // namespace

std::string FormatManifest(const Json::Value& document) {
  Json::StyledWriter writer;
  Json::Value copy = document;
  if (GetNarrowCodePage() != CP_UTF8) ConvertTree(copy, NarrowToUtf8);
  OwnEscapes escapes(copy);
  escapes.Mark(copy);
  std::string styled = writer.write(copy);
  if (escapes.Any()) styled = escapes.Replace(styled);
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
