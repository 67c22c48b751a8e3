/*
 * Runs a popup of pass tabs: an opening decides which tabs are usable, gives each of those a
 * PassPanelBinder and records its index in _activeTabIndexByPassId. That map is then the test for
 * whether a tab may be shown, read by tab clicks, by new data and by the Horde countdown.
 * SwitchTab brings a panel up and refreshes the countdown after it. What an opening subscribes is
 * undone by steps registered through AddBinding, beside the code they undo.
 */
#include "game/meta/passes/ui/AllPassPopupPresenter.h"

#include "engine/core/Format.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/modes/IHordeSeasonClock.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/contracts/IHordeService.h"
#include "game/meta/passes/ui/PassPanelBinder.h"
#include "game/meta/passes/ui/PassPopupView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/TimeFormatUtil.h"
#include "game/ui/kit/tabs/TabBarView.h"

#include <algorithm>

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<AllPassPopupPresenter> registrar;

// Gives a bare pointer, null where nothing is bound. It owns nothing, so the service has to be
// kept alive elsewhere for as long as the pointer is used.
template <typename T>
T* Bound()
{
    return Tavrik::Services::MainInstaller::ResolveOrNull<T>().get();
}

} // namespace

AllPassPopupPresenter::AllPassPopupPresenter() = default;

// A copy starts without the binders of an opening.
AllPassPopupPresenter::AllPassPopupPresenter(const AllPassPopupPresenter& other)
    : ViewPresenter(other)
{}

AllPassPopupPresenter::~AllPassPopupPresenter() = default;

void AllPassPopupPresenter::OnOpened()
{
    using Tavrik::Services::MainInstaller;
    auto* passes = Bound<Contracts::IPassService>();
    auto tick = MainInstaller::ResolveOrNull<Tavrik::Services::ITickService>();
    auto* localization = Bound<ILocalizationService>();
    const auto* configs = Bound<Tavrik::DataExtensions::IConfigsProvider>();

    // The close button alone closes the passes; a tap on the dim beside them does nothing.
    Bind(View().CloseButton(), {this, &AllPassPopupPresenter::OnCloseClicked});
    AddBinding([this] { DisposeBinders(); });
    if (auto& bar = View().TabBar())
    {
        bar->TabClicked.Add({this, &AllPassPopupPresenter::OnTabClicked});
        // The lambda keeps its own copy of the bar's handle and asks TryGet first, because the bar
        // may be gone by the time the binding is undone.
        AddBinding([bar, this] {
            if (auto* held = bar.TryGet())
                held->TabClicked.Remove({this, &AllPassPopupPresenter::OnTabClicked});
        });
    }

    // Without a pass service the list is empty, no tab is usable and the popup opens with nothing
    // selected.
    const auto& passIds = passes ? passes->GetPassIds() : std::vector<std::int32_t>{};
    _activeTabIndexByPassId.clear();
    int firstUsable = -1;
    for (std::size_t i = 0; i < View().TabCount(); ++i)
    {
        const auto passId = View().TabPassId(i);
        auto panel = View().TabPanel(i);
        // A tab needs the pass service, a panel of its own, a pass the service lists and an open
        // lock; failing one of these hides it.
        const bool usable =
            passes && panel && std::ranges::find(passIds, passId) != passIds.end() && IsTabUnlocked(passId);
        // Shown or hidden anew at each opening: a tab hidden once comes back when its pass can be shown.
        View().SetTabHidden(i, !usable);
        if (!usable)
            continue;
        if (configs)
            if (auto row = configs->TryGetConfig<PassConfig>(passId);
                row && localization && !row->DisplayNameKey.empty())
                View().SetTabLabel(i, localization->Get(row->DisplayNameKey));
        View().TabBar()->SetRedDotPath(static_cast<int>(i), Contracts::RedDotPaths::PassNode(passId));
        auto binder = std::make_unique<PassPanelBinder>(
            panel, passId, passes, Bound<Tavrik::Services::IMessageBrokerService>(),
            Bound<Tavrik::UiService::IUiService>(), Bound<Tavrik::Services::ITimeService>(), tick.get(),
            Bound<Contracts::IIapService>(), localization);
        binder->Bind();
        _binders.push_back(std::move(binder));
        // Hidden tabs never enter this map, so a click on one or a request for its pass finds
        // nothing to switch to.
        _activeTabIndexByPassId[passId] = static_cast<int>(i);
        if (firstUsable < 0)
            firstUsable = static_cast<int>(i);
    }
    // The bar's own SetHidden is used here, not the view's SetTabHidden, because the latter also
    // turns the panel off and the one usable panel must still be shown.
    if (_activeTabIndexByPassId.size() <= 1)
        for (std::size_t i = 0; i < View().TabCount(); ++i)
            View().TabBar()->SetHidden(static_cast<int>(i), true);

    // Runs after the loop, since it looks for the Horde pass in the map filled there, and before
    // the first SwitchTab, which refreshes the countdown only once it is subscribed.
    SubscribeHordeCountdown();

    const int preferred = FindTabIndex(Data().PassId);
    _shownTab = -1;
    if (preferred >= 0)
        SwitchTab(preferred);
    else if (firstUsable >= 0)
        SwitchTab(firstUsable);
}

