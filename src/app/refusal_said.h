#pragma once

#include <string>
#include <vector>

#include "output/svg_canvas.h"
#include "platform/canvas.h"
#include "platform/ui.h"

namespace lumtar::app {

// A construction that cannot be made writes its reason in the dial's place
// on the drawing. On the window's image that is where the user reads it;
// a drawing written to a file or a printer is not looked at before it is
// saved, so the reason must also be said as a message. These two pass
// every call on to the real canvas and Ui and keep what the drawer wrote
// and said.

// Passes every figure on and keeps the texts in the order drawn.
class TextKeepingCanvas : public platform::Canvas,
                          public output::GroupingCanvas {
 public:
  explicit TextKeepingCanvas(platform::Canvas& canvas) : canvas_(canvas) {}

  // Groups pass on to a canvas that keeps them.
  void BeginGroup(std::string_view id) override {
    if (auto* g = dynamic_cast<output::GroupingCanvas*>(&canvas_))
      g->BeginGroup(id);
  }
  void EndGroup() override {
    if (auto* g = dynamic_cast<output::GroupingCanvas*>(&canvas_))
      g->EndGroup();
  }

  void MoveTo(int x, int y) override { canvas_.MoveTo(x, y); }
  void LineTo(int x, int y) override { canvas_.LineTo(x, y); }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    canvas_.Rectangle(x1, y1, x2, y2);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    canvas_.Ellipse(x1, y1, x2, y2);
  }
  void Polygon(std::span<const platform::Point> points) override {
    canvas_.Polygon(points);
  }
  void Text(int x, int y, std::string_view text) override {
    if (!text.empty()) texts_.emplace_back(text);
    canvas_.Text(x, y, text);
  }
  void SetPen(const platform::Pen& pen) override { canvas_.SetPen(pen); }
  platform::Pen pen() const override { return canvas_.pen(); }
  void SetBrush(const platform::Brush& brush) override {
    canvas_.SetBrush(brush);
  }
  platform::Brush brush() const override { return canvas_.brush(); }
  void SetFont(const platform::Font& font) override { canvas_.SetFont(font); }
  platform::Font font() const override { return canvas_.font(); }

  const std::vector<std::string>& texts() const { return texts_; }

 private:
  platform::Canvas& canvas_;
  std::vector<std::string> texts_;
};

// Passes every message and question on and counts the messages.
class MessageCountingUi : public platform::Ui {
 public:
  explicit MessageCountingUi(platform::Ui& ui) : ui_(ui) {}

  platform::Answer Message(platform::Caption caption, std::string_view text,
                           platform::Buttons buttons) override {
    ++messages_;
    return ui_.Message(caption, text, buttons);
  }
  void TitledMessage(std::string_view title, platform::Caption caption,
                     std::string_view text) override {
    ++messages_;
    ui_.TitledMessage(title, caption, text);
  }
  std::optional<std::string> Input(std::string_view title,
                                   std::string_view prompt,
                                   std::string_view initial) override {
    return ui_.Input(title, prompt, initial);
  }
  std::optional<std::string> ChooseOpenFile(std::string_view title,
                                            std::string_view filter) override {
    return ui_.ChooseOpenFile(title, filter);
  }
  std::optional<std::string> ChooseSaveFile(
      std::string_view title, std::string_view filter,
      std::string_view suggested_name) override {
    return ui_.ChooseSaveFile(title, filter, suggested_name);
  }

  int messages() const { return messages_; }

 private:
  platform::Ui& ui_;
  int messages_ = 0;
};

// The texts a refused drawing wrote in the dial's place as one message
// ("\r\n" between them); empty when it wrote none.
std::string RefusalText(const std::vector<std::string>& texts);

}  // namespace lumtar::app
