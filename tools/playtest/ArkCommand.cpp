// ark start [STAGE]: begins an Ark run of stage STAGE (1) with the deck as it stands and asks the game for
// the battle, as the Ark lobby's start does once its checks pass; ark status: prints the run's stage,
// phase, enemies, the bunker's health and the gun's steampack, and how the last run ended: when, with how
// many of its enemies left and the bunker's health then. ark pending COUNT: fails unless the Ark gacha's
// pending row holds COUNT candidates.
// ark open unit-edit TARGET | card-detail CARD | module-detail MODULE | module-list: opens the Ark deck's
// popup as the Ark lobby, the temporary card choice and the gacha's result open it.
// ark aim shown|hidden: fails unless the gun is steered by the finger and its aim marker is drawn, or
// unless the gun chooses its own targets and no marker is drawn; prints the marker's alpha and length.
// ark offer [COUNT]: queues COUNT (1) temporary card choices in the running Ark run, as the modules that
// grant them do.
// ark draw [GACHA]: deals gacha GACHA (1) for free as the pending pick, as a cleared stage up to 20 does;
// ark open gacha [GACHA] [refresh]: opens the pick of the pending row, as the Ark lobby restores it (no
// refresh) or as the shop opens it after a draw (refresh); ark open rates GACHA, ark open shop [TAB],
// ark open patrol: open the Ark shop's popups as the Ark lobby and the shop do; ark pending keep, ark
// pending same: note the pending pick's candidates, and fail unless they are the same later (across a
// relaunch, say).
// ark lobby-fight [S]: waits until an enemy of the fight behind the Ark lobby is out within the bunker's
// reach, and prints where it stands; fails after S seconds (10).
// ark ended REASON [LEFT]: fails unless the last Ark run ended for REASON (clear, timeout, bunker_dead,
// abort), with LEFT of its enemies left when given.
// ark burst [S]: waits until the steampack of the bunker's gun burns, and prints its powered shots left;
// fails after S seconds (90).

#include "FeatureCommands.h"

#include "engine/core/EnumNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/modes/ArkShopScreens.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/contracts/modes/IArkGachaService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/battle/ArkAimIndicatorView.h"
#include "game/modes/ark/battle/ArkAimInputService.h"
#include "game/modes/ark/battle/IArkTempCardService.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/modes/ark/ui/deck/ArkCardDetailPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkModuleListPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkUnitEditPopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStageView.h"

#include <charconv>
#include <fmt/format.h>

namespace Playtest {

namespace {

using Tavrik::Services::MainInstaller;

class ArkCommand final : public IFeatureCommand
{
public:
    static void Open(IPlaytestSession& session, std::string_view what);

    // Fails unless the finger steers the gun and the aim marker is drawn (`shown`), or unless neither is.
    static void ExpectAim(IPlaytestSession& session, bool shown)
    {
        auto bound = MainInstaller::ResolveOrNull<Quellmark::Contracts::IArkAimInputService>();
        auto aim = std::dynamic_pointer_cast<Quellmark::Modes::ArkAimInputService>(bound);
        if (!aim)
            throw ScriptFailure("ark: the Ark aim is not bound");
        const auto marker = aim->Marker();
        const bool drawn = marker && marker->Owner().IsActiveInHierarchy() && marker->Alpha() > 0;
        session.Print(fmt::format("ark: aim {}, marker {}", aim->IsAiming() ? "held" : "free",
                                  !marker
                                      ? std::string("not loaded")
                                      : fmt::format("{} at alpha {:.2f}, length {:.2f}", drawn ? "drawn" : "not drawn",
                                                    marker->Alpha(), marker->Length())));
        if (shown && !(aim->IsAiming() && drawn))
            throw ScriptFailure("ark: the gun is not aimed by the finger with its marker drawn");
        if (!shown && (aim->IsAiming() || drawn))
            throw ScriptFailure("ark: the gun is still aimed by the finger or its marker is drawn");
    }

