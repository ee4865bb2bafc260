// Velocity over time of every linearmove segment: one panel per record, one curve per axis.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "dump.h"
#include "numbers.h"

namespace zuzar::dump {

namespace {

// The 290-pixel right margin holds the legend; each plot area is 1000 − 90 − 290 = 620 wide and
// 340 − 50 − 56 = 234 high.
constexpr double width = 1000;
constexpr double panel_height = 340;
constexpr double left = 90, right = 290, top = 50, bottom = 56;
constexpr double plot_width = width - left - right;
constexpr double plot_height = panel_height - top - bottom;
// Indexed by axis − 1, so axes 1 to 8 each get their own colour.
constexpr const char* colours[] = {"#1f5fbf", "#c8331e", "#2e8b3a", "#8a3fb3",
                                   "#d08400", "#0f8f8f", "#7a5230", "#555555"};

// Each call's text is capped at 511 characters, which is why the polyline points are formatted one
// pair per call.
std::string format(const char* f, auto... args) {
    char text[512];
    std::snprintf(text, sizeof text, f, args...);
    return text;
}

// Only <, > and & are replaced, which is enough for element text, where it is used here.
std::string escaped(std::string_view s) {
    std::string e;
    for (char c : s) {
        if (c == '<')
            e += "&lt;";
        else if (c == '>')
            e += "&gt;";
        else if (c == '&')
            e += "&amp;";
        else
            e += c;
    }
    return e;
}

// A tick step of 1, 2 or 5 times a power of ten giving about `count` ticks over `range`.
double tick_step(double range, int count) {
    // A zero or negative range has no logarithm, so the step falls back to 1.
    if (range <= 0) return 1;
    // For a range of 37 and 8 ticks: raw is 4.625, power is 1, and 1 and 2 are too small, so 5 is
    // returned.
    double raw = range / count;
    double power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

// Draws one record's panel with its top at y0: time in ms on x, velocity in counts/sample on y,
// one polyline per segment and a legend entry per segment in the right margin.
void panel(std::ostream& out, const Decoded& d, double y0) {
    double t_max = 0, v_min = 0, v_max = 0;
    for (const Segment& g : d.segments) {
        // Durations are in samples; × 0.2 turns them into ms, the unit of the time axis.
        t_max = std::max(t_max, g.duration * 0.2);
        for (const auto& [t, v] : g.profile) {
            v_min = std::min(v_min, v);
            v_max = std::max(v_max, v);
        }
    }
    // A panel whose segments all last zero samples still gets a 1 ms axis, so x() never divides by
    // zero.
    if (t_max <= 0) t_max = 1;
    // Integration residues around zero are no reason for a negative axis.
    double span = std::max(std::fabs(v_min), std::fabs(v_max));
    // With a peak of 50 a minimum of −0.01 is above −0.05 and is treated as 0.
    if (v_min > -1e-3 * span) v_min = 0;
    if (v_max < 1e-3 * span) v_max = 0;
    // A profile that is zero throughout gets a range of 1 instead of 0.
    if (v_max - v_min <= 0) v_max = v_min + 1;
    // The 8% headroom goes above always and below only when the curve is negative, so a positive
    // profile sits on the zero line.
    double pad = (v_max - v_min) * 0.08;
    v_max += pad;
    if (v_min < 0) v_min -= pad;
    double t_step = tick_step(t_max, 8), v_step = tick_step(v_max - v_min, 6);
    // The 1e-9 stops an exact multiple from gaining a step: t_max 10 with step 2 gives 5 and so
    // t_end 10.
    double t_end = std::ceil(t_max / t_step - 1e-9) * t_step;
    // Snapping both ends to step multiples makes the first and last grid lines fall on the frame.
    double v_lo = std::floor(v_min / v_step) * v_step, v_hi = std::ceil(v_max / v_step) * v_step;
    auto x = [&](double ms) { return left + ms / t_end * plot_width; };
    auto y = [&](double v) { return y0 + top + (v_hi - v) / (v_hi - v_lo) * plot_height; };

    out << format("<g id=\"record-%d\">\n", d.index);
    out << format("<text x=\"%g\" y=\"%g\" class=\"title\">#%d %s — %zu segment%s</text>\n", left,
                  y0 + 28, d.index, escaped(d.name).c_str(), d.segments.size(),
                  d.segments.size() == 1 ? "" : "s");
    out << format("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" class=\"frame\"/>\n", left,
                  y0 + top, plot_width, plot_height);
    // The extra half step absorbs the rounding that builds up in t, so the last tick is still
    // drawn.
    for (double t = 0; t <= t_end + t_step / 2; t += t_step) {
        out << format("<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" class=\"grid\"/>\n",
                      x(t), y0 + top, x(t), y0 + top + plot_height);
        out << format(
            "<text x=\"%.2f\" y=\"%.2f\" class=\"tick\" text-anchor=\"middle\">%s</text>\n", x(t),
            y0 + top + plot_height + 18, number_text(t, 6).c_str());
    }
    // The line nearest zero gets the "zero" class, and its label is forced to 0 so that a rounding
    // residue such as −1e-17 prints as 0.
    for (double v = v_lo; v <= v_hi + v_step / 2; v += v_step) {
        out << format("<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" class=\"%s\"/>\n",
                      left, y(v), left + plot_width, y(v),
                      std::fabs(v) < v_step / 2 ? "zero" : "grid");
        out << format("<text x=\"%.2f\" y=\"%.2f\" class=\"tick\" text-anchor=\"end\">%s</text>\n",
                      left - 8, y(v) + 4,
                      number_text(std::fabs(v) < v_step / 2 ? 0 : v, 6).c_str());
    }
    out << format(
        "<text x=\"%g\" y=\"%g\" class=\"label\" text-anchor=\"middle\">time (ms)</text>\n",
        left + plot_width / 2, y0 + panel_height - 12);
    out << format(
        "<text x=\"%g\" y=\"%g\" class=\"label\" text-anchor=\"middle\" "
        "transform=\"rotate(-90 %g %g)\">velocity (counts/sample)</text>\n",
        left - 62, y0 + top + plot_height / 2, left - 62, y0 + top + plot_height / 2);
    // Legend entries are stacked 58 pixels apart, one for each segment.
    double legend_y = y0 + top + 6;
    for (const Segment& g : d.segments) {
        const char* colour = colours[(g.axis - 1) % 8];
        // Phase boundaries of an S-curve.
        if (g.kind == "S-curve")
            for (double t : {g.jerk_time, g.jerk_time + g.plateau_time})
                out << format(
                    "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" "
                    "stroke=\"%s\" class=\"phase\"/>\n",
                    x(t * 0.2), y0 + top, x(t * 0.2), y0 + top + plot_height, colour);
        // Profile times are in samples and are converted to ms for x.
        out << format("<polyline stroke=\"%s\" class=\"curve\" points=\"", colour);
        for (const auto& [t, v] : g.profile) out << format("%.2f,%.2f ", x(t * 0.2), y(v));
        out << "\"/>\n";
        out << format(
            "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"%s\" "
            "class=\"curve\"/>\n",
            left + plot_width + 16, legend_y, left + plot_width + 40, legend_y, colour);
        out << format("<text x=\"%g\" y=\"%g\" class=\"legend\">axis %d: %s</text>\n",
                      left + plot_width + 46, legend_y + 4, g.axis, g.kind.c_str());
        out << format(
            "<text x=\"%g\" y=\"%g\" class=\"note\">%s ms, peak %s counts/sample</text>\n",
            left + plot_width + 46, legend_y + 20, number_text(g.duration * 0.2).c_str(),
            number_text(g.peak_velocity, 5).c_str());
        out << format(
            "<text x=\"%g\" y=\"%g\" class=\"note\">acceleration %s counts/sample²</text>\n",
            left + plot_width + 46, legend_y + 36, number_text(g.peak_acceleration, 4).c_str());
        legend_y += 58;
    }
    out << "</g>\n";
}

}  // namespace

void render_svg(std::ostream& out, const std::string& path, const std::vector<Decoded>& records) {
    // Only records with segments get a panel; the pointers refer into `records`, which outlives
    // the loop.
    std::vector<const Decoded*> moves;
    for (const Decoded& d : records)
        if (!d.segments.empty()) moves.push_back(&d);
    // At least one panel's height is kept even with no moves, plus 40 for the title: three moves
    // give 3 × 340 + 40 = 1060.
    double height = std::max<double>(1, static_cast<double>(moves.size())) * panel_height + 40;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" "
        "viewBox=\"0 0 %g %g\">\n",
        width, height, width, height);
    out << "<style>\n"
           "text { font-family: sans-serif; fill: #222; }\n"
           ".title { font-size: 16px; font-weight: bold; }\n"
           ".tick { font-size: 11px; fill: #444; }\n"
           ".label { font-size: 13px; }\n"
           ".legend { font-size: 13px; }\n"
           ".note { font-size: 11px; fill: #555; }\n"
           ".frame { fill: #fcfcfc; stroke: #888; }\n"
           ".grid { stroke: #e2e2e2; }\n"
           ".zero { stroke: #999; }\n"
           ".phase { stroke-dasharray: 4 4; stroke-opacity: 0.45; }\n"
           ".curve { fill: none; stroke-width: 2.2; }\n"
           "</style>\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out << format("<text x=\"%g\" y=\"24\" class=\"label\">", left) << escaped(path)
        << ": velocity of every linearmove segment</text>\n";
    if (moves.empty())
        out << format(
            "<text x=\"%g\" y=\"80\" class=\"label\">no linearmove segments in this "
            "file</text>\n",
            left);
    // Panels start at 30, below the title line at y 24, and each one moves the next down by a full
    // panel height.
    double y0 = 30;
    for (const Decoded* d : moves) {
        panel(out, *d, y0);
        y0 += panel_height;
    }
    out << "</svg>\n";
}

}  // namespace zuzar::dump
