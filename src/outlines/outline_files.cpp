#include "outlines/outline_files.h"

#include <system_error>

#include "output/input_file.h"
#include "texts/pair_texts.h"

namespace lumtar::outlines {

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (Lower(a[k]) != Lower(b[k])) return false;
  return true;
}

}  // namespace

std::optional<fs::path> FindFileNoCase(const fs::path& folder,
                                       std::string_view name) {
  std::error_code ec;
  const fs::path exact = folder / std::string(name);
  if (fs::is_regular_file(exact, ec)) return exact;
  std::optional<fs::path> found;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (!SameNoCase(file, name)) continue;
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    // The first in name order, so that the choice does not depend on the
    // order of the directory.
    if (!found || it->path() < *found) found = it->path();
  }
  return found;
}

std::optional<OutlinePart> ReadOutlineFile(const fs::path& path,
                                           platform::Ui& ui,
                                           texts::Language language) {
  const output::InputFile in =
      output::ReadInputFile(path, kMaxOutlineFileBytes);
  if (!in.bytes) {
    ui.Message(
        platform::Caption::kError,
        path.string() +
            std::string(texts::MessageText(texts::kIsDeactivated, language)) +
            " (" + in.cause + ")");
    return std::nullopt;
  }
  OutlineReading r = ReadOutlineText(*in.bytes, BreakRule::kFile);
  ReportBadLines(r.bad, ui, language);
  return std::move(r.part);
}

OutlineSource::OutlineSource(const fs::path& program_directory, bool coast,
                             bool borders, platform::Ui& ui,
                             texts::Language language)
    : coast_(coast), borders_(borders) {
  const auto from_file = [&](std::string_view name) {
    const auto path = FindFileNoCase(program_directory, name);
    return path ? ReadOutlineFile(*path, ui, language) : std::nullopt;
  };
  if (coast_) coast_file_ = from_file(kCoastFileName);
  if (borders_) borders_file_ = from_file(kBorderFileName);
}

OutlineOverlay OutlineSource::overlay() const {
  OutlineOverlay o;
  if (coast_) o.coast = coast_file_ ? &*coast_file_ : &LoadWorldOutline().coast;
  if (borders_)
    o.borders = borders_file_ ? &*borders_file_ : &LoadWorldOutline().borders;
  return o;
}

}  // namespace lumtar::outlines
