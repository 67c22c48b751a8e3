/*
 * Declares the passive side of the upgrade panel: it holds the widgets and takes finished values,
 * while its presenter decides what is affordable and what a click does. The presenter sets the
 * listeners once while initialising and pushes labels whenever levels or currencies change. It
 * removes the listeners in its cleanup, after which clicks no longer reach it. The widgets come
 * from the template through DescribeReferences, and parts may be left unassigned.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class ParticleSystem;
}
namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
// The fixed underlying type makes these enums complete here, so they can be passed by value
// without including their full definitions.
enum class ElementType : std::int32_t;
enum class UpgradeCurrencyType : std::int32_t;
} // namespace Quellmark

namespace Quellmark::Ui {

// The upgrade panel: a button for each in-battle upgrade (draw odds, fire, ice, thunder, units) with
// its level and the price of its next level, and the effects that play when a level is bought.
class UpgradePanelView final : public Engine::TemplateBound<UpgradePanelView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UpgradePanelView> Declared{"Quellmark.Ui", "UpgradePanelView"};

    static constexpr std::string_view MaxLevelLabel = "MAX";
    // Both ids are shared by all five buttons and are turned into std::string when Awake attaches
    // the feedback.
    static constexpr std::string_view PressHapticId = "UpgradePress";
    static constexpr std::string_view ReleaseHapticId = "UpgradeRelease";

    static void DescribeReferences(Engine::ReferenceList<UpgradePanelView>& list);

    // Each setter stores one callback and hooks its button, and does not detach an earlier hook
    // first. Call RemoveAllListeners before setting the listeners again.
    void SetSummonProbabilityListener(Engine::Callback<void()> callback);
    void SetFireListener(Engine::Callback<void()> callback);
    void SetIceListener(Engine::Callback<void()> callback);
    void SetThunderListener(Engine::Callback<void()> callback);
    void SetUnitListener(Engine::Callback<void()> callback);
    void RemoveAllListeners();

    // The cost is counted in the given currency, and the caller works out sufficiency; the view
    // compares no amounts. At the top level the last three arguments have no effect on the text.
    void SetSummonProbabilityLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost,
                                    UpgradeCurrencyType currency, bool sufficient);
    void SetFireLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost, UpgradeCurrencyType currency,
                       bool sufficient);
    void SetIceLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost, UpgradeCurrencyType currency,
                      bool sufficient);
    void SetThunderLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost, UpgradeCurrencyType currency,
                          bool sufficient);
    void SetUnitLabels(std::int32_t level, std::int32_t maxLevel, std::int32_t cost, UpgradeCurrencyType currency,
                       bool sufficient);

    // Units have no effect to play, so a unit upgrade changes only its labels.
    void PlaySummonProbabilityVfx();
    void PlayElementLabelVfx(ElementType element);
    Engine::Handle<Engine::Ui::RectTransform> ThunderButtonRect() const;

    // "Lv.3/10", and the price as the currency's inline icon and amount, green when affordable; "MAX"
    // at the top level.
    static std::string LevelText(std::int32_t level, std::int32_t maxLevel);
    static std::string CostText(std::int32_t level, std::int32_t maxLevel, std::int32_t cost,
                                UpgradeCurrencyType currency, bool sufficient);

protected:
    void Awake() override;

private:
    // These handlers sit between button and callback, so the buttons refer only to this view and
    // the callback can be swapped without touching them.
    void HandleSummonClick();
    void HandleFireClick();
    void HandleIceClick();
    void HandleThunderClick();
    void HandleUnitClick();
    // Static, because everything it needs arrives as arguments; the five public label setters
    // differ only in the pair of labels they pass.
    static void SetLabels(const Engine::Handle<Engine::Ui::Label>& levelText,
                          const Engine::Handle<Engine::Ui::Label>& costText, std::int32_t level, std::int32_t maxLevel,
                          std::int32_t cost, UpgradeCurrencyType currency, bool sufficient);
    static void PlayIfAssigned(const Engine::Handle<Engine::ParticleSystem>& effect);

    // The handles stay empty for parts the template leaves out.
    Engine::Handle<Engine::Ui::Button> _summonProbabilityButton;
    Engine::Handle<Engine::Ui::Label> _summonProbabilityLevelText;
    Engine::Handle<Engine::Ui::Label> _summonProbabilityCostText;
    Engine::Handle<Engine::Ui::Button> _fireButton;
    Engine::Handle<Engine::Ui::Label> _fireLevelText;
    Engine::Handle<Engine::Ui::Label> _fireCostText;
    Engine::Handle<Engine::Ui::Button> _iceButton;
    Engine::Handle<Engine::Ui::Label> _iceLevelText;
    Engine::Handle<Engine::Ui::Label> _iceCostText;
    Engine::Handle<Engine::Ui::Button> _thunderButton;
    Engine::Handle<Engine::Ui::Label> _thunderLevelText;
    Engine::Handle<Engine::Ui::Label> _thunderCostText;
    Engine::Handle<Engine::Ui::Button> _unitButton;
    Engine::Handle<Engine::Ui::Label> _unitLevelText;
    Engine::Handle<Engine::Ui::Label> _unitCostText;
    Engine::Handle<Engine::ParticleSystem> _summonProbabilityVfx;
    Engine::Handle<Engine::ParticleSystem> _fireLabelVfx;
    Engine::Handle<Engine::ParticleSystem> _iceLabelVfx;
    Engine::Handle<Engine::ParticleSystem> _thunderLabelVfx;
    // An empty callback means nobody is listening, and the click is dropped.
    Engine::Callback<void()> _summonCallback;
    Engine::Callback<void()> _fireCallback;
    Engine::Callback<void()> _iceCallback;
    Engine::Callback<void()> _thunderCallback;
    Engine::Callback<void()> _unitCallback;
};

} // namespace Quellmark::Ui
