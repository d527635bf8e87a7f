#include <algorithm>
#include <fstream>
#include <iterator>

#include "output/atomic_file.h"
#include "output/hpgl_to_dxf.h"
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

// The whole input file; false when it cannot be read.
bool ReadWhole(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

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
                               bool oem_to_ansi) {
  DxfConversion result;
  const std::string in_name = input.string();
  std::string hpgl;
  if (!ReadWhole(input, hpgl)) {
    ui.Message(Caption::kWarning, NotConvertedWarning(in_name, language));
    return result;
  }
  if (!LooksLikeHpgl(hpgl, in_name, result, language, ui)) return result;
  AtomicFile file(output);
  if (!file.Open()) {
    ui.Message(Caption::kError,
               std::string(OpenErrorText(language)) + "\r\n" + file.error());
    return result;
  }
  return ConvertHpglTextToDxf(hpgl, in_name, file, line_width, divisor,
                              language, ui, oem_to_ansi);
}

DxfConversion ConvertHpglTextToDxf(std::string_view hpgl,
                                   std::string_view input_name,
                                   AtomicFile& output, int line_width,
                                   double divisor, texts::Language language,
                                   platform::Ui& ui, bool oem_to_ansi) {
  DxfConversion result;
  if (!LooksLikeHpgl(hpgl, input_name, result, language, ui)) {
    output.Discard();
    return result;
  }
  FileSink sink(output, oem_to_ansi);
  result = ConvertHpglText(hpgl, {line_width, divisor, oem_to_ansi, language},
                           sink, ui);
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
