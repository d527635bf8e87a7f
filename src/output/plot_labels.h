#pragma once

#include <string>
#include <string_view>

namespace lumtar::output {

// Labels of a plot that must stay inside its frame.

// PlotCharSize for a label `text` that must run at most `room` plot units:
// the size asked for (as written, times the resolution multiplier where
// the plot has one), or smaller in both directions where the label would
// not fit. A plotter's character cell is 1.5 character widths wide, and a
// centimetre as written is 400 plot units.
std::string PlotCharSizeToFit(std::string_view text, double room,
                              double width_cm, double height_cm);

// PlotLabel moved as little as needed to keep the label inside the frame
// of `width` x `height` plot units: its start at or right of 0, its end
// (a character cell 1.5 `char_width` wide, in centimetres as written, 400
// plot units each) at or left of `width`, its baseline between 0 and
// `height`. Labels run along x.
std::string PlotLabelWithin(double x, double y, std::string_view text,
                            double char_width, double width, double height);

}  // namespace lumtar::output
