#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class RedDotView;
}

namespace Quellmark::Ui {

// One relic: its icon, name and level, the spare copies against those the next upgrade spends, its
// effect, and the upgrade button with the gold it costs, or the max label. A relic not owned lies under
// its overlay.
class RelicDetailPopupView final : public Engine::TemplateBound<RelicDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RelicDetailPopupView> Declared{"Quellmark.Ui",
                                                                                      "RelicDetailPopupView"};
    static const Engine::Color DimColor;
    static constexpr std::string_view GoldSpriteName = "icon_gold";

    static void DescribeReferences(Engine::ReferenceList<RelicDetailPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& UpgradeButton() const { return _upgradeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;

    void SetNumberCulture(Engine::NumberCulture culture) { _culture = culture; }
    void SetRelicInfo(std::string relicName, std::int32_t level, std::int32_t copies, std::int32_t requiredCopies,
                      std::string effectDescription, bool isMaxLevel);
    void SetUpgradeState(bool canUpgrade, std::int32_t goldCost, bool isMaxLevel);
    void SetOwnedState(bool isOwned);
    // An empty path shows no badge.
    void SetUpgradeRedDotPath(std::string path);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetMaterialIcon(std::shared_ptr<Engine::Sprite> sprite);
    void PlayEnhanceSuccessEffect();
    void Show();
    void Hide();

    // What the view shows, for the tests that read it back.
    std::string LevelText() const;
    std::string ProgressText() const;
    float ProgressFill() const;
    std::string EffectText() const;
    std::string CostText() const;
    bool IsUpgradeShown() const;
    bool IsMaxShown() const;
    bool IsUnownedOverlayShown() const;
    Engine::Color UpgradeTint() const;

private:
    const Engine::Handle<Engine::Ui::Image>& ButtonFace();

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _progressText;
    Engine::Handle<Engine::Ui::Label> _effectText;
    Engine::Handle<Engine::Ui::Image> _progressFill;
    Engine::Handle<Engine::Ui::Image> _materialIconImage;
    Engine::Handle<Engine::Ui::Button> _upgradeButton;
    // The button's own face, tinted while the upgrade cannot be paid.
    Engine::Handle<Engine::Ui::Image> _upgradeButtonImage;
    Engine::Handle<Engine::Ui::Label> _upgradeCostText;
    Engine::Handle<Engine::SceneObject> _upgradeCaption;
    Engine::Handle<Engine::SceneObject> _maxLevelLabel;
    Engine::Handle<Engine::SceneObject> _unownedOverlay;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<RedDotView> _upgradeRedDot;
    Engine::Handle<Engine::SceneObject> _enhanceSuccessEffect;
    Engine::NumberCulture _culture = Engine::InvariantCulture;
};

} // namespace Quellmark::Ui
