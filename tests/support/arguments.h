// A helper program's own arguments in UTF-8, on both systems: Linux's argv as it
// comes; on Windows the narrow argv holds only what the code page can, so they are
// taken from the wide command line. Free of the program's headers.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> Utf8Arguments(int argc, char** argv);
