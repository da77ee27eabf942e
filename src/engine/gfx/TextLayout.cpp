/*
 * Breaks styled runs into lines and positions their pieces inside a box. A first pass appends
 * words and spaces at the pen position x, opening a new line at breaks and where a word no longer
 * fits. The lines are then stacked to find the total size, and last shifted to suit the anchor.
 * The lambdas share lines and x, with lines.back() as the line being filled.
 */
#include "engine/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Both helpers need TextAnchor numbered row by row, three to a row: 5 gives column 2 and row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 top, 1 middle, 2 bottom

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, const TextMetrics& m,
                                    float boxWidth, float boxHeight, TextAnchor anchor, bool wrap) {
  TextLayoutResult result;
  // Starting with one line keeps lines.back() valid, and even empty input yields a line.
  std::vector<LayoutLine> lines(1);
  float x = 0.f;
  int lastSize = runs.empty() ? 0 : runs.front().size;
  bool wraps = wrap && boxWidth > 0.f;
  bool wrapped = false;  // the current line was opened by a wrap (not by a break)

  // The largest size used on a line sets its height and baseline.
  auto grow = [&](LayoutLine& line, int size) {
    line.height = std::max(line.height, m.lineHeight(size));
    line.ascent = std::max(line.ascent, m.ascent(size));
  };
  auto append = [&](const TextRun& style, std::string_view token, float w) {
    LayoutLine& line = lines.back();
    grow(line, style.size);
    if (!line.pieces.empty() && line.pieces.back().color == style.color && line.pieces.back().size == style.size) {
      // A piece is drawn as one string: measured whole, since kerning and hinting make the
      // string wider than the sum of its words (the next piece would cover its last space).
      LayoutPiece& p = line.pieces.back();
      p.text += token;
      p.width = m.width(p.text, p.size);
      // The pen follows the measured whole, replacing the sum of token widths.
      x = p.x + p.width;
    } else {
      line.pieces.push_back({std::string(token), style.color, style.size, x, w});
      x += w;
    }
  };
  // Trailing spaces must not count towards the width, or centred and right-aligned lines would sit
  // too far left. A piece made only of spaces is removed and the one before it is trimmed in turn.
  auto trimTrailingSpaces = [&](LayoutLine& line) {
    while (!line.pieces.empty()) {
      LayoutPiece& p = line.pieces.back();
      size_t keep = p.text.find_last_not_of(' ');
      if (keep == std::string::npos) {
        line.pieces.pop_back();
        continue;
      }
      if (keep + 1 < p.text.size()) {
        p.text.resize(keep + 1);
        p.width = m.width(p.text, p.size);
      }
      break;
    }
    line.width = line.pieces.empty() ? 0.f : line.pieces.back().x + line.pieces.back().width;
  };
  auto newLine = [&](int size) {
    trimTrailingSpaces(lines.back());
    // A line with no text still takes the height of the current size, so consecutive breaks leave
    // blank lines.
    if (lines.back().height <= 0.f) grow(lines.back(), size);
    lines.emplace_back();
    x = 0.f;
  };

  for (const TextRun& run : runs) {
    lastSize = run.size;
    if (run.lineBreak) {
      newLine(run.size);
      // Spaces after an explicit break are kept, as indentation.
      wrapped = false;
      continue;
    }
    size_t i = 0;
    const std::string& t = run.text;
    while (i < t.size()) {
      // Tokens are all spaces or free of them: "a  b" splits into "a", two spaces and "b".
      bool space = t[i] == ' ';
      size_t j = i;
      while (j < t.size() && (t[j] == ' ') == space) ++j;
      std::string_view token(t.data() + i, j - i);
      float w = m.width(token, run.size);
      if (space) {
        // Spaces that would open a wrapped line are dropped.
        if (!(wrapped && lines.back().pieces.empty())) append(run, token, w);
      } else {
        // The x > 0 test lets a word wider than the box stay on its own line and overflow instead
        // of leaving an empty line before it. The 0.01 absorbs float error when a word fits
        // exactly.
        if (wraps && x > 0.f && x + w > boxWidth + 0.01f) {
          newLine(run.size);
          wrapped = true;
        }
        append(run, token, w);
        wrapped = false;
      }
      i = j;
    }
  }
  trimTrailingSpaces(lines.back());
  // Covers text that ends in a break, whose last line holds no pieces.
  if (lines.back().height <= 0.f && lastSize > 0) grow(lines.back(), lastSize);

  float y = 0.f;
  for (LayoutLine& line : lines) {
    line.y = y;
    y += line.height;
    result.width = std::max(result.width, line.width);
  }
  result.height = y;

  // Alignment inside the box.
  float refWidth = boxWidth > 0.f ? boxWidth : result.width;
  float dy = 0.f;
  // Text taller than the box overflows evenly: 30 in a box of 20 gives -5.
  if (Row(anchor) == 1) dy = (boxHeight - result.height) * 0.5f;
  if (Row(anchor) == 2) dy = boxHeight - result.height;
  for (LayoutLine& line : lines) {
    float dx = 0.f;
    if (Column(anchor) == 1) dx = (refWidth - line.width) * 0.5f;
    if (Column(anchor) == 2) dx = refWidth - line.width;
    for (LayoutPiece& p : line.pieces) p.x += dx;
    line.y += dy;
  }
  result.lines = std::move(lines);
  return result;
}

}  // namespace engine