    // Fails unless the Ark gacha's pending row holds `count` candidates; prints them.
    static void ExpectPending(IPlaytestSession& session, std::string_view count)
    {
        auto expected = 0;
        const auto first = count.find_first_not_of(' ');
        const auto text = first == std::string_view::npos ? std::string_view() : count.substr(first);
        if (text.empty() || std::from_chars(text.data(), text.data() + text.size(), expected).ec != std::errc{} ||
            expected < 0)
            throw ScriptFailure("usage: ark pending COUNT");
        auto gacha = MainInstaller::ResolveOrNull<Quellmark::Modes::IArkGachaService>();
        if (!gacha)
            throw ScriptFailure("ark: the Ark gacha is not bound");
        std::string row;
        for (const auto& entry : gacha->PendingResults())
            row += fmt::format(" {}{}", entry.IsModule ? "module " : "card ", entry.Id);
        session.Print(fmt::format("ark: pending row of gacha {}:{}", gacha->HasPending() ? "held" : "none",
                                  row.empty() ? std::string(" empty") : row));
        if (static_cast<int>(gacha->PendingResults().size()) != expected)
            throw ScriptFailure(fmt::format("ark: the pending row holds {} candidates, not {}",
                                            gacha->PendingResults().size(), expected));
    }

    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        if (arguments.starts_with("start"))
        {
            auto number = 1;
            const auto rest = arguments.substr(5);
            if (const auto first = rest.find_first_not_of(' '); first != std::string_view::npos)
            {
                const auto text = rest.substr(first);
                if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc{} || number < 1)
                    throw ScriptFailure("usage: ark start [STAGE]");
            }
            auto ark = MainInstaller::ResolveOrNull<Quellmark::Contracts::IArkSessionState>();
            auto statechart = MainInstaller::ResolveOrNull<Quellmark::Contracts::IGameStatechart>();
            if (!ark || !statechart)
                throw ScriptFailure("ark: the Ark session or the game flow is not bound");
            ark->Begin(6000 + number);
            statechart->Trigger(Quellmark::Contracts::GameEvents::GameStartRequested);
            session.Print(fmt::format("ark: stage {} starts", number));
            return;
        }
        if (arguments == "aim shown" || arguments == "aim hidden")
        {
            ExpectAim(session, arguments == "aim shown");
            return;
        }
        if (arguments == "status")
        {
            auto ark = MainInstaller::ResolveOrNull<Quellmark::Contracts::IArkSessionState>();
            auto game = MainInstaller::ResolveOrNull<Quellmark::IGameSessionModel>();
            if (!ark || !game)
                throw ScriptFailure("ark: the Ark session is not bound");
            auto weapon = MainInstaller::ResolveOrNull<Quellmark::Contracts::IArkBunkerAttackService>();
            const auto steampack = weapon ? weapon->TryGetSteampackState() : std::nullopt;
            auto& wave = game->Wave();
            const auto& last = ark->RunDiagnostics();
            session.Print(fmt::format(
                "ark: {} stage {} {} {:.1f}/{:.0f} s, enemies {} of {} spawned {}, bunker {}/{}, steampack {}, last "
                "run {}{}",
                ark->IsActive() ? "active" : "idle", wave.CurrentStageId.Value(),
                Engine::EnumToString(wave.Phase.Value()), wave.WaveElapsedSeconds, wave.WaveDurationSeconds,
                wave.EnemiesAlive.Value(), wave.TotalEnemiesToSpawn, wave.EnemiesSpawned,
                game->Player().CurrentHp.Value(), game->Player().MaxHp(),
                steampack ? fmt::format("{:.2f}{}", steampack->ChargeRatio, steampack->IsActive ? " burst" : "")
                          : std::string("off"),
                last.EndReason.empty() ? std::string("none") : last.EndReason,
                last.EndReason.empty() ? std::string()
                                       : fmt::format(" at {:.1f} s with {} of {} left, bunker {}", last.ElapsedSeconds,
                                                     last.AliveCounter + last.TotalToSpawn - last.Spawned,
                                                     last.TotalToSpawn, last.BunkerHp)));
            return;
        }
        if (arguments.starts_with("ended "))
        {
            ExpectEnded(session, arguments.substr(6));
            return;
        }
        if (arguments.starts_with("burst"))
        {
            WaitForBurst(session, NumberAfter(arguments.substr(5), 90, "usage: ark burst [S]"));
            return;
        }
        if (arguments.starts_with("lobby-fight"))
        {
            WaitForLobbyFight(session, NumberAfter(arguments.substr(11), 10, "usage: ark lobby-fight [S]"));
            return;
        }
        if (arguments.starts_with("draw"))
        {
            const auto gachaId = NumberAfter(arguments.substr(4), 1, "usage: ark draw [GACHA]");
            auto gacha = MainInstaller::ResolveOrNull<Quellmark::Contracts::IArkGachaService>();
            if (!gacha)
                throw ScriptFailure("ark: the Ark gacha is not bound");
            if (!gacha->DrawFree(gachaId).Success())
                throw ScriptFailure(fmt::format("ark: gacha {} dealt nothing", gachaId));
            session.Print(fmt::format("ark: gacha {} dealt its candidates", gachaId));
            return;
        }
        if (arguments == "pending keep" || arguments == "pending same")
        {
            auto gacha = MainInstaller::ResolveOrNull<Quellmark::Modes::IArkGachaService>();
            if (!gacha || gacha->PendingResults().empty())
                throw ScriptFailure("ark: no pick is pending");
            const auto& pending = gacha->PendingResults();
            if (arguments == "pending keep")
                _keptPending = pending;
            else if (pending != _keptPending)
                throw ScriptFailure("ark: the pending pick has other candidates than the one kept");
            session.Print(fmt::format("ark: {} candidates pending", pending.size()));
            return;
        }
        if (arguments.starts_with("pending"))
        {
            ExpectPending(session, arguments.substr(7));
            return;
        }
        if (arguments.starts_with("open "))
        {
            const auto what = arguments.substr(5);
            if (IsShopScreen(what))
                OpenShopScreen(session, what);
            else
                Open(session, what);
            return;
        }
        if (arguments.starts_with("card "))
        {
            PlaceCard(session, arguments.substr(5));
            return;
        }
        if (arguments.starts_with("offer"))
        {
            auto count = 1;
            const auto rest = arguments.substr(5);
            if (const auto first = rest.find_first_not_of(' '); first != std::string_view::npos)
            {
                const auto text = rest.substr(first);
                if (std::from_chars(text.data(), text.data() + text.size(), count).ec != std::errc{} || count < 1)
                    throw ScriptFailure("usage: ark offer [COUNT]");
            }
            auto cards = MainInstaller::ResolveOrNull<Quellmark::Modes::IArkTempCardService>();
            if (!cards)
                throw ScriptFailure("ark: the temporary cards are not bound");
            cards->EnqueueSelection(count);
            if (cards->PendingCandidateCardIds().empty())
                throw ScriptFailure("ark: no card choice is offered (no Ark run, or no card fits it)");
            session.Print(fmt::format("ark: {} card choice(s) queued, {} cards offered", count,
                                      cards->PendingCandidateCardIds().size()));
            return;
        }
        throw ScriptFailure("usage: ark start [STAGE], ark status, ark aim shown|hidden, ark draw [GACHA], ark pending "
                            "COUNT|keep|same, ark burst [S], ark ended REASON [LEFT], ark lobby-fight [S], ark "
                            "open POPUP [ID], ark offer [COUNT], ark card UNIT CARD");
    }

private:
    // Grants one of the card and places it on the unit's first free slot that takes it, as the unit's
    // card editing does.
    static void PlaceCard(IPlaytestSession& session, std::string_view arguments)
    {
        std::int32_t unit = -1;
        std::int32_t card = 0;
        const auto space = arguments.find(' ');
        const auto unitText = arguments.substr(0, space);
        const auto cardText = space == std::string_view::npos ? std::string_view() : arguments.substr(space + 1);
        if (std::from_chars(unitText.data(), unitText.data() + unitText.size(), unit).ec != std::errc{} ||
            std::from_chars(cardText.data(), cardText.data() + cardText.size(), card).ec != std::errc{} || unit < 0 ||
            card <= 0)
            throw ScriptFailure("usage: ark card UNIT CARD");
        auto cards = MainInstaller::ResolveOrNull<Quellmark::Modes::IArkCardService>();
        if (!cards)
            throw ScriptFailure("ark: the Ark cards are not bound");
        cards->GrantCard(card, 1);
        if (!cards->TryPlaceCardAuto(unit, card))
            throw ScriptFailure(fmt::format("ark: card {} found no free slot on unit {}", card, unit));
        session.Print(fmt::format("ark: card {} placed on unit {}", card, unit));
    }

