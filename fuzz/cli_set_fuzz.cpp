// libFuzzer target: lumtar-cli's "--set NAME=VALUE" on arbitrary text, one
// assignment per line. Beyond the sanitizers it checks that the model is
// either refused with ArgumentError or consistent (every field in its
// range), and that the settings file written for an accepted model reads
// back without a message to the same lines.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/model_fields.h"
#include "app/settings_file.h"
#include "cli/model_options.h"
#include "platform/scripted_ui.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "cli_set_fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace lumtar;
  std::vector<std::string> assignments(1);
  for (std::size_t i = 0; i < size && assignments.size() <= 16; ++i) {
    if (data[i] == '\n')
      assignments.emplace_back();
    else
      assignments.back() += static_cast<char>(data[i]);
  }
  model::Model model;
  platform::ScriptedUi set_ui;  // the warnings --set may give
  try {
    cli::ApplySetOptions(assignments, model, set_ui);
  } catch (const cli::ArgumentError&) {
    return 0;
  }
  const std::vector<std::string> problems = app::ModelProblems(model);
  if (!problems.empty()) Fail("an accepted model: " + problems.front());
  platform::ScriptedUi quiet;
  const std::vector<std::string> lines = app::WriteSettingsLines(model, quiet);
  model::Model again;
  const auto read = app::ReadSettingsLines(lines, "again", again, quiet);
  if (read.status != app::SettingsReadStatus::kRead ||
      !read.bad_lines.empty() || !quiet.shown.empty())
    Fail("the settings of an accepted model do not read back cleanly" +
         (quiet.shown.empty() ? std::string() : ": " + quiet.shown[0].text));
  if (app::WriteSettingsLines(again, quiet) != lines)
    Fail("the read-back model writes other lines");
  return 0;
}
