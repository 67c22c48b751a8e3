/*
 * Replaces the visual effect and damage text services with versions that draw nothing and store
 * what was asked for in public fields, which a test reads afterwards. Attached effects can also be
 * handed back as objects that show whether they were ended. Time has no effect here, because both
 * Update methods are empty, and the records stay until the test clears them.
 */
#pragma once

#include "engine/core/EnumNames.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IVfxService.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Quellmark::Testing {

// An attached effect that remembers being ended.
class CountedEffect final : public Contracts::IAttachedEffect
{
public:
    // Set by Despawn and not cleared by Replay, so an ended effect stays inactive.
    bool Despawned = false;
    bool IsActive() const override { return !Despawned; }
    void Despawn() override { Despawned = true; }
    void SetMaterialFloat(int, float) override {}
    void SetPosition(Engine::Vector2) override {}
    void SetRotation(float) override {}
    void Replay() override {}
};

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
    // Holds the last set passed in; each call replaces the whole map, so earlier overrides are not
    // merged.
    std::unordered_map<std::string, float> ScaleOverrides;
    // The lifetimes registered, which a test may also set by hand.
    std::unordered_map<std::string, float> Lifetimes;
    // Handed out for every attached effect asked for; none unless a test sets it.
    std::shared_ptr<Contracts::IAttachedEffect> Attached;
    // Every attached effect asked for, with its automatic end; with `MakeAttached` each gets its own.
    struct AttachedSpawn
    {
        std::string Key;
        // Only recorded. Nothing ends the effect after this time, so a test has to call Despawn
        // itself.
        float AutoDespawnSeconds = 0;
        // Null unless `MakeAttached` was set when the effect was asked for.
        std::shared_ptr<CountedEffect> Effect;
    };
    std::vector<AttachedSpawn> AttachedSpawns;
    bool MakeAttached = false;

    void SpawnEffect(Engine::Vector2 position, std::string_view key, float, float rotationDeg, float) override
    {
        // The key is copied into a string, since the view may refer to text that is gone when the
        // test reads the record.
        Spawns.push_back({position, std::string(key), rotationDeg});
    }
    void SetScaleOverrides(const std::unordered_map<std::string, float>& overrides) override
    {
        ScaleOverrides = overrides;
    }
    void RegisterAreaCapsule(const std::string&, float, float) override {}
    // Reports every capsule as unknown, even one just registered, and leaves both outputs
    // untouched.
    bool TryGetAreaCapsule(const std::string&, float&, float&) const override { return false; }
    void RegisterEffectLifetime(const std::string& key, float seconds) override { Lifetimes[key] = seconds; }
    // For an unknown key `seconds` keeps the caller's value, so the result has to be checked
    // before it is used.
    bool TryGetEffectLifetime(const std::string& key, float& seconds) const override
    {
        const auto found = Lifetimes.find(key);
        if (found == Lifetimes.end())
            return false;
        seconds = found->second;
        return true;
    }
    void Update(float) override {}
    // The recorded effects are neither ended nor removed, so a test still sees them after a
    // clean-up.
    void DespawnAll() override {}
    void DespawnWithin(Contracts::WorldRect) override {}
    std::shared_ptr<Contracts::IAttachedEffect> SpawnAttached(Engine::Handle<Engine::Transform>, std::string_view key,
                                                              float autoDespawnSeconds, float, bool) override
    {
        // Both overloads end in the same record; whether the effect follows a transform or stands
        // at a point is not kept.
        return Record(key, autoDespawnSeconds);
    }
    std::shared_ptr<Contracts::IAttachedEffect> SpawnAttached(Engine::Vector2, std::string_view key,
                                                              float autoDespawnSeconds, float, float) override
    {
        return Record(key, autoDespawnSeconds);
    }

private:
    // With `MakeAttached` the caller and the record share one new effect, so a test can see when
    // the caller ends it. Otherwise the caller gets `Attached`, which may be null, and the same
    // object is handed out each time.
    std::shared_ptr<Contracts::IAttachedEffect> Record(std::string_view key, float autoDespawnSeconds)
    {
        auto effect = MakeAttached ? std::make_shared<CountedEffect>() : nullptr;
        AttachedSpawns.push_back({std::string(key), autoDespawnSeconds, effect});
        return effect ? effect : Attached;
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
        // A style without a name is written as "?", so damage of 12 would read "12/?".
        Shown.push_back(std::to_string(damage) + "/" + std::string(Engine::EnumName(style).value_or("?")));
    }
    void ShowDamageText(std::int32_t damage, Engine::Vector2, Engine::Color, FloatingTextStyle style) override
    {
        // The suffix tells the coloured overload from the plain one; the colour itself is not
        // kept.
        Shown.push_back(std::to_string(damage) + "/" + std::string(Engine::EnumName(style).value_or("?")) + "/tinted");
    }
    void ShowLabel(const std::string& text, Engine::Vector2, FloatingTextStyle style) override
    {
        Shown.push_back(text + "/" + std::string(Engine::EnumName(style).value_or("?")));
    }
    // Accumulated texts are not modelled: opening one gives a default handle and adding to it
    // reports false, so nothing from these calls reaches `Shown`.
    Contracts::DamageTextHandle OpenAccumulatedText(Engine::Vector2, FloatingTextStyle) override { return {}; }
    bool AccumulateDamage(Contracts::DamageTextHandle, std::int32_t, Engine::Vector2) override { return false; }
    void CloseAccumulatedText(Contracts::DamageTextHandle) override {}
    void Update(float) override {}
    void DespawnAll() override {}
};

} // namespace Quellmark::Testing
