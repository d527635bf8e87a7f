#include "outlines/outline_text.h"

#include "astro/field_readers.h"
#include "texts/pair_texts.h"

namespace lumtar::outlines {

namespace {

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

constexpr std::size_t kShortestPointLine = 8;
constexpr std::size_t kLatitudeChars = 40;

}  // namespace

std::size_t OutlinePart::PointCount() const {
  std::size_t n = 0;
  for (const OutlinePolyline& l : lines) n += l.size();
  return n;
}

OutlineLine ParseOutlineLine(std::string_view line, BreakRule rule) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  OutlineLine out;
  if (line.size() < kShortestPointLine) return out;
  const char lead = rule == BreakRule::kBuiltIn ? '<' : '#';
  if (line.front() == lead) return out;

  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  std::size_t j = i;
  while (j < line.size() && IsNumberChar(line[j])) ++j;
  const std::string_view lon_field = line.substr(i, j - i);
  while (j < line.size() && !IsNumberChar(line[j])) ++j;
  std::string_view lat_field = line.substr(j, kLatitudeChars);
  while (!lat_field.empty() && IsBlank(lat_field.back()))
    lat_field.remove_suffix(1);

  const auto lon = astro::ParseDecimal(lon_field);
  const auto lat = astro::ParseDecimal(lat_field);
  if (!lon || !lat) {
    out.kind = LineKind::kBad;
    out.lon_field = std::string(lon_field);
    out.lat_field = std::string(lat_field);
    return out;
  }
  out.kind = LineKind::kPoint;
  out.point = {*lon, *lat};
  return out;
}

OutlineReading ReadOutlineText(std::string_view text, BreakRule rule) {
  OutlineReading r;
  bool open = false;  // a polyline is being filled
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    const OutlineLine l = ParseOutlineLine(line, rule);
    switch (l.kind) {
      case LineKind::kBreak:
        open = false;
        break;
      case LineKind::kBad:
        r.bad.push_back({number, l.lon_field, l.lat_field});
        break;
      case LineKind::kPoint:
        if (!open) {
          r.part.lines.emplace_back();
          open = true;
        }
        r.part.lines.back().push_back(l.point);
        break;
    }
  }
  return r;
}

OutlineSplit SplitAtBorderLine(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "Grenze") {
      const std::size_t next = end < text.size() ? end + 1 : end;
      return {text.substr(0, pos), text.substr(next), true};
    }
    pos = end + 1;
  }
  return {text, {}, false};
}

std::string BadLineText(const BadOutlineLine& line, texts::Language language) {
  return line.lat_field + " / " + line.lon_field + " : " +
         std::string(texts::MessageText(texts::kNotARealNumber, language));
}

void ReportBadLines(const std::vector<BadOutlineLine>& bad, platform::Ui& ui,
                    texts::Language language, std::size_t limit) {
  for (std::size_t k = 0; k < bad.size() && k < limit; ++k)
    ui.Message(platform::Caption::kProblem, BadLineText(bad[k], language));
}

}  // namespace lumtar::outlines
