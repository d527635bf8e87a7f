#include "app/stored_state.h"

#include "app/settings_file.h"
#include "platform/scripted_ui.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::app {

namespace {

// The settings lines of the model with the built-in palette, so that the
// colours are compared apart. Writing the lines asks nothing.
std::vector<std::string> SettingsLinesOf(const model::Model& model) {
  model::Model copy = model;
  copy.Colors = model::kDefaultColors;
  copy.LineWidth = 1;
  platform::ScriptedUi quiet;
  return WriteSettingsLines(copy, quiet);
}

}  // namespace

void StoredState::MarkSettings(const model::Model& model) {
  settings = SettingsLinesOf(model);
}

void StoredState::MarkPalette(const model::Model& model) {
  colours = model.Colors;
  line_width = model.LineWidth;
}

bool StoredState::Changed(const model::Model& model) const {
  return model.Colors != colours || model.LineWidth != line_width ||
         SettingsLinesOf(model) != settings;
}

bool MayQuit(model::Model& model, StoredState& stored, platform::Ui& ui,
             const std::filesystem::path& settings_file) {
  if (!stored.Changed(model)) return true;
  const platform::Answer answer =
      ui.Message(platform::Caption::kQuestion,
                 texts::RawText(texts::kUnsavedChangesQuestion, model.Language),
                 platform::Buttons::kYesNoCancel);
  if (answer == platform::Answer::kNo) return true;
  if (answer != platform::Answer::kYes) return false;
  if (!WriteSettingsFile(settings_file, model, ui)) return false;
  stored.MarkAll(model);
  return true;
}

bool ConfirmLoadDefaults(const model::Model& model, platform::Ui& ui) {
  return ui.Message(
             platform::Caption::kQuestion,
             texts::RawText(texts::kLoadDefaultsQuestion, model.Language),
             platform::Buttons::kYesNo) == platform::Answer::kYes;
}

}  // namespace lumtar::app
