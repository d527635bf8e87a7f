#include "terrain/elevation_grid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ui.h"
#include "terrain/grid_parser.h"
#include "terrain/terrain_texts.h"
#include "texts/text_table.h"

namespace lumtar::terrain {

const std::int16_t* ElevationGrid::RowData(int row, int& length) const {
  if (row < 0 || row >= rows_present()) {
    length = 0;
    return nullptr;
  }
  length = static_cast<int>(row_start_[row + 1] - row_start_[row]);
  return heights_.data() + row_start_[row];
}

void ElevationGrid::Reserve(std::size_t cells, std::size_t rows) {
  heights_.reserve(cells);
  row_start_.reserve(rows + 1);
  row_highest_.reserve(rows);
  row_lowest_.reserve(rows);
}

namespace {

// The highest and lowest of `n` heights, kNoData aside (highest INT16_MIN
// and lowest INT16_MAX when there is none). The lowest is taken of the
// heights less one, wrapping: kNoData (INT16_MIN) becomes INT16_MAX and so
// never wins. Eight heights at a time where the processor has SSE2.
void Extremes(const std::int16_t* h, std::size_t n, std::int16_t& highest,
              std::int16_t& lowest) {
  const auto less_one = [](std::int16_t v) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v) - 1u);
  };
  std::int16_t hi = INT16_MIN, lo = INT16_MAX;
  std::size_t i = 0;
#if defined(__SSE2__)
  __m128i high = _mm_set1_epi16(INT16_MIN), low = _mm_set1_epi16(INT16_MAX);
  const __m128i one = _mm_set1_epi16(1);
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
    high = _mm_max_epi16(high, v);
    low = _mm_min_epi16(low, _mm_sub_epi16(v, one));
  }
  alignas(16) std::int16_t high_lanes[8], low_lanes[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(high_lanes), high);
  _mm_store_si128(reinterpret_cast<__m128i*>(low_lanes), low);
  for (int k = 0; k < 8; ++k) {
    hi = std::max(hi, high_lanes[k]);
    lo = std::min(lo, low_lanes[k]);
  }
#endif
  for (; i < n; ++i) {
    hi = std::max(hi, h[i]);
    lo = std::min(lo, less_one(h[i]));
  }
  highest = hi;
  lowest = lo == INT16_MAX ? INT16_MAX : static_cast<std::int16_t>(lo + 1);
}

}  // namespace

void ElevationGrid::AppendRow(const std::int16_t* data, std::size_t length) {
  heights_.insert(heights_.end(), data, data + length);
  CloseRow();
}

void ElevationGrid::CloseRow() {
  const std::uint32_t begin = row_start_.back();
  const std::uint32_t length =
      static_cast<std::uint32_t>(heights_.size()) - begin;
  columns_present_ = std::max(columns_present_, static_cast<int>(length));
  row_start_.push_back(static_cast<std::uint32_t>(heights_.size()));
  std::int16_t highest, lowest;
  Extremes(heights_.data() + begin, length, highest, lowest);
  row_highest_.push_back(highest);
  row_lowest_.push_back(lowest);
}

namespace {

// The grid once the text has ended, or the fault as a message naming
// `name`, the line and the cause; heights read as missing for their size
// are counted in a warning.
std::optional<ElevationGrid> FinishAndReport(GridParser& parser,
                                             std::string_view name,
                                             platform::Ui& ui,
                                             texts::Language language) {
  std::optional<ElevationGrid> grid = parser.Finish();
  if (!grid) {
    ui.Message(platform::Caption::kError,
               FileFaultMessage(0, name, parser.fault().line,
                                parser.fault().cause, language));
    return std::nullopt;
  }
  if (parser.out_of_range() > 0)
    ui.Message(platform::Caption::kWarning,
               FillIn(texts::RawText(texts::kGridHeightsOutOfRange, language),
                      {name, std::to_string(parser.out_of_range()),
                       std::to_string(parser.first_out_of_range_line())}));
  return grid;
}

}  // namespace

std::optional<ElevationGrid> ParseElevationGrid(std::string_view text,
                                                platform::Ui& ui,
                                                texts::Language language,
                                                std::string_view name) {
  GridParser parser(language, text.size());
  parser.Consume(text, true);
  return FinishAndReport(parser, name, ui, language);
}

