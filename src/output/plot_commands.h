#pragma once

#include <initializer_list>
#include <string>

#include "output/plot_file.h"

namespace lumtar::output {

// Drawing primitives of the plot file as HPGL text, so that a plot writer
// reads as a drawing: a window, a polyline, a circle, pens, character size
// and line type. Coordinates are plot units of the plot frame (origin at
// its bottom-left corner, y up), rounded to whole units as FormatPlotInt
// does. Each command is written as ";CMD args;" unless stated otherwise;
// the text is appended to the plot file with WritePlot.

struct PlotPoint {
  double x = 0;
  double y = 0;
};

// ";IW 0 0 R T;": the input window from the frame's corner to (R, T);
// nothing outside it is drawn.
std::string PlotWindow(double right, double top);
// The same window followed directly by the pen: ";IW 0 0 R T;SP n;".
std::string PlotWindowWithPen(double right, double top, int pen);

// ";SP n;": selects pen n.
std::string PlotPen(int pen);
// ";PW w;": the pen width.
std::string PlotPenWidth(int width);
// ";SI w,h;": character width and height in centimetres, two decimals.
std::string PlotCharSize(double width_cm, double height_cm);
// "DI 1,0;": labels run along x. It follows a pen selection directly.
std::string PlotTextAlongX();

// ";PU p0;PD p1 p2 ...;": a polyline through the points (at least two).
std::string PlotPolyline(std::initializer_list<PlotPoint> points);
// ";LT 2,2;;PU p0;PD p1 ...;LT ;": the polyline dashed, solid lines
// again after it.
std::string PlotDashedPolyline(std::initializer_list<PlotPoint> points);
// ";PU c;CI r;": a circle of radius r around c.
std::string PlotCircle(PlotPoint centre, double radius);
// ";PU c;CI outer;CI inner;": two circles around c.
std::string PlotTwoCircles(PlotPoint centre, double outer, double inner);

// Writes polylines point by point as ";PU p0;PD p1 p2 ...;": a point that
// rounds to the one before it is left out, and a run longer than about
// 4000 characters is ended and the next one starts at its last point (small
// plotters have short command buffers). Flush() ends the current run.
class PlotPolylineWriter {
 public:
  explicit PlotPolylineWriter(PlotFile& plot) : plot_(plot) {}
  PlotPolylineWriter(const PlotPolylineWriter&) = delete;
  PlotPolylineWriter& operator=(const PlotPolylineWriter&) = delete;
  ~PlotPolylineWriter() { Flush(); }

  // Ends the current run and starts the next one at `p`.
  void MoveTo(PlotPoint p);
  // Continues the run to `p` (a first point without MoveTo starts it).
  void LineTo(PlotPoint p);
  void Flush();

 private:
  PlotFile& plot_;
  std::string start_, last_, run_;
  bool have_start_ = false;
};

}  // namespace lumtar::output
