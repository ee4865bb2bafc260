// Compile-time planning of the profiled linear-move segments: one segment per axis, computed in
// the controller's fixed-point units, with its duration rounded to the 5 ms grid (25 samples).
//
// The planner is pure: it takes the six values of a segment as read and gives back the planned
// segment together with the reports the statement must make, in order. The statement handler
// turns those reports into diagnostics.
//
// Units: positions in counts; times in samples of 200 us; velocities in 16.16 counts/sample;
// an acceleration as given in 17.15 counts/sample^2, as planned in counts/sample^2 * 2^30; the
// jerk in counts/sample^3 * 2^32.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zuzar {

// One axis of a linearmove statement. The reader fills p1, v1, p2, v2, time and acceleration;
// the planner fills the rest and replaces time and acceleration by their planned values.
struct profile_segment {
    int32_t p1 = 0;            // start position
    int32_t pa = 0;            // position at the end of the first jerk phase (S-curve), else p1
    int32_t pb = 0;            // position at the start of the last jerk phase (S-curve), else p2
    int32_t p2 = 0;            // end position
    int32_t v1 = 0;            // start velocity
    int32_t va = 0;            // velocity at the end of the first jerk phase (S-curve), else v1
    int32_t vb = 0;            // velocity at the start of the last jerk phase, else the end
                               // velocity actually used
    int32_t v2 = 0;            // end velocity as written
    int32_t jerk = 0;          // 0 unless S-curve
    int32_t jerk_time = 0;     // 0 unless S-curve
    int32_t time = 0;          // given T; then the move time, or the S-curve's plateau time
    int32_t acceleration = 0;  // given 17.15 value; then counts/sample^2 * 2^30
};

// Warning numbers of the planner.
enum ProfileWarning : int {
    WARN_ACCELERATION_HIGH = 2,  // the acceleration was lowered (or does not fit its field)
    WARN_ACCELERATION_LOW = 3,   // the acceleration was raised
    WARN_T_TRUNCATED = 7,
    WARN_T_ADJUSTED = 8,
    WARN_T_TOO_SMALL = 9,
};

// One report of the planner, in the order it arose.
struct ProfileEvent {
    enum class Kind { Warning, Error, Note };
    Kind kind = Kind::Warning;
    int number = 0;    // warning number or error code (0 for a note)
    std::string text;  // the adjustment line under a warning; the line of a note

    bool operator==(const ProfileEvent&) const = default;
};

// The factors from user units to controller units that the adjustment lines print.
struct ProfileUnits {
    double position_scale = 1.0;
    double time_scale = 1.0;
};

struct ProfilePlan {
    profile_segment segment;
    std::vector<ProfileEvent> events;
    // An error was reported: the statement is abandoned (the events still list everything the
    // computation reported, error 64 letting it run on).
    bool failed() const;
};

// Picks the computation by the velocities and the given time and runs it.
ProfilePlan plan_segment(const profile_segment& given, const ProfileUnits& units = {});
// V1 = V2 = V, V not 0: the move time follows from the displacement.
ProfilePlan plan_constant_velocity(const profile_segment& given, const ProfileUnits& units = {});
// V1 and V2 differ, no time given: constant acceleration, the time follows from the mean velocity.
ProfilePlan plan_ramp(const profile_segment& given, const ProfileUnits& units = {});
// V1 and V2 differ, time given: jerk phase, constant acceleration, jerk phase.
ProfilePlan plan_s_curve(const profile_segment& given, const ProfileUnits& units = {});

}  // namespace zuzar
