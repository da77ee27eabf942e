/*
 * Assembles the battle's game objects from code and files their builders under string keys in
 * engine::Templates. RegisterAll sets the sorting layers, builds the shared hero controller and
 * registers a builder for each key; the key functions derive the same strings from the same
 * tables, for callers that need lists. Units and backgrounds are wired while inactive and switched
 * on at the end, while pooled effects are returned inactive. Most keys double as sprite names or
 * prefixes, so a renamed entry needs matching art.
 */
#include "battle/BattleTemplates.h"

#include <cstdio>
#include <iterator>
#include <memory>

#include "battle/AmbientParticles.h"
#include "battle/AnimationHelper.h"
#include "battle/BGVfx.h"
#include "battle/BossEnemies.h"
#include "battle/HeroMounts.h"
#include "battle/HpView.h"
#include "battle/NormalEnemies.h"
#include "battle/ParallaxLayer.h"
#include "battle/Player.h"
#include "battle/VFXNumberDisplay.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/BoxTrigger2D.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Renderer2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/WorldText.h"
#include "services/PoolFxComponent.h"
#include "services/PooledFlipBook.h"
#include "services/SoundComponent.h"

using engine::AnimationClip;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vec3;

namespace {

// Each kind becomes a key such as "enemy_slime", and MakeEnemy builds its sprite names from that
// key, as in "enemy_slime_idle_01".
const char* kNormalKinds[] = {"slime", "rat", "bat", "spider", "snake", "boar", "scorpion", "ghost"};
const char* kBosses[] = {"goblin", "ogre", "troll", "gorilla", "crocodile", "mammoth", "octopus", "trex", "alien", "dragon"};
// What the boss bar calls each boss, in the order above.
const char* kBossNames[] = {"Goblin Chief", "Ogre", "Troll", "Gorilla", "Crocodile", "Mammoth", "Octopus", "T-Rex", "Alien", "Dragon"};
// RegisterAll reads both tables with one index, so a boss added without a name stops the build
// instead of reading past the end of the names.
static_assert(std::size(kBossNames) == std::size(kBosses));
// A theme's position also picks its ambient sprite and drift in MakeBackground. A fifth theme
// needs entries there, a larger modulus, and a higher bound in the loop of RegisterAll.
const char* kThemes[] = {"meadow", "desert", "snow", "volcano"};
constexpr int kWeaponLevels = 30;
constexpr int kShieldLevels = 16;

// Pads to two digits, so ("weapon_hold_", 7) gives "weapon_hold_07". The result is cut at 63
// characters, the buffer less its terminator.
std::string Numbered(const char* prefix, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
    return buf;
}

// Frame numbers start at 1: ("hero_idle_", 4) gives hero_idle_01 to hero_idle_04. A count of 0
// gives an empty list.
std::vector<std::string> Frames(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(Numbered(prefix.c_str(), i));
    return names;
}

// An empty sprite name skips the lookup and leaves the renderer without a sprite. The order only
// ranks sprites within the same layer; the layers themselves are ranked in RegisterAll.
SpriteRenderer* Sprite(GameObject* go, const std::string& sprite, const char* layer, int order) {
    auto* r = go->AddComponent<SpriteRenderer>();
    if (!sprite.empty()) r->SetSprite(engine::Sprites::Find(sprite));
    r->SetSortingLayer(layer);
    r->SetSortingOrder(order);
    return r;
}

std::shared_ptr<AnimationClip> Clip(std::string name, const std::vector<std::string>& frames, float fps, bool loop) {
    return AnimationClip::FromFrames(std::move(name), frames, fps, loop);
}

// The small hit-point bar over a unit: a trough and a tinted fill drawn by its fill amount.
HpView* MakeHpBar(Transform* parent, float y, engine::Color fillColor) {
    GameObject* root = GameObject::Create("hp_bar", parent);
    root->transform()->SetLocalPosition({0.f, y, 0.f});
    root->transform()->SetLocalScale({0.9f, 0.9f, 1.f});
    GameObject* bg = GameObject::Create("bg", root->transform());
    Sprite(bg, "ui_hpbar_bg", "Fx", 0);
    GameObject* fill = GameObject::Create("fill", root->transform());
    SpriteRenderer* fr = Sprite(fill, "ui_hpbar_fill", "Fx", 1);
    fr->SetColor(fillColor);
    auto* view = root->AddComponent<HpView>();
    // The view gets two different targets: the fill's renderer for the amount shown, and the
    // root's transform for the bar as a whole, trough included.
    view->sprite_renderer = engine::Ref<SpriteRenderer>(fr);
    view->transform_hp_bar = engine::Ref<Transform>(root->transform());
    return view;
}

// The width stretches the shadow along x only. Order 0 in "Units" puts it under the bodies, which
// use 1 for enemies and 2 for the hero.
void Shadow(Transform* parent, float width) {
    GameObject* shadow = GameObject::Create("shadow", parent);
    shadow->transform()->SetLocalScale({width, 1.f, 1.f});
    SpriteRenderer* r = Sprite(shadow, "fx_shadow", "Units", 0);
    r->SetAlpha(0.6f);
}

// The hero's animator: idle, a walk with a bob, a repeating attack whose fourth frame lands the
// hit, and a fall that ends the battle.
// Clips hold sprite pointers, so the controller is rebuilt with every registration (a new engine
// may have loaded the atlases anew); heroes made from one registration share it.
std::shared_ptr<engine::AnimatorController> g_heroController;

std::shared_ptr<engine::AnimatorController> BuildHeroController() {
    return [] {
        auto c = std::make_shared<engine::AnimatorController>();
        auto idle = Clip("idle", Frames("hero_idle_", 4), 6.f, true);
        auto walk = Clip("walk", Frames("hero_walk_", 6), 10.f, true);
        // Seven keys cut the clip into six equal parts, with the odd ones raised by 0.06. Key 6 is
        // even, so the walk ends at the height it began and loops without a jump.
        for (int i = 0; i <= 6; ++i)
            walk->position.push_back({static_cast<float>(i) * walk->length / 6.f, Vec3{0.f, (i % 2) ? 0.06f : 0.f, 0.f}});
        // One swing a second at speed 1 (the balance is tuned to it): wind-up, the hit on the
        // fourth frame at mid-swing with a lunge, follow-through. Events at its start, hit frame
        // and end.
        auto attack = Clip("attack", Frames("hero_attack_", BattleTemplates::kHeroAttackFrames),
                           static_cast<float>(BattleTemplates::kHeroAttackFrames) / BattleTemplates::kHeroAttackSeconds, true);
        // These times are fixed seconds for a swing of one second, with the lunge at its furthest,
        // 0.14, at 0.5, the same moment as the "action" event. They do not follow
        // kHeroAttackSeconds, so a change there means retiming both the keys and that event.
        attack->position = {{0.f, {0.f, 0.f, 0.f}}, {0.33f, {-0.04f, 0.f, 0.f}}, {0.5f, {0.14f, 0.f, 0.f}},
                            {0.75f, {0.06f, 0.f, 0.f}}, {1.f, {0.f, 0.f, 0.f}}};
        // "end" sits 0.01 s before the clip's length because this clip loops, and its very end is
        // also the start of the next swing.
        attack->events = {{0.f, "start"}, {0.5f, "action"}, {attack->length - 0.01f, "end"}};
        auto die = Clip("die", Frames("hero_die_", 6), 8.f, false);
        // The fall does not loop, so here the event can sit at the full length.
        die->events = {{die->length, "end"}};
        c->AddState("idle", idle).AddState("walk", walk).AddState("attack", attack).AddState("die", die);
        c->SetDefaultState("idle");
        return c;
    }();
}

// The root carries the logic, the trigger and the sounds, and the "body" child carries the picture
// with its animator and clip player. Lunges and recoils are therefore played on the body, apart
// from the trigger that decides contact.
GameObject* MakeHero(Transform* parent) {
    GameObject* root = GameObject::Create("Hero", parent);
    // Stays inactive until the references are wired, so no component starts with an empty one.
    root->SetActive(false);
    root->SetTag("Player");
    Shadow(root->transform(), 1.1f);

    GameObject* body = GameObject::Create("body", root->transform());
    SpriteRenderer* bodyRenderer = Sprite(body, "hero_idle_01", "Units", 2);
    auto* animator = body->AddComponent<engine::Animator>();
    // Reads the global at creation time, which is why RegisterAll builds the controller before it
    // registers this builder.
    animator->SetController(g_heroController);
    auto* helper = body->AddComponent<AnimationHelper>();
    helper->controller = engine::Ref<engine::Animator>(animator);
    // The get-hit recoil: the hit frames and a step back, over whatever the animator shows.
    auto* clips = body->AddComponent<engine::ClipPlayer>();
    auto hit = Clip("get_hit", {"hero_hit_01", "hero_hit_02"}, 8.f, false);
    // Starts 0.1 to the left, away from the enemy, and slides back to zero by the end of the clip,
    // so the body is left where it stood.
    hit->position = {{0.f, {-0.1f, 0.f, 0.f}}, {hit->length, {0.f, 0.f, 0.f}}};
    clips->AddClip(hit);

    // Both mounts are empty objects. HeroMounts and Player receive references to the same two
    // transforms, so replacing a mount means updating both.
    GameObject* shield = GameObject::Create("shield_mount", root->transform());
    GameObject* weapon = GameObject::Create("weapon_mount", root->transform());
    auto* mounts = root->AddComponent<HeroMounts>();
    mounts->body = engine::Ref<SpriteRenderer>(bodyRenderer);
    mounts->weapon = engine::Ref<Transform>(weapon->transform());
    mounts->shield = engine::Ref<Transform>(shield->transform());

    auto* trigger = root->AddComponent<engine::BoxTrigger2D>();
    trigger->SetSize({1.2f, 2.0f});
    // The offset is the box's centre: with a width of 1.2 and a height of 2.0 it spans x from 0 to
    // 1.2 and y from 0 to 2.0, that is from the hero's position forward and from the feet up.
    trigger->SetOffset({0.6f, 1.0f});
    auto* steps = root->AddComponent<engine::AudioSource>();
    steps->SetClip(engine::Audio::Load("fx_footsteps_loop"));
    steps->SetLoop(true);
    steps->SetVolume(0.5f);
    auto* footsteps = root->AddComponent<SoundComponent>();
    footsteps->audio_source = engine::Ref<engine::AudioSource>(steps);

    HpView* bar = MakeHpBar(root->transform(), 2.35f, engine::Color{0.35f, 0.9f, 0.35f, 1.f});

    auto* hero = root->AddComponent<Player>();
    hero->animation_helper = engine::Ref<AnimationHelper>(helper);
    // These four strings must equal the state names in BuildHeroController, and "get_hit" below
    // must equal the name of the clip added above.
    hero->key_idle = "idle";
    hero->key_walk = "walk";
    hero->key_attack = "attack";
    hero->key_die = "die";
    hero->animation_source = engine::Ref<engine::ClipPlayer>(clips);
    hero->key_get_hit = "get_hit";
    hero->sound_move = engine::Ref<SoundComponent>(footsteps);
    hero->transform_render = engine::Ref<Transform>(body->transform());
    hero->sprite_renderer = engine::Ref<SpriteRenderer>(bodyRenderer);
    hero->hp_bar = engine::Ref<HpView>(bar);
    hero->transformWeapon = engine::Ref<Transform>(weapon->transform());
    hero->transformShield = engine::Ref<Transform>(shield->transform());
    root->SetActive(true);
    return root;
}

// One enemy or boss: idle breathing, a wind-up and lunge, a recoil when hit.
template <class T>
// `front` is how far the body reaches ahead of the enemy's position toward the hero: its
// trigger starts there, so the march stops with the body beside the hero's weapon, not over it.
GameObject* MakeEnemy(Transform* parent, const std::string& prefix, float hpBarY, float width, float front,
                      const char* name = "") {
    // The prefix names the object and five sprites: _idle_01, _idle_02, _attack_01, _attack_02 and
    // _hit. T has to offer the fields assigned near the end, as NormalEnemies and BossEnemies do.
    GameObject* root = GameObject::Create(prefix, parent);
    root->SetActive(false);
    root->SetTag("Enemy");
    Shadow(root->transform(), width);
    GameObject* body = GameObject::Create("body", root->transform());
    SpriteRenderer* r = Sprite(body, prefix + "_idle_01", "Units", 1);
    auto* clips = body->AddComponent<engine::ClipPlayer>();
    auto idle = Clip("idle", {prefix + "_idle_01", prefix + "_idle_02"}, 3.f, true);
    // A breath: 3% wider and 3% lower at half time, then back to normal, so the loop closes
    // without a visible step.
    idle->scale = {{0.f, {1.f, 1.f, 1.f}}, {idle->length / 2.f, {1.03f, 0.97f, 1.f}}, {idle->length, {1.f, 1.f, 1.f}}};
    // Listing each picture twice holds it for two frames. At 8 fps that is 0.25 s of wind-up
    // followed by 0.25 s of strike.
    auto attack = Clip("attack", {prefix + "_attack_01", prefix + "_attack_01", prefix + "_attack_02", prefix + "_attack_02"}, 8.f, false);
    // Leans back 0.15 until 0.2 s, then lunges 0.35 toward the hero, who stands on the negative x
    // side, by 0.3 s. The picture changes at 0.25 s, in the middle of that lunge.
    attack->position = {{0.f, {0.f, 0.f, 0.f}}, {0.2f, {0.15f, 0.f, 0.f}}, {0.3f, {-0.35f, 0.f, 0.f}}, {attack->length, {0.f, 0.f, 0.f}}};
    // A single key of normal size, so an attack that cuts into the idle clip does not keep the
    // stretch of a half-finished breath. The hit clip has the same key for the same reason.
    attack->scale = {{0.f, {1.f, 1.f, 1.f}}};
    auto hit = Clip("hit", {prefix + "_hit", prefix + "_hit"}, 8.f, false);
    // The recoil goes to positive x, away from the hero and opposite to the lunge.
    hit->position = {{0.f, {0.18f, 0.f, 0.f}}, {hit->length, {0.f, 0.f, 0.f}}};
    hit->scale = {{0.f, {1.f, 1.f, 1.f}}};
    clips->AddClip(idle);
    clips->AddClip(attack);
    clips->AddClip(hit);

    auto* trigger = root->AddComponent<engine::BoxTrigger2D>();
    trigger->SetSize({0.6f, 1.6f});
    // Half the box's width less `front` puts its left edge exactly at -front. For a normal enemy
    // with front 0.9 the centre is -0.6 and the box spans -0.9 to -0.3; for a boss with 1.45 it
    // spans -1.45 to -0.85.
    trigger->SetOffset({0.3f - front, 0.8f});
    HpView* bar = MakeHpBar(root->transform(), hpBarY, engine::Color{0.95f, 0.25f, 0.2f, 1.f});

    auto* enemy = root->AddComponent<T>();
    enemy->render = engine::Ref<SpriteRenderer>(r);
    enemy->hp_view = engine::Ref<HpView>(bar);
    enemy->animation_source = engine::Ref<engine::ClipPlayer>(clips);
    enemy->idle_animation_name = "idle";
    enemy->hit_animation_name = "hit";
    enemy->attack_animation_name = "attack";
    // Only bosses are registered with a name; normal enemies keep the empty default.
    enemy->display_name = name;
    root->SetActive(true);
    return root;
}

// A background: four tiling layers scrolling at their own rates and an ambient drift.
GameObject* MakeBackground(Transform* parent, const std::string& theme, int index) {
    // The theme and the index must belong together: the theme picks the layer art, the index the
    // ambient effect.
    GameObject* root = GameObject::Create("bg_" + theme, parent);
    root->SetActive(false);
    struct Layer { const char* name; float y; float speed; int order; };
    // Listed from back to front: the speed offset falls from 0.97 to 0 while the drawing order
    // rises from 0 to 3. "far" and "near" sit 0.1 and 0.05 below the ground line, and the ground
    // layer is drawn over them.
    const Layer layers[] = {{"sky", 0.4f, 0.97f, 0}, {"far", BattleTemplates::kGroundY - 0.1f, 0.8f, 1}, {"near", BattleTemplates::kGroundY - 0.05f, 0.55f, 2},
                            {"ground", BattleTemplates::kGroundY, 0.f, 3}};
    for (const Layer& l : layers) {
        GameObject* go = GameObject::Create(std::string("layer_") + l.name, root->transform());
        go->transform()->SetLocalPosition({0.f, l.y, 0.f});
        // Each layer gets its own inactive phase, so ParallaxLayer has its speed and bounds before
        // it becomes active.
        go->SetActive(false);
        SpriteRenderer* r = Sprite(go, "bg_" + theme + "_" + l.name, "Background", l.order);
        // The sky is painted edge to edge: the canvas is not cleared under it.
        r->SetOpaque(std::string_view(l.name) == "sky");
        auto* layer = go->AddComponent<ParallaxLayer>();
        layer->speedOffset = l.speed;
        // A hair narrower than the art, so neighbouring tiles overlap instead of leaving a seam.
        layer->boundLayer = {r->sprite() ? r->sprite()->worldSize().x - 0.02f : 10.f, 0.f};
        go->SetActive(true);
    }
    // Both tables follow the order of kThemes: index 3, the volcano, gets embers that rise at
    // 0.55, while the desert's sand at index 1 moves almost level at -1.6.
    static const char* ambient[] = {"fx_ambient_leaf", "fx_ambient_sand", "fx_ambient_snow", "fx_ambient_ember"};
    static const engine::Vec2 drift[] = {{-0.7f, -0.35f}, {-1.6f, 0.05f}, {-0.3f, -0.6f}, {-0.2f, 0.55f}};
    GameObject* fx = GameObject::Create("ambient", root->transform());
    fx->transform()->SetLocalPosition({0.f, 3.2f, 0.f});
    fx->SetActive(false);
    auto* particles = fx->AddComponent<AmbientParticles>();
    particles->sprite_name = ambient[index % 4];
    particles->velocity = drift[index % 4];
    particles->area = {7.6f, 4.2f};
    particles->sorting_layer = "Background";
    // Above the four layers, which use 0 to 3, yet still in "Background" and so behind the units.
    particles->sorting_order = 5;
    auto* bursts = fx->AddComponent<BGVfx>();
    bursts->particle = {engine::Ref<AmbientParticles>(particles)};
    fx->SetActive(true);
    root->SetActive(true);
    return root;
}

// The key is both object name and sprite name. Weapons are registered with order 4 and shields
// with 3, so both are drawn over the hero's body at 2, the weapon on top.
GameObject* MakeHeld(Transform* parent, const std::string& sprite, int order) {
    GameObject* go = GameObject::Create(sprite, parent);
    Sprite(go, sprite, "Units", order);
    return go;
}

// A pooled flip-book effect that returns itself when its clip has played.
GameObject* MakeFlipBook(Transform* parent, const std::string& prefix, int frames, float fps, PoolEnums::PoolFxId id,
                         float scale) {
    // The object is returned inactive, unlike the units.
    GameObject* go = GameObject::Create(prefix, parent);
    go->SetActive(false);
    go->transform()->SetLocalScale({scale, scale, 1.f});
    Sprite(go, prefix + "_01", "Fx", 5);
    // The clip must not loop, since the effect goes back to its pool when the clip ends. The id
    // has to match the pool that lists this template in BattleScene.
    AttachPooledFlipBook(go, Clip(prefix, Frames(prefix + "_", frames), fps, false), id);
    return go;
}

// Sparks share the "Numbers" layer with the floating numbers but use order 10 against their 20, so
// coins fly over the effects and under the digits.
GameObject* MakeSpark(Transform* parent, const char* sprite, PoolEnums::PoolFxId id) {
    GameObject* go = GameObject::Create(sprite, parent);
    go->SetActive(false);
    Sprite(go, sprite, "Numbers", 10);
    go->transform()->SetLocalScale({0.8f, 0.8f, 1.f});
    auto* pooled = go->AddComponent<PoolFxComponent>();
    pooled->id = id;
    pooled->duration = 0.f;  // returned when its flight ends
    return go;
}

// A pooled floating number; each use gives it the look of its kind (NumberStyle).
GameObject* MakeNumber(Transform* parent, PoolEnums::PoolFxId id, NumberKind kind) {
    const NumberStyle& style = StyleOf(kind);
    // The id decides the object's name: fx_number_hp keeps its own, and any other id is named as a
    // damage number.
    GameObject* go = GameObject::Create(id == PoolEnums::PoolFxId::fx_number_hp ? "fx_number_hp" : "fx_hit_damage_number", parent);
    go->SetActive(false);
    auto* text = go->AddComponent<engine::WorldText>();
    text->SetFont("Comfortaa-Bold");
    text->SetFontSize(style.font_size);
    text->SetColor(style.fill);
    text->SetSortingLayer("Numbers");
    text->SetSortingOrder(20);
    auto* pooled = go->AddComponent<PoolFxComponent>();
    pooled->id = id;
    pooled->duration = 0.f;  // the display returns it when it has risen
    auto* display = go->AddComponent<VFXNumberDisplay>();
    display->pool = engine::Ref<PoolFxComponent>(pooled);
    display->text_number = engine::Ref<engine::WorldText>(text);
    return go;
}

}  // namespace

