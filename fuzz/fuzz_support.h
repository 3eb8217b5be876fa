// What the fuzz targets share: a scratch theme folder of their own process, the input
// loaded from it as manifest.json, and the stop on a finding.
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
