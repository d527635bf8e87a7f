#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumtar::output {

// How AtomicFile holds the bytes until Commit().
enum class TemporaryKind {
  // A file without a name in the target's folder where the file system
  // supports one (O_TMPFILE), else a named temporary file.
  kAnonymousWherePossible,
  // Always a named temporary file (what file systems without anonymous
  // files get; tests use it to reach that path).
  kNamed,
};

// What a named temporary file of a save is called: "." + the target's
// name + kTemporaryMark + six letters or digits (".dial.svg.lumtar-a1B2c3").
inline constexpr char kTemporaryMark[] = ".lumtar-";
std::string TemporaryStem(std::string_view file_name);
// True for a name of that pattern (of any target).
bool IsStaleTemporaryName(std::string_view name);
// A temporary file that nobody has written for this long is debris of a
// save that was killed.
inline constexpr std::chrono::seconds kStaleAfter{24 * 3600};
// Removes from `folder` the temporary files of that pattern that are the
// user's own regular files not written for `age`.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            std::chrono::seconds age);

// The words a refused write-protected target ends with in messages.
inline constexpr char kWriteProtectionHint[] = "(Write-protection?)";

// A file that replaces `target` only when it was written completely. The
// bytes go to a file in the target's folder that has no name yet; Commit()
// flushes it to disk, gives it a temporary name, renames that over the
// target and syncs the folder so that the rename lasts. A process killed
// while writing leaves nothing behind: the nameless file disappears with
// it. Where the file system has no nameless files, a named temporary file
// takes its place (a kill then leaves that file). Until Commit() the
// previous file is untouched; a temporary file that was not committed is
// removed. A file that replaces an existing one keeps its permissions; a
// new one gets the mode a newly created file gets. A target that is a
// symbolic link is written through (the file it leads to is replaced, the
// link stays); a target without write permission (for the user, or for
// anyone) is refused by Open(). After a commit, stale temporary files of
// earlier saves (RemoveStaleTemporaries) are removed from the folder. This
// is the one place that writes files atomically: every save of the program
// goes through it.
class AtomicFile {
 public:
  explicit AtomicFile(
      std::filesystem::path target,
      TemporaryKind kind = TemporaryKind::kAnonymousWherePossible);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  // Creates the temporary file; false (and error()) when it cannot.
  bool Open();
  void Write(std::string_view bytes);
  bool Commit();
  // Drops the temporary file.
  void Discard();

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }
  // True while the open file has no name in the folder.
  bool anonymous() const { return file_ != nullptr && temporary_.empty(); }

 private:
  void Fail(std::string_view what);
  std::filesystem::path Folder() const;
  // The open file as a named temporary file or an anonymous one; -1 when
  // none can be made.
  int OpenNamed();
  int OpenAnonymous(mode_t mode);
  // Gives the anonymous file a fresh temporary name beside the target.
  bool LinkAnonymous();
  // Makes the rename durable.
  void SyncFolder() const;

  std::filesystem::path target_;
  // The file that is replaced: the target, or where its links lead.
  std::filesystem::path path_;
  TemporaryKind kind_;
  // The temporary file's name; empty while the file has none.
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  std::string error_;
};

// Writes `bytes` as the whole new content of `target` through AtomicFile.
// False, with `error` saying why when it is given, when anything fails; the
// previous file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& target,
                         std::string_view bytes, std::string* error = nullptr);

// `from` renamed over `to`; false and `error` when the rename fails.
bool ReplaceFile(const std::filesystem::path& from,
                 const std::filesystem::path& to, std::string& error);

}  // namespace lumtar::output
