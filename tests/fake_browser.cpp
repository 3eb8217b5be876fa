// A stand-in for the host browser, for tests.
//
// - --pack-extension=DIR: packs like Chromium: writes DIR.crx beside the folder, a CRX3
//   file whose header holds a public key and the id made from it, and whose body names
//   the folder and then its files, one a line; with
//   --pack-extension-key=KEY the key comes from KEY (a PEM private key, or it fails),
//   without one a new DIR.pem is written (and it fails when DIR.pem exists);
// - appends its arguments (without the program name), one per line, to the file named
//   by CORVID_FAKE_BROWSER_LOG, or to "<its own path>.log"; files appear whole;
// - CORVID_FAKE_BROWSER_HOLD_MARKER=FILE: holds the browser's manager window
//   ("corvid_wndmanager") until FILE exists or 60 seconds have passed;
// - CORVID_FAKE_BROWSER_WAIT=FILE: first waits until FILE exists (at most 60 seconds),
//   as a browser that takes long;
// - CORVID_FAKE_BROWSER_EXIT=N: writes nothing, says so on its standard error and
//   exits with status N;
// - CORVID_FAKE_BROWSER_NO_OUTPUT=1: writes no CRX and no key, and exits 0.
// Otherwise exits 0.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/content.h"
#include "platform/system.h"
#include "tests/support/arguments.h"
#include "tests/test_support.h"

// Written for both systems: files through the standard library and the program's own
// file calls, paths in UTF-8.
namespace {

// Tests wait for a file to appear and read it at once, so every file appears whole:
// the bytes go to a temporary file that is renamed over the file.
void WriteWhole(const std::string& path, const std::string& content) {
  const std::filesystem::path temporary = FsPath(path + ".part-" + std::to_string(std::random_device()()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, FsPath(path), ec);
  if (ec) std::filesystem::remove(temporary, ec);
}

std::string ReadAll(const std::string& path, bool* found = nullptr) {
  std::string content;
  const bool read = ReadWholeFile(Utf8ToWide(path), &content);
  if (found) *found = read;
  return read ? content : std::string();
}

// Tests wait for the log to appear and read it at once, so it appears whole: the old
// content and the new record go to a temporary file that is renamed over the log.
// Browsers that end at the same moment take turns (a folder beside the log made by one
// of them at a time), so that no record is lost.
void AppendToFile(const std::string& path, const std::string& text) {
  const std::filesystem::path turn = FsPath(path + ".turn");
  std::error_code ec;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::create_directory(turn, ec) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  WriteWhole(path, ReadAll(path) + text);
  std::filesystem::remove(turn, ec);
}

bool Exists(const std::string& path) { return PathFileExistsW(Utf8ToWide(path)); }

void WaitForFile(const char* path) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!Exists(path) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Protocol buffer pieces of the CRX3 header.
std::string Varint(uint64_t value) {
  std::string out;
  do {
    uint8_t byte = value & 0x7F;
    value >>= 7;
    if (value) byte |= 0x80;
    out.push_back(static_cast<char>(byte));
  } while (value);
  return out;
}
std::string Field(uint64_t number, const std::string& bytes) {
  return Varint(number << 3 | 2) + Varint(bytes.size()) + bytes;
}
std::string LittleEndian32(uint32_t v) {
  std::string out;
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
  return out;
}

const std::string kBegin = "-----BEGIN PRIVATE KEY-----";
const std::string kEnd = "-----END PRIVATE KEY-----";

// The stand-in's key pair: the private key file holds bytes that begin as a PKCS #8 key's
// DER in PEM armour;
// its "public key" is derived from them.
std::string PublicKeyOf(const std::string& der) { return "fake public key:" + der; }

bool ReadKey(const std::string& path, std::string* der) {
  bool found = false;
  const std::string text = ReadAll(path, &found);
  const size_t begin = text.find(kBegin);
  const size_t end = text.find(kEnd);
  if (!found || begin != 0 || end == std::string::npos) return false;
  return DecodeBase64(text.substr(kBegin.size(), end - kBegin.size()), der) && !der->empty();
}

// Packs like Chromium does; false (with a message on standard error) when it fails.
bool Pack(std::string folder, const std::string& keyPath) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  std::string der;
  if (!keyPath.empty()) {
    if (!ReadKey(keyPath, &der)) {
      fprintf(stderr, "fake-browser: %s is no private key\n", keyPath.c_str());
      return false;
    }
  } else {
    if (Exists(folder + ".pem")) {
      fprintf(stderr, "fake-browser: %s.pem exists\n", folder.c_str());
      return false;
    }
    // Begun as a PKCS #8 key is (SEQUENCE, INTEGER 0, the algorithm's SEQUENCE), unique after.
    der = std::string("\x30\x82\x01\x02\x02\x01\x00\x30\x0d", 9) + std::to_string(std::random_device()()) + "-" +
          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string pem = kBegin + "\n" + Base64(der) +
                            "\n" + kEnd + "\n";
    WriteWhole(folder + ".pem", pem);
  }
  const std::string publicKey = PublicKeyOf(der);
  const std::string id = Sha256(publicKey).substr(0, 16);
  const std::string header = Field(2, Field(1, publicKey) + Field(2, "signature")) +
                             Field(10000, Field(1, id));
  // In place of the packed files, their names (relative, '/' between the parts), one
  // a line, so that tests see what the package holds.
  std::vector<std::wstring> files;
  ListFilesUnder(Utf8ToWide(folder), &files);
  std::string listing;
  for (const std::wstring& file : files) listing += WideToUtf8(file) + "\n";
  const std::string crx = "Cr24" + LittleEndian32(3) + LittleEndian32(static_cast<uint32_t>(header.size())) +
                          header + "fake-browser package of " + folder + "\n" + listing;
  WriteWhole(folder + ".crx", crx);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = Utf8Arguments(argc, argv);
  const char* logVar = getenv("CORVID_FAKE_BROWSER_LOG");
  std::string log;
  if (logVar && *logVar) {
    log = logVar;
  } else {
    log = WideToUtf8(GetModuleFileNameW()) + ".log";
  }
  std::string record;
  for (size_t i = 1; i < args.size(); ++i) record += args[i] + "\n";

  const char* wait = getenv("CORVID_FAKE_BROWSER_WAIT");
  if (wait && *wait) WaitForFile(wait);

  const char* exitVar = getenv("CORVID_FAKE_BROWSER_EXIT");
  const int status = exitVar && *exitVar ? atoi(exitVar) : 0;
  const char* noOutput = getenv("CORVID_FAKE_BROWSER_NO_OUTPUT");
  const bool writes = status == 0 && !(noOutput && *noOutput);
  int result = status;
  if (status != 0) fprintf(stderr, "fake-browser: starting up\nfake-browser: failing with status %d\n", status);

  const std::string pack = "--pack-extension=";
  const std::string packKey = "--pack-extension-key=";
  std::string folder, key;
  bool packing = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.compare(0, packKey.size(), packKey) == 0) {
      key = arg.substr(packKey.size());
    } else if (arg.compare(0, pack.size(), pack) == 0) {
      folder = arg.substr(pack.size());
      packing = true;
    }
  }
  if (packing && writes && !Pack(folder, key)) result = 1;
  // The log comes last: once it is there, so is everything else this run makes.
  AppendToFile(log, record);

  const char* marker = getenv("CORVID_FAKE_BROWSER_HOLD_MARKER");
  if (marker && *marker) {
    intptr_t window = CreateMessageWindow(L"corvid_wndmanager");
    WaitForFile(marker);
    DestroyMessageWindow(window);
  }
  return result;
}
