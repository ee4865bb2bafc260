// The segment planner on its own: values in, the planned segment and its reports out.
#include "profile/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuzar {
namespace {

using Kind = ProfileEvent::Kind;

ProfileEvent warning(int w, std::string text = {}) {
    return {Kind::Warning, w, std::move(text)};
}
ProfileEvent error(int code) {
    return {Kind::Error, code, {}};
}
ProfileEvent note(std::string text) {
    return {Kind::Note, 0, std::move(text)};
}

std::vector<int> numbers(const std::vector<ProfileEvent>& events, Kind kind) {
    std::vector<int> out;
    for (const ProfileEvent& e : events)
        if (e.kind == kind) out.push_back(e.number);
    return out;
}

profile_segment segment(int32_t p1, int32_t v1, int32_t p2, int32_t v2, int32_t time,
                        int32_t acceleration) {
    profile_segment s;
    s.p1 = p1;
    s.v1 = v1;
    s.p2 = p2;
    s.v2 = v2;
    s.time = time;
    s.acceleration = acceleration;
    return s;
}

constexpr int32_t counts_per_sample = 65536;  // 1 count/sample in 16.16

// The worked S-curve: 10000 counts from standstill to 20 counts/sample in 1000 samples, with
// three accelerations: one between the ramp's and the peak's (kept), one above the peak
// (lowered, warning 2) and one below the ramp's (raised, warning 3).
struct SCurveCase {
    const char* name;
    int32_t acceleration;  // 17.15
    int32_t jerk_time, plateau_time, planned_acceleration, jerk, va, pa, vb, pb;
    std::vector<ProfileEvent> events;
};

TEST(Profile, WorkedSCurves) {
    const std::string jerk_a = "    Jerk  = 0.00009004507 (counts/200\xE6s^3)";
    const std::vector<SCurveCase> cases = {
        {"kept", 983, 333, 334, 32196156, 386740, 327188, 554, 983531, 3894, {note(jerk_a)}},
        {"lowered",
         1638,
         494,
         12,
         42440388,
         343646,
         639817,
         1607,
         670902,
         1727,
         {warning(2, "  New Acc. =  0.039597 * 1.000000 (counts/200\xE6s)\xFD"),
          note("    Jerk  = 0.00008001152 (counts/200\xE6s^3)")}},
        {"raised",
         327,
         9,
         982,
         21669865,
         9631051,
         5951,
         0,
         1304768,
         9820,
         {warning(3, "  New Acc. =  0.020187 * 1.000000 (counts/200\xE6s)\xFD"),
          note("    Jerk  = 0.00224240383 (counts/200\xE6s^3)")}},
    };
    for (const SCurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProfilePlan plan =
            plan_segment(segment(0, 0, 10000, 20 * counts_per_sample, 1000, c.acceleration));
        const profile_segment& s = plan.segment;
        EXPECT_FALSE(plan.failed());
        EXPECT_EQ(s.jerk_time, c.jerk_time);
        EXPECT_EQ(s.time, c.plateau_time);
        EXPECT_EQ(s.acceleration, c.planned_acceleration);
        EXPECT_EQ(s.jerk, c.jerk);
        EXPECT_EQ(s.va, c.va);
        EXPECT_EQ(s.pa, c.pa);
        EXPECT_EQ(s.vb, c.vb);
        EXPECT_EQ(s.pb, c.pb);
        EXPECT_EQ(s.p1, 0);
        EXPECT_EQ(s.p2, 10000);
        EXPECT_EQ(s.v1, 0);
        EXPECT_EQ(s.v2, 20 * counts_per_sample);
        EXPECT_EQ(plan.events, c.events);
    }
}

// A given time off the 5 ms grid is truncated with warning 7; the plan goes on with it.
TEST(Profile, SCurveTimeTruncatedToGrid) {
    ProfilePlan plan = plan_segment(segment(0, 0, 10000, 20 * counts_per_sample, 1010, 983));
    ASSERT_FALSE(plan.failed());
    ASSERT_EQ(plan.events.size(), 2u);
    EXPECT_EQ(plan.events[0], warning(7, "  Truncated T = 1000.000000 * 1.000000 (200\xE6s)"));
    EXPECT_EQ(plan.segment.jerk_time, 333);
    EXPECT_EQ(plan.segment.time, 334);
    EXPECT_EQ(plan.segment.acceleration, 32196156);
}

// The factors of the adjustment lines come from the units.
TEST(Profile, AdjustmentLinesPrintUserUnits) {
    ProfilePlan plan = plan_segment(segment(0, 0, 10000, 20 * counts_per_sample, 1010, 983),
                                    ProfileUnits{1.0, 2.0});
    ASSERT_FALSE(plan.events.empty());
    EXPECT_EQ(plan.events[0], warning(7, "  Truncated T = 500.000000 * 2.000000 (200\xE6s)"));
}

// The time must lie within 25 samples of the time the move needs at its mean velocity (Ta);
// further away it is replaced by Ta rounded down to the grid.
TEST(Profile, SCurvePositionVelocityTimeCheck) {
    const int32_t v2 = 20 * counts_per_sample;  // Ta = dP / 10 counts/sample
    struct Case {
        int32_t displacement, time;
        bool adjusted;
        int32_t total_time;  // 2 * jerk_time + plateau_time
    };
    for (const Case& c : std::vector<Case>{
             {10000, 975, false, 975},    // Ta 1000: 25 below
             {10000, 1025, false, 1025},  // 25 above
             {10250, 1000, false, 1000},  // Ta 1025
             {10260, 1000, true, 1025},   // Ta 1026: 26 away
             {9740, 1000, true, 950},     // Ta 974
         }) {
        SCOPED_TRACE(c.displacement);
        ProfilePlan plan = plan_segment(segment(0, 0, c.displacement, v2, c.time, 983));
        ASSERT_FALSE(plan.failed());
        const auto warnings = numbers(plan.events, Kind::Warning);
        EXPECT_EQ(!warnings.empty() && warnings[0] == 8, c.adjusted);
        EXPECT_EQ(2 * plan.segment.jerk_time + plan.segment.time, c.total_time);
        if (c.adjusted) {
            EXPECT_EQ(plan.events[0].text, "  Modified T = " + std::to_string(c.total_time) +
                                               ".000000 * 1.000000 (200\xE6s)");
        }
    }
}

// Every report the S-curve makes, in order, for the cases that end it or warn.
TEST(Profile, SCurveFailuresAndWarnings) {
    const int32_t v10 = 10 * counts_per_sample;
    struct Case {
        const char* name;
        profile_segment given;
        std::vector<int> warnings, errors;
    };
    const std::vector<Case> cases = {
        {"time truncated to zero", segment(0, 0, 1000, v10, 24, 983), {7}, {61}},
        {"velocities cancel", segment(0, -v10, 1000, v10, 1000, 983), {}, {63}},
        {"velocities cancel, positions irrelevant", segment(50, v10, -50, -v10, 500, 0), {}, {63}},
        {"impossible move", segment(0, 0, -1000, v10, 1000, 983), {}, {57}},
        {"short time", segment(0, 0, 375, v10, 75, 16384), {9, 9, 2}, {}},
        {"acceleration truncates to zero",
         segment(0, 0, 75000, counts_per_sample, 150000, 32768),
         {2},
         {62}},
        {"jerk phase beyond 15 bits",
         segment(0, 0, 50000, counts_per_sample, 100000, 1),
         {2},
         {65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfilePlan plan = plan_segment(c.given);
        EXPECT_EQ(numbers(plan.events, Kind::Warning), c.warnings);
        EXPECT_EQ(numbers(plan.events, Kind::Error), c.errors);
        EXPECT_EQ(plan.failed(), !c.errors.empty());
    }
}

// A jerk phase that truncates to zero samples would divide by zero: error 68 instead of an
// undefined jerk.
TEST(Profile, SCurveJerkPhaseOfZeroSamplesIsRefused) {
    // 375 counts from standstill to 10 counts/sample in 75 samples, acceleration 0: raised to
    // 1.01 * Aav, which leaves a jerk phase of 0.74 samples.
    ProfilePlan plan = plan_segment(segment(0, 0, 375, 10 * counts_per_sample, 75, 0));
    EXPECT_TRUE(plan.failed());
    EXPECT_EQ(numbers(plan.events, Kind::Warning), (std::vector<int>{9, 9, 3}));
    EXPECT_EQ(numbers(plan.events, Kind::Error), (std::vector<int>{68}));
    EXPECT_EQ(numbers(plan.events, Kind::Note), std::vector<int>{});
}

// A jerk or acceleration that its 32-bit field cannot hold is refused, never wrapped.
TEST(Profile, SCurveResultOutsideItsFieldIsRefused) {
    // Standstill to 128 counts/sample in 125 samples: a one-sample jerk phase, and a jerk of
    // about 67650 counts/sample^3 * 2^16, beyond 2^31 once scaled to 2^32.
    ProfilePlan plan = plan_segment(segment(0, 0, 8000, 128 * counts_per_sample, 125, 0));
    EXPECT_TRUE(plan.failed());
    EXPECT_EQ(numbers(plan.events, Kind::Warning), (std::vector<int>{3}));
    EXPECT_EQ(numbers(plan.events, Kind::Error), (std::vector<int>{34}));
}

// Error 64 lets the computation run on: what follows is still reported.
TEST(Profile, TimeBeyond26BitsRunsOn) {
    // A time of 2^25 + 48 samples: truncated (warning 7), error 64, and the plan continues
    // until the acceleration, lowered (warning 2), truncates to zero (error 62).
    ProfilePlan plan = plan_segment(segment(0, 0, 16777238, counts_per_sample, 33554480, 65536));
    EXPECT_TRUE(plan.failed());
    ASSERT_EQ(plan.events.size(), 4u);
    EXPECT_EQ(plan.events[0], warning(7, "  Truncated T = 33554475.000000 * 1.000000 (200\xE6s)"));
    EXPECT_EQ(plan.events[1], error(64));
    EXPECT_EQ(plan.events[2].number, 2);
    EXPECT_EQ(plan.events[3], error(62));

    // Constant velocity: 1000 counts at 1/65536 count/sample takes 65536000 samples.
    ProfilePlan slow = plan_segment(segment(0, 1, 1000, 1, 0, 0));
    EXPECT_EQ(slow.events, (std::vector<ProfileEvent>{error(64)}));
    EXPECT_TRUE(slow.failed());
}

// Mirroring a move (all positions and velocities negated) mirrors its plan: negated positions,
// velocities, acceleration and jerk, the same times. This holds for a small deceleration too,
// whose raised acceleration rounds away from zero on either side.
TEST(Profile, MirroredSCurveMirrorsThePlan) {
    const std::vector<profile_segment> moves = {
        segment(0, 0, 10000, 20 * counts_per_sample, 1000, 983),
        segment(0, 0, 10000, 20 * counts_per_sample, 1000, 1638),
        segment(0, 0, 10000, 20 * counts_per_sample, 1010, 327),
        segment(100, 3 * counts_per_sample, 2600, 7 * counts_per_sample, 500, 200),
        // A slight slowdown: Aav = -1.5, raised to -2 (not truncated to -1, then 0).
        segment(0, 655360, 9989, 653860, 1000, 0),
    };
    for (const profile_segment& m : moves) {
        SCOPED_TRACE(m.p2);
        ProfilePlan plan = plan_segment(m);
        ProfilePlan mirror =
            plan_segment(segment(-m.p1, -m.v1, -m.p2, -m.v2, m.time, m.acceleration));
        ASSERT_FALSE(plan.failed());
        ASSERT_FALSE(mirror.failed());
        const profile_segment &s = plan.segment, &r = mirror.segment;
        EXPECT_EQ(r.jerk_time, s.jerk_time);
        EXPECT_EQ(r.time, s.time);
        EXPECT_EQ(r.acceleration, -s.acceleration);
        EXPECT_EQ(r.jerk, -s.jerk);
        EXPECT_EQ(r.va, -s.va);
        EXPECT_EQ(r.vb, -s.vb);
        EXPECT_EQ(r.pa, -s.pa);
        EXPECT_EQ(r.pb, -s.pb);
        EXPECT_EQ(numbers(mirror.events, Kind::Warning), numbers(plan.events, Kind::Warning));
    }
    ProfilePlan slowdown = plan_segment(segment(0, 655360, 9989, 653860, 1000, 0));
    EXPECT_EQ(slowdown.events[0],
              warning(3, "  New Acc. = -0.000031 * 1.000000 (counts/200\xE6s)\xFD"));
    EXPECT_EQ(slowdown.segment.jerk_time, 250);
}

TEST(Profile, Ramps) {
    const int32_t v10 = 10 * counts_per_sample;
    struct Case {
        const char* name;
        profile_segment given;
        int32_t time, vb, acceleration;
        std::vector<ProfileEvent> events;
    };
    const std::vector<Case> cases = {
        // 1000 counts from standstill to 10 counts/sample: 200 samples at 3276.8 / 65536.
        {"exact", segment(0, 0, 1000, v10, 0, 1), 200, v10, 53687091, {}},
        // 1010 counts: 202 samples, rounded down to 200; the exact end velocity (661913)
        // would exceed the change asked for, so V2 stays.
        {"end velocity kept", segment(0, 0, 1010, v10, 0, 1), 200, v10, 53687091, {}},
        {"slowing down", segment(0, v10, 1000, 0, 0, 0), 200, 0, -53687091, {}},
        // Slowing down over 990 counts: 198 samples, rounded down to 175; covering the
        // distance in 175 samples needs a smaller change, to 86133 / 65536 counts/sample.
        {"end velocity raised", segment(0, v10, 990, 0, 0, 0), 175, 86133, -53292658, {}},
        // 50 counts/sample reached in 25 samples: 131072 exactly, one past the field.
        {"at the limit",
         segment(0, 0, 625, 50 * counts_per_sample, 0, 0),
         25,
         50 * counts_per_sample,
         2147483647,
         {warning(2)}},
        {"above the limit",
         segment(0, 0, 3200, 256 * counts_per_sample, 0, 0),
         25,
         256 * counts_per_sample,
         2147483647,
         {warning(2)}},
        {"below the limit",
         segment(0, 0, -3200, -256 * counts_per_sample, 0, 0),
         25,
         -256 * counts_per_sample,
         -2147483647 - 1,
         {warning(2)}},
        {"at the negative limit",
         segment(0, 0, -625, -50 * counts_per_sample, 0, 0),
         25,
         -50 * counts_per_sample,
         -2147483647 - 1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfilePlan plan = plan_segment(c.given);
        EXPECT_FALSE(plan.failed());
        EXPECT_EQ(plan.segment.time, c.time);
        EXPECT_EQ(plan.segment.vb, c.vb);
        EXPECT_EQ(plan.segment.acceleration, c.acceleration);
        EXPECT_EQ(plan.segment.jerk, 0);
        EXPECT_EQ(plan.segment.jerk_time, 0);
        EXPECT_EQ(plan.segment.v2, c.given.v2);
        EXPECT_EQ(plan.events, c.events);
    }
}

TEST(Profile, RampFailures) {
    const int32_t v10 = 10 * counts_per_sample;
    EXPECT_EQ(plan_segment(segment(0, -v10, 1000, v10, 0, 0)).events,
              std::vector<ProfileEvent>{error(33)});
    EXPECT_EQ(plan_segment(segment(0, 0, 10, v10, 0, 0)).events,
              std::vector<ProfileEvent>{error(61)});
    // 2^25 samples exceeded: error 64 after the plan is complete.
    ProfilePlan slow = plan_segment(segment(0, 0, 1000000, 4, 0, 0));
    EXPECT_EQ(slow.events, std::vector<ProfileEvent>{error(64)});
}

TEST(Profile, ConstantVelocity) {
    const int32_t v10 = 10 * counts_per_sample;
    // 1000 counts at 10 counts/sample: 100 samples, the velocity unchanged.
    ProfilePlan exact = plan_segment(segment(0, v10, 1000, v10, 555, 77));
    EXPECT_TRUE(exact.events.empty());
    EXPECT_EQ(exact.segment.time, 100);
    EXPECT_EQ(exact.segment.vb, v10);
    EXPECT_EQ(exact.segment.acceleration, 0);
    EXPECT_EQ(exact.segment.jerk_time, 0);

    // 110 samples, rounded down to 100: the velocity rises by 10 %.
    ProfilePlan faster = plan_segment(segment(0, v10, 1100, v10, 0, 0));
    EXPECT_EQ(faster.events, std::vector<ProfileEvent>{warning(
                                 8, "  Modified V = 11.000000 * 1.000000 (counts/200\xE6s)")});
    EXPECT_EQ(faster.segment.time, 100);
    EXPECT_EQ(faster.segment.vb, 11 * counts_per_sample);
    EXPECT_EQ(faster.segment.v2, v10);

    // The velocity used takes the sign of the displacement: a positive velocity on a move
    // backwards is reported as changed.
    ProfilePlan back = plan_segment(segment(1000, -v10, 0, -v10, 0, 0));
    EXPECT_TRUE(back.events.empty());
    EXPECT_EQ(back.segment.vb, -v10);
    ProfilePlan reversed = plan_segment(segment(1000, v10, 0, v10, 0, 0));
    EXPECT_EQ(reversed.events, std::vector<ProfileEvent>{warning(
                                   8, "  Modified V = -10.000000 * 1.000000 (counts/200\xE6s)")});
    EXPECT_EQ(reversed.segment.vb, -v10);

    // 0.4 % faster: within half a per cent, no warning.
    ProfilePlan close = plan_segment(segment(0, v10, 10040, v10, 0, 0));
    EXPECT_TRUE(close.events.empty());
    EXPECT_EQ(close.segment.time, 1000);

    EXPECT_EQ(plan_segment(segment(0, 0, 1000, 0, 100, 5)).events,
              std::vector<ProfileEvent>{error(33)});
    EXPECT_EQ(plan_segment(segment(0, v10, 10, v10, 0, 0)).events,
              std::vector<ProfileEvent>{error(61)});
}

}  // namespace
}  // namespace zuzar
