#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class RedDotView;
}

namespace Quellmark::Ui {

class ArkCurrencyBarView;

// The Ark upgrade's face: the level, tech power and bunker hit points now and after the next upgrade,
// the two purchase tracks with their costs and dots, and the bar of the two currencies that pay. A
// value that changes counts up to its new figure with a short punch of its text; one that stays snaps.
class ArkUpgradePopupView final : public Engine::TemplateBound<ArkUpgradePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkUpgradePopupView> Declared{"Quellmark.Ui",
                                                                                     "ArkUpgradePopupView"};
    static constexpr std::string_view AmountFormat = "N0";
    static constexpr std::string_view CountFormat = "{0:N0}";
    static void DescribeReferences(Engine::ReferenceList<ArkUpgradePopupView>& list);

    // One figure of the popup: the text it is written in and the value last shown there.
    class NumberSlot final
    {
    public:
        NumberSlot() = default;
        explicit NumberSlot(Engine::Handle<Engine::Ui::Label> text);

        std::int32_t Displayed() const { return _displayed; }
        void Snap(std::int32_t value);
        void Roll(std::int32_t value, float countDuration, float punchScale, float punchDuration);
        void Stop();

    private:
        Engine::Handle<Engine::Ui::Label> _text;
        Engine::Handle<Engine::Ui::RectTransform> _rect;
        std::int32_t _displayed = 0;
    };

    const Engine::Handle<ArkCurrencyBarView>& CurrencyBar() const { return _currencyBar; }

    void SetListeners(Engine::Callback<void()> onClose, Engine::Callback<void()> onNormalUpgrade,
                      Engine::Callback<void()> onSpecialUpgrade);
    void RemoveListeners();
    void SetRedDotPaths(std::string normalPath, std::string specialPath);
    void SetCurrentStats(std::int32_t level, std::int32_t techPower, std::int32_t bunkerHp, bool animate);
    void SetNextStats(std::int32_t level, std::int32_t techPower, std::int32_t bunkerHp, bool animate);
    void SetCosts(std::int32_t normalCost, std::int32_t specialCost, bool animate);
    void StopValueAnimations();

    // For the tests: the figure last written in each slot, in the order before, after, costs.
    std::int32_t DisplayedValue(std::size_t slot) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum Slot : std::size_t
    {
        BeforeLevel,
        BeforeAttack,
        BeforeHealth,
        AfterLevel,
        AfterAttack,
        AfterHealth,
        NormalCost,
        SpecialCost,
        SlotCount
    };

    void EnsureSlots();
    void Write(Slot slot, std::int32_t value, bool animate);
    void OnCloseClicked();
    void OnNormalClicked();
    void OnSpecialClicked();

    Engine::Handle<ArkCurrencyBarView> _currencyBar;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _normalPurchaseButton;
    Engine::Handle<Engine::Ui::Button> _specialPurchaseButton;
    Engine::Handle<Engine::Ui::Label> _beforeLevelText;
    Engine::Handle<Engine::Ui::Label> _beforeAttackText;
    Engine::Handle<Engine::Ui::Label> _beforeHealthText;
    Engine::Handle<Engine::Ui::Label> _afterLevelText;
    Engine::Handle<Engine::Ui::Label> _afterAttackText;
    Engine::Handle<Engine::Ui::Label> _afterHealthText;
    Engine::Handle<Engine::Ui::Label> _normalCostText;
    Engine::Handle<Engine::Ui::Label> _specialCostText;
    Engine::Handle<RedDotView> _normalButtonRedDot;
    Engine::Handle<RedDotView> _specialButtonRedDot;
    float _countDuration = 0.4f;
    float _punchScale = 1.15f;
    float _punchDuration = 0.08f;
    Engine::Callback<void()> _onClose;
    Engine::Callback<void()> _onNormalUpgrade;
    Engine::Callback<void()> _onSpecialUpgrade;
    std::array<NumberSlot, SlotCount> _numberSlots;
    bool _slotsMade = false;
    bool _hooked = false;
};

} // namespace Quellmark::Ui
