// File contents beyond text on Windows: SHA-256 through CNG, base64 by hand (images:
// image_decode.cpp).
#include "platform/content.h"

#include "platform/win32/win32_internal.h"

#include <bcrypt.h>

#include <utility>
#include <vector>


// Runs the CNG steps in order (open the provider, create the hash, feed every byte in one call,
// finish into 32 bytes). The first failing step stops the chain. The result is the raw 32-byte
// digest, or an empty string on any failure.
std::string Sha256(const std::string& bytes) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  std::string digest(32, '\0');
  bool ok = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) &&
            BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0)) &&
            BCRYPT_SUCCESS(BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                                          static_cast<ULONG>(bytes.size()), 0)) &&
            BCRYPT_SUCCESS(BCryptFinishHash(hash, reinterpret_cast<PUCHAR>(digest.data()), 32, 0));
  // Both handles are released whichever step failed; a handle left null means its step never ran.
  if (hash) BCryptDestroyHash(hash);
  if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
  return ok ? digest : std::string();
}

// Each character adds 6 bits, and a byte comes out whenever 8 have gathered. For example, "TWE="
// compacts to "TWE" with padding 1: T=19, W=22, E=4 gives 18 bits, which yield 0x4D and 0x61, and
// the last 2 bits are dropped.
bool DecodeBase64(const std::string& text, std::string* bytes) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string compact;
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') compact.push_back(c);
  size_t padding = 0;
  while (!compact.empty() && compact.back() == '=' && padding < 2) {
    compact.pop_back();
    ++padding;
  }
  // With padding, the length must round to a multiple of 4; without padding, any length is taken
  // except one that leaves a remainder of 1.
  if (padding && (compact.size() + padding) % 4 != 0) return false;
  // A lone trailing character brings only 6 bits, never a whole byte.
  if (compact.size() % 4 == 1) return false;
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (char c : compact) {
    const int v = value(c);
    // Any other character, including an '=' left inside the text, rejects the input and leaves
    // *bytes unchanged.
    if (v < 0) return false;
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  *bytes = std::move(out);
  return true;
}
