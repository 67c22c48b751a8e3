/*
 * Runs the membership popup while it is open. OnOpened resolves the services, pairs each card with
 * the first catalogue membership of its tier and starts an item presenter for it; OnClosed
 * disposes and drops them, so each opening begins with an empty list.
 */
#include "game/ui/lobby/membership/MembershipPopupPresenter.h"

#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/lobby/membership/MembershipItemPresenter.h"
#include "game/ui/lobby/membership/MembershipItemView.h"

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<MembershipPopupPresenter> registrar;

// The first membership of the tier, or -1 for none.
std::int32_t MembershipOfTier(const Contracts::IMembershipService* memberships, MembershipTier tier)
{
    // A missing service gives the same -1 as a catalogue without the tier. With several rows of
    // one tier, the earliest in catalogue order wins.
    if (memberships)
        for (const MembershipConfig& row : memberships->GetCatalog())
            if (row.Tier == tier)
                return row.MembershipId;
    return -1;
}

} // namespace

using Tavrik::Services::MainInstaller;

MembershipPopupPresenter::MembershipPopupPresenter() = default;

// Item presenters belong to one open popup and unique_ptr cannot be copied, so a copy takes the
// base part only and starts with no items.
MembershipPopupPresenter::MembershipPopupPresenter(const MembershipPopupPresenter& other)
    : ViewPresenter(other)
{}

// Defined here, where MembershipItemPresenter is complete, because destroying the unique_ptr items
// needs the full type.
MembershipPopupPresenter::~MembershipPopupPresenter() = default;

void MembershipPopupPresenter::OnOpened()
{
    auto memberships = MainInstaller::ResolveOrNull<Contracts::IMembershipService>();
    auto iap = MainInstaller::ResolveOrNull<Contracts::IIapService>();
    auto time = MainInstaller::ResolveOrNull<Tavrik::Services::ITimeService>();
    auto broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    Bind(View().CloseButton(), {this, &MembershipPopupPresenter::CloseClicked});

    // The order must match MembershipItems: slot 0 is VVIP, slot 1 VIP. If the VVIP card is
    // missing, slot 0 is skipped and slot 1 still gets Vip.
    constexpr std::array tiers{MembershipTier::Vvip, MembershipTier::Vip};
    const auto cards = View().MembershipItems();
    for (std::size_t slot = 0; slot < cards.size(); ++slot)
    {
        if (!cards[slot])
            continue;
        auto item =
            std::make_unique<MembershipItemPresenter>(cards[slot], MembershipOfTier(memberships.get(), tiers[slot]),
                                                      memberships, iap, time, broker, localization, ui);
        item->Bind();
        _items.push_back(std::move(item));
    }
}

void MembershipPopupPresenter::OnClosed()
{
    for (auto& item : _items)
        item->Dispose();
    _items.clear();
}

void MembershipPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
