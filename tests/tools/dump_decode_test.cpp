// zuzar-dump's decoders: real48 and the scaled formats back to the decimals that made them, the
// layout table against the opcode table, records of any operands, linearmove segments
// integrated against the planner, and the JSON and SVG renderings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "commands/opcodes.h"
#include "dump_support.h"
#include "lang/real48.h"
#include "layouts.h"
#include "motion.h"
#include "numbers.h"
#include "profile/profile.h"

namespace zuzar::testing {
namespace {

TEST(DumpNumbers, Real48BackToItsValue) {
    struct Case {
        uint16_t a, b, c;
        double value;
    };
    const Case cases[] = {
        {0x0000, 0, 0, 1.0},  {0xFF00, 0, 0, 0.5},  {0x0220, 0, 0, 5.0},  {0x02E0, 0, 0, -5.0},
        {0x00C0, 0, 0, -1.5}, {0xFF80, 0, 0, -1.0}, {0x0080, 0, 0, -2.0}, {0x8000, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dump::from_real48(c.c, c.b, c.a), c.value) << c.value;
        EXPECT_EQ(std::strtod(dump::real48_text(c.c, c.b, c.a).c_str(), nullptr), c.value);
    }
    EXPECT_EQ(dump::real48_text(0xCCCD, 0xCCCC, 0xFC4C), "0.1");
    EXPECT_NEAR(dump::from_real48(0xCCCD, 0xCCCC, 0xFC4C), 0.1, 1e-13);
}

TEST(DumpNumbers, Real48TextIsShortAndExact) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        double v = mantissa(random) * std::pow(10.0, exponent(random));
        Real48 r = to_real48(v);
        std::string text = dump::real48_text(r.c, r.b, r.a);
        EXPECT_EQ(to_real48(std::strtod(text.c_str(), nullptr)), r) << v << " " << text;
        // 40 bits of mantissa need at most 14 significant digits.
        std::string digits;
        for (char ch : text.substr(0, text.find('e')))
            if (ch >= '0' && ch <= '9') digits += ch;
        digits.erase(0, digits.find_first_not_of('0'));
        digits.erase(digits.find_last_not_of('0') + 1);
        EXPECT_LE(digits.size(), 14u) << text;
    }
    // Decimals as written come back as written.
    for (const char* written : {"0.1", "0.2", "0.3", "1.1", "99.99", "-0.07", "123456.789",
                                "2147483647", "1e-20", "3.3333"}) {
        Real48 r = to_real48(std::strtod(written, nullptr));
        std::string text = dump::real48_text(r.c, r.b, r.a);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(written, nullptr)) << written;
    }
}

TEST(DumpNumbers, ScaledValuesReadAsWritten) {
    EXPECT_EQ(dump::scaled_text(655360, 65536), "10");
    EXPECT_EQ(dump::scaled_text(static_cast<int64_t>(1.3 * 65536), 65536), "1.3");
    EXPECT_EQ(dump::scaled_text(static_cast<int64_t>(-0.1 * 65536), 65536), "-0.1");
    EXPECT_EQ(dump::scaled_text(16384, 32768), "0.5");
    EXPECT_EQ(dump::scaled_text(983, 32768), "0.03");
    EXPECT_EQ(dump::scaled_text(192, 128), "1.5");
    EXPECT_EQ(dump::scaled_text(-128, 128), "-1");
    EXPECT_EQ(dump::scaled_text(0, 65536), "0");
}

