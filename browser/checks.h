// What the browser's own loader and packer would say of a theme, found before the
// browser is started: images that are missing, leave the folder or do not decode,
// a version or name it refuses, malformed colours, image sizes that should agree,
// and for packing the private key. No window is involved: the preview and the pack
// dialog put the findings into one message.
//
// A refusal is only what the browser's packer certainly refuses; anything it takes,
// however odd, is a warning. ChromiumPackTest.EveryRefusalIsTheBrowsers
// (tests/pack_test.cpp) holds each refusal against Chromium's packer: a new refusal
// gets a case there.
#pragma once

#include <string>
#include <vector>

#include <json/value.h>

struct ThemeProblem {
  // The browser certainly refuses the theme (its packer stops); otherwise a warning.
  bool refused = false;
  std::wstring text;   // one sentence, in Chinese
};

// The theme in `manifest` (narrow strings, as ThemeDocument holds them) whose files
// are in `folder`. Refusals come first, each group in the manifest's order.
std::vector<ThemeProblem> CheckTheme(const Json::Value& manifest, const std::wstring& folder);

// The private key file chosen for packing: it must exist and hold a private key in
// PKCS #8 ("-----BEGIN PRIVATE KEY-----" and base64), as the browser's packer reads it.
std::vector<ThemeProblem> CheckPackKey(const std::wstring& keyPath);

// "<folder>.pem" beside the theme folder: where a pack without a key writes the new
// key, and what makes such a pack fail when it exists.
std::wstring KeyBesideFolder(const std::wstring& folder);
// "<folder>.crx" beside the theme folder: where the packed theme appears.
std::wstring CrxBesideFolder(const std::wstring& folder);

// The findings as lines of one message ("• " and the text, CR LF between).
std::wstring ProblemLines(const std::vector<ThemeProblem>& problems);
bool AnyRefused(const std::vector<ThemeProblem>& problems);
