#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/battle/popups/TimedPopupPresenter.h"
#include "game/ui/kit/ResourceTextFormatter.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine::Ui {
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class ToastTween;
}

namespace Quellmark::Ui {

// What the wave-start banner announces: the wave and the minerals or gas it brings.
struct WaveStartPopupData
{
    static constexpr std::string_view TypeName = "WaveStartPopupData";

    std::int32_t WaveIndex = 0;
    ResourceIconType RewardIcon = ResourceIconType::Mineral;
    std::int32_t RewardAmount = 0;
};

// The banner of a wave that starts with a reward: the wave number and "+amount" behind the resource's
// sprite, shown and hidden by its toast tween.
class WaveStartPopupView final : public Engine::TemplateBound<WaveStartPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<WaveStartPopupView> Declared{"Quellmark.Ui",
                                                                                    "WaveStartPopupView"};

    static void DescribeReferences(Engine::ReferenceList<WaveStartPopupView>& list);

    void SetData(std::int32_t waveIndex, ResourceIconType rewardIcon, std::int32_t rewardAmount);
    // Show, hold, hide; the sequence ends when the banner is gone.
    Engine::Task<> PlayLifecycle(float displayDuration);

private:
    ToastTween& Tween();

    Engine::Handle<Engine::Ui::Label> _waveLabel;
    Engine::Handle<Engine::Ui::Label> _rewardLabel;
    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<ToastTween> _toastTween;
};

// Shows the wave-start banner for its time on real time, then closes and unloads itself.
class WaveStartPopupPresenter final : public TimedPopupPresenter<WaveStartPopupData, WaveStartPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<WaveStartPopupPresenter> Declared{"Quellmark.Ui",
                                                                                         "WaveStartPopupPresenter"};

    WaveStartPopupPresenter()
        : TimedPopupPresenter(1.5f)
    {}

protected:
    void Show(WaveStartPopupView& view, const WaveStartPopupData& data) override;
};

} // namespace Quellmark::Ui
