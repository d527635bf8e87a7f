/*
 * Decides whether a construction gets a world outline and loads the parts asked for. WantsOutlines
 * gates both paths. LoadOutlineOverlay builds an OutlineSource in place in a caller-held optional
 * and returns its overlay. OutlineCache keeps one such source and rebuilds it only when its Key
 * changes: the two box flags, plus each wanted file's path, size and write time.
 */
#include "app/outline_overlay.h"

#include "app/program_directory.h"

namespace lumtar::app {

bool WantsOutlines(const DialFamily& family, const model::Model& model) {
  return Has(family, kOutlines) && model.ExpertMode != 0 &&
         (model.ShowCoastlines || model.ShowBorders);
}

outlines::OutlineOverlay LoadOutlineOverlay(
    const DialFamily& family, const model::Model& model, platform::Ui& ui,
    std::optional<outlines::OutlineSource>& source) {
  if (!WantsOutlines(family, model)) return {};
  source.emplace(ProgramDirectory(), model.ShowCoastlines, model.ShowBorders,
                 ui, model.Language);
  return source->overlay();
}

namespace {

// The stamp of the outline file `name` in `folder`; nothing when the part
// is not wanted or has no file there.
std::optional<OutlineCache::FileStamp> StampOf(
    bool wanted, const std::filesystem::path& folder, std::string_view name) {
  // An unwanted part stamps as nothing, so a file that appears for an unticked box does not force
  // a reload.
  if (!wanted) return std::nullopt;
  const auto path = outlines::FindFileNoCase(folder, name);
  if (!path) return std::nullopt;
  // The error_code overloads do not throw. A failed size or time query yields the standard's error
  // values, which still compare, so the stamp stays usable.
  std::error_code ec;
  OutlineCache::FileStamp stamp{
      *path, std::filesystem::file_size(*path, ec), {}};
  stamp.time = std::filesystem::last_write_time(*path, ec);
  return stamp;
}

}  // namespace

outlines::OutlineOverlay OutlineCache::Overlay(const DialFamily& family,
                                               const model::Model& model,
                                               platform::Ui& ui) {
  if (!WantsOutlines(family, model)) return {};
  const std::filesystem::path folder = ProgramDirectory();
  Key key{model.ShowCoastlines, model.ShowBorders,
          StampOf(model.ShowCoastlines, folder, outlines::kCoastFileName),
          StampOf(model.ShowBorders, folder, outlines::kBorderFileName)};
  // Reload when nothing is loaded yet or when the flags or any file stamp differ from the last
  // load.
  if (!source_ || !(key == key_)) {
    source_.reset();
    LoadOutlineOverlay(family, model, ui, source_);
    // The key is stored only after the load, so the next call compares against what was actually
    // read.
    key_ = std::move(key);
  }
  // The check at the top repeats the test in LoadOutlineOverlay, so after a reload source_ always
  // holds a value here.
  return source_->overlay();
}

}  // namespace lumtar::app
