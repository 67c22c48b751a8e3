#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/IScreenFaderService.h"

#include <optional>

namespace Engine::Ui {
class CanvasGroup;
}

namespace Quellmark {

// The full-screen cover. It catches touches exactly while it is not clear, so that nothing reacts
// under a fade and everything does once it has faded away.
class ScreenFaderView final : public Engine::TemplateBound<ScreenFaderView>
{
public:
    static constexpr float RaycastBlockAlphaThreshold = 0.01f;

    static void DescribeReferences(Engine::ReferenceList<ScreenFaderView>& list);

    float DefaultDuration() const { return _defaultDuration; }
    float CurrentAlpha() const;

    Engine::Task<> FadeToAsync(float fromAlpha, float toAlpha, std::optional<float> duration,
                               Engine::CancellationToken cancellation);
    void SetAlpha(float alpha);
    void ApplyRaycastBlocking(float alpha);
    // The app lost focus: a fade cannot be trusted to go on, so it jumps to its end.
    void OnFocusLost();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<> FadeAndSettleAsync(float fromAlpha, float toAlpha, float duration);

    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    float _defaultDuration = 0.35f;
    std::optional<float> _fadeTarget;
};

class ScreenFaderService final : public Contracts::IScreenFaderService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ScreenFaderService> Declared{"Quellmark", "ScreenFaderService"};
    static constexpr float CoveredAlphaThreshold = 0.01f;

    void SetView(Engine::Handle<ScreenFaderView> view) { _view = std::move(view); }

    Engine::Task<> FadeOutAsync(std::optional<float> duration = {},
                                Engine::CancellationToken cancellation = {}) override;
    Engine::Task<> FadeInAsync(std::optional<float> duration = {},
                               Engine::CancellationToken cancellation = {}) override;
    void SetCovered(bool covered) override;
    bool IsCovered() const override;

private:
    Engine::Task<> FadeToAsync(float toAlpha, std::optional<float> duration, Engine::CancellationToken cancellation);

    Engine::Handle<ScreenFaderView> _view;
};

} // namespace Quellmark
