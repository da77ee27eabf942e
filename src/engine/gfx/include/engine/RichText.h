#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A stretch of text in one colour and size. A run never holds a line break: breaks are runs
// of their own with `lineBreak` set.
struct TextRun {
  std::string text;
  Color color;
  int size = 0;
  bool lineBreak = false;
  bool operator==(const TextRun&) const = default;
};

// Rich-text markup: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, yellow, green, blue,
// orange, purple, black, grey/gray, white) closed by </color>; <size=N> closed by </size>;
// "\n" breaks the line. Tags nest. A tag the markup does not know is dropped and the words
// around it kept; a '<' that opens no tag stays as text.
class RichText {
 public:
  static std::vector<TextRun> Parse(std::string_view text, Color baseColor, int baseSize,
                                    bool markup = true);
  // The colour a name or hex code in a colour tag stands for.
  static std::optional<Color> ColorFromTag(std::string_view value);
  // The text without any markup (what a reader sees).
  static std::string StripTags(std::string_view text);
};

}  // namespace engine
