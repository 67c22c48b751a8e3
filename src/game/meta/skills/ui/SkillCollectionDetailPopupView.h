#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One skill of the collection: its name, level, grade, description, the materials held against those
// its next level needs, its damage figure and cooldown with what the next level adds, and the level-up
// button with its gold cost, or the max label.
class SkillCollectionDetailPopupView final : public Engine::TemplateBound<SkillCollectionDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillCollectionDetailPopupView> Declared{
        "Quellmark.Ui", "SkillCollectionDetailPopupView"};
    static constexpr std::string_view BonusColorHex = "#00FF00";
    static constexpr std::string_view GoldSpriteName = "icon_gold";
    static constexpr float CooldownBonusEpsilon = 0.001f;
    static constexpr int DefaultBonusFontSize = 50;

    static void DescribeReferences(Engine::ReferenceList<SkillCollectionDetailPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& LevelUpButton() const { return _levelUpButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;

    void SetNumberCulture(Engine::NumberCulture culture) { _culture = culture; }
    void SetSkillInfo(std::string name, std::string levelText, std::string description);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetIconBackground(std::int32_t gradeIndex);
    void SetGradeFrame(std::shared_ptr<Engine::Sprite> sprite);
    void SetGradeName(std::string name);
    void SetMaterialInfo(std::int32_t owned, std::int32_t required);
    void SetMaterialIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetStats(std::int32_t damage, std::int32_t damageBonus, float cooldown, float cooldownBonus);
    void SetLevelUpState(bool canLevelUp, std::int32_t goldCost, bool isMaxLevel, bool isOwned);
    void PlayEnhanceSuccessEffect();
    // Hides the success effect; the popup itself is shown by its opening.
    void Show();

    // What the view shows, for the tests that read it back.
    std::string LevelText() const;
    std::string MaterialText() const;
    float MaterialFill() const;
    std::string DamageText() const;
    std::string CooldownText() const;
    std::string GoldCostText() const;
    bool IsLevelUpShown() const;
    bool IsMaxShown() const;
    bool IsLevelUpEnabledLook() const;

protected:
    void Awake() override;

private:
    void TakeSamples();
    std::string BonusTag(const std::string& text) const;
    static void SetImage(const Engine::Handle<Engine::Ui::Image>& image, std::shared_ptr<Engine::Sprite> sprite);

    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _iconBgImage;
    // Hidden images under one element, one grade background each, in grade order.
    Engine::Handle<Engine::SceneObject> _iconBgSamples;
    std::vector<std::shared_ptr<Engine::Sprite>> _iconBgSprites;
    Engine::Handle<Engine::Ui::Image> _gradeFrameImage;
    Engine::Handle<Engine::Ui::Label> _gradeNameText;
    Engine::Handle<Engine::Ui::Label> _materialText;
    Engine::Handle<Engine::Ui::Image> _materialFill;
    Engine::Handle<Engine::Ui::Image> _materialIconImage;
    Engine::Handle<Engine::Ui::Label> _damageText;
    Engine::Handle<Engine::Ui::Label> _cooldownStatText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Button> _levelUpButton;
    Engine::Handle<Engine::Ui::Image> _levelUpButtonImage;
    // Hidden images: the button's enabled face, then its disabled one.
    Engine::Handle<Engine::SceneObject> _levelUpLooks;
    std::shared_ptr<Engine::Sprite> _levelUpEnabledSprite;
    std::shared_ptr<Engine::Sprite> _levelUpDisabledSprite;
    Engine::Handle<Engine::Ui::Label> _goldCostText;
    Engine::Handle<Engine::SceneObject> _maxLabel;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _enhanceSuccessEffect;
    int _bonusFontSize = DefaultBonusFontSize;
    bool _samplesTaken = false;
    Engine::NumberCulture _culture = Engine::InvariantCulture;
};

} // namespace Quellmark::Ui