void AllPassPopupPresenter::OnSetData()
{
    // Data set before the opening needs no work here: OnOpened reads PassId itself once the tabs
    // are known.
    if (!IsOpen())
        return;
    if (const int index = FindTabIndex(Data().PassId); index >= 0)
        SwitchTab(index);
}

bool AllPassPopupPresenter::IsTabUnlocked(std::int32_t passId) const
{
    // Only the Horde pass is gated. With no Horde service bound it counts as locked.
    if (passId != Contracts::HordePassId)
        return true;
    auto* horde = Bound<IHordeService>();
    return horde && horde->IsUnlocked();
}

int AllPassPopupPresenter::FindTabIndex(std::int32_t passId) const
{
    // Ids below 1 mean no preference, so they are answered with -1 without a search.
    if (passId < 1)
        return -1;
    auto found = _activeTabIndexByPassId.find(passId);
    return found == _activeTabIndexByPassId.end() ? -1 : found->second;
}

void AllPassPopupPresenter::OnTabClicked(int index)
{
    if (std::ranges::any_of(_activeTabIndexByPassId, [index](const auto& entry) { return entry.second == index; }))
        SwitchTab(index);
}

// Takes the index unchecked and casts it to an unsigned one, so callers must pass the index of a
// usable tab; those in this class take it from the map or from firstUsable.
void AllPassPopupPresenter::SwitchTab(int index)
{
    // Set before the refresh below, which compares _shownTab with the Horde tab to decide whether
    // the time is visible.
    _shownTab = index;
    View().ShowOnly(static_cast<std::size_t>(index));
    if (_hordeCountdownSubscribed)
        RefreshHordeCountdown(true);
}

void AllPassPopupPresenter::DisposeBinders()
{
    for (auto& binder : _binders)
        binder->Dispose();
    _binders.clear();
    _activeTabIndexByPassId.clear();
}

std::string AllPassPopupPresenter::FormatHordeCountdown(std::int32_t seconds)
{
    if (seconds <= 0)
        return {};
    constexpr std::int32_t SecondsPerDay = 24 * 60 * 60;
    if (seconds < SecondsPerDay)
        return TimeFormatUtil::ToHoursMinutesSeconds(static_cast<float>(seconds));
    // For 90061 seconds this gives 1 day and a rest of 3661, which is 1 hour, 61 % 60 = 1 minute
    // and 1 second: "1d 01:01:01". Exactly 86400 gives "1d 00:00:00", as the day form starts at a
    // full day.
    const auto rest = seconds % SecondsPerDay;
    return Engine::Format("{0}d {1:D2}:{2:D2}:{3:D2}", seconds / SecondsPerDay, rest / 3600, rest / 60 % 60, rest % 60);
}

// Only while the Horde pass has its tab; the clock is looked up once, when first needed.
void AllPassPopupPresenter::SubscribeHordeCountdown()
{
    if (!View().HasHordeCountdown())
        return;
    if (FindTabIndex(Contracts::HordePassId) < 0)
    {
        // Clears a time that an earlier opening may have left on the view.
        View().SetHordeCountdown({});
        return;
    }
    if (!_hordeSeason)
        _hordeSeason = Bound<Contracts::IHordeSeasonClock>();
    _hordeCountdownSubscribed = true;
    AddBinding([this] { _hordeCountdownSubscribed = false; });
    RefreshHordeCountdown(true);
    if (auto tick = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::Services::ITickService>())
        OnUpdate(tick, {this, &AllPassPopupPresenter::OnHordeCountdownTick});
}

void AllPassPopupPresenter::OnHordeCountdownTick(float)
{
    RefreshHordeCountdown(false);
}

// The Horde season's time belongs to the Horde pass: the other tabs show only their own season's.
void AllPassPopupPresenter::RefreshHordeCountdown(bool force)
{
    // Without a clock the time is 0, which formats to an empty text and so hides the countdown.
    const auto seconds = _hordeSeason ? _hordeSeason->GetSecondsUntilSeasonReset() : 0;
    // Ticks come far more often than the second changes, so an unchanged value is skipped. A tab
    // switch has to force the refresh, because it changes what is visible while the seconds may
    // stay the same.
    if (!force && seconds == _lastHordeCountdownSeconds)
        return;
    _lastHordeCountdownSeconds = seconds;
    // The check for 0 or more matters: with no tab shown and no Horde tab both sides would be -1
    // and compare equal.
    const bool hordeShown = _shownTab >= 0 && _shownTab == FindTabIndex(Contracts::HordePassId);
    View().SetHordeCountdown(hordeShown ? FormatHordeCountdown(seconds) : std::string());
}

void AllPassPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark
