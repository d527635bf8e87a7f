#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dials/kit/pen_sink.h"

namespace lumtar::dials {

// Pen calls kept to be drawn later in their place of the drawing order: a
// family traced on a second thread is recorded there and replayed on the
// drawing thread. One thread records while another may replay what is
// already recorded (`ReplayFollowing`), so the drawing can follow the
// tracing instead of waiting for its end.
class PenRecording : public PenSink {
 public:
  PenRecording();
  ~PenRecording() override;
  PenRecording(const PenRecording&) = delete;
  PenRecording& operator=(const PenRecording&) = delete;

  void BeginLine(LineRole role, double value, const char* label) override;
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void Mark(double x, double y, bool filled) override;

  // Ends the recording: a replay that follows it returns once it has
  // drawn everything. Called by the recording thread, also when its
  // tracing fails, so that the replay never waits for calls to come.
  void Finish();

  // Draws every call recorded, once the recording is finished.
  void Replay(PenSink& pen) const;
  // Draws the calls as they are recorded, from another thread than the
  // recording one, and returns when the recording is finished and drawn.
  void ReplayFollowing(PenSink& pen) const;

 private:
  enum class Op : unsigned char { kBegin, kMove, kLine, kMark, kFilledMark };
  struct Entry {
    Op op;
    LineRole role;
    double x, y;        // the value of a line for kBegin
    const char* label;  // kBegin: its label, kept in labels_
  };
  // Blocks of moderate size, linked so that a reader never touches what
  // the recording thread grows; the heap reuses them from one drawing to
  // the next instead of mapping fresh pages each time.
  static constexpr std::size_t kBlock = 1024;
  struct Block {
    std::array<Entry, kBlock> entries;
    std::atomic<Block*> next{nullptr};
  };
  // Entries are made visible to a following reader in steps of this many:
  // often enough to keep the reader close, seldom enough that the two
  // threads do not contend for the counter.
  static constexpr std::size_t kPublishEvery = 128;

  void Push(const Entry& e);
  std::size_t DrawRange(PenSink& pen, const Block*& block, std::size_t from,
                        std::size_t to) const;

  std::unique_ptr<Block> first_;
  Block* last_ = nullptr;  // the block being filled
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<Block>> more_;  // owns the blocks after the first
  std::deque<std::string> labels_;  // strings stay where they are as it grows
  // Written by the recording thread, read by a following one: on a cache
  // line of their own (the alignment also ends the object on a whole
  // line, so a neighbouring recording filled by another thread never
  // shares one with them).
  alignas(64) std::atomic<std::size_t> published_{0};
  std::atomic<bool> finished_{false};
};

}  // namespace lumtar::dials
