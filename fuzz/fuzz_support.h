// What the fuzzers over the document share: a scratch theme folder of the process's
// own, reading and writing files, a failure that stops the run, and the pages' show and store
// of every binding on the stand-in page (fake_controls.h).
#pragma once

#include <string>

// The theme folder of this process, made on the first call (in /dev/shm when it can be).
const std::string& FuzzFolder();
// A file's bytes (empty when it cannot be read); a file written with `bytes`.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The bytes of FuzzFolder()'s manifest.json.
std::string ReadFuzzManifest();
// Writes what failed, and both sides of it, to stderr and aborts (libFuzzer keeps the input).
[[noreturn]] void FuzzFail(const char* what, const std::string& a, const std::string& b);

// Every binding of the six pages shown into its control and, where a shown field
// commits, stored back, as the pages do while they are created.
void ShowAndStoreEverything();
