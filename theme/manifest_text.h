// The text form of manifest.json: JsonCpp's reader (comments kept) and its styled
// writer, with the writer's \uXXXX escapes of non-ASCII characters turned back into
// the characters themselves. The file is UTF-8; the document's strings are narrow
// text (the narrow code page), converted here at the edges.
#pragma once

#include <string>

#include <json/value.h>

// Parses the bytes of a manifest file into `out`, comments collected. The bytes are
// read up to the first NUL; invalid UTF-8 becomes U+FFFD. Strings, member names and
// comments come out in narrow form. False when the text is no JSON (an empty text
// and a byte-order mark included); `out` may then hold part of the text.
bool ParseManifest(const std::string& fileBytes, Json::Value* out);

// The bytes of manifest.json for `document`: Json::StyledWriter's layout (indent 3,
// members sorted, comments where they were) in UTF-8, non-ASCII characters written
// as themselves.
std::string FormatManifest(const Json::Value& document);

// Turns, in styled JSON text, every \uXXXX escape inside a string literal whose
// character is U+0080 or above (a surrogate pair as one character) into its UTF-8
// bytes. An escaped backslash followed by u, the escapes of control characters, a
// lone surrogate and everything inside comments stay as they are.
std::string UnescapeNonAscii(const std::string& styled);
