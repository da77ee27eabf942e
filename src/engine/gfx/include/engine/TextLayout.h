#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/RichText.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// How wide a piece of text is and how tall a line is at a given size, in pixels. The TTF
// renderer supplies real font metrics; tests supply simple ones.
struct TextMetrics {
  std::function<float(std::string_view text, int size)> width;
  std::function<float(int size)> lineHeight;
  std::function<float(int size)> ascent;
};

struct LayoutPiece {
  std::string text;
  Color color;
  int size = 0;
  float x = 0.f;      // from the box's left edge
  float width = 0.f;
};
struct LayoutLine {
  std::vector<LayoutPiece> pieces;
  float y = 0.f;       // top of the line, from the box's top edge
  float width = 0.f;
  float height = 0.f;
  float ascent = 0.f;  // baseline below the line's top; pieces of smaller sizes share it
};
struct TextLayoutResult {
  std::vector<LayoutLine> lines;
  float width = 0.f;   // the widest line
  float height = 0.f;  // all lines
};

// Places runs of text into a box: words wrap at spaces when `wrap` is set and the box has a
// width (a word wider than the box stands alone on its line), explicit breaks always start a
// new line, and the lines are aligned inside the box by `anchor`. Spaces at a wrap are dropped.
class TextLayout {
 public:
  static TextLayoutResult Layout(const std::vector<TextRun>& runs, const TextMetrics& metrics,
                                 float boxWidth, float boxHeight, TextAnchor anchor, bool wrap = true);
};

}  // namespace engine
