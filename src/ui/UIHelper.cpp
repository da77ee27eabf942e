#include "ui/UIHelper.h"

#include "engine/Screen.h"

void UIHelper::UpdateSafeZone() {
    engine::RectTransform* zone = transform_for_zone_safe.get();
    if (zone == nullptr) return;
    // The canvas root covers the whole virtual canvas; the safe area is given in its pixels.
    const float width = static_cast<float>(engine::Screen::kCanvasWidth);
    const float height = static_cast<float>(engine::Screen::kCanvasHeight);
    const engine::Rect safe = engine::Screen::safeArea();
    zone->SetAnchors({safe.x / width, safe.y / height}, {(safe.x + safe.width) / width, (safe.y + safe.height) / height});
    zone->SetSizeDelta({0.f, 0.f});
    zone->SetAnchoredPosition({0.f, 0.f});
}
