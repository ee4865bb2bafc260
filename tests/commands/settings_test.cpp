// Controller settings, and the shared readers read_axis_values and read_value_list.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "commands/command_run.h"
#include "commands/lists.h"
#include "lex/tokenizer.h"

namespace zuzar::testing {
namespace {

// kilimit(1, 13.9) shows that fractions are truncated, here to 13. In ctrl the word after the mask
// flags variables by position, and each axis of the mask takes four values. With mask 3 and eight
// values, 0x81 marks the first and eighth as variables, and var1 and var2 are sent as 0 and 1.
// ctrl_ka(6, 0, var7) flags its second value with 2.
TEST(Settings, Records) {
    // velmode writes constants as 16.16, the fraction word first: 0.5 gives 0x8000, 0 and -1 gives
    // 0, 0xFFFF. A variable takes one operand, so (15, 1, 2, 3, var4) sends flag 8 and then three
    // word pairs and 3. override(-0.5) is 0xFFFF8000 split the same way. maxacc, estop_acc and
    // cscale scale by 32768: 0.5 gives 16384, and 1.99997 × 32768 ≈ 65535.02 truncates to 65535.
    expect_records({
        {"reset(739, 739)", {5, {114, 739, 739}}},
        {"reset_vars()", {5, {169}}},
        {"sighll()", {5, {148}}},
        {"btrate(3)", {5, {115, 3}}},
        {"kilim(10, 5, 9)", {5, {116, 10, 5, 9}}},  // axis 2 gets 5, axis 4 gets 9
        {"kilimit(1, 13.9)", {5, {116, 1, 13}}},
        {"ctrl(1, 1, 2, 3, 32767)", {5, {98, 1, 0, 1, 2, 3, 32767}}},
        {"ctrl(3, var1, 2, 3, 4, 5, 6, 7, var2)", {5, {98, 3, 0x81, 0, 2, 3, 4, 5, 6, 7, 1}}},
        {"ctrl_ka(2, 100)", {5, {89, 2, 0, 100}}},
        {"ctrl_ka(6, 0, var7)", {5, {89, 6, 2, 0, 6}}},
        {"velmode(1, 2)", {5, {112, 1, 0, 0, 2}}},
        {"velmode(1, -1)", {5, {112, 1, 0, 0, 0xFFFF}}},
        {"velmode(1, 0.5)", {5, {112, 1, 0, 0x8000, 0}}},
        {"velmode(1, 0x10)", {5, {112, 1, 0, 16, 0}}},  // hexadecimal: raw 16.16
        {"velmode(1, 256)", {5, {112, 1, 0, 0, 256}}},
        {"velmode(15, var1, var2, var3, var4)", {5, {112, 15, 15, 0, 1, 2, 3}}},
        {"velmode(15, 1, 2, 3, var4)", {5, {112, 15, 8, 0, 1, 0, 2, 0, 3, 3}}},
        {"override(2)", {5, {139, 0, 0, 2}}},
        {"override(var4)", {5, {139, 1, 3}}},
        {"override(-0.5)", {5, {139, 0, 0x8000, 0xFFFF}}},
        {"maxacc(1, 0.5)", {5, {113, 1, 0, 16384}}},
        {"maxacc(1, 0x1)", {5, {113, 1, 0, 32768}}},  // scaled, hexadecimal or not
        {"estop_acc(3, 1, var1)", {5, {134, 3, 2, 32768, 0}}},
        {"cscale(1, 1.99997)", {5, {138, 1, 0, 65535}}},
        {"cscale(1, 0)", {5, {138, 1, 0, 0}}},
        {"posbrk_out(1, 0, 65535)", {5, {125, 1, 0, 0, 65535}}},
        {"posbrk_out(3, 1, 2, 3, var9)", {5, {125, 3, 8, 1, 2, 3, 8}}},
        {"viewvec(15, 7)", {5, {131, 15, 7}}},
        {"viewvec(1, 0)", {5, {131, 1, 0}}},
        {"vector4_block(15, on, 0)", {5, {132, 15, 1, 0, 0, 0}}},
        {"vector4_block(3, off)", {5, {132, 3, 0, 0}}},
        {"vector4_block(12, 1)", {5, {132, 12, 1, 0}}},
    });
}

TEST(Settings, Errors) {
    // vector4_block refuses masks such as 5 and 3.5. Its values must be on, off, 0 or 1, so 2,
    // 0.5, dc and variables draw the same code.
    expect_errors({
        {"reset(739)", 27},
        {"reset()", 27},
        {"reset(738, 739)", 37},
        {"reset(739, 739.5)", 37},
        {"reset(739, 739, 739)", 28},
        {"reset(var1, 739)", 29},
        {"reset_vars(1)", 11},
        {"sighll(var1)", 11},
        {"btrate(4)", 36},
        {"kilim(1, 15)", 9},
        {"kilim(1, 14.5)", 9},
        {"kilim(1, -1)", 9},
        {"kilim(1, 5, 9)", 28},
        {"kilim(3, 5)", 27},
        {"kilim(1)", 27},
        {"kilim(1, var1)", 29},
        {"kilim(var1, 1)", 31},
        {"ctrl(1, 1, 2, 3)", 27},
        {"ctrl(1, 1, 2, 3, 4, 5)", 28},
        {"ctrl(15, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)", 28},
        {"ctrl(1, 32768, 1, 1, 1)", 9},
        {"ctrl(1, -1, 1, 1, 1)", 9},
        {"ctrl_ka(1, -1)", 9},
        {"ctrl_ka(1, pos1)", 29},
        {"ctrl_ka(1)", 27},
        {"ctrl_ka(3, 1)", 27},
        {"velmode(1, 256.1)", 9},     // above the 16.16 range once scaled
        {"velmode(1, 16777217)", 9},  // above the bounds as written
        {"velmode(1, 0x1000001)", 9},
        {"velmode(15, 1, 2, 3, 4, 5)", 28},
        {"velmode(15, var1, var2, var3, var4, var5)", 28},
        {"velmode(3, 1)", 27},
        {"override(257)", 9},
        {"override(pos1)", 29},
        {"override(1, 2)", 11},
        {"override()", 29},
        {"maxacc(1, 2)", 9},  // 65536 does not fit the 16-bit operand
        {"maxacc(1, 0x4000)", 9},
        {"maxacc(1, -0.1)", 9},
        {"maxacc(1, 2.1)", 9},
        {"estop_acc(1, 2.0)", 9},
        {"cscale(1, 2)", 9},
        {"maxacc(15, 1, 1, 1, 1, 1)", 28},
        {"maxacc(3, 1)", 27},
        {"maxacc(1, dc)", 29},
        {"posbrk_out(1, 1)", 27},
        {"posbrk_out(1, 65536, 1)", 9},
        {"posbrk_out(15, 1, 1, 1, 1, 1, 1, 1, 1, 1)", 28},
        {"posbrk_out(1, 1, 1, 1)", 28},
        {"viewvec(0, 1)", 31},
        {"viewvec(16, 1)", 31},
        {"viewvec(var1, 1)", 31},
        {"viewvec(1, 8)", 36},
        {"viewvec(1, -1)", 36},
        {"viewvec(1, var1)", 36},
        {"viewvec(1 1)", 30},
        {"viewvec(1, 1, 1)", 11},
        {"vector4_block(5, on)", 31},
        {"vector4_block(3.5, on)", 31},
        {"vector4_block(var1, on)", 31},
        {"vector4_block(15, 2)", 24},
        {"vector4_block(15, 0.5)", 24},
        {"vector4_block(15, dc)", 24},
        {"vector4_block(15, var1)", 24},
        {"vector4_block(3, on, off)", 28},
        {"vector4_block(15, on)", 27},
        {"vector4_block(15)", 27},
        {"vector4_block(15, 1, 1, 1, 1, 1)", 28},
        {"vector4_block(15, 1, 1, 1, 1, dc)", 24},
        {"vector4_block(15, 1, 1, 1, 1, $)", 16},
    });
}

// The readers on their own: a bare context reading one argument list.
struct ListReader {
    // The list readers take their characters through ctx.pass, which here is a memory stream over
    // text.
    Context ctx;
    // fmemopen reads these bytes in place, so the string must stay alive and unmoved while
    // ctx.pass is open.
    std::string text;
    // A newline is appended, so the list ends with a line end as a source line would.
    explicit ListReader(std::string source) : text(std::move(source) + "\n") {
        ctx.pass = fmemopen(text.data(), text.size(), "r");
        ctx.reporting = true;
        reset_reader(ctx);
        read_char(ctx);
    }
    // The stream is closed in the destructor body, which runs before text is destroyed with the
    // members.
    ~ListReader() { std::fclose(ctx.pass); }
};

// Bounds are picked by position in the list, not by axis. In "(3, 1, 11)" mask 3 reads two values,
// and the second, 11, fails bounds[1], which is 0 to 10. The last value compares equal to 999.3f,
// so values are held in single precision.
TEST(ReadAxisValues, BoundsPerPositionAndSinglePrecision) {
    const std::array<Bounds, 4> bounds{{{0, 1}, {0, 10}, {0, 100}, {0, 1000}}};
    ListReader r("(15, 1, 10, 100, 999.3)");
    ValueList v;
    ASSERT_TRUE(read_axis_values(r.ctx, bounds, KIND_UNCHECKED, v));
    EXPECT_EQ(v.axis_mask, 15);
    ASSERT_EQ(v.count, 4);
    EXPECT_EQ(v.values[3], 999.3f);

    ListReader over("(3, 1, 11)");
    EXPECT_FALSE(read_axis_values(over.ctx, bounds, KIND_UNCHECKED, v));
    EXPECT_EQ(over.ctx.error_count, 1);
}

// The number kind applies on top of the bounds. 70000 lies within ±1e9, yet KIND_WORD refuses it
// and leaves an ERROR token.
TEST(ReadAxisValues, NumberKindApplies) {
    const std::array<Bounds, 1> bounds{{{-1e9, 1e9}}};
    ListReader r("(1, 70000)");
    ValueList v;
    EXPECT_FALSE(read_axis_values(r.ctx, bounds, KIND_WORD, v));
    EXPECT_EQ(r.ctx.tok.code, ERROR);
}

// With a minimum of 2 and a last index of 2, lists of two or three values are read. Lists of one
// or four values are refused.
TEST(ReadValueList, MinimumAndLastIndex) {
    const std::array<Bounds, 1> bounds{{{0, 9}}};
    ValueList v;
    ListReader two("(1, 2)");
    EXPECT_TRUE(read_value_list(two.ctx, 2, 2, bounds, KIND_UNCHECKED, v));
    EXPECT_EQ(v.count, 2);
    ListReader three("(1, 2, 3)");
    EXPECT_TRUE(read_value_list(three.ctx, 2, 2, bounds, KIND_UNCHECKED, v));
    ListReader four("(1, 2, 3, 4)");
    EXPECT_FALSE(read_value_list(four.ctx, 2, 2, bounds, KIND_UNCHECKED, v));
    ListReader one("(1)");
    EXPECT_FALSE(read_value_list(one.ctx, 2, 2, bounds, KIND_UNCHECKED, v));
}

}  // namespace
}  // namespace zuzar::testing
