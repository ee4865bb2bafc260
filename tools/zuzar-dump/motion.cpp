// linearmove segments in physical terms: the emitted values integrated phase by phase.
//
// Inside the computation velocities are 16.16 counts/sample (v × 65536), accelerations 16.16
// counts/sample per sample (the emitted value / 16384) and the jerk 16.16 counts/sample per
// sample² (the emitted value / 65536), as the compiler's planner has them.
#include "motion.h"

#include <cmath>
#include <cstdio>

#include "numbers.h"

namespace zuzar::dump {

namespace {

constexpr double unit = 65536.0;        // 16.16
constexpr double acc_scale = 16384.0;   // counts/sample² × 2^30 to 16.16 per sample
constexpr double jerk_scale = 65536.0;  // counts/sample³ × 2^32 to 16.16 per sample²
constexpr int profile_points = 60;      // points drawn per phase

// State of the integration in 16.16 units: position in counts, velocity, acceleration.
struct State {
    double p = 0, v = 0, a = 0;
};

// Runs `t` samples at constant jerk `j` from `s`.
State advance(State s, double j, double t) {
    State e;
    e.p = s.p + (s.v * t + s.a * t * t / 2 + j * t * t * t / 6) / unit;
    e.v = s.v + s.a * t + j * t * t / 2;
    e.a = s.a + j * t;
    return e;
}

void add_phase(Segment& g, State s, double j, double t0, double t) {
    for (int i = g.profile.empty() ? 0 : 1; i <= profile_points; ++i) {
        double dt = t * i / profile_points;
        g.profile.emplace_back(t0 + dt, advance(s, j, dt).v / unit);
    }
}

}  // namespace

SegmentWords read_segment_words(const uint16_t* w) {
    SegmentWords s;
    s.jerk_time = w[0];
    s.time = pair32(w[1], w[2]);
    s.acceleration = pair32(w[3], w[4]);
    for (int i = 0; i < 7; ++i) s.rest[i] = pair32(w[5 + 2 * i], w[6 + 2 * i]);
    return s;
}

Segment analyse_segment(int axis, const SegmentWords& s, double previous_end, int previous_record) {
    Segment g;
    g.axis = axis;
    double a = s.acceleration / acc_scale;
    g.acceleration = a / unit;
    g.peak_acceleration = std::fabs(g.acceleration);
    if (s.jerk_time != 0) {
        // S-curve: jerk, va, pa, vb, pb, V2, P2.
        double tj = s.jerk_time, tp = s.time;
        double j = s.rest[0] / jerk_scale;
        double va = s.rest[1], pa = s.rest[2], vb = s.rest[3], pb = s.rest[4];
        g.kind = "S-curve";
        g.jerk_time = tj;
        g.plateau_time = tp;
        g.duration = 2 * tj + tp;
        g.jerk = j / unit;
        // The first jerk phase backwards from (pa, va) gives the start, by the relations that
        // made pa and va (with the acceleration, which is finer than the emitted jerk).
        State start;
        start.v = va - a * tj / 2;
        start.p = pa - (start.v + a * tj / 6) * tj / unit;
        g.start_velocity = start.v / unit;
        g.start_known = true;
        g.start_position = start.p;
        g.start_source = "implied by the first jerk phase";
        auto untruncate = [](double implied, double truncated) {
            return truncated >= 0 ? std::ceil(implied - 1e-6) : std::floor(implied + 1e-6);
        };
        g.written_start_position = untruncate(start.p, pa);
        g.written_start_velocity = untruncate(start.v, va);
        // Forwards from (pa, va) through the plateau and the last jerk phase.
        State first{pa, va, a};
        State plateau_end = advance(first, 0, tp);
        State end = advance(plateau_end, -j, tj);
        g.plateau_end_position = plateau_end.p;
        g.plateau_end_velocity = plateau_end.v / unit;
        g.written_pb = pb;
        g.written_vb = vb / unit;
        g.written_end_velocity = s.rest[5] / unit;
        g.used_end_velocity = g.written_end_velocity;
        g.written_end_position = s.rest[6];
        g.reached_end_position = end.p;
        g.reached_end_velocity = end.v / unit;
        g.displacement = end.p - start.p;
        add_phase(g, State{start.p, start.v, 0}, j, 0, tj);
        add_phase(g, first, 0, tj, tp);
        add_phase(g, plateau_end, -j, tj + tp, tj);
    } else {
        // Ramp or constant velocity: vb, V2, P2.
        double t = s.time;
        double vb = s.rest[0];
        g.kind = s.acceleration == 0 ? "constant velocity" : "ramp";
        g.plateau_time = t;
        g.duration = t;
        State start{0, vb - a * t, a};
        g.start_velocity = start.v / unit;
        State end = advance(start, 0, t);
        g.displacement = end.p;
        g.used_end_velocity = vb / unit;
        g.reached_end_velocity = end.v / unit;
        g.written_end_velocity = s.rest[1] / unit;
        g.written_end_position = s.rest[2];
        if (!std::isnan(previous_end)) {
            g.start_known = true;
            g.start_position = previous_end;
            char text[96];
            std::snprintf(text, sizeof text, "where the axis %d segment of record #%d ended", axis,
                          previous_record);
            g.start_source = text;
            g.reached_end_position = previous_end + g.displacement;
        } else {
            g.start_source = "not carried by the record";
            g.start_position = g.written_end_position - g.displacement;
            g.reached_end_position = g.written_end_position;
        }
        add_phase(g, start, 0, 0, t);
    }
    g.peak_velocity = 0;
    for (const auto& [t, v] : g.profile) g.peak_velocity = std::max(g.peak_velocity, std::fabs(v));
    return g;
}

}  // namespace zuzar::dump
