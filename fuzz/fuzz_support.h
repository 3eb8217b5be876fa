// What the fuzzers over the document share: a scratch theme folder of the process's
// own, the manifest's bytes, a failure that stops the run, and the pages' show and store
// of every binding on the stand-in page (fake_controls.h).
#pragma once

#include <string>

// The theme folder of this process, made on the first call (in /dev/shm when it can be).
const std::string& FuzzFolder();
// The bytes of FuzzFolder()'s manifest.json (empty when it cannot be read).
std::string ReadFuzzManifest();
// Writes what failed, and both sides of it, to stderr and aborts (libFuzzer keeps the input).
[[noreturn]] void FuzzFail(const char* what, const std::string& a, const std::string& b);

// Every binding of the six pages shown into its control and, where a shown field
// commits, stored back, as the pages do while they are created.
void ShowAndStoreEverything();
