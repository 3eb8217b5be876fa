// What the pack suites read of a CRX3 file (the stand-in browser's and Chromium's):
// the signing public key (first RSA proof) and the id in the signed header; the id
// as the result message writes it, and sizes as it writes them (12,345).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace crx_test {

struct Crx3 {
  bool valid = false;
  std::string publicKey;
  std::string id;   // 16 bytes
};

inline bool ReadVarint(const std::string& data, size_t* at, uint64_t* value) {
  *value = 0;
  for (int shift = 0; *at < data.size() && shift < 64; shift += 7) {
    const auto byte = static_cast<uint8_t>(data[(*at)++]);
    *value |= uint64_t(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

// Length-delimited fields of one protobuf message: (field number, bytes).
inline std::vector<std::pair<uint64_t, std::string>> Fields(const std::string& data) {
  std::vector<std::pair<uint64_t, std::string>> out;
  size_t at = 0;
  while (at < data.size()) {
    uint64_t tag = 0, length = 0;
    if (!ReadVarint(data, &at, &tag)) break;
    switch (tag & 7) {
      case 0: if (!ReadVarint(data, &at, &length)) return out; break;
      case 1: at += 8; break;
      case 5: at += 4; break;
      case 2:
        if (!ReadVarint(data, &at, &length) || length > data.size() - at) return out;
        out.emplace_back(tag >> 3, data.substr(at, length));
        at += length;
        break;
      default: return out;
    }
  }
  return out;
}

inline Crx3 ParseCrx3(const std::string& data) {
  Crx3 crx;
  if (data.size() < 12 || data.compare(0, 4, "Cr24") != 0) return crx;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(data[at + i])) << (8 * i);
    return v;
  };
  if (u32(4) != 3) return crx;
  const uint32_t headerSize = u32(8);
  if (headerSize > data.size() - 12) return crx;
  for (const auto& [field, value] : Fields(data.substr(12, headerSize))) {
    if (field == 2 && crx.publicKey.empty()) {   // sha256_with_rsa: AsymmetricKeyProof
      for (const auto& [f, v] : Fields(value))
        if (f == 1) crx.publicKey = v;
    }
    if (field == 10000) {                          // signed_header_data: SignedData
      for (const auto& [f, v] : Fields(value))
        if (f == 1) crx.id = v;
    }
  }
  crx.valid = !crx.publicKey.empty() && crx.id.size() == 16;
  return crx;
}

// An extension id as the browser writes it: each half byte of the 16 a letter from 'a' to 'p'.
inline std::wstring IdLetters(const std::string& id) {
  std::wstring letters;
  for (char c : id) {
    letters += static_cast<wchar_t>(L'a' + (static_cast<uint8_t>(c) >> 4));
    letters += static_cast<wchar_t>(L'a' + (static_cast<uint8_t>(c) & 15));
  }
  return letters;
}

inline std::wstring IdFromHeader(const std::string& crxBytes) {
  const Crx3 crx = ParseCrx3(crxBytes);
  return crx.valid ? IdLetters(crx.id) : std::wstring();
}

// A size as the result message writes it: 12,345.
inline std::wstring Thousands(uintmax_t value) {
  std::wstring digits = std::to_wstring(value), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += L',';
    out += digits[i];
  }
  return out;
}

}  // namespace crx_test
