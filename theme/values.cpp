/*
 * Reads colours and strings from JSON values, reusing IntOf for every colour member.
 */
#include "theme/values.h"

bool ColorOf(const Json::Value* value, int rgb[3]) {
  if (!value || !value->isArray()) return false;
  for (Json::ArrayIndex k = 0; k < 3; ++k) {
    // Zeroing first makes [10, 20] read as (10, 20, 0).
    rgb[k] = 0;
    if (k < value->size() && !IntOf(&(*value)[k], &rgb[k])) return false;
  }
  return true;
}

bool StringOf(const Json::Value* value, std::string* out) {
  if (!value || !value->isString()) return false;
  const char* begin = nullptr;
  const char* end = nullptr;
  value->getString(&begin, &end);
  out->assign(begin, end);
  return true;
}
