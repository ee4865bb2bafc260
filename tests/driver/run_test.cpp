// Whole runs of the driver: outcomes, markers, files and the download file's layout.
#include <gtest/gtest.h>

#include "support.h"

namespace zuzar::testing {
namespace {

TEST(Run, OverviewExampleRecord) {
    Scratch s;
    EXPECT_EQ(s.compile("start(3)\n"), 0);
    auto r = s.records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (Record{35, {0xFFFF}}));
    EXPECT_EQ(r[1], (Record{5, {109, 3}}));
}

}  // namespace
}  // namespace zuzar::testing
