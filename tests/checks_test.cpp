// The checks before preview and packing: what the browser's loader and packer refuse,
// what only looks wrong, the private key, and the extension id read from a CRX3 header.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/reader.h>

#include "browser/checks.h"
#include "browser/crx.h"
#include "platform/content.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "theme/contrast.h"
#include "tests/image_bytes.h"
#include "tests/test_support.h"

namespace {

void WritePng(const std::string& path, int width, int height) { WriteFileBytes(path, PngBytes(width, height)); }

Json::Value Parse(const std::string& text) {
  Json::Value value;
  Json::Reader reader;
  EXPECT_TRUE(reader.parse(text, value)) << text;
  return value;
}

// `text` as it goes between a JSON string's quotes (a Windows path's backslashes).
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// A manifest with the given "theme" members.
std::string Manifest(const std::string& theme, const std::string& version = "\"1.0\"",
                     const std::string& name = "\"n\"") {
  return "{\"name\":" + name + ",\"version\":" + version + ",\"theme\":{" + theme + "}}";
}

struct Found {
  bool refused;
  std::wstring text;
  bool operator==(const Found& o) const { return refused == o.refused && text == o.text; }
};
std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << (f.refused ? "refused: " : "warning: ") << U(f.text);
}

std::vector<Found> Check(const std::string& manifest, const std::string& folder) {
  std::vector<Found> found;
  for (const ThemeProblem& p : CheckTheme(Parse(manifest), W(folder))) found.push_back({p.refused, p.text});
  return found;
}

