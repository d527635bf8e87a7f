/*
 * Derives the file names offered by the save panel and runs a save. SavePlot opens the AtomicFile
 * target before running the plot routine into an in-memory PlotFile. For DXF it hands the text and
 * the same AtomicFile to the converter; for HPGL it writes the text converted by PlotterBytes and
 * commits the file itself. Each failure is shown as one error message built by fail.
 */
#include "output/plot_save.h"

#include "output/atomic_file.h"
#include "output/hpgl_to_dxf.h"
#include "output/output_texts.h"
#include "output/plot_text.h"

namespace lumtar::output {

namespace fs = std::filesystem;
using platform::Caption;

fs::path WithExtension(const fs::path& chosen, std::string_view extension) {
  std::string name = chosen.filename().string();
  const std::size_t dot = name.rfind('.');
  // Only the file-name part is searched, so a dot in a folder name is never taken as the
  // extension. For example, "a.b.plt" becomes "a.b" and then "a.b.dxf".
  if (dot != std::string::npos) name.resize(dot);
  name += '.';
  name += extension;
  return chosen.parent_path() / name;
}

fs::path ProposedPlotName(std::string_view typed, HpglMode mode) {
  const std::string_view ext = mode == HpglMode::kHpgl ? "plt" : "dxf";
  // An empty typed name falls back to the base name "lum".
  if (typed.empty()) return WithExtension("lum", ext);
  return WithExtension(fs::path(typed), ext);
}

fs::path ConeFileName(const fs::path& chosen) {
  std::string name = chosen.filename().string();
  const std::size_t dot = name.rfind('.');
  // A name without a dot gets "Cone" appended, as in "lum" -> "lumCone".
  if (dot == std::string::npos) {
    name += "Cone";
  } else {
    name.insert(dot, "Cone");
  }
  return chosen.parent_path() / name;
}

fs::path CoordinateFileName(const fs::path& chosen) {
  return WithExtension(chosen, "txt");
}

fs::path TemporaryPlotPath(const fs::path& target) {
  std::error_code ec;
  fs::path absolute = fs::absolute(target, ec);
  // If the absolute path cannot be formed, the target is used as given.
  if (ec) absolute = target;
  return absolute.parent_path() / "lumtar.$$$";
}

bool MayOverwrite(const fs::path& path, platform::Ui& ui,
                  texts::Language language) {
  std::error_code ec;
  // A path whose existence cannot be checked counts as absent, so no question is asked.
  if (!fs::exists(path, ec)) return true;
  return ui.Message(Caption::kQuestion,
                    OverwriteQuestion(path.filename().string(), language),
                    platform::Buttons::kYesNo) == platform::Answer::kYes;
}

PlotSaveResult SavePlot(const PlotSaveRequest& request,
                        const PlotRoutine& routine, platform::Ui& ui,
                        texts::Language language) {
  PlotSaveResult result;
  const auto fail = [&](const std::string& why) {
    ui.Message(Caption::kError,
               std::string(MessageEntry53(language)) + "\r\n" + why);
    // The returned result still has saved false.
    return result;
  };
  // A target that cannot be written is reported before the plot routine
  // runs (and asks its questions).
  AtomicFile file(request.target);
  if (!file.Open()) return fail(file.error());
  // The plot is kept in memory: no half-written plot ever lands in the
  // folder, and the target appears only once it is complete.
  PlotFile plot;
  plot.OpenInMemory();
  const bool done = routine(plot);
  plot.Close();
  // A routine that refused returns here without a further message, and nothing is written to the
  // target.
  if (!done) return result;

  if (request.mode == HpglMode::kForDxf) {
    // Messages name the plot as the temporary plot file.
    DxfOptions options;
    options.line_width = request.line_width;
    options.divisor = request.divisor;
    options.language = language;
    options.charset = LabelCharset::kUtf8;
    options.pen_colours = request.pen_colours;
    DxfConversion dxf = ConvertHpglTextToDxf(
        plot.text(), TemporaryPlotPath(request.target).string(), file, options,
        ui);
    // The saved flag and the message list come from the conversion's result.
    result.saved = dxf.saved;
    result.messages = std::move(dxf.messages);
    return result;
  }
  // Labels are put into the plotter's character set only now, so the memory text stays UTF-8.
  file.Write(PlotterBytes(plot.text()));
  if (!file.Commit()) return fail(file.error());
  result.saved = true;
  // The confirmation is shown only after Commit has succeeded.
  ui.Message(Caption::kInformation,
             PlotSavedText(request.target.string(), language));
  return result;
}

}  // namespace lumtar::output
