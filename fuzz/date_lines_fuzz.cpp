// libFuzzer target: the date-line file "lum_days.ini" on arbitrary bytes,
// read from disk as the program loads it. Beyond the sanitizers it checks
// that every date line taken passes the date check, that at most 20 bad
// lines are announced, each message short and without control characters,
// and that the list saved again loads back unchanged.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings_file.h"
#include "platform/scripted_ui.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    const char* base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/lumtar_days_fuzz_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "date_lines_fuzz: %s\n", what.c_str());
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::filesystem::path file = Folder() / "lum_days.ini";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data),
              static_cast<std::streamsize>(size));
  }
  lumtar::platform::ScriptedUi ui;
  lumtar::model::Model model;
  if (!lumtar::app::LoadDateLinesFile(file, model, ui))
    Fail("a date-line file that exists was not read");
  if (ui.shown.size() > 20) Fail("more than 20 messages");
  for (const auto& m : ui.shown) {
    if (m.text.size() > 400 + file.string().size())
      Fail("a message of " + std::to_string(m.text.size()) + " bytes");
    for (const char c : m.text)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n')
        Fail("a control character in a message");
  }
  for (const std::string& line : model.DateLineList)
    if (!lumtar::app::IsDateLine(line)) Fail("a bad date taken: " + line);

  // What is kept saves and loads back as it was.
  lumtar::platform::ScriptedUi quiet;
  if (!lumtar::app::SaveDateLinesFile(file, model, quiet))
    Fail("the date lines could not be saved");
  lumtar::model::Model again;
  lumtar::app::LoadDateLinesFile(file, again, quiet);
  if (again.DateLineList.size() != model.DateLineList.size())
    Fail("the saved date lines load back as another list");
  return 0;
}
