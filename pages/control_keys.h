// The one table of which page control edits which image, colour or "properties" key.
// The keys themselves, with their bottom variants and value lists, are the theme's
// (theme/bindings.h); a page's binding row names only its control and its kind, and
// the page framework finds the key here. Other keys (numbers, texts, check boxes) are
// named in the page's own row.
//
// A control may edit more than one key: its first row is the key it shows, and every
// further row takes what it commits as well (the Global page's toolbar separator field
// sets the bookmark separator too).
#pragma once

struct ControlKey {
  int control;           // the page control: a field, a list or a state link
  const char* section;   // "images", "colors", "nimbotheme", "properties"
  const char* key;       // the key within the section
};

extern const ControlKey ControlKeys[];
extern const int kControlKeyCount;

// The first row of `control`, or nullptr when it edits no key of these sections.
const ControlKey* FindControlKey(int control);
// The control that edits `key` of `section`; 0 when none does.
int FindKeyControl(const char* section, const char* key);
