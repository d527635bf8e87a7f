#include "dials/planar/planar_list.h"

#include "astro/format.h"
#include "dials/planar/planar_construction.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

constexpr char kEnd[] = "\r\n";

}  // namespace

std::string CoordinateListHeader(const model::Model& model,
                                 const PlanarConstruction& c) {
  const texts::Language lang = model.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const std::string deg(texts::PhraseText(texts::kDegreeUnit, lang));
  std::string out;
  const auto line = [&](const std::string& s) { out += s + kEnd; };

  line(text(texts::kCoordinateListWord) + ": " + PlanarTitle(model));
  for (const std::string& l : PlanarDataLines(model)) line(l);
  line(text(texts::kZoneMeridianIs) +
       astro::FormatFixed(6, 2, model.parameters.ZoneMeridian) + deg + ", " +
       text(texts::kYearWord) + std::to_string(model.parameters.Year));
  line(text(texts::kDrawnGnomonHeightIs) +
       astro::FormatFixed(6, 2, c.gnomon_mm) + " mm");
  const PlanarSetup& s = c.setup;
  if (!s.umbrella) {
    const Point f = FootPoint(s);
    const double x = (f.x - s.origin.x) / c.units_per_mm;
    const double y = (s.origin.y - f.y) / c.units_per_mm;
    line(text(texts::kPolarStyleFootIs) + "x =" + CoordinateListMm(x) +
         " mm, y =" + CoordinateListMm(y) + " mm");
    for (const std::string& l : c.table.summary) line(l);
  }
  line(c.table.sunshine_text);
  if (!s.umbrella && !c.table.cells.empty()) {
    line("");
    line(text(texts::kHourLineAnglesHeading));
    for (const auto& cell : c.table.cells) {
      std::string time = cell.time;
      while (time.size() < 6) time.insert(time.begin(), ' ');
      line(time + cell.angle + cell.tangent);
    }
  }
  return out;
}

}  // namespace lumtar::dials
