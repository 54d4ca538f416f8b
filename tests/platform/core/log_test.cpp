#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace wr {
namespace {

TEST(Log, KeepsTheLatestLinesButCountsEveryLineWritten) {
    Log log;
    EXPECT_EQ(log.written(), 0u);
    for (std::size_t i = 0; i < Log::kKeptLines + 5; ++i) log.write("line " + std::to_string(i));
    EXPECT_EQ(log.lines().size(), Log::kKeptLines);
    EXPECT_EQ(log.lines().front(), "line 5");
    EXPECT_EQ(log.written(), Log::kKeptLines + 5);
}

}  // namespace
}  // namespace wr
