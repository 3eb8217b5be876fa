// How numbers, colours and strings in the document are read, the one way for every reader: the
// show operations of the pages (theme/operations.cpp) and the live preview's scene. A
// value that is no integer, or lies outside the 32-bit integers, reads as nothing; what
// the reader does then (an empty field, a default) is its own affair.
#pragma once

#include <string>

#include <json/value.h>

// An integer in the signed 32-bit range (an integral real such as 12.0 counts); false,
// `out` untouched, for anything else: absent (nullptr), no number, a fraction, 3e9, 1e300.
inline bool IntOf(const Json::Value* value, int* out) {
  if (!value || !value->isInt()) return false;
  *out = value->asInt();
  return true;
}

// A colour [r, g, b]: an array whose members up to the third are integers (IntOf), in
// `rgb` as they stand (not held to 0-255); members the array lacks read as 0. False,
// `rgb` partly written, for anything else: absent (nullptr), no array, a member that is
// no integer.
bool ColorOf(const Json::Value* value, int rgb[3]);

// A string value as it stands (empty included); false, `out` untouched, for anything
// else: absent (nullptr), a number, an array, ...
bool StringOf(const Json::Value* value, std::string* out);
