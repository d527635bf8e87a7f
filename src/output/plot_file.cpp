/*
 * Produces frame headers, labels and screen-to-plot conversions as HPGL text, and implements
 * PlotFile, the sink that plot routines write into. PlotFile either writes to a C stream created
 * by Open or collects the text in text_ after OpenInMemory, and both paths count bytes_. Fail
 * records only the first failure in error_, and every later Write is then skipped, so callers
 * check ok() once at the end. Open and OpenInMemory both call Close first and then reset the
 * error, the counter and the memory text.
 */
#include "output/plot_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "astro/format.h"

namespace lumtar::output {

namespace {
std::string Size(PlotFrame frame, int multiplier) {
  // The product is formed in long long so that a large multiplier cannot overflow int.
  return std::to_string(static_cast<long long>(frame.width) * multiplier) +
         " " +
         std::to_string(static_cast<long long>(frame.height) * multiplier);
}
}  // namespace

std::string FrameStart(PlotFrame frame, int multiplier) {
  const std::string s = Size(frame, multiplier);
  return "IN;VS 1;PA;IW 0 0 " + s + ";PU 0 0;EA " + s + ";";
}

std::string FrameStartWithCharSize(PlotFrame frame, int multiplier,
                                   std::string_view char_size) {
  const std::string s = Size(frame, multiplier);
  return "IN;VS 1;PA;IW 0 0 " + s + ";SI " + std::string(char_size) +
         ";SP 1;PU 0 0;EA " + s + ";";
}

std::string ConeFrameStart(PlotFrame frame, int multiplier) {
  const std::string s = Size(frame, multiplier);
  return "IN;VS 1;PA;{IW 0 0 " + s + ";}PU 0 0;EA " + s + ";";
}

std::string FormatPlotInt(double x) { return astro::FormatRoundedInteger(x); }

std::string FormatPlotFixed(int width, int decimals, double x) {
  return astro::FormatFixed(width, decimals, x);
}

std::string PlotLabelText(std::string_view text) {
  std::string bytes(text);
  // Every code 3 is removed because it ends an LB label.
  std::erase(bytes, '\x03');
  return bytes;
}

std::string PlotLabel(double x, double y, std::string_view text) {
  return ";PU " + FormatPlotInt(x) + " " + FormatPlotInt(y) + ";LB" +
         PlotLabelText(text) + "\x03";
}

platform::Point ScreenToPlot(PickLayout layout, int client_width,
                             int client_height, platform::Point screen,
                             int multiplier) {
  // Sizes and the multiplier below one count as one, which avoids dividing by zero.
  const double w = std::max(client_width, 1);
  const double h = std::max(client_height, 1);
  const double m = std::max(multiplier, 1);
  const auto round = [](double v) {
    // The value is clamped into int range before conversion. As an example, framed with width 800
    // and screen.x 400, 16157 / 800 * 400 = 8078.5, which rounds to 8078 under the default
    // rounding mode.
    return static_cast<int>(std::nearbyint(std::clamp(v, -2.17e8, 2.17e8)));
  };
  switch (layout) {
    case PickLayout::kSawyer:
      return {round(16400 / w * screen.x * m),
              round((10480 - 10470 / h * screen.y) * m)};
    case PickLayout::kPeaucellier:
      return {round(16157 / w * screen.x * m), round(5240 * m)};
    // kFramed leaves the switch and uses the framed formula after it. With height 600 and screen.y
    // 300 that formula gives y = 11040 - 5519 = 5521.
    case PickLayout::kFramed:
      break;
  }
  return {round(16157 / w * screen.x * m),
          round((11040 - 11038 / h * screen.y) * m)};
}

PlotFile::~PlotFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void PlotFile::Fail(std::string_view what) {
  if (!error_.empty()) return;
  // errno is read here, so callers set or clear it just before calling.
  error_ = std::string(what) + " " + path_ + ": " + std::strerror(errno);
}

bool PlotFile::Open(const std::filesystem::path& path) {
  Close();
  path_ = path.string();
  error_.clear();
  bytes_ = 0;
  text_.clear();
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) {
    Fail("cannot create");
    return false;
  }
  return true;
}

void PlotFile::OpenInMemory() {
  Close();
  path_ = "(memory)";
  error_.clear();
  bytes_ = 0;
  text_.clear();
  in_memory_ = true;
}

void PlotFile::Write(std::string_view text) {
  // After the first failure nothing more is written, in either mode.
  if (text.empty() || !error_.empty()) return;
  if (in_memory_) {
    text_ += text;
    bytes_ += text.size();
    return;
  }
  if (file_ == nullptr) {
    errno = EBADF;
    Fail("not open:");
    return;
  }
  errno = 0;
  // Each write is flushed at once, so a failure is reported by the write that caused it.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
      std::fflush(file_) != 0) {
    Fail("cannot write");
    return;
  }
  bytes_ += text.size();
}

bool PlotFile::Close() {
  // Memory mode ends, but text_ stays available to the caller.
  in_memory_ = false;
  // In memory mode, or when nothing is open, the result reflects only earlier write failures.
  if (file_ == nullptr) return ok();
  errno = 0;
  if (std::fclose(file_) != 0) Fail("cannot close");
  file_ = nullptr;
  return ok();
}

}  // namespace lumtar::output
