/*
 * Decides the width of the plot's coordinate grid in mm: none, the width from the request, or the
 * width the user types when the request says to ask.
 */
#include "dials/kit/plot_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "texts/text_table.h"

namespace lumtar::dials {

std::optional<double> PlotGridWidth(const PlotRequest& request,
                                    texts::Language language,
                                    platform::Ui& ui) {
  double width = request.grid_mm;
  switch (request.grid) {
    case PlotGrid::kNone:
      return std::nullopt;
    case PlotGrid::kWidth:
      break;
    // A No to the question or a cancelled input means no grid.
    case PlotGrid::kAsk: {
      if (ui.Message(platform::Caption::kQuestion,
                     texts::RawText(texts::kAddGridToPlotTitle, language),
                     platform::Buttons::kYesNo) != platform::Answer::kYes)
        return std::nullopt;
      const auto answer =
          ui.Input(texts::RawText(texts::kShowGridQuestion, language),
                   texts::RawText(texts::kGridWidthPrompt, language), "10");
      if (!answer) return std::nullopt;
      std::string text = *answer;
      std::replace(text.begin(), text.end(), ',', '.');
      char* end = nullptr;
      width = std::strtod(text.c_str(), &end);
      // For "abc" strtod reads nothing and end stays at the start, giving 10. For "7.5mm" it reads
      // 7.5. "2,5" was turned into "2.5" above.
      if (end == text.c_str()) width = 10;
      break;
    }
  }
  // This also checks a width from the request: NaN, infinity or 0.5 give 10 mm.
  if (!std::isfinite(width) || width < 1) width = 10;
  return width;
}

}  // namespace lumtar::dials
