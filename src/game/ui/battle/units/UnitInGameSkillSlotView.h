#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Button;
class Image;
} // namespace Engine::Ui

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

// One skill of a unit in its info: the skill's icon in a frame (a gilded one for the last sub-skill),
// a lock while the unit's level has not reached it, and a tap that asks for the skill's bubble above
// the slot.
class UnitInGameSkillSlotView final : public Engine::TemplateBound<UnitInGameSkillSlotView>
{
public:
    static constexpr std::string_view IconSlotKey = "icon";
    static constexpr std::int32_t MaxSubSkillUnlockLevel = 12;

    static void DescribeReferences(Engine::ReferenceList<UnitInGameSkillSlotView>& list);

    void Bind(std::string iconAddress, std::shared_ptr<Engine::Sprite> fallbackIcon, std::int32_t unlockLevel,
              bool isUnlocked, std::string skillName, std::string detailDescription,
              Engine::Callback<void(const UnitSubSkillDetailData&)> skillDetailRequest);
    void SetUnlocked(bool unlocked);

    const UnitSubSkillDetailData& DetailData() const { return _skillDetailData; }
    bool IsUnlocked() const;
    // Where the bubble of a tap points: the top centre of the slot's button.
    Engine::Vector2 TopCenter() const;
    void HandleClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<> LoadIconAsync(std::string address, std::uint64_t generation);

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Image> _frameImage;
    Engine::Handle<Engine::Ui::Image> _level12Frame;
    Engine::Handle<Engine::SceneObject> _lockObject;
    Engine::Callback<void(const UnitSubSkillDetailData&)> _skillDetailRequest;
    UnitSubSkillDetailData _skillDetailData;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::shared_ptr<Engine::Sprite> _defaultFrameSprite;
    bool _defaultFrameCaptured = false;
    std::uint64_t _iconGeneration = 0;
    bool _listening = false;
};

} // namespace Quellmark::Ui
