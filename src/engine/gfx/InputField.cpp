/*
 * Single-line text entry: typed UTF-8 and edit keys change a string that is shown through a
 * separate text component. The text is stored as UTF-8, but the caret and the length limit count
 * code points, so each edit decodes the text, changes it and encodes it back. User edits end in
 * Changed, which refreshes the visuals before listeners hear of the new text. Focus goes through
 * EventSystem, and losing it ends the edit. UpdateScroll and UpdateCaret share LineGeometry and
 * scroll_, so the scroll has to be current before the caret bar is placed.
 */
#include "engine/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {
namespace {

std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; a continuation byte (0x80 to 0xBF)
    // matches none and gives 0.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {  // a stray byte reads as the replacement character
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the next byte
    // makes it (3 << 6) | 0x29 = 0xE9.
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace

int InputField::length() const { return int(Decode(text_).size()); }

void InputField::SetTextWithoutNotify(std::string text) {
  std::u32string cps = Decode(text);
  // The limit counts code points, so a cut never splits a multi-byte character; zero or less means
  // no limit.
  if (limit_ > 0 && int(cps.size()) > limit_) cps.resize(size_t(limit_));
  text_ = Encode(cps);
  caret_ = std::min(caret_, int(cps.size()));
  Refresh();
}

void InputField::SetText(std::string text) {
  // Compared after the limit is applied, so a text cut back to the present one notifies nobody.
  std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  if (text_ != before) onValueChanged_.Invoke(text_);
}

void InputField::SetCaretPosition(int pos) { caret_ = std::clamp(pos, 0, length()); }

bool InputField::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

void InputField::Focus() { EventSystem::SetFocus(this); }

void InputField::OnFocus() {
  focused_ = true;
  caret_ = length();
}

void InputField::OnBlur() {
  if (!focused_) return;
  // Cleared before the listeners run, so a handler that leads back here does not end the edit
  // twice.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::OnDisable() {
  if (EventSystem::focused() == this) EventSystem::SetFocus(nullptr);
}

void InputField::Changed() {
  Refresh();
  onValueChanged_.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_ || readOnly_ || !IsInteractable()) return;
  std::u32string cps = Decode(text_);
  bool changed = false;
  for (char32_t ch : Decode(utf8)) {
    if (limit_ > 0 && int(cps.size()) >= limit_) break;
    if (validate_) {
      // The validator sees the characters already accepted from this same input, and may replace
      // the new one or return 0 to drop it.
      ch = validate_(Encode(cps), caret_, ch);
      if (ch == 0) continue;
    }
    cps.insert(cps.begin() + caret_, ch);
    ++caret_;
    changed = true;
  }
  // One input, however many characters it holds, raises at most one change event.
  if (!changed) return;
  text_ = Encode(cps);
  Changed();
}

void InputField::OnEditKey(int keyValue) {
  if (!focused_) return;
  auto key = static_cast<EditKey>(keyValue);
  std::u32string cps = Decode(text_);
  int n = int(cps.size());
  switch (key) {
    // Caret moves return here, without a refresh or a change event.
    case EditKey::Left: caret_ = std::max(0, caret_ - 1); return;
    case EditKey::Right: caret_ = std::min(n, caret_ + 1); return;
    case EditKey::Home: caret_ = 0; return;
    case EditKey::End: caret_ = n; return;
    case EditKey::Submit:
    case EditKey::Cancel: EventSystem::SetFocus(nullptr); return;
    case EditKey::Tab: FocusNext(); return;
    case EditKey::Backspace:
      if (readOnly_ || caret_ == 0) return;
      cps.erase(cps.begin() + (caret_ - 1));
      --caret_;
      break;
    case EditKey::Delete:
      if (readOnly_ || caret_ >= n) return;
      cps.erase(cps.begin() + caret_);
      break;
  }
  text_ = Encode(cps);
  Changed();
}

void InputField::FocusNext() {
  // The next field that can take the focus, in creation order, wrapping around.
  std::vector<InputField*> fields = FindObjectsOfType<InputField>();
  auto self = std::find(fields.begin(), fields.end(), this);
  if (self == fields.end()) return;
  for (size_t k = 1; k < fields.size(); ++k) {
    // With three fields and this one at index 2, k = 1 tries 0 and k = 2 tries 1; k stops short of
    // the field itself.
    InputField* next = fields[(size_t(self - fields.begin()) + k) % fields.size()];
    if (next->IsInteractable() && !next->readOnly()) {
      EventSystem::SetFocus(next);
      return;
    }
  }
}

