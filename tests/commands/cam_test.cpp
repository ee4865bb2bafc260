// Cam and cubic-spline commands: their records, bounds, counts and errors.
#include <gtest/gtest.h>

#include "commands/outcome.h"

namespace zuzar::testing {
namespace {

TEST(Cam, Records) {
    expect_records({
        {"cam(1, 6, 10, 20, 30, 40)", {164, 1, 6, 0, 10, 20, 30, 40}},
        {"cam(1, 2, var3, 7)", {164, 1, 2, 1, 2, 7}},
        {"cam(2, 1, 1.9, 32767)", {164, 2, 1, 0, 1, 32767}},
        {"cam(17, 2, 0, 1)", {164, 17, 2, 0, 0, 1}},  // only bits 0..3 select the master
        {"cam(8, 7, 1, 2, 3, 4, 5, var128)", {164, 8, 7, 32, 1, 2, 3, 4, 5, 127}},
        {"cam_pos(2, 1, -1, 5, 6)", {165, 2, 1, 0, 65535, 65535, 5, 6}},
        {"cam_pos(1, 2, var1, var2, var3)", {165, 1, 2, 7, 0, 1, 2}},
        {"cam_pos(1, 6, 2147483647, 0, 32767, -2147483647, 1, var9)",
         {165, 1, 6, 32, 65535, 32767, 0, 32767, 1, 32768, 1, 8}},
        {"cam_probe(1, 2, 2, 3, 4)", {166, 1, 2, 2, 0, 3, 4}},
        {"cam_probe(4, 1, 1.5, var128, 9)", {166, 4, 1, 1, 1, 127, 9}},
    });
}

TEST(Cam, HeadErrors) {
    expect_errors({
        {"cam 1, 2, 1, 2)", "Syntax Error: missing ( .", "1, 2, 1, 2)"},
        {"cam(var1, 2, 1, 2)", bad_axes, "var1, 2, 1, 2)"},
        {"cam(3, 4, 1, 2)", bad_master, "3, 4, 1, 2)"},
        {"cam(0, 4, 1, 2)", bad_master, "0, 4, 1, 2)"},
        {"cam(16, 4, 1, 2)", bad_master, "16, 4, 1, 2)"},
        {"cam(1 2, 1, 2)", comma_expected, "2, 1, 2)"},
        {"cam(1, 3, 1, 2)", bad_slave, "3, 1, 2)"},
        {"cam(1, 17, 1, 2)", bad_slave, "17, 1, 2)"},
        {"cam(1, var1, 1, 2)", bad_slave, "var1, 1, 2)"},
        {"cam_pos(4, 4, 1, 2, 3)", bad_slave, "4, 1, 2, 3)"},
        {"cam_probe(1, 2, 3, 1, 2)", bad_axes, "3, 1, 2)"},
        {"cam_probe(1, 2, 0.5, 1, 2)", bad_axes, "0.5, 1, 2)"},
        {"cam_probe(1, 2, var1, 1, 2)", bad_axes, "var1, 1, 2)"},
        {"cam_probe(1, 2 1, 1, 2)", comma_expected, "1, 1, 2)"},
        {"cam_probe(1, 2)", comma_expected, ")"},
    });
}

TEST(Cam, ValueErrors) {
    expect_errors({
        {"cam(1, 2, 1)", too_few, ")"},
        {"cam(1, 2)", too_few, ")"},
        {"cam(1, 6, 1, 2)", too_few, ")"},
        {"cam(1, 2, 1, 2, 3)", too_many, ")"},
        {"cam(1, 16, 1, 2)", too_many, ")"},  // no slave among axes 1..4
        {"cam(1, 14, 1, 2, 3, 4, 5, 6, 7)", too_many, "7)"},
        {"cam(1, 14, 1, 2, 3, 4, 5, 6, var1)", too_many, "var1)"},
        {"cam(1, 2, 32768, 1)", out_of_range, "32768, 1)"},
        {"cam(1, 2, -0.5, 1)", out_of_range, "-0.5, 1)"},
        {"cam(1, 2, pos1, 1)", number_expected, "pos1, 1)"},
        {"cam(1, 2, 1, )", number_expected, ")"},
        {"cam(1, 2, 1 2)", comma_expected, "2)"},
        {"cam_pos(1, 2, 1, 2)", too_few, ")"},
        {"cam_pos(1, 2, 1, 2, 3, 4)", too_many, ")"},
        {"cam_pos(1, 2, 1, 32768, 3)", out_of_range, "32768, 3)"},
        {"cam_pos(1, 2, 1, 2, -1)", out_of_range, "-1)"},
        {"cam_pos(1, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)", too_many, "10)"},
        {"cam_probe(1, 2, 1, 1)", too_few, ")"},
        {"cam_probe(1, 14, 1, 1, 2, 3, 4, 5, 6, 7)", too_many, "7)"},
        {"cam_probe(1, 2, 1, 1, 32768)", out_of_range, "32768)"},
    });
}

TEST(CamPoint, RecordsAndErrors) {
    expect_records({
        {"cam_point(1, 2, 3, 4, var1)", {179, 16, 1, 2, 3, 4, 0, 0}},
        {"cam_point(-1, 70000, -2147483647, 2147483647, -2.5)",
         {179, 0, 65535, 4464, 1, 65535, 32767, 65534, 65535}},
        {"cam_point(var1, var2, var3, var4, var5)", {179, 31, 0, 1, 2, 3, 4}},
    });
    expect_errors({
        {"cam_point(1, 2, 3, 4)", too_few, ")"},
        {"cam_point()", too_few, ")"},
        {"cam_point(1, 2, 3, 4, 5, 6)", too_many, "6)"},
        {"cam_point(1, 2, 3, 4, 5, var1)", too_many, "var1)"},
        {"cam_point(1, pos1, 3, 4, 5)", number_expected, "pos1, 3, 4, 5)"},
        {"cam_point(1, 2 3, 4, 5)", comma_expected, "3, 4, 5)"},
    });
}

TEST(CubicRate, RecordsAndErrors) {
    expect_records({
        {"cubic_rate(5)", {161, 0, 5}},
        {"cubic_rate(5.9)", {161, 0, 5}},
        {"cubic_rate(511)", {161, 0, 511}},
        {"cubic_rate(var2)", {161, 1, 1}},
    });
    const char* bad_rate = "Invalid block transfer rate.";
    expect_errors({
        {"cubic_rate(4)", bad_rate, "4)"},
        {"cubic_rate(4.99)", bad_rate, "4.99)"},
        {"cubic_rate(511.5)", bad_rate, "511.5)"},
        {"cubic_rate(pos1)", bad_rate, "pos1)"},
        {"cubic_rate()", bad_rate, ")"},
        {"cubic_rate(5, 6)", "Syntax Error: missing ) .", ", 6)"},
    });
}

TEST(CubicScale, RecordsAndErrors) {
    const std::string full =
        "cubic_scale(15, 1, 2147483647, -1, -2147483647, 0.25, 0, -0.25, 65536";
    expect_records({
        {"cubic_scale(1, 0.5, 100)", {176, 1, 0, 0, 32, 100, 0, 0, 0}},
        {"cubic_scale(1, -2, -1)", {176, 1, 0, 0, 128, 255, 255, 255, 255}},
        {"cubic_scale(5, var1, 1, 1.99, var2)", {176, 5, 9, 0, 1, 0, 0, 0, 92, 127, 1}},
        {(full + ")").c_str(), {176, 15, 0,  0, 64, 255, 255, 255, 127, 0, 192, 1, 0, 0,
                                128, 0,  16, 0, 0,  0,   0,   0,   240, 0, 0,   1, 0}},
    });
    const char* wrong_points = "Wrong number of points.";
    // Written without blanks so that the caret stays within the report's 80 columns.
    const std::string four_axes = "cubic_scale(15,1,2147483647,-1,-2147483647,0.25,0,-0.25,65536";
    const std::string full_number = four_axes + ",1)";
    const std::string full_variable = four_axes + ",var1)";
    expect_errors({
        {"cubic_scale(1, 2, 100)", wrong_points, "2, 100)"},
        {"cubic_scale(1, -2.0001, 100)", wrong_points, "-2.0001, 100)"},
        {"cubic_scale(1, 0.5)", too_few, ")"},
        {"cubic_scale(1)", too_few, ")"},
        {"cubic_scale(3, 0.5, 1)", too_few, ")"},
        {"cubic_scale(1, 0.5, 1, 0.5)", too_many, ")"},
        // A value arriving when 24 operands are stored is refused at once.
        {full_number.c_str(), too_many, "1)"},
        {full_variable.c_str(), too_many, "var1)"},
        {"cubic_scale(var1, 1, 1)", bad_axes, "var1, 1, 1)"},
        {"cubic_scale(1, pos1, 1)", number_expected, "pos1, 1)"},
        {"cubic_scale(1 0.5, 1)", comma_expected, "0.5, 1)"},
    });
}

TEST(CubicInt, RecordsAndErrors) {
    expect_records({
        {"cubic_int(0, 2000, 32767, 255)", {177, 0, 0, 2000, 32767, 255}},
        {"cubic_int(var1, 1.5, var4, 1)", {177, 5, 0, 1, 3, 1}},
    });
    const char* wrong_points = "Wrong number of points.";
    expect_errors({
        {"cubic_int(0, 2001, 1, 1)", wrong_points, "2001, 1, 1)"},
        {"cubic_int(-1, 1, 1, 1)", wrong_points, "-1, 1, 1, 1)"},
        {"cubic_int(0, 1, 32768, 1)", out_of_range, "32768, 1)"},
        {"cubic_int(0, 1, 1, 0)", out_of_range, "0)"},
        {"cubic_int(0, 1, 1, 256)", out_of_range, "256)"},
        {"cubic_int(0, 1, 1)", too_few, ")"},
        {"cubic_int()", too_few, ")"},
        {"cubic_int(0, 1, 1, 1, 1)", too_many, "1)"},
        {"cubic_int(0, 1, 1, 1, var1)", too_many, "var1)"},
        {"cubic_int(pos1, 1, 1, 1)", "Syntax error.", "pos1, 1, 1, 1)"},
    });
}

}  // namespace
}  // namespace zuzar::testing
