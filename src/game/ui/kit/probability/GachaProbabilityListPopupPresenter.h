#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/kit/probability/GachaProbabilityData.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupView.h"
#include "game/ui/kit/probability/ProbabilityRowEntry.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

class GachaProbabilitySlot;

// Lists what a draw can give and at what chance, from the data source its opener gives (the relic
// gacha, the traits with their two tabs): one row per outcome, with the grade's frame where it has one.
// The rows slide in one after another when it opens or changes tab; a drag on the list puts them all in
// place at once.
class GachaProbabilityListPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<GachaProbabilityListPopupView, GachaProbabilityListData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GachaProbabilityListPopupPresenter> Declared{
        "Quellmark", "GachaProbabilityListPopupPresenter"};
    static constexpr float SlotSlideOffset = ProbabilityRowEntry::SlideOffset;
    static constexpr float SlotSlideInDuration = ProbabilityRowEntry::SlideInDuration;
    static constexpr float SlotSlideInStagger = ProbabilityRowEntry::SlideInStagger;

    const std::vector<Engine::Handle<GachaProbabilitySlot>>& Slots() const { return _slots; }
    bool IsEntryAnimating() const { return _entry.IsAnimating(); }

    void OnTabClicked(int index);
    void SkipSlotEntryAnimations();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void BuildSlots();
    void PlaySlotEntryAnimations();
    void OnSlotClicked(int index);
    void OnCloseClicked();

    std::vector<Engine::Handle<GachaProbabilitySlot>> _slots;
    ProbabilityRowEntry _entry;
    std::shared_ptr<IGachaProbabilityTabbedDataSource> _tabbedDataSource;
};

} // namespace Quellmark
