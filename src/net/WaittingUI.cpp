/*
 * Keeps one overlay per text key, built on the first show and afterwards switched on and off.
 * usedCells finds an overlay by its key, while cells lists the built ones so that HasOpenedUI can
 * scan them. Requests come through the static pair ShowForRequest and HideForRequest, which choose
 * the key by the same rule: the name of parentEx if that object is alive, else the given name.
 * Both calls therefore need the same arguments to meet on one overlay.
 */
#include "net/WaittingUI.h"

#include "engine/Canvas.h"

void WaittingUI::OnCreated() {
    // Overlays placed under the component itself need a canvas to be drawn on, above the rest.
    if (!gameObject()->GetComponentInParent<engine::Canvas>(true))
        gameObject()->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    engine::Transform* found = transform()->Find("CellTemp");
    engine::GameObject* temp = found ? found->gameObject() : BuildCellTemplate("CellTemp", transform());
    cellTemp = engine::Ref<engine::GameObject>(temp);
    // The template is not entered in cells, so it never counts as an open overlay; inactive, it
    // also stays off the screen.
    temp->SetActive(false);
}

engine::GameObject* WaittingUI::BuildCellTemplate(const std::string& name, engine::Transform* parent) {
    return WaittingCellView::Build(name, parent);
}

void WaittingUI::Show(engine::GameObject* node, const std::string& desc) {
    if (!node) return;
    Show(node->name(), node, desc);
}

void WaittingUI::Show(const std::string& key, engine::GameObject* parent, const std::string& desc) {
    std::shared_ptr<Cell> cell;
    auto it = usedCells.find(key);
    // An entry whose object has been destroyed, for instance together with its parent, counts as
    // missing: a new overlay is built and the key pointed at it. A live entry is reused where it
    // was first built, whatever parent is passed now.
    if (it != usedCells.end() && it->second->gameObject) {
        cell = it->second;
    } else {
        engine::Transform* under = parent ? parent->transform() : transform();
        // The template is a fixed structure, so a copy is built rather than cloned.
        engine::GameObject* go = BuildCellTemplate("Waitting_" + under->gameObject()->name(), under);
        cell = std::make_shared<Cell>();
        cell->gameObject = engine::Ref<engine::GameObject>(go);
        engine::Transform* label = go->transform()->Find("Content/Text");
        if (label) cell->text_desc = engine::Ref<WaittingLabel>(label->gameObject()->GetComponent<WaittingLabel>());
        go->SetActive(true);
        usedCells[key] = cell;
        cells.push_back(cell);
    }
    if (engine::GameObject* go = cell->gameObject.get()) go->SetActive(true);
    if (WaittingLabel* label = cell->text_desc.get()) {
        label->SetText(desc);
        // An empty description hides only the label; the overlay itself stays up.
        label->gameObject()->SetActive(!desc.empty());
    }
}

void WaittingUI::Hide(const std::string& key) {
    auto it = usedCells.find(key);
    if (it == usedCells.end()) return;
    it->second->status = 0;
    // The entry stays in the map for the next Show. Shows are not counted: after two for one key,
    // a single Hide closes the overlay.
    if (engine::GameObject* go = it->second->gameObject.get()) go->SetActive(false);
}

bool WaittingUI::HasOpenedUI() const {
    for (const auto& c : cells) {
        if (engine::GameObject* go = c->gameObject.get(); go && go->activeSelf()) return true;
    }
    return false;
}

void WaittingUI::ShowForRequest(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                const engine::Ref<engine::GameObject>& parentEx, const std::string& desc) {
    WaittingUI* ui = Instance();
    if (!ui) return;
    if (engine::GameObject* ex = parentEx.get()) ui->Show(ex->name(), ex, desc);
    else if (!name.empty()) ui->Show(name, parent.get(), desc);
}

void WaittingUI::HideForRequest(const std::string& name, const engine::Ref<engine::GameObject>& parentEx) {
    WaittingUI* ui = Instance();
    if (!ui) return;
    if (engine::GameObject* ex = parentEx.get()) ui->Hide(ex->name());
    else if (!name.empty()) ui->Hide(name);
}
