/*
 * Declares the view of one grid cell, which holds handles to its template objects and is told what
 * to show, while SkillGridPresenter decides which state applies. A full refresh there ends in one
 * of the unowned, locked or active calls, and between refreshes the frame tick passes in just a
 * new cooldown ratio. Selection and unit requirements arrive through calls of their own. A click
 * travels the other way, through the one stored callback that the grid installs when it starts and
 * removes when it cleans up.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Routine.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>

namespace Engine {
class ParticleSystem;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One cell of the skill grid: the skill's icon on its grade's background, the copies held (green with
// a merge mark when they can merge), the cooldown sweep, the selection and merge overlays, and how
// many copies a selected unit needs. The unit screens reuse it to show a unit's required skills.
class SkillCellView final : public Engine::TemplateBound<SkillCellView>
{
public:
    static constexpr Engine::Color NormalCountColor{1, 1, 1, 1};
    static constexpr Engine::Color SynthesizableCountColor{0.2f, 1, 0.2f, 1};
    // The float divisor matters: 116 / 255.0f gives about 0.455, while integer division would give
    // 0 and turn the tint black.
    static constexpr Engine::Color LockedIconColor{116 / 255.0f, 116 / 255.0f, 116 / 255.0f, 0.25f};
    static constexpr Engine::Color RequirementSufficientColor{39 / 255.0f, 238 / 255.0f, 29 / 255.0f, 1};
    static constexpr Engine::Color RequirementInsufficientColor{238 / 255.0f, 39 / 255.0f, 39 / 255.0f, 1};
    static constexpr float RequirementBlinkInterval = 0.12f;
    static constexpr std::int32_t RequirementBlinkCount = 2;
    static constexpr float FirePunchStartScale = 1;
    static constexpr float FirePunchPeakScale = 1.3f;
    static constexpr float FirePunchInDuration = 0.08f;
    static constexpr float FirePunchOutDuration = 0.22f;

    static void DescribeReferences(Engine::ReferenceList<SkillCellView>& list);

    void SetBackground(std::shared_ptr<Engine::Sprite> sprite);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    // This is a reference to a shared pointer, so a caller that keeps the sprite should copy it,
    // as BuildDetailData does when it has no loaded icon of its own.
    const std::shared_ptr<Engine::Sprite>& IconSprite() const;
    const std::shared_ptr<Engine::Sprite>& BackgroundSprite() const;
    void SetUnowned();
    void SetLocked();
    void SetLockedSolo();
    // The grid passes a count of at least 1, already lowered by the copies whose trail has not
    // arrived yet; a lower result goes to SetLocked instead.
    void SetActive(std::int32_t count, float cooldownRatio, std::int32_t synthesisThreshold, bool hasNextGrade);
    void UpdateCount(std::int32_t count, std::int32_t threshold, bool hasNextGrade);
    void UpdateCooldown(float ratio);
    void SetSelected(bool selected, bool canSynthesize);
    // The grid also calls this for cells the selected unit does not need, with requiredCount 0 and
    // isSufficient false, so zero is a normal input here.
    void SetUnitRequirementOverlay(std::int32_t requiredCount, bool isSufficient);
    void SetClickListener(Engine::Callback<void()> action);
    void RemoveClickListener();
    void PlayFirePunch();
    void PlayUpgradeVfx();

    // What the views show, for the presenters and tests that read them back.
    bool IsSelectedShown() const;
    bool IsSynthesizeShown() const;
    bool IsCountShown() const;
    bool IsLockedShown() const;
    bool IsUnownedShown() const;
    // Asks the routine itself, so no separate flag has to be kept in step with the blink.
    bool IsBlinking() const { return _requirementBlinkRoutine.IsRunning(); }
    float CooldownFill() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void SetObjectActive(const Engine::Handle<Engine::SceneObject>& object, bool active);
    void ApplyLockedLook(bool locked);
    Engine::Task<> BlinkAsync();

    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::SceneObject> _lockedOverlay;
    Engine::Handle<Engine::Ui::Image> _cooldownFill;
    Engine::Handle<Engine::Ui::Label> _countText;
    Engine::Handle<Engine::Ui::Button> _cellButton;
    Engine::Handle<Engine::SceneObject> _countBadge;
    Engine::Handle<Engine::SceneObject> _synthesizeIndicator;
    Engine::Handle<Engine::SceneObject> _selectedOverlay;
    Engine::Handle<Engine::SceneObject> _synthesizeOverlay;
    Engine::Handle<Engine::SceneObject> _unitRequirementOverlay;
    Engine::Handle<Engine::Ui::Label> _unitRequirementText;
    Engine::Handle<Engine::Ui::Image> _unitRequirementBackground;
    Engine::Handle<Engine::ParticleSystem> _upgradeVfx;
    Engine::Handle<Engine::SceneObject> _unownedOverlay;

    // A single slot rather than a list, so the cell has room for one listener at a time.
    Engine::Callback<void()> _clickCallback;
    Engine::Routine _requirementBlinkRoutine;
    bool _requirementInsufficientShown = false;
};

} // namespace Quellmark::Ui
