#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumtar::output {

// Every file a user hands the program is read through here: a regular file
// of at most `max_bytes`, read whole. A folder, a device, a pipe, a missing
// or unreadable file and one past the limit give no bytes and a cause in a
// few words ("is a folder", "larger than 16 MB", the system's error text).
// A pipe or device is never opened for reading, so reading cannot block.
// Memory is bounded by `max_bytes`.
struct InputFile {
  std::optional<std::string> bytes;
  std::string cause;  // empty when the bytes were read
};
InputFile ReadInputFile(const std::filesystem::path& path,
                        std::uintmax_t max_bytes);

// The limits of the readers, fitted to their formats: a settings, date-line
// or profile file is a few kilobytes, a coordinate list or an outline file
// a few megabytes, the finest plot file of a dial some tens of megabytes.
inline constexpr std::uintmax_t kMaxTextFileBytes = 16u << 20;
inline constexpr std::uintmax_t kMaxPlotFileBytes = 128u << 20;

// "larger than 16 MB" for a limit of 16 MB: the cause ReadInputFile gives.
std::string TooLargeText(std::uintmax_t max_bytes);

// True when `a` and `b` name the same existing file (device and inode), so
// that writing one would destroy the other.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// `text` fit to be shown in a one-line message: every control character
// (and DEL) becomes "?", and text beyond `max_bytes` is cut (never inside
// a UTF-8 character) and marked by "...".
std::string PrintablePiece(std::string_view text, std::size_t max_bytes = 60);

}  // namespace lumtar::output
