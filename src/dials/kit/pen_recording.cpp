/*
 * Records pen calls into a chain of blocks of 1024 entries, which one thread appends to while
 * another may replay them. Push writes each entry, links a new block when the current one is full,
 * and publishes the count with release order every 128 entries. Finish publishes the final count
 * and sets the flag. A reader acquires the count and reads only the entries below it, following
 * the links across blocks. Labels are copied into a deque, whose existing strings never move, so
 * the stored pointers stay valid.
 */
#include "dials/kit/pen_recording.h"

#include <thread>

namespace lumtar::dials {

PenRecording::PenRecording()
    : first_(std::make_unique<Block>()), last_(first_.get()) {}

PenRecording::~PenRecording() = default;

void PenRecording::BeginLine(LineRole role, double value, const char* label) {
  // A null label is kept as an empty string, so a replayed BeginLine always gets a valid pointer.
  const std::string& kept = labels_.emplace_back(label != nullptr ? label : "");
  Push({Op::kBegin, role, value, 0, kept.c_str()});
}

void PenRecording::MoveTo(double x, double y) {
  Push({Op::kMove, {}, x, y, nullptr});
}

void PenRecording::LineTo(double x, double y) {
  Push({Op::kLine, {}, x, y, nullptr});
}

void PenRecording::Mark(double x, double y, bool filled) {
  Push({filled ? Op::kFilledMark : Op::kMark, {}, x, y, nullptr});
}

void PenRecording::Push(const Entry& e) {
  // Size 1024 means block 0 is full, and entry 1024 goes into a new block. The link is stored
  // before any entry of that block is published.
  if (size_ > 0 && size_ % kBlock == 0) {
    Block* block = more_.emplace_back(std::make_unique<Block>()).get();
    last_->next.store(block, std::memory_order_release);
    last_ = block;
  }
  last_->entries[size_ % kBlock] = e;
  ++size_;
  // After the 128th, 256th, … entry the reader may draw up to that count. A shorter tail waits for
  // Finish.
  if (size_ % kPublishEvery == 0)
    published_.store(size_, std::memory_order_release);
}

void PenRecording::Finish() {
  published_.store(size_, std::memory_order_release);
  finished_.store(true, std::memory_order_release);
}

// `block` must hold entry from - 1, or be the first block when from is 0. It is left at the block
// of entry to - 1, so the next call continues through the chain. The return value becomes the
// caller's drawn count.
std::size_t PenRecording::DrawRange(PenSink& pen, const Block*& block,
                                    std::size_t from, std::size_t to) const {
  for (std::size_t n = from; n < to; ++n) {
    if (n > 0 && n % kBlock == 0)
      block = block->next.load(std::memory_order_acquire);
    const Entry& e = block->entries[n % kBlock];
    switch (e.op) {
      case Op::kBegin:
        pen.BeginLine(e.role, e.x, e.label);
        break;
      case Op::kMove:
        pen.MoveTo(e.x, e.y);
        break;
      case Op::kLine:
        pen.LineTo(e.x, e.y);
        break;
      case Op::kMark:
      case Op::kFilledMark:
        pen.Mark(e.x, e.y, e.op == Op::kFilledMark);
        break;
    }
  }
  return to;
}

void PenRecording::Replay(PenSink& pen) const {
  const Block* block = first_.get();
  // Reads size_ directly, without the published count, so it is for use after the recording has
  // ended.
  DrawRange(pen, block, 0, size_);
}

void PenRecording::ReplayFollowing(PenSink& pen) const {
  const Block* block = first_.get();
  std::size_t drawn = 0;
  for (;;) {
    // Read the flag before the count: a count read after a finished flag
    // is the final one.
    const bool finished = finished_.load(std::memory_order_acquire);
    const std::size_t ready = published_.load(std::memory_order_acquire);
    if (ready > drawn) {
      drawn = DrawRange(pen, block, drawn, ready);
    } else if (finished) {
      return;
    } else {
      std::this_thread::yield();  // nothing new yet: let the recorder run
    }
  }
}

}  // namespace lumtar::dials