TEST(ThemeChecks, FindWhatTheBrowserRefusesAndWhatLooksWrong) {
  TempDir dir;
  const std::string folder = dir.file("夜色");
  ASSERT_TRUE(MakeFolder(folder));
  ASSERT_TRUE(MakeFolder(folder + "/img"));
  WritePng(folder + "/frame.png", 20, 10);
  WritePng(folder + "/img/tab_l.png", 5, 30);
  WritePng(folder + "/tab_c.png", 40, 30);
  WritePng(folder + "/tab_r.png", 5, 31);
  WritePng(folder + "/btn.png", 16, 16);
  WritePng(folder + "/btn_h.png", 16, 16);
  WritePng(folder + "/btn_m.png", 16, 15);
  WritePng(dir.file("outside.png"), 1, 1);
  WriteFileBytes(folder + "/broken.png", "\x89PNG\r\n\x1a\nnot really");
  WriteFileBytes(folder + "/named.png", "GIF89a");

  struct Case {
    const char* what;
    std::string manifest;
    std::vector<Found> found;
  };
  const std::vector<Case> cases = {
      {"a sound theme", Manifest("\"images\":{\"theme_frame\":\"frame.png\",\"x_left\":\"img/tab_l.png\","
                                 "\"x_center\":\"tab_c.png\"},\"colors\":{\"frame\":[1,2,3],\"t\":[0,0,255,0.5]}"),
       {}},
      {"missing image",
       Manifest("\"images\":{\"theme_frame\":\"frame.png\",\"theme_toolbar\":\"gone.png\"}"),
       {{true, L"图片“gone.png”（theme_toolbar）在皮肤文件夹中不存在。"}}},
      {"leaving the folder",
       Manifest("\"images\":{\"a\":\"../outside.png\",\"b\":\"" + Escaped(dir.file("outside.png")) + "\",\"c\":\"img/../../outside.png\"}"),
       {{true, L"图片“../outside.png”（a）不在皮肤文件夹内：不能使用绝对路径或“..”。"},
        {true, L"图片“" + W(dir.file("outside.png")) + L"”（b）不在皮肤文件夹内：不能使用绝对路径或“..”。"},
        {true, L"图片“img/../../outside.png”（c）不在皮肤文件夹内：不能使用绝对路径或“..”。"}}},
      // Backslashes and drives as the browser reads them on Windows, on every system.
      {"leaving the folder by backslash, drive or root",
       Manifest("\"images\":{\"a\":\"..\\\\outside.png\",\"b\":\"C:\\\\outside.png\",\"c\":\"c:/outside.png\","
                "\"d\":\"\\\\\\\\server\\\\outside.png\",\"e\":\"/etc/passwd\",\"f\":\"../../../../etc/shadow\"}"),
       {{true, L"图片“..\\outside.png”（a）不在皮肤文件夹内：不能使用绝对路径或“..”。"},
        {true, L"图片“C:\\outside.png”（b）不在皮肤文件夹内：不能使用绝对路径或“..”。"},
        {true, L"图片“c:/outside.png”（c）不在皮肤文件夹内：不能使用绝对路径或“..”。"},
        {true, L"图片“\\\\server\\outside.png”（d）不在皮肤文件夹内：不能使用绝对路径或“..”。"},
        {true, L"图片“/etc/passwd”（e）不在皮肤文件夹内：不能使用绝对路径或“..”。"},
        {true, L"图片“../../../../etc/shadow”（f）不在皮肤文件夹内：不能使用绝对路径或“..”。"}}},
      {"not a PNG, a folder (the packer takes it), not a name",
       Manifest("\"images\":{\"a\":\"broken.png\",\"b\":\"named.png\",\"c\":\"img\",\"d\":7}"),
       {{true, L"图片 d 的值不是文件名。"},
        {false, L"图片“broken.png”（a）不是可以读取的PNG图片。"},
        {false, L"图片“named.png”（b）不是可以读取的PNG图片。"},
        {false, L"图片“img”（c）不是可以读取的PNG图片。"}}},
      {"sizes that should agree",
       Manifest("\"images\":{\"x_left\":\"img/tab_l.png\",\"x_center\":\"tab_c.png\",\"x_right\":\"tab_r.png\","
                "\"x_left_reverse\":\"tab_r.png\",\"x_right_reverse\":\"tab_r.png\","
                "\"b\":\"btn.png\",\"b_hover\":\"btn_h.png\",\"b_mask\":\"btn_m.png\","
                "\"c\":\"btn.png\",\"c_pressed\":\"frame.png\"}"),
       {{false, L"按钮各状态的图片尺寸应一致：b、b_hover、b_mask（16×16、16×16、16×15）。"},
        {false, L"按钮各状态的图片尺寸应一致：c、c_pressed（16×16、20×10）。"},
        {false, L"标签图片的左、中、右部分高度应一致：x_center、x_left、x_right（30、30、31）。"}}},
      {"colours",
       Manifest("\"colors\":{\"a\":[1,2],\"b\":[1.5,2,3],\"c\":\"red\",\"d\":[0,256,-1],\"e\":[1,2,3,\"x\"],\"f\":[1,2,3,0.5]}"),
       {{true, L"颜色 a 应为三个0到255之间的整数。"},
        {true, L"颜色 b 应为三个0到255之间的整数。"},
        {true, L"颜色 c 应为三个0到255之间的整数。"},
        {true, L"颜色 e 应为三个0到255之间的整数。"},
        {false, L"颜色 d 中的数值应在0到255之间。"}}},
      // The browser reads 1.0 and integers past 32 bits as decimals, and refuses them
      // and null; sections of another type it ignores.
      {"colours the browser reads as decimals, null",
       Manifest("\"colors\":{\"a\":[1.0,2,3],\"b\":[0,25600000000,1],\"c\":null,\"d\":[1,2,3,25600000000]}"),
       {{true, L"颜色 a 应为三个0到255之间的整数。"},
        {true, L"颜色 b 应为三个0到255之间的整数。"},
        {true, L"颜色 c 应为三个0到255之间的整数。"}}},
      {"sections that are no objects", Manifest("\"images\":[\"frame.png\"],\"colors\":\"red\""),
       {{false, L"theme 中的 images 不是对象，浏览器会忽略其中的图片。"},
        {false, L"theme 中的 colors 不是对象，浏览器会忽略其中的颜色。"}}},
      {"sections the editor wrote as null", Manifest("\"images\":null,\"colors\":null"), {}},
      {"empty name", Manifest("", "\"1\"", "\"\""), {{true, L"皮肤名称不能为空。"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check(c.manifest, folder), c.found);
  }
}

// An image's value as a theme on the web has it: the browser packs an object (of file
// names by scale, or empty) and refuses every other value that is no file name.
TEST(ThemeChecks, ImageValuesOfEveryJsonType) {
  TempDir dir;
  const std::string folder = dir.file("t");
  ASSERT_TRUE(MakeFolder(folder));
  WritePng(folder + "/frame.png", 4, 4);
  const std::wstring object =
      L"图片 theme_frame 的值不是文件名，而是一个对象：编辑器不检查它，浏览器可能不显示这张图片。";
  const std::wstring noName = L"图片 theme_frame 的值不是文件名。";
  struct Case {
    const char* value;
    Found found;
  };
  const Case cases[] = {
      {"{}", {false, object}},
      {"{\"100\":\"frame.png\",\"200\":\"gone.png\"}", {false, object}},
      {"[]", {true, noName}},
      {"[\"frame.png\"]", {true, noName}},
      {"7", {true, noName}},
      {"true", {true, noName}},
      {"null", {true, noName}},
      {"{\"100\":7}", {true, noName}},
      {"{\"100\":{}}", {true, noName}},
      {"{\"100\":\"../frame.png\"}", {true, L"图片“../frame.png”（theme_frame）不在皮肤文件夹内：不能使用绝对路径或“..”。"}},
      {"{\"100\":\"\"}", {true, L"图片 theme_frame 的文件名为空。"}},
      {"\"\"", {true, L"图片 theme_frame 的文件名为空。"}},
      {"\"img/../frame.png\"", {true, L"图片“img/../frame.png”（theme_frame）不在皮肤文件夹内：不能使用绝对路径或“..”。"}},
      {"\"//frame.png\"", {true, L"图片“//frame.png”（theme_frame）不在皮肤文件夹内：不能使用绝对路径或“..”。"}},
      {"\"/frame.png\"",
       {false, L"图片“/frame.png”（theme_frame）以“/”开头：浏览器把它当作皮肤文件夹内的文件，应去掉开头的“/”。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Check(Manifest(std::string("\"images\":{\"theme_frame\":") + c.value + "}"), folder),
              std::vector<Found>{c.found});
  }
}

