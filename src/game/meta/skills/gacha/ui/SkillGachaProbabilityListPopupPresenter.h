#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityData.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityListPopupView.h"
#include "game/ui/kit/probability/ProbabilityRowEntry.h"

#include <vector>

namespace Quellmark::Ui {

class SkillGachaProbabilitySlot;

// The skill gacha's rates, grade by grade, straight from the rows that its draw uses, then the bonus
// items and the notice. The groups slide in one after another as it opens; a drag on the list puts
// them in place at once.
class SkillGachaProbabilityListPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<SkillGachaProbabilityListPopupView, SkillGachaProbabilityListData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillGachaProbabilityListPopupPresenter> Declared{
        "Quellmark.Ui", "SkillGachaProbabilityListPopupPresenter"};
    static constexpr float SlotSlideOffset = ProbabilityRowEntry::SlideOffset;
    static constexpr float SlotSlideInDuration = ProbabilityRowEntry::SlideInDuration;

    const std::vector<Engine::Handle<SkillGachaProbabilitySlot>>& Slots() const { return _slots; }
    bool IsEntryAnimating() const { return _entry.IsAnimating(); }

    void SkipSlotEntryAnimations();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void BuildSlots();
    void AppendFinalNotice();
    void OnCloseClicked();

    std::vector<Engine::Handle<SkillGachaProbabilitySlot>> _slots;
    ProbabilityRowEntry _entry;
};

} // namespace Quellmark::Ui
