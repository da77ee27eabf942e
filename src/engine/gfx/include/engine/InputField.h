#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiEvent.h"

namespace engine {

// A single-line text field. A click focuses it (and starts SDL text input); typed text is
// inserted at the caret through the validation callback, which may refuse a character by
// answering 0 or replace it; the character limit counts characters, not bytes. The display
// text goes to the text component, and the placeholder shows while the field is empty.
class InputField : public Component, public PointerHandler {
 public:
  // (text so far, caret index in characters, the character) -> the character to insert, or 0.
  using Validator = std::function<char32_t(const std::string& text, int caret, char32_t ch)>;

  const std::string& text() const { return text_; }
  // Replaces the text (the limit applies, validation does not) and tells onValueChanged.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int limit) { limit_ = limit < 0 ? 0 : limit; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int pos);
  bool isFocused() const { return focused_; }
  void Focus();
  // Tab: the focus moves to the next interactable, writable field (creation order, wrapping).
  void FocusNext();

  void SetValidator(Validator v) { validate_ = std::move(v); }
  UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
  UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }
  void SetTextComponent(Text* t) { textComponent_ = Ref<Text>(t); Refresh(); }
  void SetPlaceholder(Graphic* g) { placeholder_ = Ref<Graphic>(g); Refresh(); }

  // Characters in the text (code points).
  int length() const;

  bool IsInteractable() const override;
  bool Focusable() const override { return true; }
  void OnFocus() override;
  void OnBlur() override;
  void OnTextInput(std::string_view utf8) override;
  void OnEditKey(int key) override;
  void OnDisable() override;
  void LateUpdate() override {
    Refresh();
    UpdateScroll();
    UpdateCaret();
  }
  // How far the line is moved left so that the caret stays inside the box (0 while it fits).
  float scroll() const { return scroll_; }

 private:
  void Refresh();
  void Changed();
  // A thin blinking bar after the caret's character while focused.
  void UpdateCaret();
  // A line longer than its box slides by the least that keeps the caret inside it, and never
  // further than shows the line's end at the box's right edge.
  void UpdateScroll();
  // Where the line starts in the text's rectangle before scrolling, and its width and the
  // caret's offset in it.
  bool LineGeometry(float& start, float& total, float& before) const;
  std::string text_;
  int limit_ = 0;
  int caret_ = 0;
  bool readOnly_ = false;
  bool interactable_ = true;
  bool focused_ = false;
  Validator validate_;
  UiEvent<const std::string&> onValueChanged_;
  UiEvent<const std::string&> onEndEdit_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Ref<Graphic> caretBar_;
  float scroll_ = 0.f;
  std::string scrolledText_;
  int scrolledCaret_ = -1;
  float scrolledWidth_ = -1.f;
};

}  // namespace engine
