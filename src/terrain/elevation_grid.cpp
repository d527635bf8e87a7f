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
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "astro/format.h"
#include "platform/ui.h"
#include "terrain/local_number.h"
#include "terrain/terrain_texts.h"
#include "texts/pair_texts.h"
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

enum class Key {
  kNone,
  kNcols,
  kNrows,
  kXCorner,
  kXCenter,
  kYCorner,
  kYCenter,
  kCellsize,
  kNodata
};

Key KeyOf(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  if (lower == "ncols") return Key::kNcols;
  if (lower == "nrows") return Key::kNrows;
  if (lower == "xllcorner") return Key::kXCorner;
  if (lower == "xllcenter") return Key::kXCenter;
  if (lower == "yllcorner") return Key::kYCorner;
  if (lower == "yllcenter") return Key::kYCenter;
  if (lower == "cellsize") return Key::kCellsize;
  if (lower == "nodata_value") return Key::kNodata;
  return Key::kNone;
}

// Reads a grid text line by line as it arrives in blocks: the header lines
// by keyword, then the data rows. Consume() takes complete lines only.
class GridParser {
 public:
  GridParser(platform::Ui& ui, texts::Language language, std::size_t size_hint)
      : ui_(ui), language_(language), size_hint_(size_hint) {}

  // A parser for the data rows that follow another parser's rows: the
  // header values of `first` (whose header has been read), none of its
  // rows; `size_hint` bytes of text to come.
  GridParser(const GridParser& first, std::size_t size_hint)
      : ui_(first.ui_), language_(first.language_), size_hint_(size_hint) {
    grid_.ncols = first.grid_.ncols;
    grid_.nrows = first.grid_.nrows;
    grid_.west = first.grid_.west;
    grid_.bottom = first.grid_.bottom;
    grid_.cellsize = first.grid_.cellsize;
    nodata_ = first.nodata_;
    in_data_ = true;
    ReserveRows();
  }

  // Reads the complete lines at the front of `text` (all of it when
  // `at_end`) and returns the number of bytes used. Stops early on a fault
  // (failed()), when every row has been read (done()), and, with
  // `header_only`, before the first data line.
  std::size_t Consume(std::string_view text, bool at_end,
                      bool header_only = false);
  bool failed() const { return failed_; }
  bool in_data() const { return in_data_; }
  bool done() const {
    return failed_ || (in_data_ && rows_read_ >= grid_.nrows);
  }
  // Appends the rows `next` read after this parser's rows (as far as the
  // grid has room), and takes over its first count mismatch.
  void Append(GridParser& next);
  // The grid once the text has ended; nullopt after a fault. Shows the
  // message about the first data line with another count than ncols.
  std::optional<ElevationGrid> Finish();

 private:
  void HeaderLine(std::string_view line);
  bool StartData();
  void DataLine(const char* p, const char* end);
  void Fail() {
    if (!failed_)
      ui_.Message(platform::Caption::kError,
                  ConversionFailedMessage(0, language_));
    failed_ = true;
  }
  void ReportCount(long long line, long long count);
  void ReserveRows();

  platform::Ui& ui_;
  texts::Language language_;
  std::size_t size_hint_;
  ElevationGrid grid_;
  bool in_data_ = false;
  bool failed_ = false;
  // The first data line whose count differs from ncols (line, count).
  std::optional<std::pair<long long, long long>> mismatch_;
  bool skip_first_row_ = false;
  std::optional<double> ncols_, nrows_, x_, y_, cellsize_;
  bool x_centre_ = false, y_centre_ = false;
  double nodata_ = -9999;
  long long rows_read_ = 0;
  long long data_lines_ = 0;
};

