// What the fuzz targets share: a scratch theme folder of their own process, the input
// loaded from it as manifest.json, the stop on a finding, and the pages' show and store
// of every binding on the stand-in page (fake_controls.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The scratch folder (created on first use, in /dev/shm when it is writable).
const std::string& FuzzFolder();

// Writes the input as manifest.json in FuzzFolder(), makes that folder ThemeFolder and
// loads it into ThemeDocument; false when the program refuses the manifest.
bool LoadFuzzInput(const uint8_t* data, size_t size);

// manifest.json as it is on disk now.
std::string ReadFuzzManifest();

// Prints what went wrong and both texts, and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what, const std::string& first, const std::string& second);

// Every binding of the six pages shown into its control, as the pages fill them (which
// stores nothing). With `storeBack`, what each shown field would commit is stored back
// as well, in memory only: nothing is written.
void ShowEverything(bool storeBack);