    // The lobby's fight, wherever its stage was loaded.
    static const Quellmark::Ui::ArkLobbyBattleStageView* FindLobbyStage(const Engine::SceneObject& object)
    {
        if (auto view = object.GetComponent<Quellmark::Ui::ArkLobbyBattleStageView>(); view && view->IsBound())
            return &*view;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (const auto* found = FindLobbyStage(*object.Child(i)))
                return found;
        return nullptr;
    }

    // Fails unless the last Ark run ended for `reason` ("clear", "timeout", "bunker_dead", "abort"), and,
    // when a count follows, with that many of its enemies left.
    static void ExpectEnded(IPlaytestSession& session, std::string_view rest)
    {
        const auto first = rest.find_first_not_of(' ');
        const auto text = first == std::string_view::npos ? std::string_view() : rest.substr(first);
        const auto space = text.find(' ');
        const auto reason = text.substr(0, space);
        if (reason.empty())
            throw ScriptFailure("usage: ark ended REASON [LEFT]");
        const auto left = space == std::string_view::npos
                              ? -1
                              : NumberAfter(text.substr(space), -1, "usage: ark ended REASON [LEFT]");
        auto ark = MainInstaller::ResolveOrNull<Quellmark::Contracts::IArkSessionState>();
        if (!ark)
            throw ScriptFailure("ark: the Ark session is not bound");
        const auto& last = ark->RunDiagnostics();
        const auto remaining = last.AliveCounter + last.TotalToSpawn - last.Spawned;
        session.Print(fmt::format("ark: the last run ended {} at {:.1f} s with {} of {} left",
                                  last.EndReason.empty() ? std::string("none") : last.EndReason, last.ElapsedSeconds,
                                  remaining, last.TotalToSpawn));
        if (last.EndReason != reason || (left >= 0 && remaining != left))
            throw ScriptFailure(fmt::format("ark: the last run did not end {}{}", reason,
                                            left >= 0 ? fmt::format(" with {} left", left) : std::string()));
    }

