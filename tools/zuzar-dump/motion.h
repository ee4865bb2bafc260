// The linearmove segment in physical terms, from the 19 operands of one axis group.
#pragma once

#include <array>
#include <cstdint>

#include "dump.h"

namespace zuzar::dump {

inline constexpr int segment_words = 19;

// The ten emitted values of a group, each a 32-bit pair but the jerk time: jerk_time, time
// (the plateau of an S-curve, else the move time), acceleration (counts/sample² × 2^30), then
// for an S-curve jerk, va, pa, vb, pb, V2, P2, and otherwise vb, V2, P2 and zeros.
struct SegmentWords {
    int32_t jerk_time = 0;
    int32_t time = 0;
    int32_t acceleration = 0;
    std::array<int32_t, 7> rest{};
};

SegmentWords read_segment_words(const uint16_t* w);

// Integrates the emitted values. `previous_end` is the written end position of the axis's
// previous segment in the file (NaN when there is none): a ramp or constant-velocity segment,
// whose record does not carry its start, starts there.
Segment analyse_segment(int axis, const SegmentWords& s, double previous_end, int previous_record);

}  // namespace zuzar::dump
