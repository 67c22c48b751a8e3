#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector2.h"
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
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class GlossaryLinkTextView;
enum class UnitAttackDisplayKind : std::int32_t;
struct UnitTraitDisplay;
} // namespace Quellmark

namespace Quellmark::Ui {

class UnitInGameSkillSlotView;
class UnitInGameTraitSlotView;
struct UnitSubSkillDetailData;

// The panel of the unit info popup: name, description with its glossary terms, icon, cast interval,
// attack value with the icon of its kind, the trait chips and the unit's skills. The panel rides above
// the battle's bottom panel by the offset it is given.
class UnitInfoPopupView final : public Engine::TemplateBound<UnitInfoPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitInfoPopupView> Declared{"Quellmark.Ui", "UnitInfoPopupView"};

    static constexpr std::string_view CooldownFormat = "{0}s";
    static constexpr std::string_view PassiveCooldownText = "-";

    static void DescribeReferences(Engine::ReferenceList<UnitInfoPopupView>& list);

    // A negative cooldown shows the passive mark; otherwise the seconds with one decimal.
    void SetData(const std::string& unitName, const std::string& description, std::shared_ptr<Engine::Sprite> icon,
                 float cooldownSeconds);
    // An empty text hides the attack row.
    void SetAttack(UnitAttackDisplayKind kind, const std::string& text);
    std::shared_ptr<Engine::Sprite> ResolveAttackIcon(UnitAttackDisplayKind kind) const;
    void SetPanelBottomOffset(float offsetY);
    // The chip row shows only with at least one chip.
    void SetTraits(const std::vector<UnitTraitDisplay>& traits);
    void ClearTraits();
    void ClearInGameSkills();
    void ShowInGameSkill(std::string iconAddress, std::shared_ptr<Engine::Sprite> fallbackIcon,
                         std::int32_t unlockLevel, bool isUnlocked, std::string skillName,
                         std::string detailDescription,
                         Engine::Callback<void(const UnitSubSkillDetailData&)> skillDetailRequest);
    void Show();
    void Hide();

    const std::vector<Engine::Handle<UnitInGameSkillSlotView>>& SkillSlots() const { return _skillSlots; }
    const std::vector<Engine::Handle<UnitInGameTraitSlotView>>& TraitSlots() const { return _traitSlots; }

    static std::string FormatCooldown(float cooldownSeconds);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<GlossaryLinkTextView> _descriptionGlossary;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _skillManaText;
    Engine::Handle<Engine::Ui::Label> _attackText;
    Engine::Handle<Engine::Ui::Image> _attackIconImage;
    Engine::Handle<Engine::Ui::Image> _damageIcon;
    Engine::Handle<Engine::Ui::Image> _miningIcon;
    Engine::Handle<Engine::Ui::Image> _durationIcon;
    Engine::Handle<UnitInGameSkillSlotView> _skillSlotPrefab;
    Engine::Handle<Engine::SceneObject> _skillSlotRoot;
    Engine::Handle<UnitInGameTraitSlotView> _traitSlotPrefab;
    Engine::Handle<Engine::SceneObject> _traitSlotRoot;
    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<Engine::Ui::RectTransform> _panelRect;
    Engine::Vector2 _panelBaseAnchoredPosition;
    bool _panelBaseCaptured = false;
    std::vector<Engine::Handle<UnitInGameSkillSlotView>> _skillSlots;
    std::vector<Engine::Handle<UnitInGameTraitSlotView>> _traitSlots;
};

} // namespace Quellmark::Ui
