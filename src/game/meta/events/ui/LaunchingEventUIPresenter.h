#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/events/ILaunchingEventService.h"
#include "game/meta/events/ui/LaunchingEventItemUIView.h"
#include "game/meta/events/ui/LaunchingEventUIView.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

namespace Contracts {
class ILaunchingEventService;
}

// The launching event's rewards from the farthest condition down to the nearest, each with its stage,
// its wave and its state. A tap on a reward asks the event to claim it: a claim shows what it gave in the
// reward popup and redraws the track; a refusal leaves it as it is, with the event's toast.
class LaunchingEventUIPresenter final : public Tavrik::UiService::ViewPresenter<LaunchingEventUIView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LaunchingEventUIPresenter> Declared{"Quellmark.Ui",
                                                                                           "LaunchingEventUIPresenter"};

    LaunchingEventUIPresenter() = default;
    LaunchingEventUIPresenter(const LaunchingEventUIPresenter& other);

    // The items in the order the track shows them: by stage, then by wave, farthest first.
    static std::vector<LaunchingEventItemData>
    BuildItems(const std::vector<Contracts::LaunchingEventRewardSnapshot>& snapshots,
               const ILocalizationService& localization);

    void OnClaimClicked(std::int32_t id);
    void OnCloseClicked();
    const std::vector<LaunchingEventItemData>& ItemsShown() const { return _items; }

protected:
    void OnOpened() override;

private:
    void RefreshItems();

    // The services live as long as the game; the popup, kept loaded, must not outlive them by holding them.
    Contracts::ILaunchingEventService* _events = nullptr;
    const ILocalizationService* _localization = nullptr;
    std::vector<LaunchingEventItemData> _items;
};

} // namespace Quellmark
