#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/SkillConfigs.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Quellmark {
class SpriteHandleScope;
struct SkillLevelUpMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

class SkillCollectionCellView;
class SkillCollectionTabView;

// The services a skill board reads and opens through.
struct SkillCollectionBoardServices
{
    std::shared_ptr<ISkillCollectionService> Collection;
    std::shared_ptr<Tavrik::UiService::IUiService> Ui;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    std::shared_ptr<Contracts::IToastService> Toast;
    std::shared_ptr<ILocalizationService> Localization;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> MessageBroker;
};

// Fills a skill tab view with one cell per battle skill, in three element sections of six grades, and
// keeps the cells in step with the collection: a tap on an unlocked cell opens the skill's detail, a
// level-up reapplies its cell. The skill tab and the reveal popup each build one on their own view;
// disposing destroys the cells and releases every sprite the board loaded.
class SkillCollectionBoard final : public std::enable_shared_from_this<SkillCollectionBoard>
{
public:
    static constexpr float CellAppearStaggerSeconds = 0.05f;
    static constexpr float CellAppearDurationSeconds = 0.28f;
    static constexpr float RevealStaggerSeconds = 0.08f;
    static constexpr float RevealDurationSeconds = 0.4f;
    static constexpr float RevealStartDelaySeconds = 0.2f;
    static constexpr float LockedToastSeconds = 1.0f;

    SkillCollectionBoard(Engine::Handle<SkillCollectionTabView> view, SkillCollectionBoardServices services);
    ~SkillCollectionBoard();
    SkillCollectionBoard(const SkillCollectionBoard&) = delete;
    SkillCollectionBoard& operator=(const SkillCollectionBoard&) = delete;

    void Build();
    void PlayAppearStagger();
    // Hides the cells of the given skills and lets them pop in one after another once the sprites are in.
    Engine::Task<> PlayNewSkillRevealAsync(std::vector<std::int32_t> newConfigIds);
    void Refresh();
    void Dispose();

    const std::vector<Engine::Handle<SkillCollectionCellView>>& Cells() const { return _cells; }
    const std::vector<SkillConfig>& OrderedConfigs() const { return _orderedConfigs; }
    // Completes once the board's sprites are in (or failed); awaitable more than once.
    Engine::Task<> AssetsLoaded();
    Engine::Task<> OnCellClickedAsync(std::int32_t configId);

private:
    void BuildGrid();
    void ApplyCellState(std::size_t index);
    void OnSkillLevelUp(const SkillLevelUpMessage& message);
    Engine::Task<> LoadAllAssetsAsync();
    Engine::Task<> LoadGradeSpriteAsync(std::string address, std::size_t slot, bool frame);

    Engine::Handle<SkillCollectionTabView> _view;
    SkillCollectionBoardServices _services;
    std::vector<Engine::Handle<SkillCollectionCellView>> _cells;
    std::vector<SkillConfig> _orderedConfigs;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::array<std::shared_ptr<Engine::Sprite>, 6> _gradeBackgrounds;
    std::array<std::shared_ptr<Engine::Sprite>, 6> _gradeFrames;
    std::optional<Engine::Task<>> _assetLoadTask;
    // The board as the owner of its subscriptions, callbacks and tweens, kept for the clean-up in the destructor.
    Engine::OwnerRef _self;
    bool _subscribed = false;
    bool _disposed = false;
};

} // namespace Quellmark::Ui
