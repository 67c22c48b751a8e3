/*
 * Declares the presenter that sits between one membership card and the services for memberships,
 * purchases, time, messages, texts and UI. The popup presenter makes one for each card it finds,
 * calls Bind right after construction, and calls Dispose before destroying it when the popup
 * closes. The membership id is fixed at construction, while the card moves between its bought and
 * not bought looks.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/shop/IMembershipService.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
struct MembershipDailyRewardClaimedMessage;
struct MembershipStatusChangedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

class MembershipItemView;

// One card of the membership popup: not bought, it shows the store's price and buys; bought, the days
// left and the day's claim, or the time to the next UTC midnight once today's claim is made.
class MembershipItemPresenter final
{
public:
    // The popup resolves these services with ResolveOrNull, so each of the pointers may be null.
    // The id may be -1, which the popup passes when the catalogue has no membership of the card's
    // tier.
    MembershipItemPresenter(Engine::Handle<MembershipItemView> view, std::int32_t membershipId,
                            std::shared_ptr<Contracts::IMembershipService> memberships,
                            std::shared_ptr<Contracts::IIapService> iap,
                            std::shared_ptr<Tavrik::Services::ITimeService> time,
                            std::shared_ptr<Tavrik::Services::IMessageBrokerService> broker,
                            std::shared_ptr<ILocalizationService> localization,
                            std::shared_ptr<Tavrik::UiService::IUiService> ui);
    ~MembershipItemPresenter();
    // Deleting the copy also leaves the class without a move, so an item keeps one address for its
    // whole life; the popup therefore stores it through unique_ptr.
    MembershipItemPresenter(const MembershipItemPresenter&) = delete;
    MembershipItemPresenter& operator=(const MembershipItemPresenter&) = delete;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }
    std::int32_t MembershipId() const { return _membershipId; }

    void Bind();
    void Dispose();
    void Refresh();

private:
    const MembershipConfig* Row() const;
    void FillGemTexts();
    void ShowNotBought();
    void ShowBought();
    void StartCountdown();
    void StopCountdown();
    void OnActionClicked();
    void OnStatusChanged(const MembershipStatusChangedMessage&);
    void OnClaimed(const MembershipDailyRewardClaimedMessage&);
    void OnCountdownEnded();
    void Claim();
    Engine::Task<> BuyAsync();

    Engine::Handle<MembershipItemView> _view;
    std::int32_t _membershipId;
    std::shared_ptr<Contracts::IMembershipService> _memberships;
    std::shared_ptr<Contracts::IIapService> _iap;
    std::shared_ptr<Tavrik::Services::ITimeService> _time;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Tavrik::UiService::IUiService> _ui;
    bool _purchasing = false;
    bool _bound = false;
    // Declared last, so it is destroyed first, while the services and the view handle above still
    // exist.
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Ui
