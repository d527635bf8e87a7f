#pragma once

#include <string>
#include <vector>

#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"

namespace lumtar::dials {

// A dial composed once in millimetres of its own frame (origin O, x to
// the right, y up) before it is put on a page: the Sawyer decliner and the
// Peaucellier dial build one, and the screen, the printer, the plot file
// and the coordinate list all draw from it.

// One line: its role (the colour), its value (the hour, the declination),
// the coordinate list's name, and its pieces.
struct FigureLine {
  LineRole role = LineRole::kScale;
  double value = 0;
  std::string name;
  std::vector<std::vector<Point>> pieces;
  // The outline a maker cuts (the plate's edge), not a line to engrave.
  bool cut = false;
};

// A text centred on `at` (mm of the frame), `height` mm high, turned by
// `angle` degrees anticlockwise; `symbol`: Wingdings zodiac letters.
struct FigureLabel {
  Point at;
  std::string text;
  double height = 3;
  double angle = 0;
  bool symbol = false;
  int colour = 3;  // palette entry
  // The direction (unit vector) in which the label may be moved off
  // another one that it would cover; {0, 0}: it stays where it is.
  Point slide{0, 0};
};

// A point marked by a small circle (gnomon foot, date points).
struct FigureMark {
  Point at;
  double radius = 1;
  int colour = 3;
};

struct Figure {
  std::vector<FigureLine> lines;
  std::vector<FigureLabel> labels;
  std::vector<FigureMark> marks;
  // The text block at the upper left, one entry per line (UTF-8).
  std::vector<std::string> text;
  // The legend below the text block: a zodiac letter (or empty) and its
  // text.
  std::vector<std::pair<std::string, std::string>> legend;
  // Parts of the construction are missing: the red warning on screen.
  bool fragmentary = false;
};

// Moves each label that has a slide direction along it, in steps, until
// its box clears the boxes of the labels before it (at most 15 mm). The
// boxes hold a zodiac sign as the glyph and as the plot's three-letter
// name, whichever is wider, so that screen, printer and plot agree.
void SeparateLabels(Figure& f);

// The lines of a figure into a pen in frame millimetres, each begun with
// its role, value and name; the outlines to cut between the pen's cut
// calls.
inline void TraceFigure(const Figure& f, PenSink& pen) {
  for (const FigureLine& l : f.lines) {
    if (l.cut) pen.BeginCutOutline();
    pen.BeginLine(l.role, l.value, l.name.c_str());
    for (const auto& piece : l.pieces) {
      if (piece.size() < 2) continue;
      pen.MoveTo(piece[0].x, piece[0].y);
      for (std::size_t i = 1; i < piece.size(); ++i)
        pen.LineTo(piece[i].x, piece[i].y);
    }
    if (l.cut) pen.EndCutOutline();
  }
}

}  // namespace lumtar::dials
