/*
 * Fills the popup with one slot for each built group and the notice below them, then slides the
 * slots in when it opens. OnSetData must run before OnOpened, because the entry animation takes
 * its count and its targets from _slots. That vector is shared by building, sliding, skipping and
 * closing, and its indexes are the ones that _entry hands back to the callbacks.
 */
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityListPopupPresenter.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/meta/skills/gacha/ui/SkillGachaFinalTxt.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityGroupBuilder.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilitySlot.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityTxt.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ScrollDragSkipNotifier.h"
#include "game/ui/kit/probability/ProbabilityRowColumn.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<SkillGachaProbabilityListPopupPresenter> registrar;

} // namespace

void SkillGachaProbabilityListPopupPresenter::OnSetData()
{
    // The slots come first because BuildSlots clears the column, which would take an earlier
    // notice with it.
    BuildSlots();
    AppendFinalNotice();
}

void SkillGachaProbabilityListPopupPresenter::BuildSlots()
{
    const auto& localization = *MainInstaller::Resolve<ILocalizationService>();
    const SkillGachaProbabilityGroupBuilder builder(*MainInstaller::Resolve<Contracts::ISkillGachaService>(),
                                                    *MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>(),
                                                    localization);
    auto& view = View();
    view.Rows().SetLayoutEnabled(true);
    // The column and _slots are emptied together, so setting the data again leaves no handles to
    // the former rows.
    view.Rows().Clear();
    _slots.clear();
    view.SetTitle(localization.Get(LocalizationKeys::UiGachaProbabilityListTitle));
    for (const auto& group : builder.Build())
    {
        auto slot = view.CreateSlot();
        // A slot that could not be made is not stored, so an index in _slots counts made slots,
        // not groups.
        if (!slot)
            continue;
        slot->Setup(group);
        _slots.push_back(slot);
    }
}

void SkillGachaProbabilityListPopupPresenter::AppendFinalNotice()
{
    auto& view = View();
    // The notice never enters _slots and so takes no part in the slide. Without a template, a copy
    // or the text component, the handle stays empty and no text is set.
    auto notice =
        view.FinalTextPrefab() ? view.CreateFinalText(view.FinalTextPrefab()) : Engine::Handle<Engine::SceneObject>();
    if (auto text = notice ? notice->GetComponent<SkillGachaFinalTxt>() : Engine::Handle<SkillGachaFinalTxt>())
        text->Setup(
            MainInstaller::Resolve<ILocalizationService>()->Get(LocalizationKeys::UiGachaProbabilityItemNotice));
}

// The buttons' bindings end with the close; the drag's is taken off there.
void SkillGachaProbabilityListPopupPresenter::OnOpened()
{
    auto& view = View();
    Bind(view.CloseButton(), {this, &SkillGachaProbabilityListPopupPresenter::OnCloseClicked});
    Bind(view.BackgroundCloseButton(), {this, &SkillGachaProbabilityListPopupPresenter::OnCloseClicked});
    Listen(Engine::Handle<ScrollDragSkipNotifier>(view.ScrollDragNotifier()), &ScrollDragSkipNotifier::DragBegan,
           {this, &SkillGachaProbabilityListPopupPresenter::SkipSlotEntryAnimations});
    view.Rows().ScrollToTop();
    // The callback reads _slots by index through this, so the vector must keep its order and size
    // while the entry runs. An emptied handle answers with NoSlide instead of being dereferenced.
    _entry.Play(view.Rows(), _slots.size(), [this](std::size_t index, float delay) {
        return _slots[index] ? _slots[index]->PlaySlideInFromRightAsync(SlotSlideOffset, delay, SlotSlideInDuration)
                             : ProbabilityRowEntry::NoSlide();
    });
}

void SkillGachaProbabilityListPopupPresenter::SkipSlotEntryAnimations()
{
    _entry.Skip(View().Rows(), _slots.size(), [this](std::size_t index) {
        if (_slots[index])
            _slots[index]->SnapToRest();
    });
}

void SkillGachaProbabilityListPopupPresenter::OnCloseClicked()
{
    Close();
}

void SkillGachaProbabilityListPopupPresenter::OnClosed()
{
    // The entry is stopped before _slots is cleared, since its callbacks index that vector.
    _entry.Stop();
    _slots.clear();
    View().Rows().Clear();
}

} // namespace Quellmark::Ui
