/*
 * Builds HPGL command text from plot points and writes long polylines to a PlotFile in bounded
 * pieces. The free functions only return text, and the caller passes it to WritePlot.
 * PlotPolylineWriter keeps the pending run's start point, last point and text between calls.
 * MoveTo and Flush end a run, LineTo extends it, and the destructor flushes whatever is still
 * pending.
 */
#include "output/plot_commands.h"

#include "astro/format.h"
#include "output/plot_file.h"

namespace lumtar::output {

namespace {

std::string Xy(PlotPoint p) {
  return FormatPlotInt(p.x) + " " + FormatPlotInt(p.y);
}

// A number with two decimals and no leading blanks.
std::string Decimals2(double v) {
  std::string s = astro::FormatFixed(2, 2, v);
  // Drops any leading blanks; a text of only blanks becomes empty because find_first_not_of gives
  // npos.
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

}  // namespace

std::string PlotWindow(double right, double top) {
  return ";IW 0 0 " + Xy({right, top}) + ";";
}

std::string PlotWindowWithPen(double right, double top, int pen) {
  return PlotWindow(right, top) + "SP " + std::to_string(pen) + ";";
}

std::string PlotPen(int pen) { return ";SP " + std::to_string(pen) + ";"; }

std::string PlotPenWidth(int width) {
  return ";PW " + std::to_string(width) + ";";
}

std::string PlotCharSize(double width_cm, double height_cm) {
  return ";SI " + Decimals2(width_cm) + "," + Decimals2(height_cm) + ";";
}

std::string PlotTextAlongX() { return "DI 1,0;"; }

std::string PlotPolyline(std::initializer_list<PlotPoint> points) {
  std::string s;
  std::size_t i = 0;
  for (const PlotPoint& p : points) {
    // The first point is reached with the pen up, and every later point is drawn with the pen
    // down.
    if (i == 0) {
      s = ";PU " + Xy(p) + ";PD ";
    } else {
      if (i > 1) s += " ";
      s += Xy(p);
    }
    ++i;
  }
  // With fewer than two points the result is empty, so a lone point never leaves an unterminated
  // ";PU x y;PD " in the plot.
  return i < 2 ? std::string() : s + ";";
}

std::string PlotDashedPolyline(std::initializer_list<PlotPoint> points) {
  return ";LT 2,2;" + PlotPolyline(points) + "LT ;";
}

std::string PlotCircle(PlotPoint centre, double radius) {
  return ";PU " + Xy(centre) + ";CI " + FormatPlotInt(radius) + ";";
}

std::string PlotTwoCircles(PlotPoint centre, double outer, double inner) {
  return PlotCircle(centre, outer) + "CI " + FormatPlotInt(inner) + ";";
}

void PlotPolylineWriter::MoveTo(PlotPoint p) {
  Flush();
  start_ = Xy(p);
  have_start_ = true;
}

void PlotPolylineWriter::LineTo(PlotPoint point) {
  const std::string p = Xy(point);
  if (run_.empty()) {
    // A LineTo with no run and no start only records the point, and the next LineTo draws from it.
    if (!have_start_) {
      start_ = p;
      have_start_ = true;
      return;
    }
    run_ = ";PU " + start_ + ";PD " + p;
  } else if (p != last_) {
    run_ += " " + p;
  }
  last_ = p;
  if (run_.size() > 4000) {
    WritePlot(plot_, run_ + ";");
    run_.clear();
    // have_start_ stays true, so the next LineTo reopens a run from this point and the line stays
    // continuous across the split.
    start_ = p;
  }
}

void PlotPolylineWriter::Flush() {
  if (!run_.empty()) WritePlot(plot_, run_ + ";");
  run_.clear();
  // After a flush a LineTo starts afresh, while MoveTo sets a new start right after calling this.
  have_start_ = false;
}

}  // namespace lumtar::output
