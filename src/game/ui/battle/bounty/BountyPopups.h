#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/battle/popups/TimedPopupPresenter.h"
#include "game/ui/kit/ResourceTextFormatter.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class CanvasGroup;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class ToastTween;
}

namespace Quellmark::Ui {

class ActionBarPresenter;

struct BountySummonedPopupData
{
    static constexpr std::string_view TypeName = "BountySummonedPopupData";
    std::shared_ptr<Engine::Sprite> MonsterIcon;
    std::string MonsterName;
    ResourceIconType RewardIcon = ResourceIconType::Mineral;
    std::int32_t RewardAmount = 0;
};

struct BountyDefeatedToastData
{
    static constexpr std::string_view TypeName = "BountyDefeatedToastData";
    std::shared_ptr<Engine::Sprite> MonsterIcon;
    ResourceIconType RewardIcon = ResourceIconType::Mineral;
    std::int32_t RewardAmount = 0;
};

// Names the summoned bounty and its base reward; fades in, holds and fades out on the battle's time.
class BountySummonedPopupView final : public Engine::TemplateBound<BountySummonedPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BountySummonedPopupView> Declared{"Quellmark.Ui",
                                                                                         "BountySummonedPopupView"};

    static constexpr std::string_view TitleLabelColorHex = "F3AAA8";
    static constexpr std::string_view RewardLabelColorHex = "21CA1E";
    static constexpr float FadeInDuration = 0.2f;
    static constexpr float FadeOutDuration = 0.3f;

    BountySummonedPopupView() = default;
    BountySummonedPopupView(const BountySummonedPopupView& other);

    static void DescribeReferences(Engine::ReferenceList<BountySummonedPopupView>& list);

    void SetData(const std::shared_ptr<Engine::Sprite>& icon, const std::string& monsterName,
                 ResourceIconType rewardIcon, std::int32_t rewardAmount);
    Engine::Task<> PlayLifecycle(float displayDuration, Engine::CancellationToken token);
    // Height of the banner's bottom edge above the bottom of the screen.
    void SetBottomY(float y);

private:
    Engine::Task<> FadeAsync(float from, float to, float duration, Engine::CancellationToken token);

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _rewardText;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
};

// Shows the summon popup for its time, then closes and unloads itself. The banner sits in the strip of
// the fight between the bunker and the wave box, and rises with the wave box while a panel of the action
// bar is open, so that it covers neither the bunker nor the open panel.
class BountySummonedPopupPresenter final : public TimedPopupPresenter<BountySummonedPopupData, BountySummonedPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BountySummonedPopupPresenter> Declared{
        "Quellmark.Ui", "BountySummonedPopupPresenter"};
    static constexpr float DisplayDuration = 2.0f;
    // The banner's bottom edge with every panel closed: a little above the wave box.
    static constexpr float BannerDefaultBottomY = 1180;

    BountySummonedPopupPresenter()
        : TimedPopupPresenter(DisplayDuration)
    {}

protected:
    void Show(BountySummonedPopupView& view, const BountySummonedPopupData& data) override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnActionBarExpandChanged(bool expanded);
    void ApplyBannerY();

    Engine::Handle<ActionBarPresenter> _actionBarPresenter;
    float _bottomSafeAreaOffsetY = 0;
};

// The reward a killed bounty paid, behind its icon, grown in and shrunk out by the toast tween.
class BountyDefeatedToastView final : public Engine::TemplateBound<BountyDefeatedToastView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BountyDefeatedToastView> Declared{"Quellmark.Ui",
                                                                                         "BountyDefeatedToastView"};

    BountyDefeatedToastView() = default;
    BountyDefeatedToastView(const BountyDefeatedToastView& other);

    static void DescribeReferences(Engine::ReferenceList<BountyDefeatedToastView>& list);

    void SetData(const std::shared_ptr<Engine::Sprite>& icon, ResourceIconType rewardIcon, std::int32_t rewardAmount);
    Engine::Task<> PlayLifecycle(float displayDuration);

private:
    ToastTween& Tween();

    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _rewardText;
    Engine::Handle<ToastTween> _toastTween;
};

// Shows the defeat toast for its time, then closes and unloads itself.
class BountyDefeatedToastPresenter final : public TimedPopupPresenter<BountyDefeatedToastData, BountyDefeatedToastView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BountyDefeatedToastPresenter> Declared{
        "Quellmark.Ui", "BountyDefeatedToastPresenter"};
    static constexpr float DisplayDuration = 1.5f;

    BountyDefeatedToastPresenter()
        : TimedPopupPresenter(DisplayDuration)
    {}

protected:
    void Show(BountyDefeatedToastView& view, const BountyDefeatedToastData& data) override;
};

} // namespace Quellmark::Ui
