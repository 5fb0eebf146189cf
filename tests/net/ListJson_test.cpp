/*
 * Fixes the compact text of the list wrapper: a single "list" key that is written as [] even when
 * empty, with integers or whole records as elements and the keys of each record in field order.
 */
#include "net/GameRecords.h"
#include "net/JsonRecord.h"
#include "net/ListJson.h"

#include <gtest/gtest.h>

namespace {

TEST(ListJson, CompactTextOfIntegers) {
    EXPECT_EQ(ToJsonText(ListJsonInt({5, 12})), R"({"list":[5,12]})");
    EXPECT_EQ(ToJsonText(ListJsonInt()), R"({"list":[]})");
    EXPECT_EQ(ToJsonText(ListJsonInt({-1, 2147483647})), R"({"list":[-1,2147483647]})");
}

TEST(ListJson, CompactTextOfRecordsInFieldOrder) {
    ListJsonT<TicketAndNumberData> tickets({{"t1", {5, 12}}, {"t2", {}}});
    EXPECT_EQ(ToJsonText(tickets),
              R"({"list":[{"id":"t1","selectedNumber":[5,12]},{"id":"t2","selectedNumber":[]}]})");
    EXPECT_EQ(ToJsonText(ListJsonT<TicketAndNumberData>()), R"({"list":[]})");
}

} // namespace
