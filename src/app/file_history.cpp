/*
 * Keeps the dialog history as a small text file of "folder=" and "file=" lines. Parse and Text
 * convert between that text and a FileHistory, and ReadFileHistory and WriteFileHistory move it to
 * and from disk. RememberChosenFile is a read, modify and write cycle built on those, and
 * ExistingRecentFiles is a read and filter. No state lives between calls: each call starts from
 * the file.
 */
#include "app/file_history.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/program_directory.h"
#include "output/atomic_file.h"

namespace lumtar::app {

namespace fs = std::filesystem;

namespace {

// Lowercases ASCII letters only, which is enough to compare extensions, so ".LUM" and ".Ini" match
// ".lum" and ".ini".
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

FileHistory FileHistory::Parse(std::string_view text) {
  FileHistory h;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    // Drops a trailing carriage return so a file with CRLF line ends parses the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A later "folder=" line overwrites an earlier one. A "file=" entry is taken only when its
    // path is non-empty, the list is not yet full and the path is not already listed, so a
    // hand-edited file with seven entries reads as its first five distinct ones.
    if (line.starts_with("folder=")) {
      h.folder = line.substr(7);
    } else if (line.starts_with("file=") && line.size() > 5 &&
               static_cast<int>(h.recent.size()) < kRecentFileCount &&
               std::find(h.recent.begin(), h.recent.end(), line.substr(5)) ==
                   h.recent.end()) {
      h.recent.push_back(line.substr(5));
    }
  }
  return h;
}

std::string FileHistory::Text() const {
  std::string text;
  if (!folder.empty()) text += "folder=" + folder + "\n";
  for (const std::string& f : recent) text += "file=" + f + "\n";
  return text;
}

FileHistory ReadFileHistory(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A missing or unopenable file gives an empty history, not an error.
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return FileHistory::Parse(s.str());
}

bool WriteFileHistory(const fs::path& file, const FileHistory& history) {
  return output::WriteFileAtomically(file, history.Text());
}

fs::path FileHistoryPath() { return ProgramDirectory() / kFileHistoryName; }

void RememberChosenFile(const fs::path& history_file, const fs::path& chosen) {
  FileHistory h = ReadFileHistory(history_file);
  std::error_code ec;
  // fs::absolute can fail; the path is then kept as given, so the history may hold a relative
  // path.
  const fs::path absolute = fs::absolute(chosen, ec);
  const fs::path& path = ec ? chosen : absolute;
  h.folder = path.parent_path().string();
  const std::string extension = Lower(path.extension().string());
  // Only these two extensions enter the recent list; any other chosen file still updates the
  // folder.
  if (extension == ".lum" || extension == ".ini") {
    // Erasing and then inserting at the front moves a listed path to the top instead of
    // duplicating it. With [a,b,c,d,e], choosing f gives [f,a,b,c,d] and choosing c gives
    // [c,a,b,d,e].
    std::erase(h.recent, path.string());
    h.recent.insert(h.recent.begin(), path.string());
    if (static_cast<int>(h.recent.size()) > kRecentFileCount)
      h.recent.resize(kRecentFileCount);
  }
  // The write's result is ignored.
  WriteFileHistory(history_file, h);
}

std::vector<std::string> ExistingRecentFiles(const fs::path& history_file) {
  std::vector<std::string> files;
  for (const std::string& f : ReadFileHistory(history_file).recent) {
    std::error_code ec;
    // The error_code overload makes an unreadable path count as missing instead of throwing; the
    // stored list itself is not rewritten.
    if (fs::is_regular_file(f, ec)) files.push_back(f);
  }
  return files;
}

}  // namespace lumtar::app