// Every keyword of the opcode table has a layout, and every layout reads records built to it.
TEST(DumpLayouts, CoverTheOpcodeTableAndReadCleanly) {
    for (const Opcode& op : opcode_table)
        EXPECT_NE(dump::find_layout(op.hllcode, op.command_code), nullptr) << op.keywords;
    for (int code : {16, 17, 18, 19, 20, 21, 22, 23, 24, 28, 29, 30,  31,  32,  33,  34, 35,
                     42, 43, 44, 45, 46, 47, 52, 53, 54, 57, 58, 59,  60,  61,  62,  63, 64,
                     65, 66, 75, 76, 77, 78, 79, 80, 97, 98, 99, 100, 101, 102, 104, 105})
        EXPECT_NE(dump::find_layout(code, 0), nullptr) << code;
    // With no operands beyond the command code each layout either reads nothing more or says
    // where the operands end; no layout names a kind the reader does not know.
    std::mt19937 random(3);
    for (std::size_t i = 0; i < dump::layout_count(); ++i) {
        const dump::Layout& l = dump::layouts()[i];
        for (int trial = 0; trial < 200; ++trial) {
            dump::RawRecord r;
            r.index = 7;
            r.hllcode = l.hllcode;
            std::size_t n = random() % 90;
            if (l.hllcode == command_record) r.operands.push_back(l.command_code);
            for (std::size_t k = 0; k < n; ++k)
                r.operands.push_back(static_cast<uint16_t>(
                    trial % 3 == 0 ? random() : random() % (trial % 3 == 1 ? 4 : 300)));
            dump::AxisChain chain;
            dump::Decoded d = dump::decode_record(r, chain);
            for (const std::string& p : d.problems)
                EXPECT_EQ(p.find("layout kind"), std::string::npos) << p;
        }
    }
}

// A segment planned by the compiler's planner, emitted as the linearmove record packs it.
dump::Segment planned(int32_t p1, double v1, int32_t p2, double v2, int32_t t, double acc,
                      double previous_end = NAN) {
    profile_segment given;
    given.p1 = p1;
    given.v1 = static_cast<int32_t>(v1 * 65536);
    given.p2 = p2;
    given.v2 = static_cast<int32_t>(v2 * 65536);
    given.time = t;
    given.acceleration = static_cast<int32_t>(acc * 32768);
    ProfilePlan plan = plan_segment(given);
    EXPECT_FALSE(plan.failed());
    const profile_segment& s = plan.segment;
    dump::SegmentWords w;
    w.jerk_time = s.jerk_time;
    w.time = s.time;
    w.acceleration = s.acceleration;
    if (s.jerk_time != 0)
        w.rest = {s.jerk, s.va, s.pa, s.vb, s.pb, s.v2, s.p2};
    else
        w.rest = {s.vb, s.v2, s.p2, 0, 0, 0, 0};
    return dump::analyse_segment(1, w, previous_end, 3);
}

TEST(DumpMotion, SCurveIntegratesToItsEnd) {
    // The worked S-curve: 0 to 10000 counts, standstill to 20 counts/sample in 1000 samples.
    dump::Segment g = planned(0, 0, 10000, 20, 1000, 0.03);
    EXPECT_EQ(g.kind, "S-curve");
    EXPECT_EQ(g.duration, 1000);
    EXPECT_EQ(g.jerk_time, 333);
    EXPECT_EQ(g.plateau_time, 334);
    EXPECT_TRUE(g.start_known);
    EXPECT_NEAR(g.start_position, 0, 1);
    EXPECT_NEAR(g.start_velocity, 0, 1e-4);
    EXPECT_NEAR(g.reached_end_position, 10000, 1);
    EXPECT_NEAR(g.reached_end_velocity, 20, 1e-3);
    EXPECT_NEAR(g.plateau_end_position, g.written_pb, 1);
    EXPECT_NEAR(g.plateau_end_velocity, g.written_vb, 1e-3);
    EXPECT_NEAR(g.peak_velocity, 20, 1e-3);
    EXPECT_NEAR(g.peak_acceleration, 0.02998, 1e-4);
    // Deceleration from a moving start.
    g = planned(30000, 20, 40000, 0, 1000, 0.03);
    EXPECT_NEAR(g.start_position, 30000, 1);
    EXPECT_NEAR(g.start_velocity, 20, 1e-3);
    EXPECT_NEAR(g.reached_end_position, 40000, 1);
    EXPECT_NEAR(g.reached_end_velocity, 0, 1e-3);
}