namespace {

// What the two halves of a read share: the bytes parsed so far and the
// cancel; only the calling thread reports progress.
class ReadState {
 public:
  ReadState(const Progress& progress, off_t total)
      : progress_(progress), total_(std::max<off_t>(total, 1)) {}
  void Parsed(std::size_t bytes) {
    parsed_.fetch_add(static_cast<off_t>(bytes), std::memory_order_relaxed);
  }
  // On the calling thread: the fraction read to the callback; false from
  // it cancels both halves.
  void Report() {
    if (!progress_ || cancelled()) return;
    const double fraction =
        std::min(1.0, static_cast<double>(parsed_.load()) / total_);
    if (!progress_(fraction)) cancelled_ = true;
  }
  // On the calling thread, once all is read.
  void ReportEnd() {
    if (progress_ && !cancelled()) progress_(1.0);
  }
  bool cancelled() const { return cancelled_.load(); }

 private:
  const Progress& progress_;
  const off_t total_;
  std::atomic<off_t> parsed_{0};
  std::atomic<bool> cancelled_{false};
};

constexpr off_t kReadFailed = -1;
constexpr off_t kReadCancelled = -2;

// Feeds the bytes [begin, end) of file `fd` to `parser` in blocks of
// `block` bytes, counting them in `state` (and, on the calling thread,
// reporting them). The parser leaves at most part of a header line or one
// number for the next block, so the block never grows. Returns the offset
// where the parser stopped (with `header_only`: the first data line),
// kReadFailed on a read error (`error` holds errno), kReadCancelled after
// a cancel.
off_t FeedRange(int fd, off_t begin, off_t end, GridParser& parser,
                ReadState& state, bool caller, std::size_t block, int& error,
                bool header_only = false) {
  const std::size_t capacity = std::max<std::size_t>(block, 4 * kMaxHeaderLine);
  std::unique_ptr<char[]> buffer(new char[capacity]);
  std::size_t filled = 0;
  off_t next = begin;  // the file offset of buffer[filled]
  for (;;) {
    if (state.cancelled()) return kReadCancelled;
    const std::size_t want = static_cast<std::size_t>(
        std::min<off_t>(end - next, static_cast<off_t>(capacity - filled)));
    ssize_t got = 0;
    if (want > 0) {
      got = ::pread(fd, buffer.get() + filled, want, next);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = errno;
        return kReadFailed;
      }
    }
    filled += static_cast<std::size_t>(got);
    next += got;
    const bool at_end = got == 0;
    const std::size_t used = parser.Consume(
        std::string_view(buffer.get(), filled), at_end, header_only);
    state.Parsed(used);
    if (caller) state.Report();
    const off_t stopped = next - static_cast<off_t>(filled - used);
    if (at_end || parser.failed() || (header_only && parser.in_data()))
      return stopped;
    if (used == 0 && filled == capacity) {  // cannot happen: see above
      error = EFBIG;
      return kReadFailed;
    }
    std::copy(buffer.get() + used, buffer.get() + filled, buffer.get());
    filled -= used;
  }
}

// The offset just after the first `eol` at or after `from`, or `end`.
off_t NextLineStart(int fd, off_t from, off_t end, char eol) {
  char block[4096];
  while (from < end) {
    const ssize_t got = ::pread(
        fd, block,
        static_cast<std::size_t>(std::min<off_t>(sizeof block, end - from)),
        from);
    if (got <= 0) return end;
    for (ssize_t i = 0; i < got; ++i)
      if (block[i] == eol) return from + i + 1;
    from += got;
  }
  return end;
}

}  // namespace

