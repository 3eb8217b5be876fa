// The colours and tints the scene draws with live beside the theme's values, where
// the theme checks read them too.
#pragma once

#include "theme/tint.h"