TEST(DumpMotion, RampAndConstantVelocity) {
    // The ramp's record does not carry its start: without a previous segment the start is
    // what the displacement implies; after one it is where that segment ended.
    dump::Segment g = planned(0, 0, 1000, 10, 0, 1);
    EXPECT_EQ(g.kind, "ramp");
    EXPECT_EQ(g.duration, 200);
    EXPECT_FALSE(g.start_known);
    EXPECT_NEAR(g.displacement, 1000, 0.01);
    EXPECT_NEAR(g.start_velocity, 0, 1e-4);
    EXPECT_NEAR(g.peak_acceleration, 0.05, 1e-6);
    g = planned(0, 0, 1000, 10, 0, 1, 2.0);
    EXPECT_TRUE(g.start_known);
    EXPECT_NEAR(g.reached_end_position, 1002, 0.01);
    // A rounded-down time: the end velocity used stays V2, so the ramp falls short of P2.
    g = planned(0, 0, 1010, 10, 0, 1, 0.0);
    EXPECT_NEAR(g.reached_end_position - g.written_end_position, -10, 0.01);
    // Constant velocity with its time rounded to the grid: the velocity is adjusted instead.
    g = planned(0, 10, 1100, 10, 0, 1, 0.0);
    EXPECT_EQ(g.kind, "constant velocity");
    EXPECT_EQ(g.duration, 100);
    EXPECT_NEAR(g.reached_end_position, 1100, 0.01);
    EXPECT_NEAR(g.reached_end_velocity, 11, 1e-4);
    EXPECT_NEAR(g.written_end_velocity, 10, 1e-9);
}

TEST(DumpRender, MotionExampleListingJsonAndSvg) {
    Scratch s;
    std::ifstream in(std::string(ZUZAR_SOURCE_DIR) + "/examples/motion.hll");
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(source.empty());
    s.compile(source);
    ASSERT_EQ(s.errors(), 0) << s.report();
    std::string lod = (s.dir / "prog.LOD").string(), svg = (s.dir / "prog.svg").string();
    ToolRun text = run_tool({lod});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("axis 1: S-curve, 1000 samples = 200 ms (jerk 333, constant "
                            "acceleration 334, jerk 333 samples)"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("axis 2: ramp, 1000 samples = 200 ms"), std::string::npos);
    EXPECT_NE(text.out.find("axis 2: constant velocity"), std::string::npos);
    EXPECT_NE(text.out.find("start: 5000 counts, 10 counts/sample (where the axis 2 segment of "
                            "record #1 ended)"),
              std::string::npos);
    ToolRun json = run_tool({"--json", "--svg", svg, lod});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out.front(), '{');
    EXPECT_NE(json.out.find("\"segments\": [{\"axis\": 1, \"kind\": \"S-curve\""),
              std::string::npos);
    std::string picture = s.read("prog.svg");
    EXPECT_EQ(picture.rfind("<?xml", 0), 0u);
    std::size_t panels = 0, curves = 0;
    for (std::size_t at = 0; (at = picture.find("<g id=\"record-", at)) != std::string::npos; ++at)
        ++panels;
    for (std::size_t at = 0; (at = picture.find("<polyline", at)) != std::string::npos; ++at)
        ++curves;
    EXPECT_EQ(panels, 3u);
    EXPECT_EQ(curves, 6u);
    EXPECT_NE(picture.find("velocity (counts/sample)"), std::string::npos);
    EXPECT_NE(picture.find("time (ms)"), std::string::npos);
    EXPECT_EQ(picture.substr(picture.size() - 7), "</svg>\n");
}

TEST(DumpRender, JsonEscapesStrings) {
    Dumped d("main:\n cprintstr(\"a\\b\")\nend\nplc_program:\nend\n");
    std::ostringstream out;
    dump::render_json(out, "q\"uote.LOD", d.file, d.records);
    EXPECT_NE(out.str().find("\"file\": \"q\\\"uote.LOD\""), std::string::npos);
    EXPECT_NE(out.str().find("\"text\": \"cprintstr(\\\"a\\\\\\\\b\\\")\""), std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace zuzar::testing
