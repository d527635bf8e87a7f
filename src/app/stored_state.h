#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/ui.h"

namespace lumtar::app {

// What was last loaded from or saved to a settings file: its lines for the
// site, the dial and the switches (written with the built-in palette), and
// the palette apart, as the colour panel saves it alone. The desktop
// program keeps one and asks before it drops changes made since.
struct StoredState {
  std::vector<std::string> settings;
  model::ColorTable colours = model::kDefaultColors;
  std::int32_t line_width = 1;

  // The site, the dial and the switches of `model` were loaded or saved.
  void MarkSettings(const model::Model& model);
  // Its palette (colours and line width) was loaded or saved.
  void MarkPalette(const model::Model& model);
  // Both: a whole settings file was read or written.
  void MarkAll(const model::Model& model) {
    MarkSettings(model);
    MarkPalette(model);
  }
  // True when what a settings file holds of `model` differs from what
  // was last loaded or saved.
  bool Changed(const model::Model& model) const;
};

// Before the program quits: with changes, asks "Save the changes in
// lum.ini?" with Yes (save), No (discard) and Cancel. Yes writes the start
// configuration `settings_file` with the model's colours and answers false
// when that fails; No answers true; Cancel false. Without changes true,
// and nothing is asked.
bool MayQuit(model::Model& model, StoredState& stored, platform::Ui& ui,
             const std::filesystem::path& settings_file);

// Before "Load Default Values": asks whether the site and the dial values
// are to be replaced by the built-in defaults; true on Yes.
bool ConfirmLoadDefaults(const model::Model& model, platform::Ui& ui);

}  // namespace lumtar::app
