#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/lobby/stages/StageSelectPopupView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quellmark {
class IRandomBoxService;
class SpriteHandleScope;
struct SelectedStageChangedMessage;
struct StageBoxAcquiredMessage;
struct StageUnlockedMessage;
namespace Contracts {
class IStageBoxService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class StageSelectCellView;

// The list of every stage, where the player picks the next battle's. A playable stage asks the
// lobby to switch to it (the milestone track then plays its stage advance and selects it); a locked
// or coming-soon one says why it cannot be played; the info button tells the stage's story. The list
// opens scrolled to the selected stage.
class StageSelectPopupPresenter final : public Tavrik::UiService::ViewPresenter<StageSelectPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StageSelectPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "StageSelectPopupPresenter"};
    // Where the selected cell's centre lands, as a part of the viewport's height from its top.
    static constexpr float SelectedCellTargetViewportRatio = 0.55f;

    // What the cells' buttons run.
    void OnCellMainClicked(std::int32_t stageId);
    void OnCellInfoClicked(std::int32_t stageId);
    void OnCellStageBoxClicked(std::int32_t stageId);

    // The cells in catalogue order, once the set-up has built them.
    const std::vector<Engine::Handle<StageSelectCellView>>& Cells() const { return _cells; }
    Engine::Task<> SetupTask() const { return _setup; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void CloseClicked();
    Engine::Task<> SetUpCellsAsync(Engine::CancellationToken token);
    Engine::Task<> AlignScrollAsync(Engine::CancellationToken token);
    void BuildCells();
    void DestroyCells();
    void AlignScrollToSelected();
    std::string DisplayNameOf(std::int32_t stageId) const;
    std::optional<std::int32_t> KnownStageBoxOf(std::int32_t stageId) const;
    std::string StageBoxCountText() const;
    void RefreshStates();

    void OnSelectedStageChanged(const SelectedStageChangedMessage& message);
    void OnStageUnlocked(const StageUnlockedMessage& message);
    void OnStageBoxAcquired(const StageBoxAcquiredMessage& message);

    std::shared_ptr<Contracts::IStageService> _stages;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker;
    std::shared_ptr<Contracts::IStageBoxService> _stageBoxes;
    std::shared_ptr<IRandomBoxService> _randomBoxes;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configs;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::optional<Engine::CancellationSource> _cancellation;
    Engine::Task<> _setup;
    std::vector<Engine::Handle<StageSelectCellView>> _cells;
    std::unordered_map<std::int32_t, Engine::Handle<StageSelectCellView>> _cellsById;
};

} // namespace Quellmark::Ui
