#pragma once

// The HPGL to DXF converter's reader and command state, shared by the
// files that implement its commands. Internal to the output layer.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "astro/decimal_chars.h"
#include "output/fast_fixed.h"
#include "output/hpgl_to_dxf.h"
#include "platform/ui.h"

namespace lumtar::output::hpgl {

using platform::Caption;

// Every DXF line ends with a carriage return and a line feed: the line end
// every DXF reader accepts.
inline constexpr std::string_view kDxfLineEnd = "\r\n";

// Radians per degree, as the converter has always stored it.
inline constexpr double kDeg = 0.0174532925;

// Plot page in millimetres: the extents, and the window of a bare IW.
inline constexpr double kExtentX = 411;
inline constexpr double kExtentY = 287.5;
inline constexpr double kResetWindowX = 410;
inline constexpr double kResetWindowY = 287;
inline constexpr double kDefaultTextHeight = 2.7;

// A parameter list longer than this is shown and cut to kCutLength.
inline constexpr std::size_t kTooLong = 253;
inline constexpr std::size_t kCutLength = 250;
// Coordinate lists beyond this length are converted while they are read.
inline constexpr std::size_t kChunkStart = 230;
inline constexpr int kPairsPerChunk = 9;
// The information list holds at most this many messages.
inline constexpr std::size_t kMaxMessages = 1000;
// Output is handed to the sink in pieces of about this size.
inline constexpr std::size_t kFlushSize = 1 << 20;

inline bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}
inline bool IsSeparator(char c) { return c == ' ' || c == ',' || c == ';'; }
inline bool IsTrimmed(char c) {
  return c == '\x03' || c == '\n' || c == '\r' || c == ' ' || c == ';';
}

// A decimal number: optional sign, digits with at most one point, at least
// one digit.
inline bool ParseNumber(std::string_view s, double& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::string_view body = s.substr(i);
  int digits = 0, points = 0;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  if (digits == 0 || points > 1) return false;
  double v = 0;
  const auto r = astro::DoubleFromChars(body.data(), body.data() + body.size(),
                                        v, std::chars_format::fixed);
  if (r.ec == std::errc::result_out_of_range) {
    v = HUGE_VAL;
  } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

inline double ValueOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double v = 0;
  return ParseNumber(text, v) ? v : 0;
}

inline std::string TrimLeft(std::string s) {
  std::size_t k = 0;
  while (k < s.size() && (s[k] == ' ' || s[k] == ';')) ++k;
  s.erase(0, k);
  return s;
}

// A coordinate as it travels: the text that is written, and its value for
// clipping and arcs.
struct Coord {
  std::string text;
  double value = 0;
};
struct Pos {
  Coord x, y;
};

inline Coord MakeCoord(int width, int decimals, double v) {
  return {FastFixed(width, decimals, v), v};
}

class Converter {
 public:
  Converter(const DxfOptions& options, DxfSink& sink, platform::Ui& ui)
      : sink_(sink),
        ui_(ui),
        language_(options.language),
        charset_(options.charset),
        pen_colours_(options.pen_colours) {
    d_ = options.divisor > 0 && std::isfinite(options.divisor) ? options.divisor
                                                               : 1;
    const int w = std::clamp(options.line_width, 1, 3);
    // The width follows the save panel's setting in millimetres whatever
    // the plot resolution: 0, 0.15 or 0.3 mm.
    pen_width_ = ScientificWidth((6.0 * w - 6) / 40);
    text_height_ = FastFixed(10, 4, kDefaultTextHeight);
  }

  DxfConversion Run(std::string_view in);

 private:
  // Output.
  void Line(std::string_view s) {
    out_.append(s);
    out_ += kDxfLineEnd;
  }
  void Flush() {
    if (!out_.empty()) sink_.Write(out_);
    out_.clear();
  }
  std::string Layer() const { return cut_ ? kCutLayer : "L_" + pen_; }
  // The colour of an entity: its pen's, on CUT the layer's.
  std::string EntityColour() const {
    return cut_ ? std::to_string(kCutLayerColour) : colour_;
  }
  const std::string& WidthText() const {
    static const std::string kEmptyWidth = "0.8";
    return pen_width_.empty() ? kEmptyWidth : pen_width_;
  }
  static std::string ScientificWidth(double v);

