#include "theme/manifest_scan.h"

#include <map>
#include <set>

#include "platform/utf8.h"

namespace {

// As deep as JsonCpp's reader goes; deeper text is refused before it is parsed.
constexpr int kMaxDepth = 1000;

using Path = std::vector<std::string>;

struct Slots {
  std::string before, sameLine, after;
};

class Scanner {
 public:
  explicit Scanner(const std::string& text) : s_(text), bare_(text) {}

  // The text with every comment turned into blanks.
  std::string& Bare() { return bare_; }

  bool Run() {
    SkipBlanks();
    if (!Value(0)) return false;
    // Comments after the root, up to the first other text (ignored with the rest).
    SkipBlanks(/*afterRoot=*/true);
    if (!pending_.empty()) slots_[{}].after += pending_;
    return true;
  }

  void Output(std::vector<PlacedComment>* out) const {
    for (const auto& [path, slot] : slots_) {
      if (!slot.before.empty()) out->push_back({path, Json::commentBefore, slot.before});
      if (!slot.sameLine.empty())
        out->push_back({path, Json::commentAfterOnSameLine, slot.sameLine});
      if (!slot.after.empty()) out->push_back({path, Json::commentAfter, slot.after});
    }
  }

 private:
  bool AtEnd() const { return i_ >= s_.size(); }
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }

  // Blanks and comments. A comment that starts on the line where the last value
  // ended goes after that value; any other waits for the value that follows.
  void SkipBlanks(bool afterRoot = false) {
    while (!AtEnd()) {
      const char c = s_[i_];
      if (c == ' ' || c == '\t') {
        ++i_;
      } else if (c == '\n' || c == '\r') {
        ++i_;
        trailing_ = false;
      } else if (c == '/' && i_ + 1 < s_.size() && (s_[i_ + 1] == '/' || s_[i_ + 1] == '*')) {
        std::string text;
        bool newline = false;
        if (!Comment(&text, &newline)) {
          if (afterRoot) return;
          failed_ = true;
          return;
        }
        if (trailing_)
          slots_[lastValue_].sameLine += text;
        else
          pending_ += text;
        if (newline) trailing_ = false;
      } else {
        return;
      }
    }
  }

  // A comment at i_; `text` gets its kept form. `newline` tells whether the comment
  // holds or ends a line end.
  bool Comment(std::string* text, bool* newline) {
    if (s_[i_ + 1] == '/') {
      size_t end = i_ + 2;
      while (end < s_.size() && s_[end] != '\n' && s_[end] != '\r') ++end;
      size_t keep = end;
      while (keep > i_ + 2 && (s_[keep - 1] == ' ' || s_[keep - 1] == '\t')) --keep;
      *text = s_.substr(i_, keep - i_);
      // A line comment ends its line: as a same-line comment it is the last one, and
      // before a value it keeps its line end.
      if (!trailing_) *text += '\n';
      *newline = true;
      Blank(i_, end);
      i_ = end;
      return true;
    }
    const size_t close = s_.find("*/", i_ + 2);
    if (close == std::string::npos) return false;
    text->clear();
    bool lineStart = false;
    for (size_t k = i_; k < close + 2; ++k) {
      char c = s_[k];
      if (c == '\r') {
        if (k + 1 < close + 2 && s_[k + 1] == '\n') continue;
        c = '\n';
      }
      if (c == '\n') {
        *newline = true;
        lineStart = true;
        *text += c;
        continue;
      }
      if (lineStart && (c == ' ' || c == '\t')) {
        // Blanks opening a line are kept unless a '/' follows them.
        size_t m = k;
        while (m < close + 2 && (s_[m] == ' ' || s_[m] == '\t')) ++m;
        if (m < close + 2 && s_[m] == '/') {
          k = m - 1;
          continue;
        }
        text->append(s_, k, m - k);
        k = m - 1;
        lineStart = false;
        continue;
      }
      lineStart = false;
      *text += c;
    }
    Blank(i_, close + 2);
    i_ = close + 2;
    return true;
  }

  void Blank(size_t from, size_t to) {
    for (size_t k = from; k < to; ++k)
      if (bare_[k] != '\n') bare_[k] = ' ';
  }

  // A value at i_ (blanks before it already skipped), its path in path_.
  bool Value(int depth) {
    if (depth > kMaxDepth) return false;
    trailing_ = false;
    if (!pending_.empty()) {
      slots_[path_].before += pending_;
      pending_.clear();
    }
    const char c = Peek();
    bool ok;
    if (c == '{') {
      ok = Object(depth);
    } else if (c == '[') {
      ok = Array(depth);
    } else if (c == '"') {
      ok = String();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      ok = Number();
    } else {
      ok = Literal("true") || Literal("false") || Literal("null");
    }
    if (!ok || failed_) return false;
    lastValue_ = path_;
    trailing_ = true;
    return true;
  }

