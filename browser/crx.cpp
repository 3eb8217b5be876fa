#include "browser/crx.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/content.h"

namespace {

bool ReadVarint(const std::string& data, size_t* at, uint64_t* value) {
  *value = 0;
  for (int shift = 0; *at < data.size() && shift < 64; shift += 7) {
    const auto byte = static_cast<uint8_t>(data[(*at)++]);
    *value |= uint64_t(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

// The length-delimited fields of one protocol-buffer message, as (number, bytes);
// other wire types are stepped over. Stops at the first thing that does not parse.
std::vector<std::pair<uint64_t, std::string>> Fields(const std::string& data) {
  std::vector<std::pair<uint64_t, std::string>> out;
  size_t at = 0;
  while (at < data.size()) {
    uint64_t tag = 0, length = 0;
    if (!ReadVarint(data, &at, &tag)) break;
    switch (tag & 7) {
      case 0:
        if (!ReadVarint(data, &at, &length)) return out;
        break;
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

uint32_t LittleEndian32(const std::string& data, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(data[at + i])) << (8 * i);
  return v;
}

std::wstring IdLetters(const std::string& digest) {
  std::wstring id;
  for (size_t i = 0; i < 16 && i < digest.size(); ++i) {
    const auto byte = static_cast<uint8_t>(digest[i]);
    id.push_back(static_cast<wchar_t>(L'a' + (byte >> 4)));
    id.push_back(static_cast<wchar_t>(L'a' + (byte & 0xF)));
  }
  return id;
}

// CrxFileHeader fields: 2 sha256_with_rsa and 3 sha256_with_ecdsa (AsymmetricKeyProof:
// 1 public_key), 10000 signed_header_data (SignedData: 1 crx_id).
constexpr uint64_t kRsaProof = 2, kEcdsaProof = 3, kSignedHeaderData = 10000;

}  // namespace

std::wstring CrxExtensionId(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "Cr24") != 0 || LittleEndian32(bytes, 4) != 3) return {};
  const uint32_t headerSize = LittleEndian32(bytes, 8);
  if (headerSize > bytes.size() - 12) return {};
  std::vector<std::string> keys;
  std::string namedId;
  for (const auto& [field, value] : Fields(bytes.substr(12, headerSize))) {
    if (field == kRsaProof || field == kEcdsaProof) {
      for (const auto& [f, v] : Fields(value))
        if (f == 1 && !v.empty()) keys.push_back(v);
    } else if (field == kSignedHeaderData) {
      for (const auto& [f, v] : Fields(value))
        if (f == 1) namedId = v;
    }
  }
  for (const std::string& key : keys) {
    const std::string digest = Sha256(key);
    if (!namedId.empty() && digest.compare(0, 16, namedId) == 0) return IdLetters(digest);
  }
  return keys.empty() ? std::wstring() : IdLetters(Sha256(keys.front()));
}
