#include <algorithm>
#include <iterator>

#include "output/atomic_file.h"
#include "output/hpgl_to_dxf.h"
#include "output/input_file.h"
#include "output/output_texts.h"

namespace lumtar::output {
namespace {

using platform::Caption;

class FileSink : public DxfSink {
 public:
  FileSink(AtomicFile& file, bool oem_to_ansi)
      : file_(file), oem_to_ansi_(oem_to_ansi) {}
  void Write(std::string_view bytes) override {
    if (!oem_to_ansi_) {
      file_.Write(bytes);
      return;
    }
    std::string piece(bytes);
    OemToAnsi(piece);
    file_.Write(piece);
  }

 private:
  AtomicFile& file_;
  bool oem_to_ansi_;
};

// The HPGL commands a plot file may begin with: those the converter knows
// and those of other plotting programs' headers.
constexpr std::string_view kKnownCommands[] = {
    "AA", "AR", "BP", "CA", "CI", "CO", "CP", "CS", "CT", "DF", "DI", "DR",
    "DT", "EA", "EC", "EP", "ER", "ES", "EW", "FP", "FT", "IN", "IP", "IW",
    "LA", "LB", "LO", "LT", "MC", "NR", "PA", "PC", "PD", "PE", "PG", "PR",
    "PS", "PT", "PU", "PW", "RA", "RO", "RR", "SA", "SC", "SI", "SL", "SM",
    "SP", "SR", "SS", "TR", "UL", "VS", "WG", "WU"};

// The first block of a file that is read to tell a plot from other bytes.
constexpr std::size_t kFirstBlock = 4096;

}  // namespace

bool StartsLikeHpgl(std::string_view bytes) {
  const std::string_view block = bytes.substr(0, kFirstBlock);
  // A plot is text: no control character but the line ends, the tab, the
  // label terminator (code 3) and the escape of device commands.
  for (const char c : block) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\x03' &&
         c != '\x1b') ||
        u == 0x7F)
      return false;
  }
  // Its first letter (code above 64, as the converter reads) begins a
  // command of HPGL; device commands before it are skipped: "ESC . X" and
  // those of its kind with parameters up to ":", "ESC % ... A|B" (PCL's
  // switch into HPGL/2) and any other escape with its one letter.
  std::size_t i = 0;
  while (i < block.size() && static_cast<unsigned char>(block[i]) < 65) {
    if (block[i] != '\x1b' || i + 1 >= block.size()) {
      ++i;
      continue;
    }
    const char kind = block[i + 1];
    if (kind == '.' && i + 2 < block.size()) {
      const char x = block[i + 2];
      i += 3;
      if (std::string_view("()YZKRJ").find(x) == std::string_view::npos) {
        while (i < block.size() && block[i] != ':') ++i;
        ++i;
      }
    } else if (kind == '%') {
      i += 2;
      while (i < block.size() && block[i] != 'A' && block[i] != 'B') ++i;
      ++i;
    } else {
      i += 2;
    }
  }
  if (i >= block.size() || i + 1 >= bytes.size()) return false;
  const auto upper = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  const char mnemonic[2] = {upper(bytes[i]), upper(bytes[i + 1])};
  const std::string_view command(mnemonic, 2);
  if (std::find(std::begin(kKnownCommands), std::end(kKnownCommands),
                command) == std::end(kKnownCommands))
    return false;
  // Its parameters, its terminator or the end follow (a label takes any
  // text): "PDF-1.4" is no pen-down.
  if (command == "LB" || i + 2 >= bytes.size()) return true;
  const char next = bytes[i + 2];
  return (next >= '0' && next <= '9') ||
         std::string_view("+-. ,;\r\n\t\x03").find(next) !=
             std::string_view::npos;
}

namespace {}  // namespace

namespace {

// True when the input holds a command letter at all; otherwise the
// conversion stops with the converter's messages.
bool LooksLikeHpgl(std::string_view hpgl, std::string_view input_name,
                   DxfConversion& result, texts::Language language,
                   platform::Ui& ui) {
  if (std::find_if(hpgl.begin(), hpgl.end(), [](char c) {
        return static_cast<unsigned char>(c) > 64;
      }) != hpgl.end())
    return true;
  result.messages.push_back(NotHpglListText(input_name, language));
  ui.Message(Caption::kWarning, NotConvertedWarning(input_name, language));
  return false;
}

}  // namespace

DxfConversion ConvertHpglToDxf(const std::filesystem::path& input,
                               const std::filesystem::path& output,
                               int line_width, double divisor,
                               texts::Language language, platform::Ui& ui,
                               bool oem_to_ansi, LabelCharset charset) {
  DxfConversion result;
  const std::string in_name = input.string();
  InputFile read = ReadInputFile(input, kMaxPlotFileBytes);
  if (!read.bytes) {
    ui.Message(Caption::kWarning,
               NotReadText(PrintablePiece(in_name, 200), read.cause, language));
    return result;
  }
  const std::string& hpgl = *read.bytes;
  if (!StartsLikeHpgl(hpgl)) {
    // Other bytes are never converted into an empty drawing over the
    // previous file.
    const std::string name = PrintablePiece(in_name, 200);
    result.messages.push_back(NotHpglListText(name, language));
    ui.Message(Caption::kWarning, NotHpglListText(name, language) + "\r\n" +
                                      NotConvertedWarning(name, language));
    return result;
  }
  if (SameFile(input, output)) {
    ui.Message(Caption::kError, SameAsInputText(output.string(), language));
    return result;
  }
  AtomicFile file(output);
  if (!file.Open()) {
    ui.Message(Caption::kError,
               std::string(OpenErrorText(language)) + "\r\n" + file.error());
    return result;
  }
  DxfOptions options;
  options.line_width = line_width;
  options.divisor = divisor;
  options.oem_to_ansi = oem_to_ansi;
  options.language = language;
  options.charset = charset;
  return ConvertHpglTextToDxf(hpgl, in_name, file, options, ui);
}

DxfConversion ConvertHpglTextToDxf(std::string_view hpgl,
                                   std::string_view input_name,
                                   AtomicFile& output,
                                   const DxfOptions& options,
                                   platform::Ui& ui) {
  const texts::Language language = options.language;
  DxfConversion result;
  if (!LooksLikeHpgl(hpgl, input_name, result, language, ui)) {
    output.Discard();
    return result;
  }
  FileSink sink(output, options.oem_to_ansi);
  result = ConvertHpglText(hpgl, options, sink, ui);
  if (!result.converted) {
    output.Discard();
    ui.Message(Caption::kError, NotConvertedError(input_name, language));
    return result;
  }
  if (!output.Commit()) {
    result.messages.push_back(output.error());
    ui.Message(Caption::kError,
               std::string(OpenErrorText(language)) + "\r\n" + output.error());
    return result;
  }
  result.saved = true;
  ui.Message(Caption::kInformation,
             DxfSavedText(output.target().string(), language));
  return result;
}

}  // namespace lumtar::output