std::vector<std::string> BattleTemplates::NormalEnemyKeys() {
    std::vector<std::string> keys;
    for (const char* k : kNormalKinds) keys.push_back(std::string("enemy_") + k);
    return keys;
}

// The order matters: RegisterAll takes the display name for position i from kBossNames[i].
std::vector<std::string> BattleTemplates::BossKeys() {
    std::vector<std::string> keys;
    for (const char* b : kBosses) keys.push_back(std::string("boss_") + b);
    return keys;
}

std::vector<std::string> BattleTemplates::BackgroundKeys() {
    std::vector<std::string> keys;
    for (const char* t : kThemes) keys.push_back(std::string("bg_") + t);
    return keys;
}

// Levels count from 1 while the list counts from 0, so weapon_hold_01 is at index 0 and
// weapon_hold_30 at index 29. ShieldKeys follows the same rule up to 16.
std::vector<std::string> BattleTemplates::WeaponKeys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= kWeaponLevels; ++i) keys.push_back(Numbered("weapon_hold_", i));
    return keys;
}

std::vector<std::string> BattleTemplates::ShieldKeys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= kShieldLevels; ++i) keys.push_back(Numbered("shield_hold_", i));
    return keys;
}

// Has to run before a template is created by key. Calling it again makes a new hero controller;
// heroes made earlier keep the one they were given.
void BattleTemplates::RegisterAll() {
    // Drawing order of the battle: background, then units, effects, floating numbers.
    engine::SortingLayers::Set({"Background", "Default", "Units", "Fx", "Numbers"});

    g_heroController = BuildHeroController();
    engine::Templates::Register(kHero, &MakeHero);
    // The key is captured by value because the stored function outlives the loop and the temporary
    // list.
    for (const std::string& key : NormalEnemyKeys())
        engine::Templates::Register(key, [key](Transform* p) { return MakeEnemy<NormalEnemies>(p, key, 2.1f, 1.0f, 0.9f); });
    const std::vector<std::string> bosses = BossKeys();
    for (size_t i = 0; i < bosses.size(); ++i) {
        const std::string key = bosses[i];
        // Capturing the bare pointer is enough, as it refers to a string literal that lives as
        // long as the program.
        const char* name = kBossNames[i];
        // Bosses use the same builder with larger measures than normal enemies: the bar at 2.9
        // instead of 2.1, the shadow 1.5 wide instead of 1.0, and a reach of 1.45 instead of 0.9.
        engine::Templates::Register(key, [key, name](Transform* p) { return MakeEnemy<BossEnemies>(p, key, 2.9f, 1.5f, 1.45f, name); });
    }
    for (int i = 0; i < 4; ++i) {
        const std::string theme = kThemes[i];
        // Forms the same string as BackgroundKeys, which BattleScene hands to the BgManager, so
        // both must change together.
        engine::Templates::Register("bg_" + theme, [theme, i](Transform* p) { return MakeBackground(p, theme, i); });
    }
    for (const std::string& key : WeaponKeys())
        engine::Templates::Register(key, [key](Transform* p) { return MakeHeld(p, key, 4); });
    for (const std::string& key : ShieldKeys())
        engine::Templates::Register(key, [key](Transform* p) { return MakeHeld(p, key, 3); });

    using Id = PoolEnums::PoolFxId;
    // Frame count and rate set how long the effect stays out of its pool: 4 frames at 14 fps take
    // about 0.29 s, and the 6 smoke frames at 12 fps take 0.5 s.
    engine::Templates::Register("fx_hit", [](Transform* p) { return MakeFlipBook(p, "fx_hit", 4, 14.f, Id::fx_hit, 1.f); });
    engine::Templates::Register("fx_hit_critical",
                                [](Transform* p) { return MakeFlipBook(p, "fx_hit_critical", 5, 14.f, Id::fx_hit_critical, 1.f); });
    engine::Templates::Register("fx_smoke", [](Transform* p) { return MakeFlipBook(p, "fx_smoke", 6, 12.f, Id::fx_smoke, 1.2f); });
    // Here key and art differ: the pool asks for "fx_recover_hp" while the frames are named
    // fx_heal_01 to fx_heal_05. In the same way "fx_gold" below shows the sprite "fx_coin".
    engine::Templates::Register("fx_recover_hp",
                                [](Transform* p) { return MakeFlipBook(p, "fx_heal", 5, 12.f, Id::fx_recover_hp, 0.8f); });
    engine::Templates::Register("fx_gold", [](Transform* p) { return MakeSpark(p, "fx_coin", Id::fx_gold); });
    engine::Templates::Register("fx_diamond", [](Transform* p) { return MakeSpark(p, "fx_diamond", Id::fx_diamond); });
    // Dealt is just the look the object is built with; a later use may restyle it.
    engine::Templates::Register("fx_hit_damage_number", [](Transform* p) {
        return MakeNumber(p, Id::fx_hit_damage_number, NumberKind::Dealt);
    });
    engine::Templates::Register("fx_number_hp", [](Transform* p) {
        return MakeNumber(p, Id::fx_number_hp, NumberKind::Heal);
    });
}
