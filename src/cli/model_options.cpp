#include "cli/model_options.h"

#include <sstream>

#include "app/catalogue_rules.h"
#include "app/model_fields.h"
#include "app/settings_file.h"
#include "output/input_file.h"
#include "platform/captions.h"

namespace lumtar::cli {

platform::Answer ScriptUi::Message(platform::Caption caption,
                                   std::string_view text,
                                   platform::Buttons buttons) {
  ++messages_;
  if (form_ == Form::kListing) {
    out_ << platform::CaptionText(caption, console_.language) << ": "
         << ConsoleMessageText(text) << "\n";
  } else {
    WriteConsoleMessage(out_, console_, caption, text);
  }
  switch (buttons) {
    case platform::Buttons::kOk:
      return platform::Answer::kOk;
    case platform::Buttons::kOkCancel:
      return platform::Answer::kCancel;
    case platform::Buttons::kYesNo:
    case platform::Buttons::kYesNoCancel:
      break;
  }
  return platform::Answer::kNo;
}

void ApplySetOptions(const std::vector<std::string>& assignments,
                     model::Model& model, platform::Ui& ui) {
  bool diameter_last = false;
  for (const std::string& a : assignments) {
    const std::size_t eq = a.find('=');
    if (eq == std::string::npos)
      throw ArgumentError("--set '" + a + "': expected NAME=VALUE");
    const std::string name = a.substr(0, eq);
    if (const auto reason =
            app::SetModelField(model, name, std::string_view(a).substr(eq + 1)))
      throw ArgumentError("--set " + a + ": " + *reason);
    if (name == "HabermelDiameter") diameter_last = true;
    if (name == "HabermelGnomon") diameter_last = false;
  }
  // The later of the Habermel gnomon and diameter wins, as on the pages.
  std::string said;
  if (diameter_last) app::HabermelGnomonFollowsDiameter(model, &said);
  if (!said.empty()) ui.Message(platform::Caption::kWarning, said);
  if (app::BringHabermelInStep(model) == app::HabermelStep::kGnomonTooLong)
    ui.Message(platform::Caption::kWarning,
               app::HabermelGnomonTooLongText(model.Language));
  app::UpdateDerivedValues(model);
  const std::vector<std::string> problems = app::ModelProblems(model);
  if (!problems.empty()) throw ArgumentError("--set: " + problems.front());
}

model::Model ModelFromOptions(const Options& options, std::ostream& err,
                              const Console& console) {
  model::Model model;
  model.Language = console.language;
  if (const auto file = options.Get("settings")) {
    // A folder, a missing or an oversized file is named with its cause.
    const output::InputFile in =
        output::ReadInputFile(*file, output::kMaxTextFileBytes);
    if (!in.bytes)
      throw ArgumentError("--settings '" + output::PrintablePiece(*file, 200) +
                          "': not a readable settings file (" + in.cause + ")");
    // The reader's messages are held back until the file gives a model: a
    // file that gives none is refused in one line.
    std::ostringstream said;
    ScriptUi ui(said, console);
    const app::SettingsReadReport report =
        app::ReadSettingsFile(*file, app::SettingsSource::kConstructionData,
                              model, ui, true, true, console.language);
    if (report.status == app::SettingsReadStatus::kDamaged)
      throw ArgumentError("--settings '" + output::PrintablePiece(*file, 200) +
                          "': the file is damaged (sections missing or out "
                          "of order)");
    if (report.status != app::SettingsReadStatus::kRead)
      throw ArgumentError("--settings '" + output::PrintablePiece(*file, 200) +
                          "': cannot be read");
    err << said.str();
  }
  ScriptUi set_ui(err, console);
  ApplySetOptions(options.GetAll("set"), model, set_ui);
  // As the settings reader: outside expert mode an expert-only kind or
  // variant given by --set builds the dial offered in its place.
  if (app::ApplyExpertModeToKind(model)) app::UpdateDerivedValues(model);
  return model;
}

}  // namespace lumtar::cli
