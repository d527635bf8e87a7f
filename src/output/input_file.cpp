/*
 * Reads a user's file whole into memory, after checking through the open descriptor that it is a
 * regular file within the byte limit, and returns either the bytes or a short cause. SameFile
 * compares two paths by device and inode, and PrintablePiece shortens and masks text for one-line
 * messages.
 */
#include "output/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumtar::output {

std::string TooLargeText(std::uintmax_t max_bytes) {
  // The limit is shown in whole mebibytes, rounded down: 128u << 20 gives "128 MB", and a limit
  // under 1 MB gives "0 MB".
  return "larger than " + std::to_string(max_bytes >> 20) + " MB";
}

InputFile ReadInputFile(const std::filesystem::path& path,
                        std::uintmax_t max_bytes) {
  InputFile result;
  // Every failure path returns through here, so bytes is empty whenever cause is set.
  const auto fail = [&](std::string cause) {
    result.bytes.reset();
    result.cause = std::move(cause);
    return result;
  };
  // Without blocking, so that a pipe without a writer cannot stall the
  // open; only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == EISDIR) return fail("is a folder");
    return fail(std::strerror(errno));
  }
  struct stat st;
  // The checks run on the descriptor already opened rather than on the path again, so the file
  // that is tested is the one that is read.
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return fail(std::strerror(e));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail("is a folder");
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("is not a regular file");
  }
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    ::close(fd);
    return fail(TooLargeText(max_bytes));
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // An interrupted or not-ready read is retried rather than taken as an error.
      if (errno == EINTR || errno == EAGAIN) continue;
      const int e = errno;
      ::close(fd);
      return fail(std::strerror(e));
    }
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) {
      ::close(fd);
      return fail(TooLargeText(max_bytes));
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  result.bytes = std::move(bytes);
  return result;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa, sb;
  // A path that does not exist or cannot be stat'ed makes the answer false.
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string PrintablePiece(std::string_view text, std::size_t max_bytes) {
  std::size_t n = text.size();
  bool cut = false;
  if (n > max_bytes) {
    n = max_bytes;
    // Do not split a UTF-8 character.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    cut = true;
  }
  std::string piece(text.substr(0, n));
  for (char& c : piece) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  if (cut) piece += "...";
  return piece;
}

}  // namespace lumtar::output
