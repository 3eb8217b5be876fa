#include "browser/checks.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/content.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "theme/contrast.h"
#include "theme/theme_files.h"

namespace {

std::wstring Text(const std::string& narrow) { return NarrowToWide(narrow); }

void Add(std::vector<ThemeProblem>* out, bool refused, const std::wstring& text) {
  out->push_back({refused, text});
}

// An image format as people name it.
std::wstring FormatName(const std::string& format) {
  if (format == "jpeg") return L"JPEG";
  if (format == "gif") return L"GIF";
  if (format == "bmp") return L"BMP";
  if (format == "webp") return L"WebP";
  return Text(format);
}

struct Size {
  int width = 0, height = 0;
};

std::wstring SizeText(const Size& s) { return std::to_wstring(s.width) + L"×" + std::to_wstring(s.height); }

// The images of one group whose sizes must agree: the key and its decoded size.
using Group = std::vector<std::pair<std::string, Size>>;

bool EndsWith(const std::string& text, const std::string& tail, std::string* head) {
  if (text.size() <= tail.size() || text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  *head = text.substr(0, text.size() - tail.size());
  return true;
}

// The left, centre and right pieces of a tab (or bar): "<base>_left" etc., with an
// optional "_reverse" after the piece. Empty when the key is no piece.
std::string PieceGroup(const std::string& key) {
  std::string base = key, reverse;
  if (EndsWith(key, "_reverse", &base)) reverse = "_reverse";
  std::string head;
  for (const char* piece : {"_left", "_center", "_right"})
    if (EndsWith(base, piece, &head)) return head + reverse;
  return {};
}

// The states of a button: "<base>", "<base>_hover", "_pressed", "_disable", "_mask"
// (and the security icons' "_hover_disable", "_pressed_disable").
std::string ButtonBase(const std::string& key) {
  std::string head;
  for (const char* state : {"_hover_disable", "_pressed_disable", "_hover", "_pressed", "_disable", "_mask"})
    if (EndsWith(key, state, &head)) return head;
  return key;
}

std::wstring Keys(const Group& group, bool heightOnly) {
  std::wstring keys, sizes;
  for (const auto& [key, size] : group) {
    if (!keys.empty()) {
      keys += L"、";
      sizes += L"、";
    }
    keys += Text(key);
    sizes += heightOnly ? std::to_wstring(size.height) : SizeText(size);
  }
  return keys + L"（" + sizes + L"）";
}

// What the browser's packer takes as an image's path: not empty, no ".." step (with
// either separator), no leading backslash, no drive. Empty when it does; otherwise the reason.
std::wstring PathRefusal(const std::string& path, const std::wstring& name) {
  if (path.empty()) return L"图片 " + name + L" 的文件名为空。";
  if (!ImagePathStaysInside(path) && !(path[0] == '/' && ImagePathStaysInside(path.substr(1))))
    return L"图片“" + Text(path) + L"”（" + name + L"）不在皮肤文件夹内：不能使用绝对路径或“..”。";
  return {};
}

void CheckImages(const Json::Value& theme, const std::wstring& folder, std::vector<ThemeProblem>* refused,
                 std::vector<ThemeProblem>* warned) {
  const Json::Value& images = theme["images"];
  // A section the editor reached without storing into it is written as null.
  if (images.isNull()) return;
  if (!images.isObject()) {
    Add(warned, false, L"theme 中的 images 不是对象，浏览器会忽略其中的图片。");
    return;
  }
  std::vector<std::pair<std::string, Size>> decoded;
  for (const std::string& key : images.getMemberNames()) {
    const Json::Value& value = images[key];
    const std::wstring name = Text(key);
    if (value.isObject()) {
      // The browser also takes an object of file names by scale ("100", "200"); it
      // checks their paths, not whether the files exist. The preview draws the "100"
      // one when it is there.
      std::wstring refusal;
      for (const std::string& scale : value.getMemberNames()) {
        const Json::Value& file = value[scale];
        refusal = file.isString() ? PathRefusal(file.asString(), name) : L"图片 " + name + L" 的值不是文件名。";
        if (!refusal.empty()) break;
      }
      if (!refusal.empty())
        Add(refused, true, refusal);
      else
        Add(warned, false, L"图片 " + name + L" 的值不是文件名，而是一个对象：编辑器不检查它，浏览器可能不显示这张图片。");
      continue;
    }
    if (!value.isString()) {
      Add(refused, true, L"图片 " + name + L" 的值不是文件名。");
      continue;
    }
    const std::string file = value.asString();
    const std::wstring shown = L"“" + Text(file) + L"”（" + name + L"）";
    if (const std::wstring refusal = PathRefusal(file, name); !refusal.empty()) {
      Add(refused, true, refusal);
      continue;
    }
    // The packer looks for the file in the folder, a leading slash taken away.
    const std::wstring path = JoinPath(folder, Text(file[0] == '/' ? file.substr(1) : file));
    if (!PathFileExistsW(path)) {
      Add(refused, true, file[0] == '/' ? L"图片" + shown + L"不在皮肤文件夹内：不能使用绝对路径或“..”。"
                                        : L"图片" + shown + L"在皮肤文件夹中不存在。");
      continue;
    }
    if (file[0] == '/')
      Add(warned, false, L"图片" + shown + L"以“/”开头：浏览器把它当作皮肤文件夹内的文件，应去掉开头的“/”。");
    Size size;
    std::string format;
    const bool anyFormat = BrowserTakesAnyImageFormat(key);
    if (IsDirectoryW(path) || !DecodeImageSize(path, &size.width, &size.height, &format)) {
      Add(warned, false, L"图片" + shown + (anyFormat ? L"不是可以读取的PNG、JPEG、GIF、BMP或WebP图片。"
                                                      : L"不是可以读取的PNG图片。"));
      continue;
    }
    if (format != "png" && !anyFormat) {
      Add(warned, false, L"图片" + shown + L"是" + FormatName(format) +
                             L"图片：浏览器只在新标签页的背景和署名图片中显示这种格式，这里只显示PNG图片。");
      continue;
    }
    decoded.emplace_back(key, size);
  }

  // Sizes that must agree, in the order the groups' first images come.
  std::vector<std::string> order;
  std::map<std::string, Group> pieces, buttons;
  for (const auto& entry : decoded) {
    const std::string piece = PieceGroup(entry.first);
    if (!piece.empty()) {
      if (pieces[piece].empty()) order.push_back("p" + piece);
      pieces[piece].push_back(entry);
    } else {
      const std::string base = ButtonBase(entry.first);
      if (buttons[base].empty()) order.push_back("b" + base);
      buttons[base].push_back(entry);
    }
  }
  for (const std::string& id : order) {
    const bool piece = id[0] == 'p';
    const Group& group = piece ? pieces[id.substr(1)] : buttons[id.substr(1)];
    if (group.size() < 2) continue;
    const bool agree = std::all_of(group.begin(), group.end(), [&](const auto& e) {
      return piece ? e.second.height == group[0].second.height
                   : e.second.width == group[0].second.width && e.second.height == group[0].second.height;
    });
    if (agree) continue;
    if (piece)
      Add(warned, false, L"标签图片的左、中、右部分高度应一致：" + Keys(group, true) + L"。");
    else
      Add(warned, false, L"按钮各状态的图片尺寸应一致：" + Keys(group, false) + L"。");
  }
}

// Colours: a list of three integers and, as the browser allows, a fourth number (the
// opacity). The browser's JSON reads 1.0 and integers past 32 bits as decimals, which
// it refuses; values outside 0-255 it takes.
bool IsBrowserInteger(const Json::Value& value) {
  return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}

void CheckColors(const Json::Value& theme, std::vector<ThemeProblem>* refused, std::vector<ThemeProblem>* warned) {
  const Json::Value& colors = theme["colors"];
  // A section the editor reached without storing into it is written as null.
  if (colors.isNull()) return;
  if (!colors.isObject()) {
    Add(warned, false, L"theme 中的 colors 不是对象，浏览器会忽略其中的颜色。");
    return;
  }
  for (const std::string& key : colors.getMemberNames()) {
    const Json::Value& color = colors[key];
    bool shaped = color.isArray() && (color.size() == 3 || color.size() == 4);
    bool inRange = true;
    for (Json::ArrayIndex i = 0; shaped && i < 3; ++i) {
      if (!IsBrowserInteger(color[i]))
        shaped = false;
      else if (color[i].asInt() < 0 || color[i].asInt() > 255)
        inRange = false;
    }
    if (shaped && color.size() == 4 && !color[3].isNumeric()) shaped = false;
    if (!shaped)
      Add(refused, true, L"颜色 " + Text(key) + L" 应为三个0到255之间的整数。");
    else if (!inRange)
      Add(warned, false, L"颜色 " + Text(key) + L" 中的数值应在0到255之间。");
  }
}

// The average colour of an image file, for the texts drawn on it.
// The image scaled to one pixel is the average of its pixels; a file larger than the
// live preview reads counts as unread there too.
bool AverageImageFile(const std::wstring& path, ImageAverage* average) {
  constexpr size_t kLargestImageBytes = size_t(32) << 20;
  std::string bytes;
  ImagePixels pixel;
  int width = 0, height = 0;
  if (IsDirectoryW(path) || !ReadWholeFile(path, &bytes, kLargestImageBytes) ||
      !DecodeImagePart(bytes, PixelRect{}, 1, 1, &pixel, &width, &height) || pixel.argb.empty())
    return false;
  *average = AverageOf(pixel.argb[0]);
  return true;
}

// The built-in template's own pairs below 3:1 (its background tabs' dark grey text on
// its blue frame): every new theme starts with them, and a theme that keeps them is
// not held up by a question at every preview and pack for them. The live preview
// still marks them. TemplateCabinet.ChecksFindNothingInTheTemplateUntilItsTabTextChanges holds this
// list to the template.
struct KeptPair {
  const char* text;
  Rgb textColor, backgroundColor;
};
constexpr KeptPair kTemplatePairs[] = {
    {"colors/tab_background_text", {64, 64, 64}, {77, 139, 217}},
};

bool IsTemplatePair(const TextContrast& c) {
  for (const KeptPair& kept : kTemplatePairs)
    if (c.text == kept.text && c.textColor == kept.textColor && c.backgroundColor == kept.backgroundColor) return true;
  return false;
}

// Texts the reader may hardly make out on what the browser draws them on.
void CheckContrast(const Json::Value& manifest, const std::wstring& folder, std::vector<ThemeProblem>* warned) {
  for (const TextContrast& low : LowContrasts(manifest, folder, AverageImageFile))
    if (!IsTemplatePair(low)) Add(warned, false, LowContrastText(low) + L"。");
}

// One to four dot-separated integers without leading zeros. The browser's packer
// takes numbers past 65535 (up to 32 bits) and leading zeros after the first number,
// which its store does not: warnings.
void CheckVersion(const Json::Value& manifest, std::vector<ThemeProblem>* refused,
                  std::vector<ThemeProblem>* warned) {
  const Json::Value& version = manifest["version"];
  const std::string text = version.isString() ? version.asString() : std::string();
  const std::wstring shown = L"版本号“" + Text(text) + L"”";
  bool valid = version.isString() && !text.empty();
  bool large = false, zeros = false;
  int parts = 0;
  size_t start = 0;
  while (valid) {
    const size_t dot = text.find('.', start);
    const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    ++parts;
    if (part.empty() || part.size() > 10 || parts > 4 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (parts == 1 && part.size() > 1 && part[0] == '0') || std::stoull(part) > UINT32_MAX) {
      valid = false;
      break;
    }
    if (std::stoull(part) > 65535) large = true;
    if (part.size() > 1 && part[0] == '0') zeros = true;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (!valid)
    Add(refused, true, shown + L"无效：应为1到4个用点分隔的整数（0到65535），且不能以0开头。");
  if (valid && large) Add(warned, false, shown + L"中的数字超过65535。");
  if (valid && zeros) Add(warned, false, shown + L"中的数字不应以0开头。");
}

}  // namespace

std::vector<ThemeProblem> CheckTheme(const Json::Value& manifest, const std::wstring& folder) {
  std::vector<ThemeProblem> refused, warned;
  if (!manifest.isObject()) return {{true, L"manifest.json 的内容不是对象。"}};
  const Json::Value& name = manifest["name"];
  if (!name.isString() || name.asString().empty()) Add(&refused, true, L"皮肤名称不能为空。");
  CheckVersion(manifest, &refused, &warned);
  // A member that reading the document by name made (a null) counts as absent.
  const Json::Value& theme = manifest["theme"];
  if (!theme.isNull()) {
    if (!theme.isObject()) {
      Add(&refused, true, L"manifest.json 中的 theme 不是对象。");
    } else {
      CheckImages(theme, folder, &refused, &warned);
      CheckColors(theme, &refused, &warned);
      CheckContrast(manifest, folder, &warned);
    }
  }
  refused.insert(refused.end(), warned.begin(), warned.end());
  return refused;
}

namespace {

// A DER tag and its length at `at`; false when the bytes end first.
bool SkipHeader(const std::string& der, size_t* at, unsigned char* tag, size_t* length) {
  if (*at + 2 > der.size()) return false;
  *tag = static_cast<unsigned char>(der[(*at)++]);
  size_t first = static_cast<unsigned char>(der[(*at)++]);
  if (first < 0x80) {
    *length = first;
    return true;
  }
  const size_t bytes = first & 0x7F;
  if (bytes == 0 || bytes > 4 || *at + bytes > der.size()) return false;
  *length = 0;
  for (size_t i = 0; i < bytes; ++i) *length = *length << 8 | static_cast<unsigned char>(der[(*at)++]);
  return true;
}

// How a PKCS #8 private key begins: SEQUENCE { INTEGER version, SEQUENCE algorithm, ...
// (a PKCS #1 key has an INTEGER where the algorithm stands, a public key no version).
bool BeginsLikePrivateKeyInfo(const std::string& der) {
  size_t at = 0, length = 0;
  unsigned char tag = 0;
  if (!SkipHeader(der, &at, &tag, &length) || tag != 0x30) return false;
  if (!SkipHeader(der, &at, &tag, &length) || tag != 0x02) return false;
  at += length;
  return at < der.size() && static_cast<unsigned char>(der[at]) == 0x30;
}

}  // namespace

std::vector<ThemeProblem> CheckPackKey(const std::wstring& keyPath) {
  const std::wstring shown = L"私钥文件“" + keyPath + L"”";
  std::string bytes;
  if (!PathFileExistsW(keyPath) || IsDirectoryW(keyPath)) return {{true, shown + L"不存在。"}};
  if (!ReadWholeFile(keyPath, &bytes)) return {{true, shown + L"无法读取。"}};
  // The browser's packer reads the base64 between "-----BEGIN ...KEY-----" and
  // "-----END" when the file begins with "-----BEGIN", and the whole file otherwise;
  // whatever the label says, the bytes must be a PKCS #8 private key.
  static const std::string kBegin = "-----BEGIN", kKeyEnd = "KEY-----", kEnd = "-----END";
  std::string body = bytes;
  if (bytes.rfind(kBegin, 0) == 0) {
    const size_t label = bytes.find(kKeyEnd, kBegin.size());
    const size_t end = bytes.rfind(kEnd);
    const size_t start = label == std::string::npos ? std::string::npos : label + kKeyEnd.size();
    body = start != std::string::npos && end != std::string::npos && start < end ? bytes.substr(start, end - start)
                                                                                 : std::string();
  }
  std::string der;
  if (body.empty() || !DecodeBase64(body, &der) || !BeginsLikePrivateKeyInfo(der))
    return {{true, shown + L"不是PEM格式的私钥（应以“-----BEGIN PRIVATE KEY-----”开头）。"}};
  return {};
}

namespace {
std::wstring BesideFolder(std::wstring folder, const wchar_t* extension) {
  while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
  return folder + extension;
}
}  // namespace

std::wstring KeyBesideFolder(const std::wstring& folder) { return BesideFolder(folder, L".pem"); }
std::wstring CrxBesideFolder(const std::wstring& folder) { return BesideFolder(folder, L".crx"); }

std::wstring ProblemLines(const std::vector<ThemeProblem>& problems) {
  std::wstring lines;
  for (const ThemeProblem& p : problems) {
    if (!lines.empty()) lines += L"\r\n";
    lines += L"• " + p.text;
  }
  return lines;
}

bool AnyRefused(const std::vector<ThemeProblem>& problems) {
  return std::any_of(problems.begin(), problems.end(), [](const ThemeProblem& p) { return p.refused; });
}
