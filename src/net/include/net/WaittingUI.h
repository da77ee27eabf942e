#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "net/WaittingCellView.h"
#include "services/SceneSingleton.h"

// Waiting overlays keyed by text: one cell per key, made on first use from the template and
// reused afterwards; cells are never destroyed.
class WaittingUI : public SceneSingleton<WaittingUI> {
public:
    struct Cell {
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<WaittingLabel> text_desc;
        int status = 0;
    };

    static constexpr int kSortingOrder = 5000;

    std::vector<std::shared_ptr<Cell>> cells;
    std::map<std::string, std::shared_ptr<Cell>> usedCells;
    engine::Ref<engine::GameObject> cellTemp;

    // Keyed by the node's name and placed under it.
    void Show(engine::GameObject* node, const std::string& desc);
    void Show(const std::string& key, engine::GameObject* parent, const std::string& desc);
    void Hide(const std::string& key);
    bool HasOpenedUI() const;

    // The overlay a request asks for while it is in flight: keyed by `parentEx`'s name and
    // placed under it when that is set, else keyed by `name` under `parent`; no name, no overlay.
    // Both request dispatchers use these; they do nothing without an overlay in the scene.
    static void ShowForRequest(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                               const engine::Ref<engine::GameObject>& parentEx, const std::string& desc);
    static void HideForRequest(const std::string& name, const engine::Ref<engine::GameObject>& parentEx);

    // Builds the template's structure under `parent`: the cell, "Content" and "Content/Text".
    static engine::GameObject* BuildCellTemplate(const std::string& name, engine::Transform* parent);

protected:
    void OnCreated() override;
};