    static void WaitForBurst(IPlaytestSession& session, std::int32_t seconds)
    {
        const double until = session.ElapsedSeconds() + seconds;
        while (true)
        {
            auto weapon = MainInstaller::ResolveOrNull<Quellmark::Contracts::IArkBunkerAttackService>();
            const auto steampack = weapon ? weapon->TryGetSteampackState() : std::nullopt;
            if (steampack && steampack->IsActive)
            {
                session.Print(
                    fmt::format("ark: the steampack burns, {} powered shots left", steampack->RemainingShots));
                return;
            }
            if (session.ElapsedSeconds() >= until)
                throw ScriptFailure(steampack ? fmt::format("ark: the steampack is charged to {:.2f} and not burning",
                                                            steampack->ChargeRatio)
                                              : std::string("ark: the bunker's gun has no steampack"));
            session.Wait(1.0 / 60.0);
        }
    }

    static void WaitForLobbyFight(IPlaytestSession& session, std::int32_t seconds)
    {
        // The bunker turns to the nearest enemy within this distance of its centre.
        constexpr float Reach = 4.5f;
        const double until = session.ElapsedSeconds() + seconds;
        while (true)
        {
            auto& scenes = Engine::SceneManager::Current();
            const Quellmark::Ui::ArkLobbyBattleStageView* stage = nullptr;
            for (std::size_t scene = 0; scene < scenes.SceneCount() && !stage; ++scene)
                for (std::size_t root = 0; root < scenes.SceneAt(scene).RootCount() && !stage; ++root)
                    stage = FindLobbyStage(*scenes.SceneAt(scene).Root(root));
            if (stage && stage->EnemyRoot() && stage->BunkerAnchor())
            {
                const auto center = stage->BunkerAnchor()->Transform().Position().XY();
                const auto& enemies = *stage->EnemyRoot();
                for (std::size_t i = 0; i < enemies.ChildCount(); ++i)
                {
                    const auto& enemy = *enemies.Child(i);
                    const auto offset = enemy.Transform().Position().XY() - center;
                    if (enemy.IsActiveInHierarchy() && offset.SqrLength() <= Reach * Reach)
                    {
                        session.Print(
                            fmt::format("ark: the lobby's fight has an enemy at {:.1f} {:.1f} from the bunker",
                                        offset.X, offset.Y));
                        return;
                    }
                }
            }
            if (session.ElapsedSeconds() >= until)
                throw ScriptFailure(stage ? "ark: no enemy of the lobby's fight came within the bunker's reach"
                                          : "ark: the Ark lobby's fight is not loaded");
            session.Wait(1.0 / 60.0);
        }
    }

