/*
 * Confirms the platform header compiles: MAKEWPARAM(1, 2) puts 2 high, 1 low.
 */
#include <gtest/gtest.h>
#include "platform/win.h"
TEST(Skeleton, Builds) { EXPECT_EQ(MAKEWPARAM(1, 2), 0x20001u); }