void GridParser::HeaderLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  std::size_t j = i;
  while (j < line.size() && !IsBlank(line[j])) ++j;
  const Key key = KeyOf(line.substr(i, j - i));
  // The value stands after the first blank.
  const std::optional<double> value = ParseLocalNumber(line.substr(j));
  if (!value) return Fail();
  switch (key) {
    case Key::kNcols:
      ncols_ = value;
      break;
    case Key::kNrows:
      nrows_ = value;
      break;
    case Key::kXCorner:
      x_ = value;
      x_centre_ = false;
      break;
    case Key::kXCenter:
      x_ = value;
      x_centre_ = true;
      break;
    case Key::kYCorner:
      y_ = value;
      y_centre_ = false;
      break;
    case Key::kYCenter:
      y_ = value;
      y_centre_ = true;
      break;
    case Key::kCellsize:
      cellsize_ = value;
      break;
    case Key::kNodata:
      nodata_ = *value;
      break;
    case Key::kNone:
      break;
  }
}

bool IsWholeIn(const std::optional<double>& v, double low, double high) {
  return v && *v >= low && *v <= high && *v == std::floor(*v);
}

bool GridParser::StartData() {
  in_data_ = true;
  if (!IsWholeIn(ncols_, 1, 1e8) || !IsWholeIn(nrows_, 1, 1e8) || !x_ || !y_ ||
      !cellsize_ || !(*cellsize_ >= 1e-7 && *cellsize_ <= 10) ||
      std::abs(*x_) > 360 || std::abs(*y_) > 90) {
    Fail();
    return false;
  }
  grid_.ncols = static_cast<int>(*ncols_);
  grid_.nrows = static_cast<int>(*nrows_);
  if (static_cast<std::int64_t>(grid_.ncols) * grid_.nrows > kMaxGridCells) {
    Fail();
    return false;
  }
  grid_.cellsize = *cellsize_;
  grid_.west = *x_ - (x_centre_ ? 0.5 * grid_.cellsize : 0);
  grid_.bottom = *y_ - (y_centre_ ? 0.5 * grid_.cellsize : 0);
  // Tiles of whole degrees repeat their neighbour's edge row: 3601 rows
  // are 3600 rows of their own.
  if (grid_.nrows % 100 == 1 && grid_.nrows > 1) {
    skip_first_row_ = true;
    --grid_.nrows;
  }
  ReserveRows();
  return true;
}

void GridParser::ReserveRows() {
  // Room for what the text can hold: a height takes at least two bytes.
  const std::size_t announced =
      static_cast<std::size_t>(grid_.ncols) * grid_.nrows;
  grid_.Reserve(std::min(announced, size_hint_ / 2 + 16),
                std::min<std::size_t>(grid_.nrows, size_hint_ / 2 + 16));
}

void GridParser::ReportCount(long long line, long long count) {
  if (!mismatch_) mismatch_.emplace(line, count);
}

void GridParser::Append(GridParser& next) {
  if (failed_ || next.failed_) return;
  for (int r = 0; r < next.grid_.rows_present() && rows_read_ < grid_.nrows;
       ++r) {
    int length = 0;
    const std::int16_t* row = next.grid_.RowData(r, length);
    grid_.AppendRow(row, static_cast<std::size_t>(length));
    ++rows_read_;
  }
  if (!mismatch_ && next.mismatch_)
    mismatch_.emplace(data_lines_ + next.mismatch_->first,
                      next.mismatch_->second);
  data_lines_ += next.data_lines_;
}

namespace {
void ShowCountMessage(platform::Ui& ui, texts::Language language,
                      long long line, long long count, int ncols) {
  std::string text(texts::RawText(texts::kInDataLine, language));
  text += std::to_string(line);
  text += texts::RawText(texts::kWere, language);
  text += astro::PadLeft(count, 6);
  text += texts::RawText(texts::kHeightsInsteadOf, language);
  text += astro::PadLeft(ncols, 4);
  ui.Message(platform::Caption::kInformation, text);
}
}  // namespace

