#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <span>
#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
class RedDotView;
} // namespace Quellmark

namespace Quellmark::Ui {

// One side mode's slot of the dungeon selection: its rewards, its enter button, the lock with the level
// that opens it, and the red dot while it is open. The Ark and the Horde slots share it.
class DungeonSlotView final : public Engine::TemplateBound<DungeonSlotView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<DungeonSlotView> Declared{"Quellmark.Ui", "DungeonSlotView"};
    static void DescribeReferences(Engine::ReferenceList<DungeonSlotView>& list);

    // Absent in a slot whose mode cannot be entered yet.
    const Engine::Handle<Engine::Ui::Button>& EnterButton() const { return _enterButton; }
    // The overlay shows while locked, with the text; unlocking leaves the old text in the hidden label.
    void SetLocked(bool locked, const std::string& conditionText);
    // None unbinds the badge.
    void SetRedDotPath(const std::string& nodePath);
    // The kinds of reward the mode gives, one an icon; icons past the kinds hide.
    void SetRewardKinds(std::span<const StageRewardType> kinds);

private:
    Engine::Handle<Engine::Ui::Button> _enterButton;
    Engine::Handle<RedDotView> _redDot;
    Engine::Handle<Engine::SceneObject> _lockedOverlay;
    Engine::Handle<Engine::Ui::Label> _lockConditionText;
    Engine::Handle<CurrencyIconView> _rewardIcon1;
    Engine::Handle<CurrencyIconView> _rewardIcon2;
    Engine::Handle<CurrencyIconView> _rewardIcon3;
};

} // namespace Quellmark::Ui
