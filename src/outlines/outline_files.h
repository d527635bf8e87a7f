#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "outlines/outline_text.h"
#include "outlines/overlay.h"
#include "outlines/world_outline.h"
#include "platform/ui.h"
#include "texts/language.h"

namespace lumtar::outlines {

// The outline files of the program directory: when present they take the
// place of the built-in part (the coastlines or the borders). Their names
// are compared without regard to case ("grenzenLum.dat" is the same file).
inline constexpr char kCoastFileName[] = "coastLum.dat";
inline constexpr char kBorderFileName[] = "GrenzenLum.dat";

// The regular file in `folder` named `name` without regard to ASCII case;
// an exact match wins over others. Nothing when there is none.
std::optional<std::filesystem::path> FindFileNoCase(
    const std::filesystem::path& folder, std::string_view name);

// The largest outline file read (the built-in world outline is under 1 MB).
inline constexpr std::uintmax_t kMaxOutlineFileBytes = 16u << 20;

// Reads an outline file with the file's break rule. A file that cannot be
// opened or read (a folder, larger than kMaxOutlineFileBytes) gives the
// file name followed by " is deactivated!" and the cause (caption Error)
// and nothing; each bad line its message (ReportBadLines).
std::optional<OutlinePart> ReadOutlineFile(const std::filesystem::path& path,
                                           platform::Ui& ui,
                                           texts::Language language);

// The outline one drawing uses: for each part asked for, its file in the
// program directory when there is one and it can be read, else the
// built-in part. The files are read when the source is made (each drawing,
// so that a changed file shows at once); a file that cannot be read is
// reported as ReadOutlineFile does and the built-in part is used.
class OutlineSource {
 public:
  OutlineSource() = default;
  OutlineSource(const std::filesystem::path& program_directory, bool coast,
                bool borders, platform::Ui& ui, texts::Language language);
  OutlineSource(const OutlineSource&) = delete;
  OutlineSource& operator=(const OutlineSource&) = delete;

  OutlineOverlay overlay() const;
  // True when the part was read from its file.
  bool coast_from_file() const { return coast_file_.has_value(); }
  bool borders_from_file() const { return borders_file_.has_value(); }

 private:
  bool coast_ = false, borders_ = false;
  std::optional<OutlinePart> coast_file_, borders_file_;
};

}  // namespace lumtar::outlines