void GridParser::DataLine(const char* p, const char* end) {
  ++data_lines_;
  std::vector<std::int16_t>& heights = grid_.heights();
  const std::size_t row_begin = heights.size();
  // A height takes at least one digit and one separator.
  const std::size_t room = std::min<std::size_t>(
      grid_.ncols, static_cast<std::size_t>(end - p) / 2 + 1);
  heights.resize(row_begin + room);
  std::int16_t* out = heights.data() + row_begin;
  long long count = 0;
  const bool nodata_whole =
      nodata_ == std::floor(nodata_) && std::abs(nodata_) < 2e9;
  const long long nodata_int =
      nodata_whole ? static_cast<long long>(nodata_) : 0;
  while (p < end) {
    const char c = *p;
    if (!IsDigit(c) && c != '-') {
      ++p;
      continue;
    }
    long long whole = 0;
    const auto [q, ec] = std::from_chars(p, end, whole);
    if (ec == std::errc::invalid_argument) {  // a lone "-"
      ++p;
      continue;
    }
    std::int16_t h = kNoData;
    const char* next = q;
    if (next + 1 < end && (*next == '.' || *next == ',') && IsDigit(next[1])) {
      // A decimal fraction: the value is rounded to whole metres.
      double fraction = 0, scale = 0.1;
      ++next;
      while (next < end && IsDigit(*next)) {
        fraction += (*next - '0') * scale;
        scale *= 0.1;
        ++next;
      }
      const double value =
          static_cast<double>(whole) + (*p == '-' ? -fraction : fraction);
      if (ec == std::errc() && value != nodata_ && std::abs(value) <= 32767)
        h = static_cast<std::int16_t>(std::lround(value));
    } else if (ec == std::errc() && !(nodata_whole && whole == nodata_int) &&
               whole >= -32767 && whole <= 32767) {
      h = static_cast<std::int16_t>(whole);
    }
    p = next;
    if (static_cast<std::size_t>(count) < room) out[count] = h;
    ++count;
  }
  if (count == 0) {  // a blank line is no row
    --data_lines_;
    heights.resize(row_begin);
    return;
  }
  if (skip_first_row_) {
    skip_first_row_ = false;
    heights.resize(row_begin);
    return;
  }
  heights.resize(row_begin + std::min<std::size_t>(count, room));
  grid_.CloseRow();
  ++rows_read_;
  if (count != grid_.ncols) ReportCount(data_lines_, count);
}

std::size_t GridParser::Consume(std::string_view text, bool at_end,
                                bool header_only) {
  std::size_t pos = 0;
  while (pos < text.size() && !done()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) {
      if (!at_end) break;
      eol = text.size();
    }
    const std::string_view line = text.substr(pos, eol - pos);
    pos = std::min(text.size(), eol + 1);
    if (!in_data_) {
      std::size_t i = 0;
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (i == line.size()) continue;
      std::size_t j = i;
      while (j < line.size() && !IsBlank(line[j])) ++j;
      if (KeyOf(line.substr(i, j - i)) != Key::kNone) {
        HeaderLine(line);
        continue;
      }
      if (!StartData()) break;
      if (header_only) return line.data() - text.data();
    }
    DataLine(line.data(), line.data() + line.size());
  }
  return pos;
}

std::optional<ElevationGrid> GridParser::Finish() {
  if (!in_data_ && !failed_) StartData();
  if (failed_) return std::nullopt;
  if (rows_read_ < grid_.nrows) ReportCount(data_lines_ + 1, 0);
  if (mismatch_)
    ShowCountMessage(ui_, language_, mismatch_->first, mismatch_->second,
                     grid_.ncols);
  grid_.heights().shrink_to_fit();
  return std::move(grid_);
}

}  // namespace

