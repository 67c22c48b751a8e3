#pragma once

#include "engine/async/Task.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Image;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// Rewards flying to their counter: copies of one sprite burst from a point, scatter a little, then fly
// one after another into the target and shrink as they arrive. Awaiting it ends when the last copy
// lands, so that the counter can change then. Everything runs on real time.
//
//     co_await UiFlyEffect::PlayAsync(flyLayer, pointsIcon, startWorld, pointsCounter, 8, 96);
class UiFlyEffect final
{
public:
    static constexpr float ScatterRadius = 55.0f;
    static constexpr float ScatterDuration = 0.22f;
    static constexpr float GatherDuration = 0.45f;
    static constexpr float PerItemStagger = 0.04f;
    static constexpr float PeakScale = 1.0f;
    static constexpr float DefaultStartScale = 0.4f;
    static constexpr float DefaultArriveScale = 0.5f;

    UiFlyEffect() = delete;

    // The target's place is read once, at the start. Ends at once without a layer, sprite or target, or
    // for no copies or no size.
    static Engine::Task<> PlayAsync(Engine::Handle<Engine::Ui::RectTransform> flyLayer,
                                    Engine::Handle<Engine::Ui::Image> sprite, Engine::Vector3 startWorldPosition,
                                    Engine::Handle<Engine::Ui::RectTransform> target, int count, float size,
                                    float startScale = DefaultStartScale, float arriveScale = DefaultArriveScale);
};

} // namespace Quellmark
