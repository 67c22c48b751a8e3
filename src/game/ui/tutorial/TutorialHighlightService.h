#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/meta/tutorial/TutorialOverlays.h"
#include "game/ui/tutorial/TutorialHighlightView.h"

#include <array>
#include <memory>

namespace Quellmark {

// Dims the screen around one or two targets: it computes their holes, fades the dim layer in and out
// in real time, moves a hole to a new target, and keeps the holes over targets that move.
class TutorialHighlightService final : public ITutorialHighlightService,
                                       public std::enable_shared_from_this<TutorialHighlightService>
{
public:
    static constexpr float FadeInDuration = 0.25f;
    static constexpr float FadeOutDuration = 0.2f;
    static constexpr float MoveDuration = 0.2f;
    static constexpr float DefaultOverlayAlpha = 0.7f;
    static constexpr float DefaultCornerRadius = 30.0f;

    explicit TutorialHighlightService(Tavrik::Services::ITickService& tick);
    ~TutorialHighlightService() override;

    void SetView(Engine::Handle<TutorialHighlightView> view) { _view = std::move(view); }
    const Engine::Handle<TutorialHighlightView>& View() const { return _view; }
    void Dispose();

    // The hole that a target makes in the view.
    static TutorialHighlightHoleParams HoleOf(const TutorialHighlightView& view,
                                              const Engine::Ui::RectTransform& target, HighlightShape shape,
                                              float padding);

    Engine::Task<> ShowAsync(Engine::Handle<Engine::Ui::RectTransform> target, HighlightShape shape,
                             float padding) override;
    Engine::Task<> ShowMultiAsync(std::vector<Engine::Handle<Engine::Ui::RectTransform>> targets, HighlightShape shape,
                                  float padding) override;
    Engine::Task<> MoveToAsync(Engine::Handle<Engine::Ui::RectTransform> target, HighlightShape shape,
                               float padding) override;
    Engine::Task<> HideAsync() override;
    bool IsShowing() const override { return _isShowing; }

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void Activate();
    // Whether the animation may go on; throws the cancellation once a newer one has begun.
    bool StillRunning(std::uint32_t animation) const;
    Engine::Task<> FadeInAsync(std::uint32_t animation);
    void StartTracking(const std::vector<Engine::Handle<Engine::Ui::RectTransform>>& targets, HighlightShape shape,
                       float padding);
    void StopTracking();
    void OnLateUpdate(float deltaTime);

    Engine::LifetimeToken _lifetime;
    Tavrik::Services::ITickService& _tick;
    Engine::Handle<TutorialHighlightView> _view;
    bool _isShowing = false;
    // Each fade or move takes a new number; an older one stops at its next frame.
    std::uint32_t _animation = 0;
    std::array<TutorialHighlightHoleParams, 2> _holes{};
    std::array<Engine::Handle<Engine::Ui::RectTransform>, 2> _tracked{};
    std::array<TutorialHighlightHoleParams, 2> _lastSent{};
    std::int32_t _trackedCount = 0;
    std::int32_t _lastSentCount = -1;
    HighlightShape _trackedShape = HighlightShape::RoundedRectangle;
    float _trackedPadding = 0;
    bool _subscribed = false;
};

} // namespace Quellmark