std::optional<ElevationGrid> ParseElevationGrid(std::string_view text,
                                                platform::Ui& ui,
                                                texts::Language language) {
  GridParser parser(ui, language, text.size());
  parser.Consume(text, true);
  return parser.Finish();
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

// Feeds the bytes [begin, end) of file `fd` to `parser` in blocks of 4 MiB
// (a longer line grows the block), counting them in `state` (and, on the
// calling thread, reporting them). Returns the offset where the parser
// stopped (with `header_only`: the first data line), kReadFailed on a read
// error, kReadCancelled after a cancel.
off_t FeedRange(int fd, off_t begin, off_t end, GridParser& parser,
                ReadState& state, bool caller, bool header_only = false) {
  std::size_t capacity = std::size_t{4} << 20;
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t filled = 0;
  off_t next = begin;  // the file offset of buffer[filled]
  for (int guard = 0; guard < (1 << 30); ++guard) {
    if (state.cancelled()) return kReadCancelled;
    if (filled == capacity) {
      auto bigger = std::make_unique_for_overwrite<char[]>(capacity * 2);
      std::copy(buffer.get(), buffer.get() + filled, bigger.get());
      buffer = std::move(bigger);
      capacity *= 2;
    }
    const std::size_t want = static_cast<std::size_t>(
        std::min<off_t>(end - next, static_cast<off_t>(capacity - filled)));
    ssize_t got = 0;
    if (want > 0) {
      got = ::pread(fd, buffer.get() + filled, want, next);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return kReadFailed;
    }
    filled += static_cast<std::size_t>(got);
    next += got;
    const bool at_end = got == 0;
    const std::size_t used = parser.Consume(
        std::string_view(buffer.get(), filled), at_end, header_only);
    state.Parsed(used);
    if (caller) state.Report();
    const off_t stopped = next - static_cast<off_t>(filled - used);
    if (at_end || parser.done() || (header_only && parser.in_data()))
      return stopped;
    std::copy(buffer.get() + used, buffer.get() + filled, buffer.get());
    filled -= used;
  }
  return kReadFailed;
}

// The offset just after the first line feed at or after `from`, or `end`.
off_t NextLineStart(int fd, off_t from, off_t end) {
  char block[4096];
  while (from < end) {
    const ssize_t got = ::pread(
        fd, block,
        static_cast<std::size_t>(std::min<off_t>(sizeof block, end - from)),
        from);
    if (got <= 0) return end;
    for (ssize_t i = 0; i < got; ++i)
      if (block[i] == '\n') return from + i + 1;
    from += got;
  }
  return end;
}

// Below this much data one core reads the grid alone.
constexpr off_t kSplitBytes = off_t{8} << 20;

}  // namespace

std::optional<ElevationGrid> ReadElevationGrid(
    const std::filesystem::path& file, platform::Ui& ui,
    texts::Language language, const Progress& progress) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    ui.Message(platform::Caption::kError, ConversionFailedMessage(0, language));
    return std::nullopt;
  }
  const off_t size = st.st_size;
  GridParser parser(ui, language, static_cast<std::size_t>(size));
  ReadState state(progress, size);
  // The header first; then the data rows, in two halves on two threads when
  // there are many: the second half starts at a line and its rows follow
  // the first half's.
  off_t result = FeedRange(fd, 0, size, parser, state, true, true);
  if (result >= 0 && parser.in_data() && !parser.failed()) {
    const off_t data = result;
    const off_t split = size - data >= kSplitBytes
                            ? NextLineStart(fd, data + (size - data) / 2, size)
                            : size;
    std::optional<GridParser> second;
    off_t second_result = 0;
    bool second_done = false;
    std::mutex mutex;
    std::condition_variable second_finished;
    std::thread worker;
    if (split < size) {
      second.emplace(parser, static_cast<std::size_t>(size - split));
      const auto read_second = [&] {
        const off_t r = FeedRange(fd, split, size, *second, state, false);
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
    result = FeedRange(fd, data, split, parser, state, true);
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
    if (result >= 0) result = second_result;
    if (second && result >= 0) parser.Append(*second);
  }
  ::close(fd);
  if (result >= 0) state.ReportEnd();
  if (state.cancelled()) return std::nullopt;
  if (result == kReadFailed) {
    ui.Message(platform::Caption::kError, ConversionFailedMessage(0, language));
    return std::nullopt;
  }
  return parser.Finish();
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
