#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace lumtar::output {

// How a plot is written: straight into the HPGL file the user chose
// (kHpgl, base resolution), or into the temporary file that the DXF
// conversion reads (kForDxf, fine resolution where the routine has it).
enum class HpglMode { kForDxf = 0, kHpgl = 1 };

// 40 plot units are one millimetre (the plotter unit 0.025 mm); at fine
// resolution every coordinate, extent and length is 25 times larger.
inline constexpr int kPlotPageWidth = 16400;
inline constexpr int kPlotPageHeight = 11480;

// The resolution multiplier a plot is written with: 1 for kHpgl, and for
// kForDxf the fine multiplier of the plot routine (25 where it has the fine
// resolution, else 1).
inline int ResolutionMultiplier(HpglMode mode, int fine_multiplier) {
  return mode == HpglMode::kHpgl ? 1 : fine_multiplier;
}
// Plot units per millimetre at that multiplier, the DXF unit divisor.
inline double DxfDivisor(int multiplier) { return 40.0 * multiplier; }

// The frame a plot routine declares, in plot units at base resolution.
struct PlotFrame {
  int width;
  int height;
};

// The frame most plots declare: the planar, azimuthal, compressed,
// mean-time, Habermel and Peaucellier dials and the outline map.
inline constexpr PlotFrame kStandardPlotFrame{16157, 11038};

// "IN;VS 1;PA;IW 0 0 W H;PU 0 0;EA W H;" with the frame times `multiplier`.
std::string FrameStart(PlotFrame frame, int multiplier);
// The compressed gnomonic dial's variant: ";SI <size>;SP 1;PU 0 0;EA "
// in place of ";PU 0 0;EA ".
std::string FrameStartWithCharSize(PlotFrame frame, int multiplier,
                                   std::string_view char_size);
// The cone development's variant, the window command in braces:
// "IN;VS 1;PA;{IW 0 0 W H;}PU 0 0;EA W H;".
std::string ConeFrameStart(PlotFrame frame, int multiplier);
// What most routines write after the frame.
inline constexpr std::string_view kPenFourAtOrigin = ";SP 4;PU 0 0;";
// The start of an unframed plot.
inline constexpr std::string_view kUnframedStart = "IN;VS 1;PA;";
inline constexpr std::string_view kPlotEnd = ";SP 0;IN;";

// Decimal text of x rounded to the nearest integer after clamping to
// +-217000000.
std::string FormatPlotInt(double x);
// Right-aligned fixed-point text with `decimals` places in `width`.
std::string FormatPlotFixed(int width, int decimals, double x);

// A label as plot routines write it: ";PU x y;LB" + text + code 3. The text
// stays UTF-8 and loses any code-3 character that would end it early; the
// HPGL file and the DXF drawing spell it in their own character sets
// (plot_text.h).
std::string PlotLabel(double x, double y, std::string_view text);
std::string PlotLabelText(std::string_view text);

// A position the user picked on the screen in plot units, times the
// multiplier: framed plots x = 16157 / width * x, y = 11040 - 11038 /
// height * y; the Sawyer decliner 16400 and 10480 - 10470; the Peaucellier
// dial the framed x and y = 5240. A client area under one pixel counts as
// one.
enum class PickLayout { kFramed, kSawyer, kPeaucellier };
platform::Point ScreenToPlot(PickLayout layout, int client_width,
                             int client_height, platform::Point screen,
                             int multiplier);

// The open plot text: a file, where every write goes at once (flushed), or
// a text in memory for a plot that is converted, saved atomically or only
// recorded. The first failure is kept, later writes are ignored, and the
// caller asks ok() and error() when the plot routine returns.
class PlotFile {
 public:
  PlotFile() = default;
  PlotFile(const PlotFile&) = delete;
  PlotFile& operator=(const PlotFile&) = delete;
  ~PlotFile();

  // Creates or empties `path`. False (and error()) when it cannot.
  bool Open(const std::filesystem::path& path);
  // Starts an empty plot in memory (text()).
  void OpenInMemory();
  // Appends `text` unchanged; an empty text writes nothing.
  void Write(std::string_view text);
  // Closes the file; false when closing or an earlier write failed.
  bool Close();

  bool is_open() const { return file_ != nullptr || in_memory_; }
  bool ok() const { return error_.empty(); }
  // What went wrong first, empty while all is well.
  const std::string& error() const { return error_; }
  std::size_t bytes_written() const { return bytes_; }
  // The plot written in memory so far (kept after Close()).
  const std::string& text() const { return text_; }

 private:
  void Fail(std::string_view what);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
  std::size_t bytes_ = 0;
  bool in_memory_ = false;
  std::string text_;
};

// Appends `text` to the plot file.
inline void WritePlot(PlotFile& plot, std::string_view text) {
  plot.Write(text);
}

}  // namespace lumtar::output
