#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/SkillResearchConfigs.h"
#include "game/meta/research/ui/SkillResearchView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Engine::Ui {
class Canvas;
}

namespace Quellmark {
class SpriteHandleScope;
enum class Language : std::int32_t;
struct SkillResearchChangedMessage;
namespace Contracts {
class ISkillResearchService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

class SkillResearchBranchIconView;
class SkillResearchNodeCellView;

// The skill tab's research screen: a column per branch growing upward from its icon, each node a cell
// that opens its research popup, and the bottom bar with the points left and the reset. Glowing pipes
// trace what is acquired: on opening they fill from the hub outward along every acquired path at double
// speed; after each research or reset the changed parts empty at once and the new ones fill, one
// queued flow after another. It lies between the lobby's HUD and tab bar, over the skill tab, whose
// canvas it keeps from drawing while it is open; the sub-tab bar's enhance button closes it.
class SkillResearchPresenter final : public Tavrik::UiService::ViewPresenter<SkillResearchView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillResearchPresenter> Declared{"Quellmark.Ui",
                                                                                        "SkillResearchPresenter"};
    static constexpr float BorderFillDuration = 0.58f;
    static constexpr float PipeFillDuration = 0.5f;
    static constexpr float ConnectorFillDuration = 0.33f;
    static constexpr float CellBorderFillDuration = 0.4f;
    static constexpr float IntroSpeedMultiplier = 2;
    static constexpr float AdvanceSpeedMultiplier = 1;
    static constexpr std::size_t BranchPipeColumnCount = 3;

    const std::vector<Engine::Handle<SkillResearchNodeCellView>>& Cells() const { return _cells; }

    void OnCellClicked(std::int32_t nodeId);
    void OnResetClicked();
    void OnResetConfirmed();
    void OnEnhanceTabClicked();
    // The task of the flow queued last.
    const Engine::Task<>& FlowQueue() const { return _flowQueue; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    enum class Flow
    {
        Intro,
        Advance,
    };

    void BuildTree();
    void RefreshAllCells();
    void RefreshBottomBar();
    void OnResearchChanged(const SkillResearchChangedMessage& message);
    void OnLanguageChanged(const Language& previous, const Language& current);
    void SetCollectionTabRenderingEnabled(bool enabled);
    Engine::Task<> LoadIconsAsync();

    void EnqueueFlow(Flow flow);
    Engine::Task<> ChainFlow(Engine::Task<> previous, Flow flow, Engine::CancellationToken token);
    Engine::Task<> PlayIntroFlowAsync(Engine::CancellationToken token);
    Engine::Task<> AdvanceFlowAsync(Engine::CancellationToken token);
    void ResetFlowGlows();
    Engine::Task<> FillAllBranchesAsync(float speed, Engine::CancellationToken token);
    Engine::Task<> FillBranchAsync(std::size_t branchIndex, float speed, Engine::CancellationToken token);
    Engine::Task<> FillBranchPipeAsync(std::size_t branchIndex, float duration, Engine::CancellationToken token);
    void EmptyBranchPipe(std::size_t branchIndex);
    Engine::Handle<SkillResearchBranchIconView> BranchIcon(std::size_t branchIndex) const;

    // Held, never owned: the services outlive every screen.
    Contracts::ISkillResearchService* _research = nullptr;
    ILocalizationService* _localization = nullptr;

    std::vector<Engine::Handle<SkillResearchNodeCellView>> _cells;
    std::vector<SkillResearchNodeConfig> _orderedNodes;
    std::vector<std::size_t> _cellBranchIndices;
    std::vector<Engine::Handle<Engine::SceneObject>> _columns;
    std::vector<ElementType> _columnElements;
    std::vector<Engine::Handle<SkillResearchBranchIconView>> _branchIcons;
    std::set<std::int32_t> _filledConnectorNodes;
    std::set<std::int32_t> _filledBorderNodes;
    std::set<std::size_t> _filledBranchPipes;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::optional<Engine::CancellationSource> _flowCts;
    Engine::Task<> _flowQueue;
    Engine::Handle<Engine::Ui::Canvas> _collectionTabCanvas;
};

} // namespace Quellmark::Ui
