/*
 * Answers the command line before any window opens. HandleCommandLine returns -1 when there are no
 * arguments, so the program starts; otherwise it prints something and returns an exit code.
 * UsageText builds the help from fixed text plus the settings file and host browser registry
 * paths, which it reads at each call. RegisterHintLine gives the single line shown when no host
 * browser is usable.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "app/settings.h"
#include "platform/system.h"

#ifndef CORVID_VERSION
// Used when the build defines no version, so --version then prints "corvid-theme-maker 0".
#define CORVID_VERSION "0"
#endif

std::string UsageText() {
  std::string text =
      "Usage: corvid-theme-maker [--help | --version]\n"
      "\n"
      "Corvid\xe7\x9a\xae\xe8\x82\xa4\xe5\x88\xb6\xe4\xbd\x9c\xe5\xb7\xa5\xe5\x85\xb7, the theme editor for the Corvid web browser. It creates a theme\n"
      "from its built-in template or opens a theme folder (manifest.json and the PNG\n"
      "images it names), changes the theme's images, colours and layout values (every\n"
      "change is written to manifest.json at once), previews the theme in the browser\n"
      "and packs it into a CRX file with the browser. Without options it opens its\n"
      "window, which needs a display.\n"
      "\n"
      "Options:\n"
      "  -h, --help     print this help and exit\n"
      "  --version      print the version and exit\n"
      "\n"
      "Files:\n"
      "  settings:  ";
  const std::wstring settings = SettingsFilePath();
  // An empty path from SettingsFilePath is written as this note instead of as an empty entry.
  text += settings.empty() ? std::string("(none: the program's path is too long)") : WideToUtf8(settings);
  text +=
      "\n"
      "             beside the program when its folder is writable, otherwise in\n"
      "             $XDG_CONFIG_HOME/corvid-theme-maker/ (~/.config when unset)\n"
      "  host browser registry:  ";
  text += WideToUtf8(RegistryFilePath());
  text +=
      "\n"
      "\n"
      "The editor starts only when its host browser is registered there. To register\n"
      "Debian's Chromium as the host browser for the current user, run:\n"
      "  ";
  text += kRegisterScriptName;
  text +=
      "            (tools/register-chromium.sh in the source tree)\n"
      "and to remove the registration:\n"
      "  ";
  text += kRegisterScriptName;
  text += " --unregister\n";
  return text;
}

std::string RegisterHintLine() {
  return std::string("corvid-theme-maker: no usable host browser is registered; to use Debian's "
                     "Chromium, run ") +
         kRegisterScriptName + "\n";
}

int HandleCommandLine(int argc, char** argv) {
  if (argc < 2) return -1;
  bool help = false;
  // Every argument is checked before anything is printed. The first one that is neither a help
  // option nor --version ends the run with code 2. Help wins over --version wherever it appears,
  // so "--version -h" prints the usage to stdout and returns 0.
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      help = true;
    } else if (std::strcmp(arg, "--version") != 0) {
      std::fprintf(stderr, "corvid-theme-maker: unknown option: %s\n\n", arg);
      std::fputs(UsageText().c_str(), stderr);
      return 2;
    }
  }
  if (help)
    std::fputs(UsageText().c_str(), stdout);
  else
    std::fputs("corvid-theme-maker " CORVID_VERSION "\n", stdout);
  return 0;
}
