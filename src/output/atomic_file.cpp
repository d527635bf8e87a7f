#include "output/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace lumtar::output {

AtomicFile::AtomicFile(std::filesystem::path target, TemporaryKind kind)
    : target_(std::move(target)), kind_(kind) {}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Fail(std::string_view what) {
  if (error_.empty()) error_ = std::string(what) + ": " + std::strerror(errno);
}

std::filesystem::path AtomicFile::Folder() const {
  std::filesystem::path folder = target_.parent_path();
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

}  // namespace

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
      (Folder() / ("." + target_.filename().string() + ".XXXXXX")).string();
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
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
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
  const std::string stem = "." + target_.filename().string() + ".";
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
    if (ReplaceFile(temporary_, target_, why)) {
      temporary_.clear();
      SyncFolder();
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
