#include "dials/kit/coordinate_list.h"

#include <cmath>

#include "astro/format.h"
#include "output/atomic_file.h"
#include "output/output_texts.h"
#include "output/windows1252.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

constexpr char kEnd[] = "\r\n";

}  // namespace

std::string CoordinateListMm(double v) {
  if (std::fabs(v) < 0.005) v = 0;
  return astro::FormatFixed(10, 2, v);
}

void CoordinateRecorder::SetFrame(Point origin, double units_per_mm) {
  origin_ = origin;
  units_per_mm_ = units_per_mm > 0 ? units_per_mm : 1;
}

Point CoordinateRecorder::ToMm(double x, double y) const {
  return {(x - origin_.x) / units_per_mm_, (origin_.y - y) / units_per_mm_};
}

CoordinateRecorder::Line& CoordinateRecorder::Current() {
  if (lines_.empty()) lines_.push_back({});
  return lines_.back();
}

void CoordinateRecorder::BeginLine(LineRole, double, const char* label) {
  lines_.push_back({label != nullptr ? label : "", {}, {}});
}

void CoordinateRecorder::MoveTo(double x, double y) {
  Current().pieces.push_back({ToMm(x, y)});
}

void CoordinateRecorder::LineTo(double x, double y) {
  Line& l = Current();
  if (l.pieces.empty()) l.pieces.push_back({});
  const Point p = ToMm(x, y);
  auto& piece = l.pieces.back();
  // A repeated point adds nothing to a cut.
  if (!piece.empty() && std::fabs(piece.back().x - p.x) < 0.005 &&
      std::fabs(piece.back().y - p.y) < 0.005)
    return;
  piece.push_back(p);
}

void CoordinateRecorder::Mark(double x, double y, bool) {
  Current().marks.push_back(ToMm(x, y));
}

std::vector<CoordinateRecorder::Block> CoordinateRecorder::Blocks(
    texts::Language language) const {
  const std::string part(texts::RawText(texts::kPartPrefix, language));
  std::vector<Block> blocks;
  for (const Line& l : lines_) {
    std::vector<const std::vector<Point>*> drawn;
    for (const auto& piece : l.pieces)
      if (piece.size() >= 2) drawn.push_back(&piece);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      std::string name = l.label;
      if (drawn.size() > 1) name += ", " + part + std::to_string(k + 1);
      blocks.push_back({name, *drawn[k]});
    }
    if (!l.marks.empty()) blocks.push_back({l.label + ", marks", l.marks});
  }
  return blocks;
}

std::string CoordinateListText(
    const std::string& header,
    const std::vector<CoordinateRecorder::Block>& blocks,
    texts::Language language, const std::string& axes_line) {
  std::string out = header;
  out += kEnd;
  out += (axes_line.empty() ? std::string(texts::RawText(
                                  texts::kCoordinateListHeading, language))
                            : axes_line) +
         kEnd;
  for (const auto& b : blocks) {
    out += kEnd + b.name + kEnd;
    for (const Point& p : b.points)
      out += CoordinateListMm(p.x) + CoordinateListMm(p.y) + kEnd;
  }
  return out;
}

std::string CoordinateRecorder::Text(texts::Language language) const {
  return CoordinateListText(header_, Blocks(language), language, axes_line_);
}

bool SaveCoordinateList(const std::filesystem::path& path,
                        const std::string& text, platform::Ui& ui,
                        texts::Language language) {
  output::AtomicFile file(path);
  if (file.Open()) {
    file.Write(output::Utf8ToWindows1252(text));
    if (file.Commit()) return true;
  }
  ui.Message(
      platform::Caption::kError,
      std::string(output::MessageEntry53(language)) + "\r\n" + file.error());
  return false;
}

}  // namespace lumtar::dials