// JPEG, GIF, BMP and WebP: the browser shows them where the new tab page draws the
// image (its background and attribution) and decodes every other image as a PNG only.
TEST(ThemeChecks, ImageFormatsWhereTheBrowserShowsThem) {
  TempDir dir;
  const std::string folder = dir.file("t");
  ASSERT_TRUE(MakeFolder(folder));
  struct Case {
    const char* file;
    std::string bytes;
    const wchar_t* format;
  };
  const Case cases[] = {
      {"a.jpg", TinyJpegBytes(), L"JPEG"},
      {"a.gif", TinyGifBytes(), L"GIF"},
      {"a.bmp", TinyBmpBytes(), L"BMP"},
      {"a.webp", TinyWebpBytes(), L"WebP"},
      {"jpeg-named.png", TinyJpegBytes(), L"JPEG"},   // told by the bytes, never the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFileBytes(folder + "/" + c.file, c.bytes);
    const std::string file = c.file;
    int width = 0, height = 0;
    std::string format;
    if (file == "a.webp" && !DecodeImageSize(W(folder + "/" + file), &width, &height, &format)) {
      // Windows decodes WebP only with its codec installed (Wine has none).
      std::printf("no WebP decoder on this system: the WebP case is left out\n");
      continue;
    }
    // (Black links: the browser's blue would hardly show on the tiny images' dark colour.)
    EXPECT_EQ(Check(Manifest("\"colors\":{\"ntp_link\":[0,0,0]},"
                             "\"images\":{\"theme_ntp_background\":\"" + file + "\",\"theme_ntp_attribution\":\"" +
                             file + "\"}"),
                    folder),
              std::vector<Found>{});
    EXPECT_EQ(Check(Manifest("\"images\":{\"theme_frame\":\"" + file + "\"}"), folder),
              (std::vector<Found>{{false, L"图片“" + W(file) + L"”（theme_frame）是" + c.format +
                                              L"图片：浏览器只在新标签页的背景和署名图片中显示这种格式，这里只显示PNG图片。"}}));
  }
  WriteFileBytes(folder + "/text.jpg", "no image");
  EXPECT_EQ(Check(Manifest("\"images\":{\"theme_ntp_background\":\"text.jpg\"}"), folder),
            (std::vector<Found>{{false, L"图片“text.jpg”（theme_ntp_background）不是可以读取的PNG、JPEG、GIF、BMP或WebP图片。"}}));
}

