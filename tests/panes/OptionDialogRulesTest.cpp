/*
 * Checks the clone file name: two-digit year, month, day and hour, from tm_year since 1900 and
 * zero-based tm_mon.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "panes/OptionDialogRules.h"

namespace {

TEST(OptionDialogRules, TheCloneFileIsNamedAfterTheHour)
{
    std::tm local{};
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    EXPECT_EQ(OptionDialogRules::CloneFileName(local), "24030514");
}

} // namespace
