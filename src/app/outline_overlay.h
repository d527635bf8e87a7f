#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/dial_families.h"
#include "model/model.h"
#include "outlines/outline_files.h"
#include "platform/ui.h"

namespace lumtar::app {

// The world outline over a construction: drawn when the family has the
// construction window's "Coastlines" and "Borders" boxes, expert mode is
// on, and a box is set (ShowCoastlines, ShowBorders).
bool WantsOutlines(const DialFamily& family, const model::Model& model);

// Loads the parts the boxes ask for into `source` (each from its file in
// the program directory when there is one, else built in) and returns
// them; an empty overlay, with `source` left alone, when none is wanted.
outlines::OutlineOverlay LoadOutlineOverlay(
    const DialFamily& family, const model::Model& model, platform::Ui& ui,
    std::optional<outlines::OutlineSource>& source);

// Keeps the outline loaded for the boxes last asked for: a window that
// draws its construction again (zoom, resize, a changed value) reads the
// outline files, and shows their messages, again only when the boxes
// change or a file in the program directory changes (its name, size or
// time), so that an edited file still shows at the next drawing.
class OutlineCache {
 public:
  outlines::OutlineOverlay Overlay(const DialFamily& family,
                                   const model::Model& model, platform::Ui& ui);

  // What the loaded outline was read from.
  struct FileStamp {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
  };
  struct Key {
    bool coast = false;
    bool borders = false;
    std::optional<FileStamp> coast_file, border_file;
    bool operator==(const Key&) const = default;
  };

 private:
  std::optional<outlines::OutlineSource> source_;
  Key key_;
};

}  // namespace lumtar::app
