// Pen calls recorded on one thread and drawn on another.
#include "dials/kit/pen_recording.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace lumtar::dials {
namespace {

// Writes every call as a line of text.
class TextPen : public PenSink {
 public:
  void BeginLine(LineRole role, double value, const char* label) override {
    calls.push_back("begin " + std::to_string(static_cast<int>(role)) + " " +
                    std::to_string(value) + " " + label);
  }
  void MoveTo(double x, double y) override { Add("move", x, y); }
  void LineTo(double x, double y) override { Add("line", x, y); }
  void Mark(double x, double y, bool filled) override {
    Add(filled ? "filled" : "mark", x, y);
  }
  std::vector<std::string> calls;

 private:
  void Add(const char* op, double x, double y) {
    calls.push_back(std::string(op) + " " + std::to_string(x) + " " +
                    std::to_string(y));
  }
};

// Enough calls to fill several blocks, with labels along the way.
void Trace(PenSink& pen, int lines) {
  for (int n = 0; n < lines; ++n) {
    const std::string label = "line " + std::to_string(n);
    pen.BeginLine(LineRole::kMeanHour, n, label.c_str());
    pen.MoveTo(n, 0);
    for (int k = 1; k < 40; ++k) pen.LineTo(n, k);
    pen.Mark(n, 0.5, n % 2 == 0);
  }
}

TEST(PenRecording, DrawsTheCallsInTheirOrder) {
  for (int lines : {0, 1, 25, 26, 300}) {  // empty, a block's edge, many
    TextPen direct, replayed, followed;
    Trace(direct, lines);
    PenRecording recording;
    Trace(recording, lines);
    recording.Finish();
    recording.Replay(replayed);
    recording.ReplayFollowing(followed);
    EXPECT_EQ(replayed.calls, direct.calls) << lines;
    EXPECT_EQ(followed.calls, direct.calls) << lines;
  }
}

// The drawing thread follows a recording still being made: it gets every
// call once, in order, and returns when the recorder finishes.
TEST(PenRecording, FollowsARecordingMadeOnAnotherThread) {
  TextPen direct;
  Trace(direct, 500);
  for (int run = 0; run < 20; ++run) {
    PenRecording recording;
    std::thread recorder([&] {
      Trace(recording, 500);
      recording.Finish();
    });
    TextPen followed;
    recording.ReplayFollowing(followed);
    recorder.join();
    ASSERT_EQ(followed.calls, direct.calls) << "run " << run;
  }
}

}  // namespace
}  // namespace lumtar::dials
