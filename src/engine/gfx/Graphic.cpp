/*
 * Finds a graphic's rectangle and multiplies its colour by its tint, with the context's alpha
 * scaling only alpha.
 */
#include "engine/Graphic.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(const RenderContext& ctx) const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * ctx.alpha};
}

}  // namespace engine