// WCAG 2's relative luminance and contrast ratio on pairs whose ratios are known.
TEST(TextContrast, RatiosOfKnownPairs) {
  struct Row {
    Rgb a, b;
    double ratio;
  };
  const Row rows[] = {
      {{0, 0, 0}, {255, 255, 255}, 21.0},       // the largest there is
      {{90, 90, 90}, {90, 90, 90}, 1.0},        // equal colours
      {{118, 118, 118}, {255, 255, 255}, 4.54}, // #767676 on white: the lightest grey at 4.5:1
      {{255, 0, 0}, {255, 255, 255}, 4.00},     // pure red on white
      {{0, 0, 255}, {0, 0, 0}, 2.44},           // pure blue on black
      {{0x44, 0x44, 0x44}, {0x99, 0x99, 0x99}, 3.42},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ratio);
    EXPECT_NEAR(ContrastRatio(row.a, row.b), row.ratio, 0.01);
    EXPECT_NEAR(ContrastRatio(row.b, row.a), row.ratio, 0.01) << "either way round";
  }
  EXPECT_DOUBLE_EQ(RelativeLuminance({0, 0, 0}), 0.0);
  EXPECT_NEAR(RelativeLuminance({255, 255, 255}), 1.0, 1e-12);
}

// Each text against what it is drawn on, the browser's colours where the theme has
// none; an image counts as its average over the colour beneath. Below 3:1 the check
// before a preview warns, naming both keys and the ratio (rounded down).
TEST(TextContrast, TheChecksWarnOfTextsBelowThreeToOne) {
  TempDir dir;
  const std::string folder = dir.file("t");
  ASSERT_TRUE(MakeFolder(folder));
  WriteFileBytes(folder + "/black.png", PngBytes(4, 4, 0x000000));
  WriteFileBytes(folder + "/white.png", PngBytes(4, 4, 0xFFFFFF));
  auto warning = [](const char* text, const char* background, const char* ratio) {
    return Found{false, L"文字颜色 " + W(text) + L" 与背景 " + W(background) + L" 的对比度为 " + W(ratio) +
                            L":1（低于 3:1），可能难以阅读。"};
  };
  struct Case {
    const char* what;
    std::string theme;
    std::vector<Found> found;
  };
  const Case cases[] = {
      {"the browser's own colours", "", {}},
      {"new tab text in the background's colour",
       "\"colors\":{\"ntp_text\":[200,200,200],\"ntp_background\":[200,200,200]}",
       {warning("colors/ntp_text", "colors/ntp_background", "1.0")}},
      {"light grey on the default white",
       "\"colors\":{\"ntp_link\":[200,200,200]}",
       {warning("colors/ntp_link", "colors/ntp_background", "1.6")}},
      {"the new tab image drawn over a white background",
       "\"colors\":{\"ntp_text\":[0,0,0],\"ntp_link\":[255,255,255]},"
       "\"images\":{\"theme_ntp_background\":\"black.png\"}",
       {warning("colors/ntp_text", "images/theme_ntp_background", "1.0")}},
      {"a toolbar image under the derived tab text and a bookmark text on the toolbar colour",
       "\"colors\":{\"bookmark_text\":[250,250,250]},\"images\":{\"theme_toolbar\":\"black.png\"}",
       {warning("colors/tab_text", "images/theme_toolbar", "1.3"),
        warning("colors/bookmark_text", "colors/toolbar", "1.0")}},
      {"a background tab image, and the status bar",
       "\"colors\":{\"tab_background_text\":[255,255,255]},\"images\":{\"theme_tab_background\":\"white.png\"},"
       "\"nimbotheme\":{\"status_text_color\":[40,40,40],\"status_bg_color\":[0,0,0]}",
       {warning("colors/tab_background_text", "images/theme_tab_background", "1.0"),
        warning("nimbotheme/status_text_color", "nimbotheme/status_bg_color", "1.4")}},
      {"an image that cannot be read leaves the colour",
       "\"colors\":{\"ntp_text\":[255,255,255]},\"images\":{\"theme_ntp_background\":\"gone.png\"}",
       {Found{true, L"图片“gone.png”（theme_ntp_background）在皮肤文件夹中不存在。"},
        warning("colors/ntp_text", "colors/ntp_background", "1.0")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check(Manifest(c.theme), folder), c.found);
  }
}

TEST(ThemeChecks, VersionIsOneToFourNumbersWithoutLeadingZeros) {
  const std::wstring invalid = L"无效：应为1到4个用点分隔的整数（0到65535），且不能以0开头。";
  struct Case {
    const char* version;
    int verdict;   // 0 fine, 1 warning, 2 refused
    const wchar_t* warning = L"中的数字超过65535。";
  };
  // The packer refuses a leading zero in the first number only.
  const Case cases[] = {
      {"\"1\"", 0},        {"\"1.0.0.1\"", 0},  {"\"0.65535\"", 0},     {"\"65536\"", 1},
      {"\"4294967295\"", 1}, {"\"4294967296\"", 2}, {"\"01.2\"", 2},    {"\"1.2.3.4.5\"", 2},
      {"\"1..2\"", 2},     {"\"1.\"", 2},       {"\"\"", 2},            {"\"1.a\"", 2},
      {"\" 1\"", 2},       {"\"-1\"", 2},       {"1", 2},             {"\"+1\"", 2},
      {"\"1.02\"", 1, L"中的数字不应以0开头。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::vector<Found> found = Check(Manifest("", c.version), "/nowhere");
    if (c.verdict == 0) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].refused, c.verdict == 2);
    EXPECT_NE(found[0].text.find(c.verdict == 2 ? invalid : c.warning), std::wstring::npos) << U(found[0].text);
  }
}

