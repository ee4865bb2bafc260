// The three segment computations. Every step runs in double precision in the order written
// here, because the emitted words must come out bit for bit the same on every build.
#include "profile/profile.h"

#include <cmath>
#include <cstdio>

#include "lex/messages.h"

namespace zuzar {

namespace {

constexpr double tl_limit = 33554432.0;  // 2^25 samples: the move time register's range
constexpr double ts_limit = 32768.0;     // the jerk time register's range
constexpr double short_time = 100.0;     // 20 ms
constexpr double grid = 25.0;            // 5 ms in samples
constexpr double sixth = 1.0 / 6.0;

// Adjustment lines, in code page 437: 0xE6 is the micro sign, 0xFD the superscript two.
constexpr const char* modified_v_line = "  Modified V = %9.6f * %f (counts/200\xE6s)";
constexpr const char* truncated_t_line = "  Truncated T = %f * %f (200\xE6s)";
constexpr const char* modified_t_line = "  Modified T = %f * %f (200\xE6s)";
constexpr const char* new_acc_line = "  New Acc. = %9.6f * %f (counts/200\xE6s)\xFD";
constexpr const char* jerk_line = "    Jerk  = %13.11f (counts/200\xE6s^3)";

// One line from its pattern (one of the above) and its numbers.
std::string format(const char* pattern, double a, double b = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

// A truncated value that a signed 32-bit field holds (NaN and infinities do not).
bool fits_int32(double truncated) {
    return truncated >= -2147483648.0 && truncated <= 2147483647.0;
}

// Truncation toward zero, held to the 32-bit range (NaN gives 0): the fields of a segment that
// an error has already condemned still get a defined value.
int32_t to_int32(double v) {
    if (std::isnan(v)) return 0;
    double t = std::trunc(v);
    if (t > 2147483647.0) return INT32_MAX;
    if (t < -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(t);
}

class Planner {
  public:
    Planner(const profile_segment& given, const ProfileUnits& units) : units_(units) {
        plan_.segment = given;
        profile_segment& s = plan_.segment;
        s.pa = s.p1;
        s.pb = s.p2;
        s.va = s.v1;
        s.vb = s.v2;
        s.jerk = 0;
        s.jerk_time = 0;
        dp_ = static_cast<double>(static_cast<int64_t>(s.p2) - s.p1);
        dv_ = static_cast<double>(static_cast<int64_t>(s.v2) - s.v1);
    }

    profile_segment& seg() { return plan_.segment; }
    double dp() const { return dp_; }
    double dv() const { return dv_; }

    // Factors from user units to controller units.
    double velocity_factor() const { return units_.position_scale / units_.time_scale; }
    double time_factor() const { return units_.time_scale; }
    double acceleration_factor() const {
        return units_.position_scale / (units_.time_scale * units_.time_scale);
    }

    void warn(int w, std::string text = {}) {
        plan_.events.push_back({ProfileEvent::Kind::Warning, w, std::move(text)});
    }
    void error(int code) { plan_.events.push_back({ProfileEvent::Kind::Error, code, {}}); }
    // An error that ends the computation.
    ProfilePlan fail(int code) {
        error(code);
        return done();
    }
    void note(std::string text) {
        plan_.events.push_back({ProfileEvent::Kind::Note, 0, std::move(text)});
    }

    // Stores a truncated result; one that its field cannot hold draws `code` instead.
    bool store(int32_t& field, double truncated, int code) {
        if (!fits_int32(truncated)) {
            error(code);
            return false;
        }
        field = static_cast<int32_t>(truncated);
        return true;
    }

    ProfilePlan done() { return std::move(plan_); }

  private:
    const ProfileUnits& units_;
    ProfilePlan plan_;
    double dp_ = 0, dv_ = 0;
};

}  // namespace

bool ProfilePlan::failed() const {
    for (const ProfileEvent& e : events)
        if (e.kind == ProfileEvent::Kind::Error) return true;
    return false;
}

ProfilePlan plan_segment(const profile_segment& given, const ProfileUnits& units) {
    if (given.v1 == given.v2) return plan_constant_velocity(given, units);
    if (given.time != 0) return plan_s_curve(given, units);
    return plan_ramp(given, units);
}

ProfilePlan plan_constant_velocity(const profile_segment& given, const ProfileUnits& units) {
    Planner p(given, units);
    profile_segment& s = p.seg();
    const double v = s.v1;
    if (v == 0) return p.fail(ERR_INVALID_VELOCITY);
    const double tm = std::fabs(p.dp() / v * 65536.0);
    if (tm > tl_limit) p.error(ERR_TL_EXCEEDS_26_BITS);
    const double t25 = std::trunc(tm * 0.04) * grid;
    if (t25 == 0) return p.fail(ERR_TIME_TRUNCATED_TO_ZERO);
    const double vn = std::trunc(p.dp() * 65536.0 / t25);
    if (std::fabs(vn - v) / std::fabs(v) * 100.0 > 0.5) {
        p.warn(WARN_T_ADJUSTED,
               format(modified_v_line, vn / 65536.0 / p.velocity_factor(), p.velocity_factor()));
    }
    if (!p.store(s.vb, vn, ERR_INVALID_VELOCITY)) return p.done();
    s.time = to_int32(t25);
    s.acceleration = 0;
    return p.done();
}

ProfilePlan plan_ramp(const profile_segment& given, const ProfileUnits& units) {
    Planner p(given, units);
    profile_segment& s = p.seg();
    const double v1 = s.v1, v2 = s.v2;
    const double sum = v1 + v2;
    if (sum == 0) return p.fail(ERR_INVALID_VELOCITY);
    const double tm = std::fabs(p.dp() / sum * 131072.0);
    // At most 2^32 counts at 1/65536 count/sample: far inside 64 bits.
    const double t25 = static_cast<double>(static_cast<int64_t>(std::trunc(tm)) / 25 * 25);
    if (t25 == 0) return p.fail(ERR_TIME_TRUNCATED_TO_ZERO);
    // The end velocity that covers dP exactly in T25, never a larger change than asked for.
    double vc = std::trunc(p.dp() / t25 * 131072.0) - v1;
    if (std::fabs(vc - v1) > std::fabs(v2 - v1)) vc = v2;
    const double a = (vc - v1) / t25;
    const double acceleration = std::trunc(a * 16384.0);
    // Either sign: the emitted field is a signed 32-bit word, held at its limit.
    if (!fits_int32(acceleration)) p.warn(WARN_ACCELERATION_HIGH);
    if (tm > tl_limit) p.error(ERR_TL_EXCEEDS_26_BITS);
    s.vb = to_int32(vc);
    s.time = to_int32(t25);
    s.acceleration = to_int32(acceleration);
    return p.done();
}

ProfilePlan plan_s_curve(const profile_segment& given, const ProfileUnits& units) {
    Planner p(given, units);
    profile_segment& s = p.seg();
    const double v1 = s.v1, v2 = s.v2, dv = p.dv();
    const double vs = v1 + v2;

    // The given time, rounded down to the 5 ms grid.
    const int64_t given_time = s.time;
    double t25 = static_cast<double>(given_time / 25 * 25);
    if (t25 != static_cast<double>(given_time)) {
        p.warn(WARN_T_TRUNCATED, format(truncated_t_line, t25 / p.time_factor(), p.time_factor()));
    }
    if (t25 == 0) return p.fail(ERR_TIME_TRUNCATED_TO_ZERO);
    if (t25 > tl_limit) {
        p.error(ERR_TL_EXCEEDS_26_BITS);
    } else if (t25 < short_time) {
        p.warn(WARN_T_TOO_SMALL);
    }
    if (vs == 0) return p.fail(ERR_VELOCITY_DIFFERENCE_ZERO);

    // The time the move needs at the mean velocity: the position-velocity-time check.
    const double ta = p.dp() / vs * 131072.0;
    if (ta < 0) return p.fail(ERR_NEGATIVE_TIME);
    if (ta < short_time) p.warn(WARN_T_TOO_SMALL);
    if (t25 + grid < ta || t25 - grid > ta) {
        t25 = std::trunc(ta * 0.04) * grid;
        p.warn(WARN_T_ADJUSTED, format(modified_t_line, t25 / p.time_factor(), p.time_factor()));
        // The replacement time must fit the move time register as much as the given one.
        if (t25 > tl_limit) p.error(ERR_TL_EXCEEDS_26_BITS);
    }

    s.acceleration = to_int32(std::fabs(static_cast<double>(given.acceleration)));
    const double amax = 2.0 * s.acceleration;  // 17.15 to 16.16
    if (t25 == 0) return p.fail(ERR_TIME_TRUNCATED_TO_ZERO);

    // The plateau acceleration: between a pure ramp (Aav) and an S-curve without plateau (Apk).
    const double apk = 2.0 * dv / t25;
    const double aav = dv / t25;
    double a;
    if (std::fabs(apk) < amax) {
        a = std::trunc(0.99 * apk);
        p.warn(WARN_ACCELERATION_HIGH, format(new_acc_line, a / 65536.0 / p.acceleration_factor(),
                                              p.acceleration_factor()));
    } else if (std::fabs(aav) > amax) {
        a = std::trunc(1.01 * aav);
        // Rounded away from zero, so that the velocity change fits in T25 for either sign.
        if (std::fabs(a) < std::fabs(aav)) a += aav < 0 ? -1.0 : 1.0;
        p.warn(WARN_ACCELERATION_LOW, format(new_acc_line, a / 65536.0 / p.acceleration_factor(),
                                             p.acceleration_factor()));
    } else {
        a = amax;
    }
    if (a == 0) return p.fail(ERR_NEW_ACCELERATION_ZERO);

    // The jerk phase that makes the velocity change come out in T25, in whole samples, and the
    // acceleration that reaches dV exactly with it.
    const double t1 = t25 - std::fabs(dv / a);
    const double tj = std::trunc(t1);
    const double aq = std::trunc(dv * 16384.0 / (t25 - tj));
    const double aw = aq / 16384.0;
    if (t1 > ts_limit) return p.fail(ERR_TS_EXCEEDS_15_BITS);
    // A jerk phase under one sample leaves no jerk to compute.
    if (tj <= 0) return p.fail(ERR_TS_ZERO);
    const double j = aw / tj;

    const double w = aw * tj;
    const double pa = std::trunc((w * sixth + v1) * tj * (1.0 / 65536.0) + s.p1);
    const double pb = std::trunc((w * -sixth + v2) * tj * (-1.0 / 65536.0) + s.p2);
    const double va = std::trunc(w * 0.5 + v1);
    const double vb = std::trunc(w * -0.5 + v2);
    if (!p.store(s.acceleration, std::trunc(aw * 16384.0), ERR_INVALID_ACCELERATION) ||
        !p.store(s.jerk, std::trunc(j * 65536.0), ERR_INVALID_ACCELERATION) ||
        !p.store(s.pa, pa, ERR_INVALID_POSITION) || !p.store(s.pb, pb, ERR_INVALID_POSITION) ||
        !p.store(s.va, va, ERR_INVALID_VELOCITY) || !p.store(s.vb, vb, ERR_INVALID_VELOCITY)) {
        return p.done();
    }
    s.jerk_time = to_int32(tj);
    s.time = to_int32(t25 - 2.0 * tj);
    p.note(format(jerk_line, std::fabs(j) / 65536.0));
    return p.done();
}

}  // namespace zuzar
