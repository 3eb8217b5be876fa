// A stand-in for the host browser, for tests.
//
// - --pack-extension=DIR: packs like Chromium: writes DIR.crx beside the folder, a CRX3
//   file whose header holds a public key and the id made from it; with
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
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>

#include "platform/system.h"

namespace {

// Tests wait for a file to appear and read it at once, so every file appears whole.
void WriteWhole(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".part-" + std::to_string(getpid());
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!write(fd, content.data(), content.size());
  close(fd);
  rename(temporary.c_str(), path.c_str());
}

std::string ReadAll(const std::string& path, bool* found = nullptr) {
  std::string content;
  int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (found) *found = in >= 0;
  if (in >= 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;) content.append(buffer, static_cast<size_t>(n));
    close(in);
  }
  return content;
}

// Tests wait for the log to appear and read it at once, so it appears whole: the old
// content and the new record go to a temporary file that is renamed over the log.
void AppendToFile(const std::string& path, const std::string& text) {
  WriteWhole(path, ReadAll(path) + text);
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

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
  *der = QByteArray::fromBase64(QByteArray::fromStdString(text.substr(kBegin.size(), end - kBegin.size())))
             .toStdString();
  return !der->empty();
}

// Packs like Chromium does; false (with a message on standard error) when it fails.
bool Pack(std::string folder, const std::string& keyPath) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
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
    der = std::string("\x30\x82\x01\x02\x02\x01\x00\x30\x0d", 9) + std::to_string(getpid()) + "-" +
          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string pem = kBegin + "\n" + QByteArray::fromStdString(der).toBase64().toStdString() +
                            "\n" + kEnd + "\n";
    WriteWhole(folder + ".pem", pem);
  }
  const std::string publicKey = PublicKeyOf(der);
  const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(publicKey),
                                                     QCryptographicHash::Sha256);
  const std::string id = digest.left(16).toStdString();
  const std::string header = Field(2, Field(1, publicKey) + Field(2, "signature")) +
                             Field(10000, Field(1, id));
  const std::string crx = "Cr24" + LittleEndian32(3) + LittleEndian32(static_cast<uint32_t>(header.size())) +
                          header + "fake-browser package of " + folder + "\n";
  WriteWhole(folder + ".crx", crx);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* logVar = getenv("CORVID_FAKE_BROWSER_LOG");
  std::string log;
  if (logVar && *logVar) {
    log = logVar;
  } else {
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    log = std::string(self, length > 0 ? static_cast<size_t>(length) : 0) + ".log";
  }
  std::string record;
  for (int i = 1; i < argc; ++i) record += std::string(argv[i]) + "\n";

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
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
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
