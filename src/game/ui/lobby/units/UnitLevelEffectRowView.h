#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class SpriteHandleScope;
}

namespace Quellmark::Ui {

// One level of a unit's level list: what the level gives, whether the unit has reached it, and for
// a skill (the main skill at level 1, a sub-skill where one unlocks) its icon and the tap that shows
// the skill's bubble.
struct LevelEffectRowData
{
    LevelEffectRowData() = default;
    LevelEffectRowData(std::int32_t level, std::string description, bool isLocked, bool isSkillUnlock,
                       std::string skillName, std::string skillDescription, bool hasDetail,
                       std::string skillIconAddress)
        : Level(level)
        , Description(std::move(description))
        , IsLocked(isLocked)
        , IsSkillUnlock(isSkillUnlock)
        , SkillName(std::move(skillName))
        , SkillDescription(std::move(skillDescription))
        , HasDetail(hasDetail || isSkillUnlock)
        , SkillIconAddress(std::move(skillIconAddress))
    {}

    std::int32_t Level = 0;
    std::string Description;
    bool IsLocked = false;
    bool IsSkillUnlock = false;
    std::string SkillName;
    std::string SkillDescription;
    // Every sub-skill unlock has a detail.
    bool HasDetail = false;
    std::string SkillIconAddress;
};

using SubSkillDetailRequest = Engine::Callback<void(const UnitSubSkillDetailData&)>;

class UnitLevelEffectRowView final : public Engine::TemplateBound<UnitLevelEffectRowView>
{
public:
    static constexpr std::int32_t MaxSubSkillUnlockLevel = 12;

    static void DescribeReferences(Engine::ReferenceList<UnitLevelEffectRowView>& list);

    // The icons of every row come from one scope that the list shares.
    void Bind(const LevelEffectRowData& row, SubSkillDetailRequest request,
              std::shared_ptr<SpriteHandleScope> sharedSprites);
    // A tap on the row or its skill button: a row with a detail asks for its bubble, left of the button.
    void HandleClick();

    const UnitSubSkillDetailData& DetailData() const { return _detail; }
    bool HasDetail() const { return _hasDetail; }
    std::string LevelText() const;
    std::string DescriptionText() const;
    bool IsLockShown() const;
    bool IsSkillButtonShown() const;
    Engine::Handle<Engine::Ui::RectTransform> SkillButtonRect() const;

protected:
    void Awake() override;

private:
    Engine::Task<> LoadIconAsync(std::shared_ptr<SpriteHandleScope> sprites, std::string address);
    Engine::Vector2 SkillButtonLeftMiddle() const;

    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::SceneObject> _lockOverlay;
    Engine::Handle<Engine::SceneObject> _skillUnlockBadge;
    Engine::Handle<Engine::Ui::Button> _skillButton;
    Engine::Handle<Engine::Ui::Image> _skillIcon;
    Engine::Handle<Engine::Ui::Image> _skillFrame;
    // A hidden image that lends its sprite: the frame of the last sub-skill.
    Engine::Handle<Engine::Ui::Image> _level12Frame;
    // The whole row takes taps too.
    Engine::Handle<Engine::Ui::Button> _rowButton;
    SubSkillDetailRequest _request;
    UnitSubSkillDetailData _detail;
    bool _hasDetail = false;
    bool _listening = false;
};

} // namespace Quellmark::Ui