  // The comments still waiting at a closing bracket: after the last value inside, or
  // before an empty container.
  void CloseContainer(bool empty, const Path& lastChild) {
    if (pending_.empty()) return;
    if (empty)
      slots_[path_].before += pending_;
    else
      slots_[lastChild].after += pending_;
    pending_.clear();
  }

  bool Object(int depth) {
    ++i_;
    std::set<std::string> names;
    Path lastChild;
    trailing_ = false;
    SkipBlanks();
    if (Peek() == '}') {
      CloseContainer(true, lastChild);
      ++i_;
      return !failed_;
    }
    for (;;) {
      if (failed_ || Peek() != '"') return false;
      std::string name;
      if (!String(&name)) return false;
      trailing_ = false;
      path_.push_back("m" + name);
      // A name given twice keeps its later value: drop what the earlier one had.
      if (!names.insert(name).second) ErasePrefix(path_);
      SkipBlanks();
      if (failed_ || Peek() != ':') return false;
      ++i_;
      trailing_ = false;
      SkipBlanks();
      if (failed_ || !Value(depth + 1)) return false;
      lastChild = path_;
      path_.pop_back();
      bool closed = false;
      if (!NextOrClose('}', lastChild, &closed)) return false;
      if (closed) return true;
    }
  }

  // After a value inside an object or array: a comma (false in *closed) or the closing
  // bracket (true in *closed, the waiting comments placed).
  bool NextOrClose(char closing, const Path& lastChild, bool* closed) {
    SkipBlanks();
    if (failed_) return false;
    if (Peek() == ',') {
      ++i_;
      SkipBlanks();
      return !failed_;
    }
    if (Peek() != closing) return false;
    CloseContainer(false, lastChild);
    ++i_;
    *closed = true;
    return true;
  }

  bool Array(int depth) {
    ++i_;
    Path lastChild;
    trailing_ = false;
    SkipBlanks();
    if (Peek() == ']') {
      CloseContainer(true, lastChild);
      ++i_;
      return !failed_;
    }
    for (size_t index = 0;; ++index) {
      if (failed_) return false;
      path_.push_back("i" + std::to_string(index));
      if (!Value(depth + 1)) return false;
      lastChild = path_;
      path_.pop_back();
      bool closed = false;
      if (!NextOrClose(']', lastChild, &closed)) return false;
      if (closed) return true;
    }
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  unsigned long HexAt(size_t at) const {
    unsigned long v = 0;
    for (size_t k = 0; k < 4; ++k) v = v * 16 + static_cast<unsigned long>(Hex(s_[at + k]));
    return v;
  }

  // A string at i_; `decoded` (when given) gets its text with the escapes decoded.
  bool String(std::string* decoded = nullptr) {
    ++i_;
    std::string text;
    while (!AtEnd()) {
      const unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') {
        if (decoded) *decoded = std::move(text);
        ++i_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        if (i_ + 1 >= s_.size()) return false;
        const char e = s_[i_ + 1];
        if (e == 'u') {
          if (i_ + 6 > s_.size()) return false;
          for (size_t k = 2; k < 6; ++k)
            if (Hex(s_[i_ + k]) < 0) return false;
          unsigned long unit = HexAt(i_ + 2);
          i_ += 6;
          if (unit >= 0xD800 && unit <= 0xDBFF && i_ + 6 <= s_.size() && s_[i_] == '\\' &&
              s_[i_ + 1] == 'u') {
            bool hex = true;
            for (size_t k = 2; k < 6; ++k) hex = hex && Hex(s_[i_ + k]) >= 0;
            if (hex) {
              unit = 0x10000 + ((unit & 0x3FF) << 10) + (HexAt(i_ + 2) & 0x3FF);
              i_ += 6;
            }
          }
          // As JsonCpp's reader does, so that names found here match the parsed ones.
          AppendUtf8Encoded(text, static_cast<uint32_t>(unit));
          continue;
        }
        static const std::string kEscapes = "\"\\/bfnrt";
        static const std::string kMeanings = "\"\\/\b\f\n\r\t";
        const size_t which = kEscapes.find(e);
        if (which == std::string::npos) return false;
        text += kMeanings[which];
        i_ += 2;
        continue;
      }
      text += static_cast<char>(c);
      ++i_;
    }
    return false;
  }

