// The operand encodings and the integer conversion shared by every device command.
#include "commands/args.h"

#include <gtest/gtest.h>

namespace zuzar {
namespace {

// Encodes one value into a fresh Instruction and returns only the first operand_count operands, so
// the expectations compare just what the encoding wrote.
std::vector<int32_t> operands(Encoding e, int32_t v) {
    Instruction ins;
    push_encoded(ins, e, v);
    return {ins.operands.begin(), ins.operands.begin() + ins.operand_count};
}

// Each encoding keeps the low two's-complement bits, low part first: -2 gives 0xFFFE as a Word and
// FE FF FF FF as a ByteQuad, and 0x12345678 comes out 78 56 34 12.
TEST(Encodings, NegativeValuesInEveryEncoding) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(operands(Encoding::Word, -2), (V{0xFFFE}));
    EXPECT_EQ(operands(Encoding::Byte, -2), (V{0xFE}));
    EXPECT_EQ(operands(Encoding::Pair32, -2), (V{0xFFFE, 0xFFFF}));
    EXPECT_EQ(operands(Encoding::BytePair, -2), (V{0xFE, 0xFF}));
    EXPECT_EQ(operands(Encoding::ByteQuad, -2), (V{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(operands(Encoding::ByteQuad, 0x12345678), (V{0x78, 0x56, 0x34, 0x12}));
    for (Encoding e :
         {Encoding::Word, Encoding::Byte, Encoding::Pair32, Encoding::BytePair, Encoding::ByteQuad})
        EXPECT_EQ(static_cast<int>(operands(e, 1).size()), operands_of(e));
}

TEST(Encodings, TruncationAndAxisCount) {
    EXPECT_EQ(truncate_value(2.9), 2);
    EXPECT_EQ(truncate_value(-2.9), -2);
    EXPECT_EQ(truncate_value(4294967295.0), -1);  // kept to the low 32 bits
    // By these expectations only the low four mask bits count unless a width is given: 17 (0x11)
    // gives 1, -1 gives 4, and 0x1FE with 8 gives 7.
    EXPECT_EQ(count_axes(17), 1);
    EXPECT_EQ(count_axes(-1), 4);
    EXPECT_EQ(count_axes(0x1FE, 8), 7);
}

}  // namespace
}  // namespace zuzar
