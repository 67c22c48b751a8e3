#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/lobby/ILobbyTabPresenter.h"
#include "game/meta/relics/ui/RelicListView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quellmark {
class RelicCellView;
class SpriteHandleScope;
enum class Language : std::int32_t;
struct RelicConfig;
struct RelicUpgradedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

// The lobby's relic tab: every relic of the relic table as a cell, the owned ones in table order over
// the others, each with its level, its spare copies against the next upgrade and its red dots. A tap
// opens the relic's detail. Each showing of the tab loads every icon before it builds the cells and
// plays their entrance; an upgrade refreshes its own cell, a language change rebuilds them all.
class RelicListPresenter final : public Tavrik::UiService::ViewPart<RelicListView>, public Contracts::ILobbyTabPresenter
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RelicListPresenter> Declared{"Quellmark.Ui",
                                                                                    "RelicListPresenter"};
    static constexpr std::int32_t MaxLevel = 11;
    static constexpr float CellEntranceStagger = 0.04f;
    static constexpr float CellEntranceDuration = 0.3f;

    void Initialize() override;
    void Cleanup() override;
    // Destroys every cell and builds the list again.
    void Refresh();

    const std::vector<Engine::Handle<RelicCellView>>& Cells() const { return _cells; }
    // Done once the icons of the current showing have loaded and the cells stand.
    Engine::Task<> Loaded() const { return _loading; }

private:
    Engine::Task<> LoadAndBuildAsync(std::uint32_t generation);
    Engine::Task<> RebuildLayoutNextFrameAsync(std::uint32_t generation);
    void BuildList();
    Engine::Handle<RelicCellView> MakeCell(const Engine::Handle<Engine::SceneObject>& grid, std::int32_t relicId);
    void FillOwned(RelicCellView& cell, const RelicConfig& row);
    void ApplyCachedIcon(RelicCellView& cell, const RelicConfig& row);
    std::string DisplayName(const RelicConfig& row) const;
    void DestroyCells();
    void OnCellClicked(std::int32_t relicId);
    void OnRelicUpgraded(const RelicUpgradedMessage& message);
    void OnLanguageChanged(const Language& previous, const Language& current);

    Contracts::IRelicService* _relics = nullptr;
    Tavrik::UiService::IUiService* _ui = nullptr;
    Tavrik::Services::IMessageBrokerService* _broker = nullptr;
    ILocalizationService* _localization = nullptr;
    std::vector<Engine::Handle<RelicCellView>> _cells;
    std::shared_ptr<SpriteHandleScope> _sprites;
    Engine::Task<> _loading;
    // Raised by every Initialize and Cleanup: a load or layout step of an earlier showing does nothing.
    std::uint32_t _generation = 0;
    bool _initialEntrancePlayed = false;
    bool _subscribed = false;
};

} // namespace Quellmark::Ui
