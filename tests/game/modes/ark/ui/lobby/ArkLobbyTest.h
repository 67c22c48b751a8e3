/*
 * Sets up an Ark lobby window over scripted season, progress and toast services, so that a test
 * decides when and how the season answers. The fixture's constructor binds the fakes, Open then
 * builds the window, and the season entry it asks for stays waiting in a queue until the test
 * calls Answer. The test runs frames after that and reads the outcome through Shown, Loading or
 * Picture. The fixture shares ownership of the fakes with the installer, so a test can change
 * their fields between openings. Shown and Loading read the view that Open stores, so Open has to
 * come first.
 */
#pragma once

#include "game/ui/kit/KitScreenTest.h"

#include "engine/async/CompletionSource.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/meta/support/MetaFakes.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"
#include "game/modes/ark/ui/lobby/ArkLobbyView.h"
#include "game/modes/ark/ui/lobby/ArkSeasonResultPanelView.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// The season as a test answers it: each entry waits for the test, or throws.
class ScriptedArkSeason final : public Quellmark::Modes::IArkSeasonService
{
public:
    const Quellmark::Server::ArkEnterResponse* LastEnterResponse() const override { return nullptr; }
    bool HasPendingSeasonReward() const override { return pending; }
    bool HasEnteredLobbyThisSeason() const override { return entered; }
    std::int32_t PrevSeasonMaxClearedStage() const override { return prevBest; }
    std::int32_t PrevSeasonRank() const override { return prevRank; }
    std::optional<std::int32_t> DevPrevSeasonRankOverride() const override { return std::nullopt; }
    void SetDevPrevSeasonRankOverride(std::optional<std::int32_t>) override {}
    void RefreshRedDotGate() override {}
    // Sets the flag that HasEnteredLobbyThisSeason reports and counts the call, so a test that
    // presets the flag can still tell whether the lobby marked the season itself.
    void MarkLobbyEntered() override
    {
        entered = true;
        ++marks;
    }
    // Each call queues a source of its own and returns its unfinished task, so a second opening
    // does not share the first one's answer. A deque keeps the earlier sources in place while new
    // ones are added at the end.
    Engine::Task<Quellmark::ArkSeasonEnterResult> EnterSeasonAsync(Engine::CancellationToken) override
    {
        entries.emplace_back();
        return entries.back().Task();
    }
    Engine::Task<Quellmark::ArkSeasonClaimResult> ClaimPreviousSeasonRewardAsync(Engine::CancellationToken) override
    {
        co_return Quellmark::ArkSeasonClaimResult::Failure();
    }
    std::optional<Quellmark::ArkRankingRewardConfig> TryGetPendingRankingReward() const override
    {
        return std::nullopt;
    }
    std::vector<Quellmark::ArkStageRewardConfig> GetPendingStageRewards() const override { return {}; }

    // Answers the newest entry, so an entry must have been asked for first: back() on an empty
    // deque is undefined.
    void Answer(bool active, bool isNew, bool hasPending)
    {
        Quellmark::ArkSeasonEnterResult result;
        result.IsSuccess = true;
        result.IsScheduleActive = active;
        result.IsNewSeason = isNew;
        result.HasPendingReward = hasPending;
        entries.back().TrySetResult(result);
    }

    bool pending = false;
    bool entered = false;
    int marks = 0;
    std::int32_t prevBest = 0;
    std::int32_t prevRank = 0;
    std::deque<Engine::CompletionSource<Quellmark::ArkSeasonEnterResult>> entries;
};

class ScriptedArkProgress final : public Quellmark::Contracts::IArkProgressService
{
public:
    std::int32_t MaxClearedStage() const override { return maxCleared; }
    // The current stage is the one after the highest cleared, so with nothing cleared it is stage
    // number 1, turned into a config id.
    std::int32_t CurrentStageId() const override
    {
        return Quellmark::Contracts::ArkStageNumbers::ToStageConfigId(maxCleared + 1);
    }
    bool IsAutoProgressEnabled() const override { return false; }
    void SetIsAutoProgressEnabled(bool) override {}
    // Counts the attempt before answering, so refused starts are counted as well.
    bool TryStartStage() override
    {
        ++starts;
        return startAccepted;
    }
    void CommitClear(std::int32_t) override {}

