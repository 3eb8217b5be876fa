// The template theme unpacked into a folder of its own for a benchmark's whole run,
// loaded as ThemeDocument and saved once; the folder goes at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"

struct TemplateTheme {
  TemplateTheme() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvid-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
    ThemeFolder = Utf8ToWide(path);
    const std::string cabinet = LoadResourceBytes(L"CAB", 128);
    const std::wstring cab = ThemeFolder + L"/t.cab";
    WriteWholeFile(cab, cabinet);
    IterateCabinet(cab, [&](const CabinetFile& file) { return ThemeFolder + L"/" + file.name; });
    DeleteFileW(cab);
    LoadDocument(ThemeFolder);
    SaveDocument();
  }
  ~TemplateTheme() { std::filesystem::remove_all(path); }
  std::string path;
};