std::optional<ElevationGrid> ReadElevationGrid(
    const std::filesystem::path& file, platform::Ui& ui,
    texts::Language language, const Progress& progress,
    const GridReading& reading) {
  const std::string name = file.string();
  const auto refuse = [&](std::string cause) {
    ui.Message(platform::Caption::kError,
               FileFaultMessage(0, name, 0, cause, language));
    return std::nullopt;
  };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return refuse(std::strerror(errno));
  struct stat st {};
  const bool stat_ok = ::fstat(fd, &st) == 0;
  const int stat_error = errno;
  if (!stat_ok || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (!stat_ok) return refuse(std::strerror(stat_error));
    if (S_ISDIR(st.st_mode)) return refuse(std::strerror(EISDIR));
    return refuse(
        std::string(texts::RawText(texts::kNotRegularFile, language)));
  }
  const off_t size = st.st_size;
  GridParser parser(language, static_cast<std::size_t>(size));
  ReadState state(progress, size);
  int error = 0, second_error = 0;
  // The header first; then the data rows, in two halves on two threads when
  // there are many: the second half starts at a line and its rows follow
  // the first half's.
  off_t result = FeedRange(fd, 0, size, parser, state, true,
                           reading.block_bytes, error, true);
  if (result >= 0 && parser.in_data() && !parser.failed()) {
    const off_t data = result;
    const off_t split = size - data >= reading.split_bytes
                            ? NextLineStart(fd, data + (size - data) / 2, size,
                                            parser.line_end())
                            : size;
    std::optional<GridParser> second;
    off_t second_result = 0;
    bool second_done = false;
    std::mutex mutex;
    std::condition_variable second_finished;
    std::thread worker;
    if (split < size) {
      second.emplace(GridParser::Continuation(
          parser, static_cast<std::size_t>(size - split)));
      const auto read_second = [&] {
        const off_t r = FeedRange(fd, split, size, *second, state, false,
                                  reading.block_bytes, second_error);
        const std::lock_guard lock(mutex);
        second_result = r;
        second_done = true;
        second_finished.notify_one();
      };
      try {
        worker = std::thread(read_second);
      } catch (const std::system_error&) {
        read_second();
      }
    }
    result = FeedRange(fd, data, split, parser, state, true,
                       reading.block_bytes, error);
    // The progress goes on while the second half is still being read.
    if (worker.joinable() && progress) {
      std::unique_lock lock(mutex);
      while (!second_finished.wait_for(lock, std::chrono::milliseconds(20),
                                       [&] { return second_done; })) {
        lock.unlock();
        state.Report();
        lock.lock();
      }
    }
    if (worker.joinable()) worker.join();
    // A fault of the first half comes first in the file.
    if (result >= 0 && !parser.failed() && second) {
      result = second_result;
      error = second_error;
      if (result >= 0) {
        second->EndText();
        parser.Append(*second);
      }
    }
  }
  ::close(fd);
  if (result >= 0) state.ReportEnd();
  if (state.cancelled()) return std::nullopt;
  if (result == kReadFailed) return refuse(std::strerror(error));
  return FinishAndReport(parser, name, ui, language);
}

std::optional<ElevationGrid> JoinGrids(const ElevationGrid& a,
                                       const ElevationGrid& b, platform::Ui& ui,
                                       texts::Language language) {
  const double cs = a.cellsize;
  const double dx = (b.west - a.west) / cs;
  const double dy = (a.Top() - b.Top()) / cs;  // rows of b below a's top
  const auto on_lattice = [](double v) {
    return std::abs(v - std::round(v)) < 1e-3 && std::abs(v) < 1e8;
  };
  bool fits = std::abs(b.cellsize - cs) <= 1e-9 * cs && on_lattice(dx) &&
              on_lattice(dy);
  const long long bx = fits ? std::llround(dx) : 0;
  const long long by = fits ? std::llround(dy) : 0;
  const long long col0 = std::min(0LL, bx);
  const long long col1 = std::max<long long>(a.ncols, bx + b.ncols);
  const long long row0 = std::min(0LL, by);
  const long long row1 = std::max<long long>(a.nrows, by + b.nrows);
  const long long cells = (col1 - col0) * (row1 - row0);
  fits = fits &&
         cells <= static_cast<long long>(a.ncols) * a.nrows +
                      static_cast<long long>(b.ncols) * b.nrows &&
         cells <= kMaxGridCells;
  if (!fits) {
    ui.Message(platform::Caption::kError,
               texts::RawText(texts::kGridsDoNotAdjoin, language));
    return std::nullopt;
  }
  ElevationGrid joined;
  joined.ncols = static_cast<int>(col1 - col0);
  joined.nrows = static_cast<int>(row1 - row0);
  joined.cellsize = cs;
  joined.west = a.west + col0 * cs;
  joined.bottom = a.Top() - row1 * cs;
  joined.Reserve(static_cast<std::size_t>(cells),
                 static_cast<std::size_t>(joined.nrows));
  std::vector<std::int16_t> row(static_cast<std::size_t>(joined.ncols));
  for (long long r = row0; r < row1; ++r) {
    for (long long c = col0; c < col1; ++c) {
      std::int16_t h = a.At(static_cast<int>(r), static_cast<int>(c));
      if (h == kNoData)
        h = b.At(static_cast<int>(r - by), static_cast<int>(c - bx));
      row[static_cast<std::size_t>(c - col0)] = h;
    }
    joined.AppendRow(row.data(), row.size());
  }
  return joined;
}

}  // namespace lumtar::terrain