    std::int32_t maxCleared = 0;
    bool startAccepted = false;
    int starts = 0;
};

class ArkLobbyTest : public Testing::KitScreenTest
{
protected:
    // The fakes are built by their member initialisers, which run before this body, so there is
    // something to bind here. Binding has to be finished before Open creates the presenter.
    ArkLobbyTest()
    {
        UseRewardIcons();
        MainInstaller::Bind<Quellmark::Modes::IArkSeasonService>(
            std::static_pointer_cast<Quellmark::Modes::IArkSeasonService>(season));
        MainInstaller::Bind<Quellmark::Contracts::IArkProgressService>(
            std::static_pointer_cast<Quellmark::Contracts::IArkProgressService>(progress));
        MainInstaller::Bind<Quellmark::Contracts::IToastService>(
            std::static_pointer_cast<Quellmark::Contracts::IToastService>(toasts));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
    }

    // Runs frames until the window has loaded, at most ten, then two more. The season entry is
    // still unanswered when it returns.
    Engine::Handle<Quellmark::Ui::ArkLobbyPresenter> Open()
    {
        auto open = service->OpenUiAsync<Quellmark::Ui::ArkLobbyPresenter>();
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto lobby = open.Result();
        view = lobby->Owner().GetComponent<Quellmark::Ui::ArkLobbyView>();
        loop.RunFrames(2);
        return lobby;
    }

    enum class Panel
    {
        None,
        Intro,
        Result,
        Lobby
    };

    // Panels are tried in a fixed order, so if two were up at once the lobby would be reported
    // before the intro, and the intro before the result.
    Panel Shown() const
    {
        if (view->IsPanelShown())
            return Panel::Lobby;
        if (view->IsIntroShown())
            return Panel::Intro;
        if (view->ResultPanelView()->Owner().IsActiveInHierarchy())
            return Panel::Result;
        return Panel::None;
    }

    bool Loading() const { return view->Owner().FindChild("Loading")->IsActiveInHierarchy(); }

    // True once the lobby has closed and been let go, its objects with it.
    bool LetGo(const Engine::Handle<Quellmark::Ui::ArkLobbyPresenter>& lobby)
    {
        // The wait ends as soon as the handle empties, and after 120 frames at the latest, so a
        // lobby that stays alive makes this return false and does not hang.
        for (int i = 0; i < 120 && lobby; ++i)
            loop.RunFrame();
        scenes.DestroyDoomed();
        const auto loaded = service->GetLoadedPresenters();
        // Both must hold: the handle is empty, and the UI service no longer lists a presenter of
        // that type.
        return !lobby && std::none_of(loaded.begin(), loaded.end(), [](const auto& instance) {
            return instance.Type.SimpleName() == "ArkLobbyPresenter";
        });
    }

    // What the window shows, drawn now.
    Engine::Image Picture()
    {
        const auto size = ui.DisplaySize();
        Engine::RenderTarget target(size.Width, size.Height);
        // The frame is begun before the UI draws into the target, and the pixels are read while
        // the local target still exists.
        renderer->BeginFrame(0);
        ui.Draw(*renderer, textRenderer.get(), &target);
        return Engine::ReadPixels(&target, size.Width, size.Height);
    }

    std::shared_ptr<ScriptedArkSeason> season = std::make_shared<ScriptedArkSeason>();
    std::shared_ptr<ScriptedArkProgress> progress = std::make_shared<ScriptedArkProgress>();
    std::shared_ptr<Testing::RecordingToasts> toasts = std::make_shared<Testing::RecordingToasts>();
    // Empty until Open fills it, and replaced by each later Open.
    Engine::Handle<Quellmark::Ui::ArkLobbyView> view;
};

} // namespace Testing