void InputField::Refresh() {
  if (Text* t = textComponent_.get()) {
    if (t->text() != text_) t->SetText(text_);
    t->SetRichText(false);  // typed '<' stays a character
    // One line, drawn only inside its box; UpdateScroll keeps the caret in view.
    t->SetWrap(false);
    t->SetClip(true);
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

}  // namespace engine

namespace engine {

constexpr float kCaretWidth = 2.f;

// Measures the line without scroll_: start is the aligned left edge, total the full width and
// before the width up to the caret. False when there is no rect or font metrics to measure with.
bool InputField::LineGeometry(float& start, float& total, float& before) const {
  Text* t = textComponent_.get();
  auto* textRect = t ? t->GetComponent<RectTransform>() : nullptr;
  if (!textRect) return false;
  TextMetrics m = Fonts::Metrics(t->font());
  if (!m.width) return false;
  std::u32string cps = Decode(text_);
  std::string prefix = Encode(cps.substr(0, size_t(std::clamp(caret_, 0, int(cps.size())))));
  before = m.width(prefix, t->fontSize());
  total = m.width(text_, t->fontSize());
  const float w = textRect->rect().width;
  // Alignment counts row by row, three columns each: 5 is column 2 (right) and row 1 (middle).
  int column = int(t->alignment()) % 3;
  start = column == 0 ? 0.f : column == 1 ? (w - total) * 0.5f : w - total;
  return true;
}

void InputField::UpdateScroll() {
  Text* t = textComponent_.get();
  auto* textRect = t ? t->GetComponent<RectTransform>() : nullptr;
  if (!textRect) return;
  const float w = textRect->rect().width;
  // Measuring text is skipped while the text, caret and box width are the same as last time.
  if (text_ == scrolledText_ && caret_ == scrolledCaret_ && w == scrolledWidth_) return;
  scrolledText_ = text_;
  scrolledCaret_ = caret_;
  scrolledWidth_ = w;
  float start = 0.f, total = 0.f, before = 0.f;
  if (!LineGeometry(start, total, before)) return;
  const float room = w - kCaretWidth;  // the caret after the last character stays inside too
  if (total <= room) {
    scroll_ = 0.f;
  } else {
    const float caretX = start + before + scroll_;
    if (caretX < 0.f) scroll_ -= caretX;
    if (caretX > room) scroll_ -= caretX - room;
    // Keeps the line covering the box with no gap at either end. Left-aligned with w = 100 and
    // total = 150, room is 98 and the range is -52 to 0; a caret at the end sits at 150 and
    // scrolls to -52. The bounds cannot cross, as total exceeds room here.
    scroll_ = std::clamp(scroll_, room - total - start, -start);
  }
  t->SetScrollX(scroll_);
}

void InputField::UpdateCaret() {
  Text* t = textComponent_.get();
  Graphic* bar = caretBar_.get();
  // Lit for the first half of each second of unscaled time.
  bool show = t && focused_ && !readOnly_ && std::fmod(Time::unscaledTime(), 1.f) < 0.5f;
  if (!show) {
    if (bar) bar->SetEnabled(false);
    return;
  }
  auto* textRect = t->GetComponent<RectTransform>();
  if (!textRect) return;
  if (!bar) {
    // The bar is made the first time it is shown, as a child of the text so that it shares its
    // coordinates, then reused through caretBar_.
    auto* rt = RectTransform::Create("Caret", t->transform(), {2.f, 2.f});
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetRaycastTarget(false);
    caretBar_ = Ref<Graphic>(img);
    bar = img;
  }
  TextMetrics m = Fonts::Metrics(t->font());
  float x = 0.f, total = 0.f, before = 0.f;
  if (!m.width || !LineGeometry(x, total, before)) return;
  float lineHeight = m.lineHeight(t->fontSize());
  Rect r = textRect->rect();
  int row = int(t->alignment()) / 3;
  float y = row == 0 ? 0.f : row == 1 ? (r.height - lineHeight) * 0.5f : r.height - lineHeight;
  bar->SetColor(t->color());
  bar->SetEnabled(true);
  bar->rectTransform()->Place(x + before + scroll_, y, kCaretWidth, lineHeight);
}

}  // namespace engine
