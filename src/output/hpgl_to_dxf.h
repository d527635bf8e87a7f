#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "output/atomic_file.h"
#include "output/plot_text.h"
#include "platform/ui.h"
#include "texts/language.h"

namespace lumtar::output {

// Conversion of an HPGL plot into an ASCII DXF drawing of version R12
// (AC1009) in millimetres, lines ended by CR LF, every byte ASCII (labels
// as DxfLabelText writes them; the header names code page Windows-1252):
// line types, layers L_0..L_12 (pen n on layer L_n, colour n; L_0 colour
// 7), text styles STANDARD, shx-font and symbols, and the entities
// POLYLINE/VERTEX/SEQEND (a rectangle closed), CIRCLE, ARC and TEXT.
// Coordinates and lengths are divided by the unit divisor so that one DXF unit
// is one millimetre; angles, pens, line types and directions are not.
// Everything drawn is clipped to the plot's input window (IW).

// The layer of the outlines to cut. A plot marks them for the converter
// with kCutStart and kCutEnd (plot_text.h); an HPGL file leaves the marks
// out.
inline constexpr char kCutLayer[] = "CUT";
// Its colour index: red, the colour cutting programs take for a cut.
inline constexpr int kCutLayerColour = 1;

struct DxfOptions {
  int line_width = 1;       // the save panel's setting, 1 thin .. 3 thick
  double divisor = 40;      // plot units per DXF unit; not positive -> 1
  bool oem_to_ansi = true;  // the final character pass (OemToAnsi)
  // The language of the messages.
  texts::Language language = texts::Language::kGerman;
  // How the labels of the plot are read.
  LabelCharset charset = LabelCharset::kRoman8;
  // The colour each pen draws with, pen n with entry n - 1 (0x00BBGGRR):
  // the layers and entities take the nearest AutoCAD colour index. Empty:
  // pen n has colour index n.
  std::vector<std::uint32_t> pen_colours = {};
};

struct DxfConversion {
  bool hpgl = false;       // the input holds a command letter at all
  bool converted = false;  // some drawing or pen command was converted
  bool saved = false;      // ConvertHpglToDxf: the DXF file is in place
  // The information list: warnings about commands and parameters.
  std::vector<std::string> messages;
};

// Receives the DXF text in pieces, in order.
class DxfSink {
 public:
  virtual ~DxfSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

class StringDxfSink : public DxfSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Converts the HPGL bytes `hpgl` and writes the DXF into `sink` (nothing
// when the input holds no command letter). An overlong command is shown on
// `ui` as an error and cut. Memory and time are linear in the input.
DxfConversion ConvertHpglText(std::string_view hpgl, const DxfOptions& options,
                              DxfSink& sink, platform::Ui& ui);

// True when `bytes` begin as a plot file does: text without control
// characters (but line ends, tab, code 3 and escape) in its first 4096
// bytes, whose first letter, after any device commands, begins a command
// of HPGL. Random bytes, a picture or a document are not plots.
bool StartsLikeHpgl(std::string_view bytes);

// Converts the file `input` (an HPGL file, labels in HP Roman-8 unless
// `charset` says otherwise) into the DXF file `output` through an
// output::AtomicFile, put in place only when something was converted, so a
// failed conversion leaves any previous file untouched. Shows "saved!"
// after the rename, or the one message that says why not: an input that
// cannot be read (a folder, larger than kMaxPlotFileBytes: the cause is
// named), that is not a plot (StartsLikeHpgl: "... is not an HPGL file!"),
// or that is the output file itself.
DxfConversion ConvertHpglToDxf(const std::filesystem::path& input,
                               const std::filesystem::path& output,
                               int line_width, double divisor,
                               texts::Language language, platform::Ui& ui,
                               bool oem_to_ansi = true,
                               LabelCharset charset = LabelCharset::kRoman8);
// The same for a plot held in memory, with the settings of `options`, into
// `output` (opened by the caller, committed or discarded here);
// `input_name` names the plot in messages.
DxfConversion ConvertHpglTextToDxf(std::string_view hpgl,
                                   std::string_view input_name,
                                   AtomicFile& output,
                                   const DxfOptions& options, platform::Ui& ui);

// The DXF text before the first entity: header, tables, blocks and the
// opening of the entities section. The same for every divisor: its extents
// are those of the plot page in millimetres. Layer L_n has the colour
// index of pen n (DxfPenColour).
std::string DxfHeader(const std::vector<std::uint32_t>& pen_colours = {});

// The AutoCAD colour index (1..255) nearest to `colour` (0x00BBGGRR) by
// distance in RGB; black and white are 7, which readers show in the
// contrast colour of their background.
int NearestAci(std::uint32_t colour);
// The colour index of pen `pen`: 7 for pen 0 (the frame), the nearest one
// to its colour in `pen_colours` (pen n, entry n - 1), n itself when the
// list has no entry for it.
int DxfPenColour(int pen, const std::vector<std::uint32_t>& pen_colours);

// The final character pass of a DXF file. Our plot labels are already
// Windows-1252 (the degree sign, transliterated umlauts), so it maps
// Windows-1252 to itself; the function stays so the choice is visible.
void OemToAnsi(std::string& bytes);

}  // namespace lumtar::output
