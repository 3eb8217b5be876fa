// Placeholders until preview and packing are built: the buttons do nothing.
#include "browser/pack.h"
#include "browser/preview.h"

void PreviewTheme(HWND) {}
void RunPackDialog(HWND) {}
