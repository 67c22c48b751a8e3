/*
 * Makes an enemy's sprites pulse toward a colour while its root object swells and shrinks, with a
 * running phase kept for each instance id. Apply advances the phase and writes both looks; Stop
 * and ClearAll undo them from what the entry holds. Entries travel as map nodes between the
 * running warnings and a spare list, so a new warning can take over an old one's vector storage.
 */
#include "game/battle/effects/looks/SelfDestructWarningService.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

SelfDestructWarningService::SelfDestructWarningService(const Contracts::IEffectQualityPolicy* qualityPolicy)
    : _qualityPolicy(qualityPolicy)
{}

float SelfDestructWarningService::FlashAmountAt(float phase, float intensity)
{
    const float i = std::clamp(intensity, 0.0f, 1.0f);
    const float w = 2.0f * std::numbers::pi_v<float> * phase;
    const float amplitude = MinAmplitude + (MaxAmplitude - MinAmplitude) * i;
    const float hz = MinPulseHz + (MaxPulseHz - MinPulseHz) * i;
    // The sine is lifted to 0..2 and halved, so the flash runs from 0 to the amplitude. Intensity
    // 0.5 gives amplitude 0.65 at 3.75 Hz, and phase 0 then yields 0.325.
    return amplitude * (std::sin(hz * w) + 1.0f) / 2.0f;
}

float SelfDestructWarningService::ScaleFactorAt(float phase, float intensity)
{
    const float i = std::clamp(intensity, 0.0f, 1.0f);
    const float w = 2.0f * std::numbers::pi_v<float> * phase;
    const float amplitude = MinScaleAmplitude + (MaxScaleAmplitude - MinScaleAmplitude) * i;
    const float hz = MinScaleHz + (MaxScaleHz - MinScaleHz) * i;
    // Swings around 1: at intensity 1 the size goes between 0.91 and 1.09.
    return 1.0f + amplitude * std::sin(hz * w);
}

void SelfDestructWarningService::Apply(std::int32_t instanceId, const Engine::Handle<Engine::SceneObject>& root,
                                       const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers,
                                       float intensity, float deltaTime)
{
    if (renderers.empty() || (_qualityPolicy && !_qualityPolicy->ShouldSpawnHitFlash()))
        return;
    auto found = _entries.find(instanceId);
    auto& entry = found != _entries.end() ? found->second : TakeEntry(instanceId, root);
    entry.Renderers.assign(renderers.begin(), renderers.end());
    entry.RootTransform = root;
    entry.Phase += deltaTime;

    const Engine::MaterialValues pulse{.FlashAmount = FlashAmountAt(entry.Phase, intensity), .FlashColor = PulseColor};
    for (const auto& renderer : entry.Renderers)
        if (renderer)
            renderer->SetValues(pulse);
    if (root)
    {
        const float k = ScaleFactorAt(entry.Phase, intensity);
        // Worked out from the recorded scale, not the current one, or the factors would pile up
        // from frame to frame.
        root->Transform().SetLocalScale({k * entry.OriginalScale.X, k * entry.OriginalScale.Y});
    }
}

SelfDestructWarningService::Entry&
SelfDestructWarningService::TakeEntry(std::int32_t instanceId, const Engine::Handle<Engine::SceneObject>& root)
{
    // A crowd of bombers nears and goes again and again: an entry let go before takes the next one.
    std::map<std::int32_t, Entry>::node_type node;
    if (_spare.empty())
    {
        // A node handle has to come out of a map, so a short-lived one is made for it.
        decltype(_entries) fresh;
        node = fresh.extract(fresh.emplace(instanceId, Entry{}).first);
    }
    else
    {
        node = std::move(_spare.back());
        _spare.pop_back();
        node.key() = instanceId;
    }
    Entry& entry = node.mapped();
    entry.Phase = 0.0f;
    // Has to be read before the first wobble is written to the root.
    entry.OriginalScale = root ? root->Transform().LocalScale() : Engine::Vector2{1.0f, 1.0f};
    return _entries.insert(std::move(node)).position->second;
}

void SelfDestructWarningService::Release(const Entry& entry)
{
    for (const auto& renderer : entry.Renderers)
        if (renderer)
            renderer->ClearValues();
    if (entry.RootTransform)
        entry.RootTransform->Transform().SetLocalScale(entry.OriginalScale);
}

void SelfDestructWarningService::Stop(std::int32_t instanceId)
{
    const auto found = _entries.find(instanceId);
    if (found == _entries.end())
        return;
    Release(found->second);
    _spare.push_back(_entries.extract(found));
}

void SelfDestructWarningService::ClearAll()
{
    for (const auto& [id, entry] : _entries)
        Release(entry);
    // A second pass, because extracting in the loop above would take away the node its iterator
    // stands on.
    while (!_entries.empty())
        _spare.push_back(_entries.extract(_entries.begin()));
}

} // namespace Quellmark
