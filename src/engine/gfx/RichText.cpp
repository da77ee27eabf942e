/*
 * Turns text with inline tags into runs of one colour and size, with line breaks as runs of their
 * own. Parse walks the text once, gathering plain characters in pending, and flushes them before a
 * tag can change the style. StripTags reuses the same walk, so it agrees with Parse on what counts
 * as a tag.
 */
#include "engine/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for negative char values, which UTF-8 bytes can be.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Style {
  Color color;
  int size;
};

}  // namespace

// Accepts a value with or without matching quotes: a hash with six or eight digits, or a listed
// name in any letter case. Anything else gives nullopt, and Parse then keeps the current colour.
std::optional<Color> RichText::ColorFromTag(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    bool ok = false;
    Color c = Color::FromHex(value, &ok);
    if (!ok) return std::nullopt;
    return c;
  }
  struct Named {
    const char* name;
    Color color;
  };
  static const Named kNames[] = {
      {"red", {1.f, 0.f, 0.f, 1.f}},
      {"yellow", {1.f, 0.92f, 0.016f, 1.f}},
      {"green", {0.f, 0.5f, 0.f, 1.f}},
      {"blue", {0.f, 0.f, 1.f, 1.f}},
      {"orange", {1.f, 0.647f, 0.f, 1.f}},
      {"purple", {0.627f, 0.125f, 0.941f, 1.f}},
      {"black", {0.f, 0.f, 0.f, 1.f}},
      {"grey", {0.5f, 0.5f, 0.5f, 1.f}},
      {"gray", {0.5f, 0.5f, 0.5f, 1.f}},
      {"white", {1.f, 1.f, 1.f, 1.f}},
  };
  std::string key = Lower(value);
  for (const Named& n : kNames)
    if (key == n.name) return n.color;
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, int baseSize,
                                     bool markup) {
  std::vector<TextRun> runs;
  // Colour and size nest on separate stacks, so their tags may cross: closing colour inside an
  // open size restores the colour and leaves the size. The bottom entries are the base style and
  // are never popped.
  std::vector<Style> colorStack{{baseColor, baseSize}};
  std::vector<int> sizeStack{baseSize};
  std::string pending;
  auto current = [&] { return TextRun{"", colorStack.back().color, sizeStack.back(), false}; };
  // Styles pending with the tops of the stacks, so it must run before either stack changes.
  auto flush = [&] {
    if (pending.empty()) return;
    TextRun r = current();
    r.text = std::move(pending);
    pending.clear();
    // Adjacent runs of one style merge, so dropped tags leave one run.
    if (!runs.empty() && !runs.back().lineBreak && runs.back().color == r.color && runs.back().size == r.size)
      runs.back().text += r.text;
    else
      runs.push_back(std::move(r));
  };

  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      flush();
      TextRun br = current();
      br.lineBreak = true;
      runs.push_back(br);
      ++i;
      continue;
    }
    // Dropped, so a CR LF pair makes one break.
    if (c == '\r') { ++i; continue; }
    if (markup && c == '<') {
      size_t close = text.find('>', i + 1);
      size_t nextOpen = text.find('<', i + 1);
      // The bracket must close before another one opens; otherwise it is ordinary text.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
        std::string_view body = text.substr(i + 1, close - i - 1);
        bool closing = !body.empty() && body[0] == '/';
        std::string_view rest = closing ? body.substr(1) : body;
        size_t eq = rest.find('=');
        std::string name = Lower(rest.substr(0, eq));
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : rest.substr(eq + 1);
        // The name may hold just letters, hyphens and underscores, so "1 < 2 > 0" stays as written
        // because of the spaces and the digit.
        bool isTag = !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
          return std::isalpha(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_';
        });
        if (isTag) {
          flush();
          if (name == "color" && !closing) {
            Style s{colorStack.back().color, 0};
            if (auto col = ColorFromTag(value)) s.color = *col;
            // Pushed even when the colour is not understood, so the matching closing tag pops this
            // entry and not an outer one.
            colorStack.push_back(s);
          } else if (name == "color" && closing) {
            if (colorStack.size() > 1) colorStack.pop_back();
          } else if (name == "size" && !closing) {
            int n = sizeStack.back();
            // Parsing stops at the first non-digit, so "20px" gives 20. Text without a number, or
            // a size of 0 or less, repeats the current size and is still pushed to pair with its
            // closing tag.
            auto r = std::from_chars(value.data(), value.data() + value.size(), n);
            if (r.ec != std::errc() || n <= 0) n = sizeStack.back();
            sizeStack.push_back(n);
          } else if (name == "size" && closing) {
            if (sizeStack.size() > 1) sizeStack.pop_back();
          } else if (name == "br" && !closing) {
            TextRun br = current();
            br.lineBreak = true;
            runs.push_back(br);
          }
          // Any other tag (b, i, material, ...) is dropped; its words stay.
          i = close + 1;
          continue;
        }
      }
    }
    pending.push_back(c);
    ++i;
  }
  flush();
  return runs;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  // Colour and size are placeholders here, since the runs' style is ignored.
  for (const TextRun& r : Parse(text, Color::White(), 1)) out += r.lineBreak ? "\n" : r.text;
  return out;
}

}  // namespace engine
