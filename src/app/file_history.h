#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumtar::app {

// The desktop program's file history, kept in "lumtar_recent.ini" in the
// program directory: the folder last used in a file dialog and the
// construction data and settings files last opened or chosen, newest
// first. Nothing is kept in memory; every call reads or writes the file.
// A history that cannot be read is empty; one that cannot be written
// stays as it was (the dialogs work without it).

inline constexpr char kFileHistoryName[] = "lumtar_recent.ini";
inline constexpr int kRecentFileCount = 5;

struct FileHistory {
  std::string folder;               // "" when none was used yet
  std::vector<std::string> recent;  // at most kRecentFileCount, newest first

  // Parses and writes the file's text: "folder=PATH" and "file=PATH"
  // lines, one per entry; other lines are ignored.
  static FileHistory Parse(std::string_view text);
  std::string Text() const;
};

FileHistory ReadFileHistory(const std::filesystem::path& file);
bool WriteFileHistory(const std::filesystem::path& file,
                      const FileHistory& history);

// ProgramDirectory() / kFileHistoryName.
std::filesystem::path FileHistoryPath();

// A file was chosen in a dialog: its folder becomes the last used; a
// settings or construction data file (".ini", ".lum") goes to the top of
// the recent files (once; the oldest beyond five drops out).
void RememberChosenFile(const std::filesystem::path& history_file,
                        const std::filesystem::path& chosen);

// The recent files that exist now, newest first.
std::vector<std::string> ExistingRecentFiles(
    const std::filesystem::path& history_file);

}  // namespace lumtar::app
