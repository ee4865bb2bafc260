// The example programs compiled whole and compared with their golden outputs.
#include "golden.h"

#include <gtest/gtest.h>

namespace zuzar::testing {
namespace {

TEST(Golden, Programs) {
    expect_golden("programs");
}

}  // namespace
}  // namespace zuzar::testing
