#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cli/console_ui.h"
#include "cli/options.h"
#include "model/model.h"
#include "platform/ui.h"
#include "texts/language.h"

namespace lumtar::cli {

// The options of every command that builds on the model: "--settings FILE"
// (a settings or construction data file; default: the built-in defaults)
// and any number of "--set NAME=VALUE", NAME being a field of the model as
// written in the code (see app/model_fields.h). Pass these to Options.
inline const std::set<std::string> kModelValuedOptions = {"settings"};
inline const std::set<std::string> kModelRepeatedOptions = {"set"};
inline constexpr char kModelOptionsHelp[] =
    "  --settings FILE   start from a settings or construction data file,\n"
    "                    in its own language (default: the built-in\n"
    "                    defaults in the language of --lang); it is never\n"
    "                    written\n"
    "  --set NAME=VALUE  set one field of the model (repeatable), e.g.\n"
    "                    --set Latitude=50.1 --set DialKind=h\n";

// The model for a command: the file of --settings (read, never written; its
// messages go to `err`) with its own language, or the built-in defaults in
// the console's language, then every --set in order, then the derived
// values. Throws ArgumentError with a one-line message for a file that
// cannot be read or is damaged as a whole, an unknown field, a value
// outside its range, or fields that do not agree.
model::Model ModelFromOptions(const Options& options, std::ostream& err,
                              const Console& console);

// Applies "NAME=VALUE" texts in order and brings the derived values up to
// date; throws ArgumentError as ModelFromOptions. The Habermel dial's
// gnomon and diameter are kept in step: the diameter follows the gnomon,
// unless the diameter was given after the gnomon (or alone), then the
// gnomon follows it; a gnomon too long for the largest disc is shortened
// with the page's warning on `ui`.
void ApplySetOptions(const std::vector<std::string>& assignments,
                     model::Model& model, platform::Ui& ui);

// A Ui for scripts: each message is one line on the stream, as ConsoleUi
// writes it, or as a listing ("caption: text", every message, the caption
// in the console's language); a question is answered No (and OK/Cancel
// with Cancel), so that nothing is created or corrected without a
// person's yes.
class ScriptUi : public platform::Ui {
 public:
  enum class Form { kConsole, kListing };
  ScriptUi(std::ostream& out, const Console& console,
           Form form = Form::kConsole)
      : out_(out), console_(console), form_(form) {}

  platform::Answer Message(platform::Caption caption, std::string_view text,
                           platform::Buttons buttons) override;
  std::optional<std::string> Input(std::string_view, std::string_view,
                                   std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseOpenFile(std::string_view,
                                            std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseSaveFile(std::string_view, std::string_view,
                                            std::string_view) override {
    return std::nullopt;
  }

  int messages() const { return messages_; }

 private:
  std::ostream& out_;
  Console console_;
  Form form_;
  int messages_ = 0;
};

}  // namespace lumtar::cli