TEST(ThemeChecks, TheKeyMustBeAPemPrivateKey) {
  TempDir dir;
  // How a PKCS #8 key begins (SEQUENCE, INTEGER 0, the algorithm's SEQUENCE), and a
  // PKCS #1 key (SEQUENCE, INTEGER 0, INTEGER modulus).
  const std::string der = std::string("\x30\x82\x01\x02\x02\x01\x00\x30\x0d\x06\x09", 11) + "key bytes";
  const std::string pkcs1 = std::string("\x30\x82\x01\x02\x02\x01\x00\x02\x82\x01\x01", 11) + "key bytes";
  const std::string base64 = Base64(der);
  const std::string pem = "-----BEGIN PRIVATE KEY-----\n" + base64 + "\n-----END PRIVATE KEY-----\n";
  const std::string labelled = "-----BEGIN RSA PRIVATE KEY-----\n" + base64 + "\n-----END RSA PRIVATE KEY-----\n";
  const std::string pemPkcs1 = "-----BEGIN PRIVATE KEY-----\n" + Base64(pkcs1) +
                               "\n-----END PRIVATE KEY-----\n";
  struct Case {
    const char* what;
    const char* content;   // nullptr: no file
    std::wstring tail;     // empty: accepted
  };
  const std::wstring notPem = L"不是PEM格式的私钥（应以“-----BEGIN PRIVATE KEY-----”开头）。";
  const std::vector<Case> cases = {
      {"PKCS #8", pem.c_str(), L""},
      // The packer reads the bytes whatever the label, and a file without one whole.
      {"PKCS #8 labelled RSA", labelled.c_str(), L""},
      {"bare base64", base64.c_str(), L""},
      {"PKCS #1 labelled PKCS #8", pemPkcs1.c_str(), notPem},
      {"missing", nullptr, L"不存在。"},
      {"header only", "-----BEGIN PRIVATE KEY-----\n", notPem},
      {"PKCS #1", "-----BEGIN RSA PRIVATE KEY-----\nMIIB\n-----END RSA PRIVATE KEY-----\n", notPem},
      {"not base64", "-----BEGIN PRIVATE KEY-----\n!!!\n-----END PRIVATE KEY-----\n", notPem},
      {"a public key", "-----BEGIN PUBLIC KEY-----\nMIIB\n-----END PUBLIC KEY-----\n", notPem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file(std::string(c.what) + ".pem");
    if (c.content) WriteFileBytes(path, c.content);
    const std::vector<ThemeProblem> found = CheckPackKey(W(path));
    if (c.tail.empty()) {
      EXPECT_TRUE(found.empty());
    } else {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_TRUE(found[0].refused);
      EXPECT_EQ(found[0].text, L"私钥文件“" + W(path) + L"”" + c.tail);
    }
  }
  const std::wstring a = JoinPath(L"", L"a");
  EXPECT_EQ(KeyBesideFolder(JoinPath(a, L"夜色") + kPathSeparator), JoinPath(a, L"夜色.pem"));
  EXPECT_EQ(CrxBesideFolder(JoinPath(a, L"夜色")), JoinPath(a, L"夜色.crx"));
}

// ---- CRX3 ------------------------------------------------------------------------------

std::string Varint(uint64_t v) {
  std::string out;
  do {
    uint8_t b = v & 0x7F;
    v >>= 7;
    out.push_back(static_cast<char>(v ? b | 0x80 : b));
  } while (v);
  return out;
}
std::string Field(uint64_t n, const std::string& bytes) { return Varint(n << 3 | 2) + Varint(bytes.size()) + bytes; }
std::string Crx(const std::string& header) {
  std::string size;
  for (int i = 0; i < 4; ++i) size.push_back(static_cast<char>((header.size() >> (8 * i)) & 0xFF));
  return std::string("Cr24\x03\0\0\0", 8) + size + header + "PK\x03\x04";
}

TEST(CrxId, IsTheKeysDigestInLettersAToP) {
  // The id of a known key, worked out by hand: SHA-256("key A") begins 0x5f 0x0e ...
  const std::string keyA = "key A", keyB = "key B";
  const std::string digestA = Sha256(keyA), digestB = Sha256(keyB);
  auto letters = [](const std::string& digest) {
    std::wstring id;
    for (int i = 0; i < 16; ++i) {
      id += wchar_t(L'a' + (uint8_t(digest[i]) >> 4));
      id += wchar_t(L'a' + (uint8_t(digest[i]) & 15));
    }
    return id;
  };
  ASSERT_EQ(Sha256("abc").substr(0, 4), std::string("\xba\x78\x16\xbf", 4));   // the standard's example
  EXPECT_EQ(CrxExtensionId(Crx(Field(2, Field(1, keyA) + Field(2, "sig")))), letters(digestA));
  // Two keys: the one the signed data names.
  EXPECT_EQ(CrxExtensionId(Crx(Field(2, Field(1, keyA)) + Field(2, Field(1, keyB)) +
                               Field(10000, Field(1, digestB.substr(0, 16))))),
            letters(digestB));
  EXPECT_EQ(CrxExtensionId(Crx(Field(3, Field(1, keyB)))), letters(digestB)) << "an ECDSA key";
  EXPECT_EQ(letters(digestA).size(), 32u);
  // Not a CRX3 file with a key.
  for (const std::string& bad : {std::string("Cr24"), std::string("Cr24\x02\0\0\0\0\0\0\0", 12), Crx(""),
                                 Crx(Field(2, Field(2, "sig"))), Crx("\xff\xff\xff"),
                                 std::string("Cr24\x03\0\0\0\xff\0\0\0", 12) + "short"})
    EXPECT_EQ(CrxExtensionId(bad), L"");
}

}  // namespace
