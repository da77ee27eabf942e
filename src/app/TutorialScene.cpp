// The tutorial of the game scene: its own canvas over the game screen and its dialogs (below
// the fade, the payment panels and the waiting overlay), with the pointing hand under the
// message layer (dim mask and message box).
#include <memory>
#include <string>

#include "GameScenes.h"
#include "SceneBuild.h"

#include "core/TutorialManagerExtension.h"
#include "core/UserData.h"
#include "equipment/Inventory.h"
#include "engine/AnimationClip.h"
#include "engine/Automation.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ClipPlayer.h"
#include "tutorial/Tutorial.h"

namespace app {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vec3;

constexpr int kTutorialSortingOrder = 500;

// The hand presses (shrinks toward its fingertip and back) or idles (a slow swell).
std::shared_ptr<engine::AnimationClip> HandClip(const std::string& name, float length, float low) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = true;
    clip->scale = {{0.f, Vec3{1.f, 1.f, 1.f}}, {length / 2.f, Vec3{low, low, 1.f}}, {length, Vec3{1.f, 1.f, 1.f}}};
    return clip;
}

const char* IdName(TutorialEnums::TutorialId id) {
    switch (id) {
        case TutorialEnums::TutorialId::None: return "None";
        case TutorialEnums::TutorialId::HowToPlayGame: return "HowToPlayGame";
        case TutorialEnums::TutorialId::HowToTouchBox: return "HowToTouchBox";
        case TutorialEnums::TutorialId::HowToMerge: return "HowToMerge";
        case TutorialEnums::TutorialId::HowToCallBoss: return "HowToCallBoss";
        case TutorialEnums::TutorialId::HowToEquipItem: return "HowToEquipItem";
    }
    return "?";
}

}  // namespace

void BuildTutorial(std::unique_ptr<TutorialTargets> targets) {
    engine::GameObject* go = engine::GameObject::Create("Tutorial");
    go->SetActive(false);
    go->AddComponent<engine::Canvas>()->SetSortingOrder(kTutorialSortingOrder);
    auto* tutorial = go->AddComponent<Tutorial>();
    tutorial->targets = std::move(targets);
    engine::Transform* root = build::Fill("Screen", go->transform())->transform();

    // The hand: its pivot is the fingertip (the art's top-left corner), placed on the target.
    engine::RectTransform* hand = engine::RectTransform::Create("Hand", root, {112.f, 112.f});
    hand->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    hand->SetPivot({0.f, 0.f});
    engine::Image* art = build::Panel("Art", hand->transform(), "ui_hand", {0, 0, 112, 112}, false);
    art->SetRaycastTarget(false);
    // The fingertip of the art, about its top-left corner, is the point that presses.
    art->GetComponent<engine::RectTransform>()->SetPivot({0.28f, 0.19f});
    auto* clips = art->gameObject()->AddComponent<engine::ClipPlayer>();
    clips->AddClip(HandClip(tutorial->_AnimationPress, 0.6f, 0.82f));
    clips->AddClip(HandClip(tutorial->_AnimationNormal, 1.2f, 1.06f));
    hand->gameObject()->SetActive(false);
    tutorial->_TransformHand = engine::Ref<engine::Transform>(hand->transform());
    tutorial->_AnimationHand = engine::Ref<engine::ClipPlayer>(clips);
    engine::Automation::NameObject("tutorial_hand", hand->gameObject());

    // The message layer: the dim mask takes every press while a message shows (the press still
    // advances the message), so the game behind does not react to it.
    engine::RectTransform* layer = build::Fill("Messages", root);
    layer->gameObject()->SetActive(false);
    engine::Image* mask = build::Tint("Mask", layer->transform(), {0, 0, 720, 1280}, Color::FromHex("#000000A6"));
    mask->SetRaycastTarget(true);
    auto* group = mask->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.f);
    engine::Image* panel = build::Panel("MessageBox", layer->transform(), "ui_panel", {70, 470, 580, 300});
    // Scaled about its centre as it pops in and out.
    panel->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({360.f, 620.f});
    panel->gameObject()->SetActive(false);
    engine::Text* text = build::Label("Text", panel->transform(), "", {36, 28, 508, 244}, 32, TextAnchor::MiddleCenter,
                                      "Comfortaa-Bold", Color::FromHex("#4A3020"));
    text->SetWrap(true);
    tutorial->_TransformCanvasMessage = engine::Ref<engine::Transform>(layer->transform());
    tutorial->_PanelMaskMessage = engine::Ref<engine::CanvasGroup>(group);
    tutorial->_TransformMessagePanel = engine::Ref<engine::Transform>(panel->transform());
    tutorial->_TextMessageDisplay = engine::Ref<engine::Text>(text);
    engine::Automation::NameObject("tutorial_message", panel->gameObject());
    go->SetActive(true);
    // The inventory reports its presses too (the tutorial also reads the pointer itself, for
    // the presses its own mask takes while a message shows).
    Inventory::on_tap_any_where = [] { TutorialManagerExtension::PostTapAnyWhere(); };

    engine::Automation::RegisterSummary("tutorial", [] {
        nlohmann::json completed = nlohmann::json::array();
        if (UserData::Instance) {
            for (const auto& t : UserData::Instance->tutorial_data) {
                if (t.state) completed.push_back(IdName(static_cast<TutorialEnums::TutorialId>(t.id)));
            }
        }
        Tutorial* t = Tutorial::FindInstance();
        return nlohmann::json{{"running", t ? IdName(t->RunningId()) : "None"},
                              {"message", t && t->IsShowingMessage()},
                              {"hand", t && t->IsHandShown()},
                              {"completed", completed}};
    });
}

}  // namespace app
