#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

enum class TitleViewState : std::int32_t
{
    Loading = 0,
    Ready = 1,
    Failed = 2,
};
ENGINE_ENUM_NAMES(TitleViewState, Loading, Ready, Failed)

// The title screen's face: the loading group with its progress bar while start-up runs, the ready
// group with a pulsing touch-to-start hint once it is done, the failed group with its retry button when
// a step waits for the player. It raises PointerDown for a touch anywhere while ready and
// RetryRequested for the retry button.
class TitleView final : public Engine::TemplateBound<TitleView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<TitleView> Declared{"Quellmark.Ui", "TitleView"};
    static constexpr float ProgressFillDuration = 0.4f;

    static void DescribeReferences(Engine::ReferenceList<TitleView>& list);

    Engine::CallbackList<void()>& PointerDown() { return _pointerDown; }
    Engine::CallbackList<void()>& RetryRequested() { return _retryRequested; }

    TitleViewState State() const { return _state; }
    void SetState(TitleViewState state);
    // Glides the bar's fill to `value` (0 to 1) and shows it as a percentage on the way.
    void SetProgress(float value);
    void SetTouchToStartText(std::string text);
    // The texts of the loading and failed groups and the retry button.
    void SetStatusTexts(std::string loading, std::string failed, std::string retry);

    // The percentage for a progress value: rounded half to even, then "%".
    static std::string ProgressText(float value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTouchToStartClicked();
    void OnRetryClicked();
    void UpdateProgressLabel(float value);

    Engine::Handle<Engine::Ui::Button> _touchToStartButton;
    Engine::Handle<Engine::Ui::Button> _retryButton;
    Engine::Handle<Engine::Ui::Label> _touchToStartLabel;
    Engine::Handle<Engine::Ui::CanvasGroup> _touchToStartCanvasGroup;
    Engine::Handle<Engine::SceneObject> _loadingGroup;
    Engine::Handle<Engine::SceneObject> _readyGroup;
    Engine::Handle<Engine::SceneObject> _failedGroup;
    Engine::Handle<Engine::SceneObject> _progressBarRoot;
    Engine::Handle<Engine::Ui::Image> _progressBarFill;
    Engine::Handle<Engine::Ui::Label> _progressLabel;
    Engine::Handle<Engine::Ui::Label> _loadingLabel;
    Engine::Handle<Engine::Ui::Label> _failedLabel;
    Engine::Handle<Engine::Ui::Label> _retryLabel;

    float _touchHintMinAlpha = 0.25f;
    float _touchHintMaxAlpha = 1.0f;
    float _touchHintFadeDuration = 0.8f;
    TitleViewState _state = TitleViewState::Loading;

    Engine::CallbackList<void()> _pointerDown;
    Engine::CallbackList<void()> _retryRequested;
};

} // namespace Quellmark::Ui
