#pragma once

#include <sys/types.h>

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

// A file that replaces `target` only when it was written completely. The
// bytes go to a file in the target's folder that has no name yet; Commit()
// flushes it to disk, gives it a temporary name, renames that over the
// target and syncs the folder so that the rename lasts. A process killed
// while writing leaves nothing behind: the nameless file disappears with
// it. Where the file system has no nameless files, a named temporary file
// takes its place (a kill then leaves that file). Until Commit() the
// previous file is untouched; a temporary file that was not committed is
// removed. A file that replaces an existing one keeps its permissions; a
// new one gets the mode a newly created file gets. This is the one place
// that writes files atomically: every save of the program goes through it.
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
