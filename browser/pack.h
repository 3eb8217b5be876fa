// Packing: the browser started with its packing switches on the theme folder. The
// dialog that asks for name, version and key is app/pack_dialog.h.
#pragma once

#include <cstddef>
#include <string>

// Starts the browser packing the theme folder, with the key file when `keyPath` is not
// empty; true when the process was started.
bool LaunchPack(const std::wstring& keyPath);

// Size of the buffer the packing command line must fit in, terminator included.
constexpr size_t kPackCommandLineBuffer = 1000;