  void StartPolyline(bool rectangle);
  void Vertex(const Pos& p);
  void EndPolyline();

  // Reading.
  void ChunkStep();
  bool ReadNumber(std::string_view& rest, Coord& out, bool divide);
  bool ReadRaw(std::string_view& rest, std::string& text);

  // Commands.
  void Execute();
  // The effect of the command itself; `has_pairs`: its parameters hold
  // something beyond separators.
  void BeginPairs(bool has_pairs);
  void Pairs(std::string_view params);
  void Pair(Coord x, Coord y);
  void DrawTo(Pos&& target);
  int Outcode(const Pos& p) const;
  void Clip(Pos& p, const Pos& other) const;
  void EnsurePosition();
  Coord Offset(const Coord& base, const Coord& delta) const {
    return MakeCoord(11, 5, base.value + delta.value);
  }
  void Circle(std::string_view params);
  void Arc(std::string_view params, bool relative);
  void Label();
  void SelectPen();
  void CutOutlines(std::string_view params);
  // The colour index of the current pen as written in entities.
  std::string ColourOfPen() const;
  void LineType(std::string_view params);
  void PenWidth(std::string_view params);
  void CharSize(std::string_view params);
  void Direction(std::string_view params);
  void Slant(std::string_view params);
  void InputWindow(std::string_view params);
  void Rectangle(std::string_view params, bool relative);
  void SetWindow(double x1, double y1, double x2, double y2, Coord cx1,
                 Coord cy1, Coord cx2, Coord cy2);

  DxfSink& sink_;
  platform::Ui& ui_;
  texts::Language language_;  // of the messages
  LabelCharset charset_;      // of the labels
  std::vector<std::uint32_t> pen_colours_;
  double d_ = 1;
  std::string out_;
  // The information list: a damaged plot may hold millions of bad
  // commands, so only the first kMaxMessages are kept and the rest counted.
  class MessageList {
   public:
    void push_back(std::string message) {
      if (list_.size() < kMaxMessages)
        list_.push_back(std::move(message));
      else
        ++dropped_;
    }
    std::vector<std::string> Take() {
      if (dropped_ > 0)
        list_.push_back("(" + std::to_string(dropped_) +
                        " further messages not listed)");
      return std::move(list_);
    }

   private:
    std::vector<std::string> list_;
    std::size_t dropped_ = 0;
  };
  MessageList messages_;

  std::string pen_ = "0";
  std::string colour_ = "0";  // the colour index the pen draws with
  std::string line_type_ = "CONTINUOUS";
  std::string pen_width_;
  std::string text_height_;
  std::string width_factor_ = "0.7";
  std::string direction_ = "0.0";
  std::string slant_ = "0.0";
  bool symbols_ = false;

  bool has_pos_ = false;
  Pos pos_;
  bool window_ = false;
  double xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0;
  std::string xmin_t_, xmax_t_, ymin_t_, ymax_t_;
  bool absolute_ = true;
  bool pen_down_ = false;
  bool open_ = false;
  std::string open_layer_;
  // Outlines to cut (between CU 1 and CU 0): on their own layer, closed
  // where they return to their start.
  bool cut_ = false;
  bool rectangle_ = false;
  std::size_t cut_flag_at_ = 0;  // in out_: where a closed flag goes
  std::size_t cut_last_at_ = 0;  // in out_: where the last vertex starts
  int cut_vertices_ = 0;
  Pos cut_first_, cut_last_;
  std::string vertex_prefix_;
  bool converted_ = false;

  // The command being read.
  std::string mnemonic_;
  std::string buffer_;
  bool error_ = false;     // parameter error, the command stops
  bool begun_ = false;     // PD/PU/PA: the command's own effect is done
  bool overflow_ = false;  // PD/PU/PA: too long without a complete pair
};

}  // namespace lumtar::output::hpgl