    std::vector<Quellmark::Data::Ark::ArkPendingGachaEntry> _keptPending;

    static std::int32_t NumberAfter(std::string_view rest, std::int32_t fallback, std::string_view usage)
    {
        const auto first = rest.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return fallback;
        auto text = rest.substr(first);
        text = text.substr(0, text.find(' '));
        std::int32_t number = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc{} || number < 0)
            throw ScriptFailure(std::string(usage));
        return number;
    }

    static bool IsShopScreen(std::string_view what)
    {
        return what.starts_with("gacha") || what.starts_with("rates") || what.starts_with("shop") || what == "patrol" ||
               what == "module-package";
    }

    static void OpenShopScreen(IPlaytestSession& session, std::string_view what)
    {
        namespace Screens = Quellmark::Contracts::ArkShopScreens;
        auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
        if (!ui)
            throw ScriptFailure("ark: the UI service is not bound");
        const auto find = [](std::string_view name) {
            auto type = Tavrik::UiService::PresenterTypes::Find(name);
            if (!type)
                throw ScriptFailure(fmt::format("ark: {} is not in this game", name));
            return *type;
        };
        if (what.starts_with("gacha"))
        {
            Quellmark::Contracts::ArkGachaResultPopupData data;
            data.GachaId = NumberAfter(what.substr(5), 1, "usage: ark open gacha [GACHA] [refresh]");
            data.HasRefreshContext = what.ends_with("refresh");
            (void)ui->OpenUiAsync(find(Screens::GachaResultPopup), data);
        }
        else if (what.starts_with("rates"))
        {
            Quellmark::Contracts::ArkGachaRatePopupData data;
            data.GachaId = NumberAfter(what.substr(5), 1, "usage: ark open rates GACHA");
            (void)ui->OpenUiAsync(find(Screens::RatePopup), data);
        }
        else if (what.starts_with("shop"))
        {
            Quellmark::Contracts::ArkShopPopupData data;
            data.InitialTab = static_cast<Quellmark::Contracts::ArkShopPopupTab>(
                NumberAfter(what.substr(4), 0, "usage: ark open shop [TAB]"));
            (void)ui->OpenUiAsync(find(Screens::ShopPopup), data);
        }
        else if (what == "patrol")
            (void)ui->OpenUiAsync(find(Screens::PatrolPopup), Quellmark::Contracts::ArkPatrolPopupData{});
        else if (what == "module-package")
            (void)ui->OpenUiAsync(find(Screens::ModulePackagePopup));
        else
            throw ScriptFailure("usage: ark open gacha [GACHA] [refresh], ark open rates GACHA, ark open shop [TAB], "
                                "ark open patrol, ark open module-package");
        session.Print(fmt::format("ark: opens {}", what));
    }
};

} // namespace

void ArkCommand::Open(IPlaytestSession& session, std::string_view what)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        throw ScriptFailure("ark open: the UI service is not bound");
    const auto space = what.find(' ');
    const auto name = what.substr(0, space);
    std::int32_t id = 0;
    if (space != std::string_view::npos)
    {
        const auto text = what.substr(space + 1);
        if (std::from_chars(text.data(), text.data() + text.size(), id).ec != std::errc{})
            throw ScriptFailure("ark open: the id is not a number");
    }
    using namespace Quellmark::Ui;
    if (name == "unit-edit")
        (void)ui->OpenUiAsync<ArkUnitEditPopupPresenter>(ArkUnitEditPopupData{.UnitId = id});
    else if (name == "card-detail")
        (void)ui->OpenUiAsync<ArkCardDetailPopupPresenter>(ArkCardDetailPopupData{.CardId = id});
    else if (name == "module-detail")
        (void)ui->OpenUiAsync<ArkModuleDetailPopupPresenter>(ArkModuleDetailPopupData{.ModuleId = id});
    else if (name == "module-list")
        (void)ui->OpenUiAsync<ArkModuleListPopupPresenter>(ArkModuleListPopupData{});
    else
        throw ScriptFailure("usage: ark open unit-edit TARGET | card-detail CARD | module-detail MODULE | module-list");
    session.Print(fmt::format("ark: {} opens", name));
}

namespace {

const FeatureCommands::Registrar Registered{"ark", std::make_shared<ArkCommand>()};

} // namespace

} // namespace Playtest
