// Readers of a profiled segment's values, over the shared converting reader.
#include "commands/motion_args.h"

namespace zuzar {

namespace {

bool read_integer(Context& ctx, const ValueRule& rule, int32_t& out) {
    double v = 0;
    if (!convert_argument(ctx, rule, v)) return false;
    out = truncate_value(v);
    return true;
}

}  // namespace

bool read_position(Context& ctx, int32_t& out) {
    return read_integer(ctx, position_rule, out);
}
bool read_velocity(Context& ctx, int32_t& out) {
    return read_integer(ctx, velocity_rule, out);
}
bool read_time(Context& ctx, int32_t& out) {
    return read_integer(ctx, segment_time_rule, out);
}
bool read_acceleration(Context& ctx, int32_t& out) {
    return read_integer(ctx, acceleration_rule, out);
}

}  // namespace zuzar
