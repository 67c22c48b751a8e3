#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/RewardItem.h"

#include <memory>
#include <string>

namespace Engine {
struct Sprite;
namespace Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Ui
} // namespace Engine

namespace Quellmark {
class CurrencyIconView;
class RarityLabelView;
} // namespace Quellmark

namespace Quellmark::Ui {

class SkinPreviewView;

// One body skin over the dim: its moving figure with the paired weapon on request, its icon, name,
// rarity, the shards toward it, its two bonuses and, for a skin with one, its skin skill. Every part
// that a template leaves out is skipped.
class BodySkinDetailPopupView final : public Engine::TemplateBound<BodySkinDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BodySkinDetailPopupView> Declared{"Quellmark.Ui",
                                                                                         "BodySkinDetailPopupView"};
    // The popup's panel, the frame that scales in, with its title and button: the skill section adds its
    // height.
    static constexpr float DimFadeSeconds = 0.15f;
    static constexpr float SkillSectionHeight = 405;
    static constexpr float ContainerHeightWithSkill = 2245;
    static constexpr float ContainerHeightWithoutSkill = ContainerHeightWithSkill - SkillSectionHeight;

    static void DescribeReferences(Engine::ReferenceList<BodySkinDetailPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;
    const Engine::Handle<Engine::Ui::Button>& WeaponToggleButton() const { return _weaponToggleButton; }
    const Engine::Handle<SkinPreviewView>& Preview() const { return _skinPreview; }
    const Engine::Handle<Engine::Ui::Image>& SkillIcon() const { return _skillIconImage; }

    void SetNames(std::string name, std::string slotLabel);
    // An empty label hides the badge.
    void SetRarity(RewardRarity rarity, std::string label);
    // An empty line hides it.
    void SetShardProgress(std::string line);
    void SetStatSectionVisible(bool visible);
    void SetStatRow(std::size_t index, std::string label, std::string value);
    // The panel keeps its width and grows by the section's height with it: its content takes what the
    // frame's title, button and margins leave.
    void SetSkillSectionVisible(bool visible);
    void SetSkill(std::string level, std::string description);
    void SetSkillSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetWeaponToggleVisible(bool visible);
    // None hides the icon.
    void SetSkinIcon(const std::string& address, RewardRarity rarity);
    bool IsSkillSectionVisible() const;
    // The panel's height once laid out.
    float ContainerHeight() const;

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::RectTransform> FrameBody() const;
    void SetContentHeight(float height);

    Engine::Handle<Engine::Ui::RectTransform> _content;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<SkinPreviewView> _skinPreview;
    Engine::Handle<Engine::Ui::Button> _weaponToggleButton;
    Engine::Handle<Engine::Ui::Label> _skinNameText;
    Engine::Handle<CurrencyIconView> _skinIcon;
    Engine::Handle<Engine::Ui::Label> _slotLabelText;
    Engine::Handle<Engine::Ui::Label> _shardProgressText;
    Engine::Handle<RarityLabelView> _rarityLabel;
    Engine::Handle<Engine::SceneObject> _statSection;
    Engine::Handle<Engine::SceneObject> _statRow0;
    Engine::Handle<Engine::SceneObject> _statRow1;
    Engine::Handle<Engine::Ui::Label> _statLabel0;
    Engine::Handle<Engine::Ui::Label> _statLabel1;
    Engine::Handle<Engine::Ui::Label> _statValue0;
    Engine::Handle<Engine::Ui::Label> _statValue1;
    Engine::Handle<Engine::SceneObject> _skillSection;
    Engine::Handle<Engine::Ui::Image> _skillIconImage;
    Engine::Handle<Engine::Ui::Label> _skillLevelText;
    Engine::Handle<Engine::Ui::Label> _skillDescriptionText;
};

} // namespace Quellmark::Ui
