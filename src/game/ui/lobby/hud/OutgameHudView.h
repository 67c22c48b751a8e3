#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Ui {
class Button;
class Image;
class Label;
class Slider;
} // namespace Engine::Ui

namespace Quellmark {
class SpriteHandleScope;
struct CurrencyDisplayConfig;
enum class StageRewardType : std::int32_t;
} // namespace Quellmark

namespace Quellmark::Ui {

// The strip above every lobby tab: the profile with its equipped icon and frame, level and experience
// bar, the stamina with its recovery countdown, and the six currency counters, each shown or hidden by
// the tab.
class OutgameHudView final : public Engine::TemplateBound<OutgameHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<OutgameHudView> Declared{"Quellmark.Ui", "OutgameHudView"};
    static void DescribeReferences(Engine::ReferenceList<OutgameHudView>& list);

    void SetProfile(const std::string& nickname, std::int32_t level);
    // Paints the nickname in a membership tier's colours (MembershipNameComponent's types).
    void SetNicknameMembership(std::int32_t membershipType);
    // The bar shows current over max, clamped to 0 and 1; empty when max is below 1.
    void SetExperience(std::int32_t current, std::int32_t max);
    // Loads the sprite at the address into the icon or the frame without waiting; the newer load of a
    // picture replaces the older one's sprite. An empty address or a failed load leaves it as it was.
    void SetIconAddressable(std::string address);
    void SetFrameAddressable(std::string address);
    void SetStamina(std::int32_t current, std::int32_t max);
    // An empty text hides the countdown.
    void SetStaminaTimer(const std::string& text);
    void SetGold(std::int32_t value);
    void SetGem(std::int32_t value);
    void SetRelicKey(std::int32_t value);
    void SetReinforcementStone(std::int32_t value);
    void SetUnidentifiedSkill(std::int32_t value);
    void SetResonanceStone(std::int32_t value);
    void ApplyCurrencyVisibility(const CurrencyDisplayConfig& config);
    void SetProfileVisible(bool visible);
    // Swings the settings handle (the button itself without one) to `angleZ` degrees, from wherever
    // it stands, on real time.
    void SetSettingsHandleRotation(float angleZ);

    // The buttons' handlers; binding one again keeps one subscription. The currency handler hears
    // which of the six counters was tapped.
    void SetProfileListener(Engine::Callback<void()> callback);
    void SetSettingsListener(Engine::Callback<void()> callback);
    void SetStaminaListener(Engine::Callback<void()> callback);
    void SetCurrencyListener(Engine::Callback<void(StageRewardType)> callback);
    void RemoveAllListeners();

    // A counter's text: every digit up to 999,999, which its cell holds, ungrouped in every language
    // ("12000", German too); from a million on the short form with M or B, so that the largest amount a
    // wallet holds still fits.
    static constexpr std::int32_t FullDigitsBelow = 1'000'000;
    static std::string FormatCount(std::int32_t value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<> LoadIntoAsync(std::string slot, Engine::Handle<Engine::Ui::Image> image, std::string address);
    static void SetCount(const Engine::Handle<Engine::Ui::Label>& label, std::int32_t value);
    static void SetSlotActive(const Engine::Handle<Engine::SceneObject>& slot, bool active);
    void OnProfileClicked();
    void OnSettingsClicked();
    void OnStaminaClicked();
    void OnGoldClicked();
    void OnGemClicked();
    void OnRelicKeyClicked();
    void OnReinforcementStoneClicked();
    void OnUnidentifiedSkillClicked();
    void OnResonanceStoneClicked();
    void ReportCurrency(StageRewardType type);
    // Each currency button with the handler that reports its kind.
    std::vector<std::pair<Engine::Handle<Engine::Ui::Button>, Engine::Callback<void()>>> CurrencyButtons();

    Engine::Handle<Engine::SceneObject> _profileButton;
    // The tap target over the whole plate.
    Engine::Handle<Engine::Ui::Button> _profileOpenButton;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _frameImage;
    Engine::Handle<Engine::Ui::Label> _nicknameText;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Slider> _experienceSlider;
    Engine::Handle<Engine::SceneObject> _staminaSlot;
    Engine::Handle<Engine::Ui::Label> _staminaText;
    Engine::Handle<Engine::Ui::Label> _staminaTimerText;
    Engine::Handle<Engine::SceneObject> _goldSlot;
    Engine::Handle<Engine::Ui::Label> _goldText;
    Engine::Handle<Engine::SceneObject> _gemSlot;
    Engine::Handle<Engine::Ui::Label> _gemText;
    Engine::Handle<Engine::SceneObject> _relicKeySlot;
    Engine::Handle<Engine::Ui::Label> _relicKeyText;
    Engine::Handle<Engine::SceneObject> _reinforcementStoneSlot;
    Engine::Handle<Engine::Ui::Label> _reinforcementStoneText;
    Engine::Handle<Engine::SceneObject> _unidentifiedSkillSlot;
    Engine::Handle<Engine::Ui::Label> _unidentifiedSkillText;
    Engine::Handle<Engine::SceneObject> _resonanceStoneSlot;
    Engine::Handle<Engine::Ui::Label> _resonanceStoneText;
    Engine::Handle<Engine::Ui::Button> _staminaButton;
    Engine::Handle<Engine::Ui::Button> _goldButton;
    Engine::Handle<Engine::Ui::Button> _gemButton;
    Engine::Handle<Engine::Ui::Button> _relicKeyButton;
    Engine::Handle<Engine::Ui::Button> _reinforcementStoneButton;
    Engine::Handle<Engine::Ui::Button> _unidentifiedSkillButton;
    Engine::Handle<Engine::Ui::Button> _resonanceStoneButton;
    Engine::Handle<Engine::Ui::Button> _settingsButton;
    Engine::Handle<Engine::SceneObject> _settingsHandleTransform;
    float _settingsHandleDuration = 0.4f;
    Engine::Ease _settingsHandleEase = Engine::Ease::OutCubic;
    // Owned by the view, so that it dies with it.
    Engine::Tween _settingsHandleTween;
    Engine::Callback<void()> _profileCallback;
    Engine::Callback<void()> _settingsCallback;
    Engine::Callback<void()> _staminaCallback;
    Engine::Callback<void(StageRewardType)> _currencyCallback;
    // The icon's and the frame's sprites, made on the first load.
    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark::Ui
