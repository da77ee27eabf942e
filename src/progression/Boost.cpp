/*
 * Fills a dialog with a pooled board for each boost entry and tells those boards when the dialog
 * is shown or hidden. InitData collects the boards in _boost, and Enable and Disable walk that
 * list through SetState. Buying and timing are left to the boards themselves.
 */
#include "progression/Boost.h"

#include "core/AppManager.h"
#include "engine/GameObject.h"
#include "progression/BoardList.h"
#include "progression/BoostProperty.h"
#include "services/PoolGlobalExtension.h"
#include "ui/DialogExtension.h"

namespace {
constexpr float kBoardSpacing = 12.f;
}

void Boost::Init() {
    DialogBase::Init();
    InitData();
}

void Boost::InitData() {
    _boost.clear();
    AppManager* app = AppManager::Instance();
    if (app == nullptr) return;
    for (int i = 0; i < app->GetSizeBoostData(); ++i) {
        const std::optional<BoostData> data = app->GetBoostDataWithIndex(i);
        if (!data) continue;
        engine::Transform* board = PoolGlobalExtension::GetPool(PoolEnums::PoolGlobalId::Boost_property, false);
        // An exhausted pool ends the list here: the later boosts get no board.
        if (board == nullptr) break;
        auto* property = board->gameObject()->GetComponent<BoostProperty>();
        if (property == nullptr) break;
        // The board gets its data while still inactive, so its first visible frame already has the
        // right texts.
        property->Init(*data);
        board->SetParent(transform_content_boost.get(), false);
        board->SetLocalScale({1.f, 1.f, 1.f});
        board->gameObject()->SetActive(true);
        _boost.emplace_back(property);
    }
    // Stacking comes after the loop because BoardList skips inactive children and needs the final
    // set of boards.
    BoardList::Stack(transform_content_boost.get(), kBoardSpacing);
}

void Boost::Enable() {
    DialogBase::Enable();
    SetState(true);
}

void Boost::Disable() {
    DialogBase::Disable();
    SetState(false);
}

void Boost::SetState(bool state) {
    for (const auto& board : _boost)
        if (BoostProperty* b = board.get()) b->SetStateEnabled(state);
}

void Boost::InteractClose() { DialogExtension::CloseDialog(DialogEnum::DialogId::Boost); }
