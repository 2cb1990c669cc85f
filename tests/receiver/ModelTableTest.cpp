/*
 * Looks up a model's row by the receiver's identification reply and checks its limits, extra
 * command and level reply length. Each row found must also be the one that the lookup by model
 * number returns.
 */
#include "receiver/ModelTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelTableTest, RowsAndIdentification)
{
    struct Case
    {
        const char* reply;
        int model;
        double lower;
        double upper;
        const char* extra;
        int levelLength;
    };
    const Case cases[] = {
        {"VR C7150 Ver1.00 \r\n", QX7150, 0.04, 3150.0, "", 11},
        {"VR C8250E Ver2.10 \r\n", QX8250E, 0.04, 3150.0, "@21\r", 12},
        {"VR C9350 \r\n", QX9350, 0.009, 6000.0, "@21\r", 12},
    };
    for (const Case& c : cases) {
        const ModelInfo* row = ModelTable::FindByIdentification(c.reply);
        ASSERT_NE(row, nullptr) << c.reply;
        EXPECT_EQ(row->model, c.model);
        EXPECT_DOUBLE_EQ(row->lowerLimitMhz, c.lower);
        EXPECT_DOUBLE_EQ(row->upperLimitMhz, c.upper);
        EXPECT_STREQ(row->extraCommand, c.extra);
        EXPECT_EQ(row->levelReplyLength, c.levelLength);
        // Addresses are compared, so both lookups must refer to one shared entry; a returned copy
        // would fail.
        EXPECT_EQ(&ModelTable::Row(c.model), row);
    }
    // The name without its E matches no row: part of a known name is not enough.
    EXPECT_EQ(ModelTable::FindByIdentification("VR C8250 \r\n"), nullptr);
    EXPECT_EQ(ModelTable::FindByIdentification(""), nullptr);
    EXPECT_EQ(ModelTable::Row(7).model, QX7150);
    EXPECT_STREQ(ModelTable::Row(QX9350).restoreFileModel, "QX7150");
    EXPECT_STREQ(ModelTable::Row(QX8250E).restoreFileModel, "QX8250E");
}

} // namespace
