/*
 * Declares the popup that shows one slot's skin bonuses and the data that picks the slot.
 * OnSetData and OnOpened both lead to Refresh, which reads the slot from that data.
 */
#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/records/SkinRecords.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopupView.h"

#include <memory>

namespace Quellmark {
namespace Contracts {
class ISkinEffectService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

struct SkinEffectOverviewData
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinEffectOverviewData> Declared{"Quellmark.Ui",
                                                                                        "SkinEffectOverviewData"};
    // A caller that sets no slot gets the body skins' totals.
    Data::Skins::SkinSlotType Slot = Data::Skins::SkinSlotType::Body;
};

// The bonuses that one slot's owned skins add up to: bunker hit points and damage, both always listed.
class SkinEffectOverviewPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<SkinEffectOverviewPopupView, SkinEffectOverviewData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinEffectOverviewPopupPresenter> Declared{
        "Quellmark.Ui", "SkinEffectOverviewPopupPresenter"};

    void CloseClicked();

protected:
    void OnInitialized() override;
    // Redraws only while the popup is open, so the slot can be changed without reopening it.
    void OnSetData() override;
    void OnOpened() override;

private:
    void Refresh();

    // Set in OnInitialized and not owned; either pointer can be null, which Refresh allows for.
    Contracts::ISkinEffectService* _effects = nullptr;
    ILocalizationService* _localization = nullptr;
};

} // namespace Quellmark::Ui
