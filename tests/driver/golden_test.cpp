// The shipped demo compiles to its golden download file, listing and report.
#include <gtest/gtest.h>

#include "golden.h"

namespace zuzar::testing {
namespace {

TEST(Golden, Demo) { expect_golden("demo"); }

}  // namespace
}  // namespace zuzar::testing
