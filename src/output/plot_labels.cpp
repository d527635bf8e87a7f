/*
 * Keeps labels inside a plot frame, either by shrinking the character size to the available room
 * or by moving the label's start point. Both functions count UTF-8 characters by skipping
 * continuation bytes.
 */
#include "output/plot_labels.h"

#include <algorithm>
#include <cmath>

#include "output/plot_commands.h"
#include "output/plot_file.h"

namespace lumtar::output {

std::string PlotCharSizeToFit(std::string_view text, double room,
                              double width_cm, double height_cm) {
  // Characters, not bytes: the continuation bytes of UTF-8 take no cell.
  std::size_t characters = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  const double cell = 1.5 * 400;
  double k = 1;
  if (characters > 0 && width_cm > 0 && room > 0)
    k = std::min(1.0, room / (characters * cell * width_cm));
  // Rounded down to the two decimals written, so that it still fits.
  const auto down = [](double v) { return std::floor(v * 100) / 100; };
  return PlotCharSize(k < 1 ? down(width_cm * k) : width_cm,
                      k < 1 ? down(height_cm * k) : height_cm);
}

std::string PlotLabelWithin(double x, double y, std::string_view text,
                            double char_width, double width, double height) {
  std::size_t characters = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  const double run =
      1.5 * 400 * std::max(char_width, 0.0) * static_cast<double>(characters);
  // If the label is longer than the frame, the outer max puts its start at 0.
  x = std::max(0.0, std::min(x, width - run));
  y = std::clamp(y, 0.0, std::max(height, 0.0));
  return PlotLabel(x, y, text);
}

}  // namespace lumtar::output
