#include "output/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

namespace lumtar::output {

AtomicFile::AtomicFile(std::filesystem::path target, TemporaryKind kind)
    : target_(std::move(target)), path_(target_), kind_(kind) {}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Fail(std::string_view what) {
  if (error_.empty()) error_ = std::string(what) + ": " + std::strerror(errno);
}

std::filesystem::path AtomicFile::Folder() const {
  std::filesystem::path folder = path_.parent_path();
  if (folder.empty()) folder = ".";
  return folder;
}

namespace {

// Six letters or digits for a temporary name.
std::string RandomSuffix(std::random_device& random) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix(6, 'x');
  for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

// The file a symbolic link leads to, followed link by link (at most 40, as
// the system does); a link that leads nowhere gives the missing file it
// names, which a save then creates. `target` itself when it is no link.
std::filesystem::path FollowLinks(const std::filesystem::path& target) {
  std::filesystem::path path = target;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)))
      return path;
    const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

}  // namespace

std::string TemporaryStem(std::string_view file_name) {
  return "." + std::string(file_name) + kTemporaryMark;
}

bool IsStaleTemporaryName(std::string_view name) {
  constexpr std::size_t kMark = sizeof kTemporaryMark - 1;
  if (name.size() < 1 + kMark + 6 || name[0] != '.') return false;
  const std::size_t mark = name.size() - 6 - kMark;
  if (name.substr(mark, kMark) != kTemporaryMark) return false;
  for (const char c : name.substr(mark + kMark))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            std::chrono::seconds age) {
  const int dir = open(folder.empty() ? "." : folder.c_str(),
                       O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  DIR* list = fdopendir(dir);
  if (list == nullptr) {
    close(dir);
    return;
  }
  const time_t now = time(nullptr);
  // A folder of very many files is looked through in part only.
  constexpr int kMaxEntries = 100000;
  int seen = 0;
  while (const dirent* entry = readdir(list)) {
    if (++seen > kMaxEntries) break;
    if (!IsStaleTemporaryName(entry->d_name)) continue;
    struct stat st;
    if (fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // Only the user's own plain files that nobody has written for `age`:
    // a save in progress elsewhere keeps its file.
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
        now - st.st_mtime < age.count())
      continue;
    unlinkat(dir, entry->d_name, 0);
  }
  closedir(list);
}

int AtomicFile::OpenAnonymous(mode_t mode) {
#ifdef O_TMPFILE
  return open(Folder().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
  (void)mode;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

int AtomicFile::OpenNamed() {
  std::string name =
      (Folder() / (TemporaryStem(path_.filename().string()) + "XXXXXX"))
          .string();
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) temporary_ = name;
  return fd;
}

bool AtomicFile::Open() {
  Discard();
  error_.clear();
  if (target_.filename().empty()) {
    error_ = "no file name in " + target_.string();
    return false;
  }
  // A link is written through: the file it leads to is replaced, the link
  // stays.
  path_ = FollowLinks(target_);
  // A file that nobody may write is not replaced behind its protection
  // (the folder's permission would allow the rename); one without any
  // write permission is refused even to the superuser.
  struct stat protection;
  if (::stat(path_.c_str(), &protection) == 0 && S_ISREG(protection.st_mode) &&
      ((protection.st_mode & 0222) == 0 ||
       faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0)) {
    error_ = target_.string() + ": write-protected, not replaced " +
             kWriteProtectionHint;
    return false;
  }
  // A nameless file first: a crash before Commit() leaves no trace. File
  // systems that refuse one (EOPNOTSUPP, EISDIR on old kernels, EINVAL)
  // get a named temporary file; any other refusal recurs there and is
  // reported from it.
  int fd = -1;
  if (kind_ == TemporaryKind::kAnonymousWherePossible) fd = OpenAnonymous(0666);
  const bool named = fd < 0;
  if (named) fd = OpenNamed();
  if (fd < 0) {
    Fail("cannot create a file in " + Folder().string());
    return false;
  }
  // Give the file the permissions of the file it replaces, or those a new
  // file gets (mkstemp makes it private; the nameless file already has them).
  struct stat old;
  if (::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    fchmod(fd, old.st_mode & 07777);
  } else if (named) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    Fail("cannot open a file in " + Folder().string());
    close(fd);
    Discard();
    return false;
  }
  return true;
}

void AtomicFile::Write(std::string_view bytes) {
  if (file_ == nullptr || !error_.empty() || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    Fail("cannot write the new " + target_.string());
}

bool AtomicFile::LinkAnonymous() {
  const int fd = fileno(file_);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const std::string stem = TemporaryStem(path_.filename().string());
  std::random_device random;
  // A name taken meanwhile is tried again with another; a bounded number of
  // times, since only a crowded folder can refuse them all.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = Folder() / (stem + RandomSuffix(random));
    // Through the process's own file table (no privilege needed); where
    // /proc is missing, by the descriptor itself.
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(),
               AT_SYMLINK_FOLLOW) == 0 ||
        (errno != EEXIST &&
         linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
      temporary_ = name;
      return true;
    }
    if (errno != EEXIST) break;
  }
  Fail("cannot name the new file in " + Folder().string());
  return false;
}

bool AtomicFile::Commit() {
  if (file_ == nullptr) {
    if (error_.empty()) error_ = "not open";
    Discard();
    return false;
  }
  if (std::fflush(file_) != 0) Fail("cannot write the new " + target_.string());
  if (error_.empty() && fsync(fileno(file_)) != 0)
    Fail("cannot write the new " + target_.string());
  // Only a complete file gets a name.
  if (error_.empty() && temporary_.empty()) LinkAnonymous();
  if (std::fclose(file_) != 0) Fail("cannot close the new " + target_.string());
  file_ = nullptr;
  if (error_.empty()) {
    std::string why;
    if (ReplaceFile(temporary_, path_, why)) {
      temporary_.clear();
      SyncFolder();
      // Debris of saves killed where nameless files are missing goes with
      // the next save into the folder.
      RemoveStaleTemporaries(Folder(), kStaleAfter);
      return true;
    }
    error_ = why;
  }
  Discard();
  return false;
}

void AtomicFile::Discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
    temporary_.clear();
  }
}

void AtomicFile::SyncFolder() const {
  const int dir = open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

bool WriteFileAtomically(const std::filesystem::path& target,
                         std::string_view bytes, std::string* error) {
  AtomicFile file(target);
  if (file.Open()) {
    file.Write(bytes);
    if (file.Commit()) return true;
  }
  if (error != nullptr) *error = file.error();
  return false;
}

bool ReplaceFile(const std::filesystem::path& from,
                 const std::filesystem::path& to, std::string& error) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (!ec) return true;
  error = "cannot rename " + from.string() + " to " + to.string() + ": " +
          ec.message();
  return false;
}

}  // namespace lumtar::output
