// The suites' helpers that both systems share.
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/test_support.h"

namespace {

// Writes v most significant byte first, as PNG lengths, CRCs and the zlib trailer need: 258
// becomes 00 00 01 02.
void PutBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the reflected
    // CRC-32 polynomial is XORed in only on a set bit, one bit at a time.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// A chunk is the length of the data alone, then type and data, then a CRC over type and data but
// not the length.
void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutBigEndian(png, static_cast<uint32_t>(data.size()));
  const std::string typed = type + data;
  png += typed;
  PutBigEndian(png, Crc32(typed));
}

}  // namespace

// Builds a solid-colour 8-bit RGB PNG without a compression library: every row starts with filter
// byte 0, and the zlib stream holds the rows in stored blocks.
std::string PngBytes(int width, int height, uint32_t rgb) {
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\0\0\0", 5);   // 8 bits, RGB, deflate, no filter, no interlace
  // Rows of a filter byte and the pixels, in stored (uncompressed) deflate blocks.
  std::string rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back('\0');
    for (int x = 0; x < width; ++x) {
      rows.push_back(static_cast<char>(rgb >> 16));
      rows.push_back(static_cast<char>(rgb >> 8));
      rows.push_back(static_cast<char>(rgb));
    }
  }
  std::string z("\x78\x01", 2);
  size_t at = 0;
  do {
    // A stored block holds at most 65535 bytes. A 100×100 image has 100 rows of 1 + 300 bytes,
    // 30100 in all, so one block. The do-while still writes one empty final block when there are
    // no rows.
    const size_t n = std::min<size_t>(rows.size() - at, 65535);
    z.push_back(at + n == rows.size() ? 1 : 0);
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    // After LEN comes NLEN, its one's complement; both are little-endian.
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(rows, at, n);
    at += n;
  } while (at < rows.size());
  // The zlib trailer is the Adler-32 of the uncompressed rows, written big-endian after the last
  // block.
  uint32_t a = 1, b = 0;
  for (unsigned char c : rows) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(z, b << 16 | a);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", "");
  return png;
}

// Polls every 10 ms, then checks once more after the deadline, so a condition that came true
// during the last sleep still counts.
bool WaitFor(const std::function<bool()>& done, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// Only the low four bits of the type are compared, so icon and other flags do not matter.
void ExpectQuestion(const ModalRequest& r, const std::wstring& text, HWND owner) {
  EXPECT_EQ(r.kind, ModalKind::MessageBox);
  EXPECT_EQ(r.text, text);
  EXPECT_EQ(r.caption, L"皮肤制作工具");
  EXPECT_EQ(r.owner, owner);
  EXPECT_EQ(r.type & 0xF, MB_OKCANCEL);
}

// The helper browser this process starts finds its log path in the environment; the destructor
// removes the variable again.
RecordingBrowser::RecordingBrowser(std::string log) : log_(std::move(log)) { SetEnv("CORVID_FAKE_BROWSER_LOG", log_); }

RecordingBrowser::~RecordingBrowser() { UnsetEnv("CORVID_FAKE_BROWSER_LOG"); }

std::wstring RecordingBrowser::program() const { return W(HelperBesideSuite("fake-browser")); }

// Gives bare names, not paths. A missing folder fails through ec and yields an empty set.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FsPath(folder), ec)) {
    const std::u8string name = entry.path().filename().u8string();
    names.insert(std::string(name.begin(), name.end()));
  }
  return names;
}
