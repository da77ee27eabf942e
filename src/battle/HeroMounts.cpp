/*
 * Keeps the hero's weapon and shield attached to the body as its animation changes sprite. A table
 * read from a JSON asset gives sprite names an offset and a rotation for both items, and
 * LateUpdate looks up the sprite now on the body and moves the two mounts to match. For a sprite
 * that is not in the table the mounts stay where they last were.
 */
#include "battle/HeroMounts.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Storage.h"
#include "engine/BoundedJson.h"

const std::unordered_map<std::string, HeroMounts::Pose>& HeroMounts::Table() {
    // Built on the first call and kept for the rest of the run, so a failed load leaves an empty
    // table and is not tried again.
    static const std::unordered_map<std::string, Pose> table = [] {
        std::unordered_map<std::string, Pose> out;
        std::ifstream in(engine::Storage::AssetDir() + "/atlases/hero_mounts.json");
        if (!in) {
            engine::LogWarning("Hero mount table is missing; weapon and shield stay at their rest places");
            return out;
        }
        std::stringstream text;
        text << in.rdbuf();
        const auto json = engine::ParseJsonBoundedUnordered(text.str(), engine::JsonLimits{});
        if (json.is_discarded() || !json.contains("frames") || !json["frames"].is_object()) {
            engine::LogWarning("Hero mount table does not parse");
            return out;
        }
        for (const auto& [name, frame] : json["frames"].items()) {
            Pose p;
            if (frame.contains("weapon")) {
                p.weapon = {frame["weapon"].value("x", 0.f), frame["weapon"].value("y", 0.f)};
                p.weaponRot = frame["weapon"].value("rot", 0.f);
            }
            if (frame.contains("shield")) {
                p.shield = {frame["shield"].value("x", 0.f), frame["shield"].value("y", 0.f)};
                p.shieldRot = frame["shield"].value("rot", 0.f);
            }
            out.emplace(name, p);
        }
        return out;
    }();
    return table;
}

void HeroMounts::LateUpdate() {
    engine::SpriteRenderer* r = body.get();
    if (r == nullptr || r->sprite() == nullptr) return;
    const auto& table = Table();
    auto it = table.find(r->sprite()->name);
    if (it == table.end()) return;
    // Offsets are divided by ppu, so an x of 8 at a ppu of 16 puts the weapon 0.5 from the body's
    // local position. The mounts take the sum as their own local position, so they line up when
    // they share the body's parent.
    const float ppu = r->sprite()->ppu;
    const engine::Vec3 origin = r->transform()->localPosition();
    if (engine::Transform* w = weapon.get()) {
        w->SetLocalPosition({origin.x + it->second.weapon.x / ppu, origin.y + it->second.weapon.y / ppu, 0.f});
        w->SetLocalRotation(it->second.weaponRot);
    }
    if (engine::Transform* s = shield.get()) {
        s->SetLocalPosition({origin.x + it->second.shield.x / ppu, origin.y + it->second.shield.y / ppu, 0.f});
        s->SetLocalRotation(it->second.shieldRot);
    }
}