  bool Digits() {
    const size_t start = i_;
    while (!AtEnd() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    return i_ > start;
  }

  bool Number() {
    if (Peek() == '-') ++i_;
    if (Peek() == '0') {
      ++i_;
    } else if (!Digits()) {
      return false;
    }
    if (Peek() == '.') {
      ++i_;
      if (!Digits()) return false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++i_;
      if (Peek() == '+' || Peek() == '-') ++i_;
      if (!Digits()) return false;
    }
    return true;
  }

  bool Literal(const char* word) {
    const std::string w(word);
    if (s_.compare(i_, w.size(), w) != 0) return false;
    i_ += w.size();
    return true;
  }

  void ErasePrefix(const Path& prefix) {
    auto it = slots_.lower_bound(prefix);
    while (it != slots_.end() && it->first.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), it->first.begin()))
      it = slots_.erase(it);
  }

  const std::string& s_;
  std::string bare_;
  size_t i_ = 0;
  bool failed_ = false;
  Path path_;
  Path lastValue_;
  bool trailing_ = false;   // a comment now would stand after lastValue_ on its line
  std::string pending_;     // comments waiting for the next value
  std::map<Path, Slots> slots_;
};

}  // namespace

bool ScanManifestText(const std::string& text, std::vector<PlacedComment>* comments,
                      std::string* bare) {
  Scanner scanner(text);
  if (!scanner.Run()) return false;
  if (comments) scanner.Output(comments);
  if (bare) bare->swap(scanner.Bare());
  return true;
}

void AttachComments(const std::vector<PlacedComment>& comments, Json::Value* document) {
  for (const PlacedComment& comment : comments) {
    Json::Value* value = document;
    for (const std::string& step : comment.path) {
      const std::string key = step.substr(1);
      if (step[0] == 'm') {
        value = value->isObject() ? const_cast<Json::Value*>(value->find(key.data(), key.data() + key.size()))
                                  : nullptr;
      } else {
        const Json::ArrayIndex index = static_cast<Json::ArrayIndex>(std::stoul(key));
        value = value->isArray() && index < value->size() ? &(*value)[index] : nullptr;
      }
      if (!value) break;
    }
    if (value) value->setComment(comment.text, comment.placement);
  }
}

namespace {

void ListComments(const Json::Value& value, const std::string& path, std::vector<std::string>* out) {
  static const Json::CommentPlacement placements[] = {
      Json::commentBefore, Json::commentAfterOnSameLine, Json::commentAfter};
  for (Json::CommentPlacement placement : placements)
    if (value.hasComment(placement))
      out->push_back(path + " " + std::to_string(placement) + " " + value.getComment(placement));
  if (value.isArray())
    for (Json::ArrayIndex i = 0; i < value.size(); ++i)
      ListComments(value[i], path + "/" + std::to_string(i), out);
  if (value.isObject())
    for (auto it = value.begin(); it != value.end(); ++it)
      ListComments(*it, path + "/" + it.name(), out);
}

}  // namespace

std::vector<std::string> CommentsWithPaths(const Json::Value& document) {
  std::vector<std::string> out;
  ListComments(document, "", &out);
  return out;
}

namespace {

// Whether a run of comments, as held, ends with a line comment (whose line end the
// holding dropped).
bool EndsWithLineComment(const std::string& comments) {
  bool line = false;
  for (size_t i = 0; i + 1 < comments.size();) {
    if (comments.compare(i, 2, "//") == 0) {
      const size_t end = comments.find('\n', i);
      line = end == std::string::npos;
      i = line ? comments.size() : end + 1;
    } else if (comments.compare(i, 2, "/*") == 0) {
      const size_t end = comments.find("*/", i + 2);
      line = false;
      i = end == std::string::npos ? comments.size() : end + 2;
    } else {
      ++i;
    }
  }
  return line;
}

// Drops the comment held after `value` (JsonCpp has no call for it: the value is
// rebuilt with its other comments).
void DropCommentAfter(Json::Value* value) {
  Json::Value rebuilt;
  rebuilt.swapPayload(*value);
  for (Json::CommentPlacement placement : {Json::commentBefore, Json::commentAfterOnSameLine})
    if (value->hasComment(placement)) rebuilt.setComment(value->getComment(placement), placement);
  value->swap(rebuilt);
}

}  // namespace

void SettleEndComments(Json::Value* value) {
  if (!value->isObject() && !value->isArray()) return;
  std::string moved;
  Json::Value* last = nullptr;
  auto visit = [&](Json::Value& child) {
    SettleEndComments(&child);
    if (last && last->hasComment(Json::commentAfter)) {
      const std::string after = last->getComment(Json::commentAfter);
      if (!moved.empty() && EndsWithLineComment(moved)) moved += '\n';
      moved += after;
      DropCommentAfter(last);
    }
    last = &child;
  };
  if (value->isArray()) {
    for (Json::ArrayIndex i = 0; i < value->size(); ++i) visit((*value)[i]);
  } else {
    for (const std::string& name : value->getMemberNames()) {
      Json::Value* child = const_cast<Json::Value*>(value->find(name.data(), name.data() + name.size()));
      visit(*child);
    }
  }
  if (moved.empty() || !last) return;
  if (last->hasComment(Json::commentAfter)) {
    if (EndsWithLineComment(moved)) moved += '\n';
    moved += last->getComment(Json::commentAfter);
  }
  last->setComment(moved, Json::commentAfter);
}
