#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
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

namespace Quellmark {

// What one frame of a trait roulette shows.
struct TraitRouletteFrame
{
    TraitGrade Grade = TraitGrade::C;
    std::string Text;
};

// One trait slot of the trait screen: a slot not open yet names the total unit level that opens it; an
// open one shows its trait in its grade's frame and colour, the trait's icon and whether the player
// holds it back from rerolls, dimmed with a notice when its trait serves a unit not owned yet. A tap
// hands the slot's index to the screen. While its roulette spins, a refresh leaves its frame and text.
class TraitSlotCellView final : public Engine::TemplateBound<TraitSlotCellView>
{
public:
    static constexpr float UnownedUnitAlpha = 0.4f;
    static constexpr float RouletteStepSeconds = 0.03f;

    static void DescribeReferences(Engine::ReferenceList<TraitSlotCellView>& list);

    void Setup(std::int32_t slotIndex, Engine::Callback<void(std::int32_t)> callback);
    void RemoveClickListener();
    std::int32_t SlotIndex() const { return _slotIndex; }
    bool IsRouletteRunning() const { return _isRouletteRunning; }

    void SetLockedSlot(std::string conditionText);
    void SetFilledSlot(TraitGrade grade, bool hasTrait, std::string effectText, bool isLocked);
    void SetUnownedUnitNotice(bool isVisible, std::string text);
    void SetIcon(std::shared_ptr<Engine::Sprite> icon);
    void SetInteractable(bool interactable);
    void PlayGradeVfx(TraitGrade grade);
    // Shows each frame for 0.03 s of real time, then the result; ends at once without a label or while
    // another roulette runs on the row, and is cancelled when the row is put away.
    Engine::Task<> PlayRouletteAsync(std::vector<TraitRouletteFrame> spinFrames, TraitRouletteFrame result);
    void ApplyRouletteFrame(const TraitRouletteFrame& frame);

    // What the row shows, for the tests that read it back.
    std::string EffectText() const;
    std::string ConditionText() const;
    bool IsUnlockNoticeShown() const;
    bool IsLockIconShown() const;
    bool IsUnownedNoticeShown() const;
    float ContentAlpha() const;
    bool IsInteractable() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TakeSamples();
    void OnRowClicked();
    std::shared_ptr<Engine::Sprite> FrameOf(TraitGrade grade, bool locked) const;
    void SetContentAlpha(float alpha);

    Engine::Handle<Engine::SceneObject> _filledRoot;
    Engine::Handle<Engine::Ui::Image> _gradeFrameImage;
    // Hidden images, one a grade in grade order: the frames of a held slot, of a free one, and images
    // whose tint is each grade's text colour.
    Engine::Handle<Engine::SceneObject> _lockedGradeFrameSprites;
    Engine::Handle<Engine::SceneObject> _unlockedGradeFrameSprites;
    Engine::Handle<Engine::SceneObject> _gradeTextColors;
    Engine::Handle<Engine::Ui::Label> _effectLabel;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _unownedUnitLabel;
    Engine::Handle<Engine::SceneObject> _lockedIconRoot;
    Engine::Handle<Engine::SceneObject> _unlockedIconRoot;
    Engine::Handle<Engine::SceneObject> _unlockNoticeRoot;
    Engine::Handle<Engine::Ui::Label> _unlockConditionLabel;
    Engine::Handle<Engine::Ui::Button> _rowButton;
    Engine::Handle<Engine::SceneObject> _gradeSVfxRoot;
    Engine::Handle<Engine::SceneObject> _gradeSsVfxRoot;

    std::vector<std::shared_ptr<Engine::Sprite>> _lockedFrames;
    std::vector<std::shared_ptr<Engine::Sprite>> _unlockedFrames;
    std::vector<Engine::Color> _textColors;
    Engine::Callback<void(std::int32_t)> _clickCallback;
    // Cancelled when the row is put away, so that a row shown again never waits on an old roulette.
    std::shared_ptr<Engine::CancellationSource> _roulette;
    std::int32_t _slotIndex = -1;
    float _contentAlpha = 1;
    bool _isRouletteRunning = false;
    bool _samplesTaken = false;
};

} // namespace Quellmark
