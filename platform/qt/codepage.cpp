// Code pages: the narrow code page of the process (UTF-8, or 936 under a GBK or
// GB18030 locale) and the conversions between it, UTF-8 and wide text.
#include <cerrno>
#include <clocale>
#include <cstring>
#include <mutex>

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include "platform/common/codepage_backend.h"
#include "platform/system.h"
#include "platform/test_hooks.h"

namespace platform_detail {

unsigned SystemCodePage() {
  static const unsigned codePage = [] {
    setlocale(LC_CTYPE, "");
    const char* charset = nl_langinfo(CODESET);
    if (charset && (strcasecmp(charset, "GBK") == 0 || strcasecmp(charset, "GB18030") == 0))
      return CP_GBK;
    return CP_UTF8;
  }();
  return codePage;
}

bool IsScalar(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// One iconv descriptor per direction, opened on first use. The program converts on
// its GUI thread only; the lock keeps a stray caller from another thread safe.
struct Converter {
  Converter(const char* to, const char* from) : to(to), from(from) {}
  const char* to;
  const char* from;
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  std::mutex lock;
  bool Open() {
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open(to, from);
    return cd != reinterpret_cast<iconv_t>(-1);
  }
};

Converter& WideToGbk() {
  static Converter c("CP936", "UTF-32LE");
  return c;
}
Converter& GbkToWide() {
  static Converter c("UTF-32LE", "CP936");
  return c;
}

std::string WideToCp936(const std::wstring& text) {
  Converter& conv = WideToGbk();
  std::lock_guard<std::mutex> guard(conv.lock);
  std::string out;
  if (!conv.Open()) {
    for (wchar_t ch : text) out += static_cast<uint32_t>(ch) < 0x80 ? static_cast<char>(ch) : '?';
    return out;
  }
  out.reserve(text.size() * 2);
  for (wchar_t ch : text) {
    uint32_t c = static_cast<uint32_t>(ch);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c >> 16),
                           static_cast<unsigned char>(c >> 24)};
    char buf[8];
    char* inPtr = reinterpret_cast<char*>(in);
    size_t inLeft = 4;
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    if (!IsScalar(c) || iconv(conv.cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
      out += '?';
    else
      out.append(buf, static_cast<size_t>(outPtr - buf));
  }
  return out;
}

std::wstring Cp936ToWide(const std::string& text) {
  Converter& conv = GbkToWide();
  std::lock_guard<std::mutex> guard(conv.lock);
  std::wstring out;
  out.reserve(text.size());
  const bool open = conv.Open();
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    // A lead byte takes one trail byte; 0x80 alone is the euro sign in 936.
    bool done = false;
    for (size_t len = 1; len <= 2 && !done && open && i + len <= text.size(); ++len) {
      char* inPtr = const_cast<char*>(text.data() + i);
      size_t inLeft = len;
      unsigned char buf[8];
      char* outPtr = reinterpret_cast<char*>(buf);
      size_t outLeft = sizeof buf;
      iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(conv.cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
          inLeft == 0 && outPtr - reinterpret_cast<char*>(buf) == 4) {
        out += static_cast<wchar_t>(buf[0] | (buf[1] << 8) | (buf[2] << 16) |
                                    (static_cast<uint32_t>(buf[3]) << 24));
        i += len;
        done = true;
      }
    }
    if (!done) {
      out += L'?';
      ++i;
    }
  }
  return out;
}

}  // namespace platform_detail
