#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class CellListView;
class CurrencyIconView;

// The trait screen: the two reroll ticket balances, the total unit level, the help button, one row per
// trait slot and the normal and premium reroll buttons with their costs; a burst of light plays over
// the slots when a reroll succeeds.
class TraitView final : public Engine::TemplateBound<TraitView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<TraitView> Declared{"Quellmark.Traits", "TraitView"};

    static void DescribeReferences(Engine::ReferenceList<TraitView>& list);

    const Engine::Handle<CellListView>& SlotList() const { return _slotList; }
    const Engine::Handle<CurrencyIconView>& NormalCurrencyIcon() const { return _normalCurrencyIcon; }
    const Engine::Handle<CurrencyIconView>& PremiumCurrencyIcon() const { return _premiumCurrencyIcon; }
    const Engine::Handle<CurrencyIconView>& NormalRerollCostIcon() const { return _normalRerollCostIcon; }
    const Engine::Handle<CurrencyIconView>& PremiumRerollCostIcon() const { return _premiumRerollCostIcon; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    const Engine::Handle<Engine::Ui::Button>& HelpButton() const { return _helpButton; }
    const Engine::Handle<Engine::Ui::Button>& TotalUnitLevelButton() const { return _totalUnitLevelButton; }
    const Engine::Handle<Engine::Ui::Button>& NormalRerollButton() const { return _normalRerollButton; }
    const Engine::Handle<Engine::Ui::Button>& PremiumRerollButton() const { return _premiumRerollButton; }

    void SetTotalUnitLevel(std::int32_t totalLevel);
    void SetNormalRerollCostText(std::string text);
    void SetPremiumRerollCostText(std::string text);
    void PlayRefineEffect();
    void SetRerollButtonsInteractable(bool interactable);

    std::string TotalUnitLevelText() const;
    std::string NormalRerollCostText() const;
    std::string PremiumRerollCostText() const;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<CurrencyIconView> _normalCurrencyIcon;
    Engine::Handle<CurrencyIconView> _premiumCurrencyIcon;
    Engine::Handle<Engine::Ui::Label> _totalUnitLevelLabel;
    Engine::Handle<Engine::Ui::Button> _totalUnitLevelButton;
    Engine::Handle<Engine::Ui::Button> _helpButton;
    Engine::Handle<CellListView> _slotList;
    Engine::Handle<Engine::Ui::Button> _normalRerollButton;
    Engine::Handle<CurrencyIconView> _normalRerollCostIcon;
    Engine::Handle<Engine::Ui::Label> _normalRerollCostLabel;
    Engine::Handle<Engine::Ui::Button> _premiumRerollButton;
    Engine::Handle<CurrencyIconView> _premiumRerollCostIcon;
    Engine::Handle<Engine::Ui::Label> _premiumRerollCostLabel;
    // Plays its particles once on a successful reroll.
    Engine::Handle<Engine::SceneObject> _refineEffect;
};

} // namespace Quellmark
