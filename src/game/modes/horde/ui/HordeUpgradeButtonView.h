#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One cell of the Horde HUD's upgrade row: the upgrade's name and level, the price of its next level
// with the currency's icon (light red while the held amount falls short), or "MAX" at the top, a buy
// button that presses with its haptic and a detail button, and the burst played after a purchase. The
// HUD fills it and hears its taps; the cell holds no rules.
class HordeUpgradeButtonView final : public Engine::TemplateBound<HordeUpgradeButtonView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeUpgradeButtonView> Declared{"Quellmark.Ui",
                                                                                        "HordeUpgradeButtonView"};
    static constexpr std::string_view MaxLevelLabel = "MAX";
    static constexpr Engine::Color SufficientColor{1, 1, 1, 1};
    static constexpr Engine::Color InsufficientColor{1, 0.35f, 0.35f, 1};

    static void DescribeReferences(Engine::ReferenceList<HordeUpgradeButtonView>& list);

    // A tap on the buy button calls the first, one on the detail button the second.
    void SetClickListeners(Engine::Callback<void()> onUpgrade, Engine::Callback<void()> onDetail);
    void RemoveClickListeners();
    void SetName(std::string name);
    // Rewritten only when the pair differs from the one shown: "Lv.3/10".
    void SetLevel(std::int32_t currentLevel, std::int32_t maxLevel);
    void SetCost(std::int32_t cost, UpgradeCurrencyType currency, bool isSufficient);
    void SetMaxLevel();
    void SetInteractable(bool interactable);
    void PlayUpgradeVfx();

    const Engine::Handle<Engine::Ui::Button>& UpgradeButton() const { return _upgradeButton; }
    const Engine::Handle<Engine::Ui::Button>& DetailButton() const { return _detailButton; }
    const Engine::Handle<Engine::Ui::Label>& LevelText() const { return _levelText; }
    const Engine::Handle<Engine::Ui::Label>& CostText() const { return _costText; }
    const Engine::Handle<Engine::Ui::Image>& CostIcon() const { return _costIcon; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpgradeClicked();
    void OnDetailClicked();

    Engine::Handle<Engine::Ui::Button> _detailButton;
    Engine::Handle<Engine::Ui::Button> _upgradeButton;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Label> _costText;
    Engine::Handle<Engine::Ui::Image> _costIcon;
    // The two currency icons come from these hidden images.
    Engine::Handle<Engine::Ui::Image> _mineralSpriteSample;
    Engine::Handle<Engine::Ui::Image> _gasSpriteSample;
    std::shared_ptr<Engine::Sprite> _mineralSprite;
    std::shared_ptr<Engine::Sprite> _gasSprite;
    Engine::Handle<Engine::SceneObject> _upgradeVfxRoot;
    Engine::Callback<void()> _upgradeCallback;
    Engine::Callback<void()> _detailCallback;
    std::int32_t _lastLevel = -1;
    std::int32_t _lastMaxLevel = -1;
};

} // namespace Quellmark::Ui
