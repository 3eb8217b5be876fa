// Helper of kill_test: loads the theme in the folder given as its argument and saves it
// over and over, switching between two documents, until it is killed. Document 0 holds
// a short `pad`, document 1 a long one, so that a kill often lands inside a write.
#include <string>

#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  ThemeFolder = Utf8ToWide(argv[1]);
  if (!LoadDocument(ThemeFolder)) return 1;
  for (unsigned i = 0;; ++i) {
    ThemeDocument["n"] = i & 1;
    ThemeDocument["pad"] = std::string((i & 1) ? 300000 : 10, 'x');
    SaveDocument();
  }
}
