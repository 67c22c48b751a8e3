#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
enum class UnitAttackDisplayKind : std::int32_t;
}

namespace Quellmark::Ui {

// The panel of the unit info popup: name, description, icon, cast interval and attack value with the
// icon of its kind. The panel rides above the battle's bottom panel by the offset it is given.
class UnitInfoPopupView final : public Engine::TemplateBound<UnitInfoPopupView>
{
public:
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
    void Show();
    void Hide();

    static std::string FormatCooldown(float cooldownSeconds);

private:
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _skillManaText;
    Engine::Handle<Engine::Ui::Label> _attackText;
    Engine::Handle<Engine::Ui::Image> _attackIconImage;
    Engine::Handle<Engine::Ui::Image> _damageIcon;
    Engine::Handle<Engine::Ui::Image> _miningIcon;
    Engine::Handle<Engine::Ui::Image> _durationIcon;
    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<Engine::Ui::RectTransform> _panelRect;
    Engine::Vector2 _panelBaseAnchoredPosition;
    bool _panelBaseCaptured = false;
};

} // namespace Quellmark::Ui
