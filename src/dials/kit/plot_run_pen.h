#pragma once

#include <functional>
#include <string>
#include <utility>

#include "dials/kit/pen_sink.h"
#include "output/plot_file.h"
#include "output/plot_text.h"

namespace lumtar::dials {

// Writes traced lines as plot commands: each line as runs ";PU x,y;PD
// x,y,...;" (a run is closed after 4000 characters and the next one starts
// at its last point), with the pen `pen_of` gives the line's role and
// value, selected by ";SP n;" when it changes. Points are mapped to plot
// units by origin + (kx x, ky y), or passed as they are.
class PlotRunPen : public PenSink {
 public:
  using PenOf = std::function<int(LineRole role, double value)>;
  PlotRunPen(output::PlotFile& plot, PenOf pen_of)
      : plot_(plot), pen_of_(std::move(pen_of)) {}
  PlotRunPen(output::PlotFile& plot, PenOf pen_of, double x0, double y0,
             double kx, double ky)
      : plot_(plot),
        pen_of_(std::move(pen_of)),
        mapped_(true),
        x0_(x0),
        y0_(y0),
        kx_(kx),
        ky_(ky) {}
  ~PlotRunPen() override { Flush(); }

  void BeginLine(LineRole role, double value, const char*) override {
    SetPen(pen_of_(role, value));
  }
  // Closes the run and selects `pen` (if it is not the current one).
  void SetPen(int pen) {
    Flush();
    if (pen != pen_) {
      pen_ = pen;
      output::WritePlot(plot_, ";SP " + std::to_string(pen) + ";");
    }
  }
  void MoveTo(double x, double y) override {
    Flush();
    run_ = ";PU " + Xy(x, y) + ";PD";
    points_ = 0;
  }
  void LineTo(double x, double y) override {
    if (run_.empty()) {
      MoveTo(x, y);
      return;
    }
    run_ += (points_ == 0 ? " " : ",") + Xy(x, y);
    ++points_;
    if (run_.size() > 4000) {
      const std::string last = Xy(x, y);
      Flush();
      run_ = ";PU " + last + ";PD";
    }
  }
  void Mark(double, double, bool) override {}
  // The outline to cut between the plot's cut marks (kCutStart, kCutEnd).
  void BeginCutOutline() override {
    Flush();
    output::WritePlot(plot_, output::kCutStart);
  }
  void EndCutOutline() override {
    Flush();
    output::WritePlot(plot_, output::kCutEnd);
  }
  void Flush() {
    if (!run_.empty() && points_ > 0) output::WritePlot(plot_, run_ + ";");
    run_.clear();
    points_ = 0;
  }
  // The plot units of a point.
  double X(double x) const { return mapped_ ? x0_ + kx_ * x : x; }
  double Y(double y) const { return mapped_ ? y0_ + ky_ * y : y; }

 protected:
  output::PlotFile& plot() { return plot_; }

 private:
  std::string Xy(double x, double y) const {
    return output::FormatPlotInt(X(x)) + "," + output::FormatPlotInt(Y(y));
  }
  output::PlotFile& plot_;
  PenOf pen_of_;
  bool mapped_ = false;
  double x0_ = 0, y0_ = 0, kx_ = 1, ky_ = 1;
  int pen_ = -1;
  std::string run_;
  int points_ = 0;
};

}  // namespace lumtar::dials
