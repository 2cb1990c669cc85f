/*
 * A comma cannot be stored in a field, while semicolons, blanks and empty text can.
 */
#include "data/FieldText.h"

#include <gtest/gtest.h>

TEST(FieldText, AFieldTextMayNotHoldTheFilesSeparator)
{
    EXPECT_TRUE(FieldText::Storable("Tower 2; north"));
    EXPECT_TRUE(FieldText::Storable(""));
    EXPECT_FALSE(FieldText::Storable("AIR,VHF"));
    EXPECT_FALSE(FieldText::Storable(","));
}
