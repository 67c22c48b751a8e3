#pragma once

#include "engine/core/EnumNames.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IVfxService.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Quellmark::Testing {

// Every particle effect asked for: where, which and turned by how many degrees.
class RecordingVfx final : public Contracts::IVfxService
{
public:
    struct Spawn
    {
        Engine::Vector2 Position;
        std::string Key;
        float Rotation = 0;
    };
    std::vector<Spawn> Spawns;
    std::unordered_map<std::string, float> ScaleOverrides;
    // Handed out for every attached effect asked for; none unless a test sets it.
    std::shared_ptr<Contracts::IAttachedEffect> Attached;

    void SpawnEffect(Engine::Vector2 position, const std::string& key, float, float rotationDeg, float) override
    {
        Spawns.push_back({position, key, rotationDeg});
    }
    void SetScaleOverrides(const std::unordered_map<std::string, float>& overrides) override
    {
        ScaleOverrides = overrides;
    }
    void RegisterAreaCapsule(const std::string&, float, float) override {}
    bool TryGetAreaCapsule(const std::string&, float&, float&) const override { return false; }
    void RegisterEffectLifetime(const std::string&, float) override {}
    bool TryGetEffectLifetime(const std::string&, float&) const override { return false; }
    void Update(float) override {}
    void DespawnAll() override {}
    void DespawnWithin(Contracts::WorldRect) override {}
    std::shared_ptr<Contracts::IAttachedEffect> SpawnAttached(Engine::Handle<Engine::Transform>, const std::string&,
                                                              float, float, bool) override
    {
        return Attached;
    }
    std::shared_ptr<Contracts::IAttachedEffect> SpawnAttached(Engine::Vector2, const std::string&, float, float,
                                                              float) override
    {
        return Attached;
    }
};

// Every floating number and word, as "text/style".
class RecordingTexts final : public Contracts::IDamageTextService
{
public:
    std::vector<std::string> Shown;

    void SetEnabled(bool) override {}
    void ShowDamageText(std::int32_t damage, Engine::Vector2, FloatingTextStyle style) override
    {
        Shown.push_back(std::to_string(damage) + "/" + std::string(Engine::EnumName(style).value_or("?")));
    }
    void ShowDamageText(std::int32_t damage, Engine::Vector2, Engine::Color, FloatingTextStyle style) override
    {
        Shown.push_back(std::to_string(damage) + "/" + std::string(Engine::EnumName(style).value_or("?")) + "/tinted");
    }
    void ShowLabel(const std::string& text, Engine::Vector2, FloatingTextStyle style) override
    {
        Shown.push_back(text + "/" + std::string(Engine::EnumName(style).value_or("?")));
    }
    Contracts::DamageTextHandle OpenAccumulatedText(Engine::Vector2, FloatingTextStyle) override { return {}; }
    bool AccumulateDamage(Contracts::DamageTextHandle, std::int32_t, Engine::Vector2) override { return false; }
    void CloseAccumulatedText(Contracts::DamageTextHandle) override {}
    void Update(float) override {}
    void DespawnAll() override {}
};

} // namespace Quellmark::Testing
