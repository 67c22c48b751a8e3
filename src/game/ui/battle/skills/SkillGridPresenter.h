#pragma once

#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/SkillId.h"
#include "game/ui/battle/skills/SkillGridView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Engine {
struct Sprite;
}

namespace Quellmark {
class IGachaService;
class IHapticService;
class SpriteHandleScope;
struct SkillSlotState;
struct SkillAcquiredMessage;
struct SkillFiredMessage;
struct SkillTrailArrivedMessage;
struct SkillUnlockedMessage;
struct UnitSelectionChangedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

struct SkillDetailData;

// Drives the skill grid of a normal run: each cell shows the copies held of its skill (a drawn copy
// only once its trail has landed), its cooldown and whether it can merge, and, while a unit is
// selected, how many copies that unit needs. A tap selects a cell and opens its detail; a second tap
// on a mergeable cell merges it; a tap anywhere else drops the selection. The battle HUD starts it
// when it opens and stops it when it closes.
class SkillGridPresenter final : public Tavrik::UiService::ViewPart<SkillGridView>
{
public:
    void Initialize();
    void Cleanup();
    bool IsInitialized() const { return _initialized; }
    std::int32_t SelectedCellIndex() const { return _selectedCellIndex; }

protected:
    void Update() override;

private:
    void OnTick(float deltaTime);
    void OnSlotChanged(SkillId skillId, SkillSlotState slot);
    void OnInventoryReset();
    void OnSkillAcquiredForDelay(const SkillAcquiredMessage& message);
    void OnSkillTrailArrived(const SkillTrailArrivedMessage& message);
    void OnUnitSelectionChanged(const UnitSelectionChangedMessage& message);
    void OnSkillUnlocked(const SkillUnlockedMessage& message);
    void OnSkillFired(const SkillFiredMessage& message);
    void OnSkillCooldownFrozenChanged(const bool& previous, const bool& frozen);
    void OnCellClicked(std::int32_t gridIndex);

    void SetupCellListeners();
    Engine::Task<> LoadAllAssetsAsync();
    Engine::Task<> LoadAllIconsAsync(std::shared_ptr<SpriteHandleScope> sprites);
    Engine::Task<> LoadAllBackgroundsAsync(std::shared_ptr<SpriteHandleScope> sprites);
    Engine::Task<> LoadSingleBackgroundAsync(std::shared_ptr<SpriteHandleScope> sprites, std::int32_t grade);
    void ApplyIconsToAllCells();
    void ApplyBackgroundsToAllCells();
    void RefreshAllCells();
    void UpdateCell(std::int32_t gridIndex, std::int32_t count, std::int32_t mergeRequired);
    void RefreshCellAndPopup(SkillId skillId, std::int32_t count);
    std::int32_t PendingTrailOf(SkillId skillId) const;
    void RefreshUnitRequirementOverlay(std::int32_t gridIndex);
    void ApplyUnitRequirementOverlays();
    void ClearUnitRequirementOverlays();
    void OnSynthesizeClicked(std::int32_t gridIndex);
    void DeselectCurrentCell();
    void DeselectAndCloseDetail();
    void OpenOrUpdateDetailPopup(SkillId skillId, std::int32_t stackCount);
    SkillDetailData BuildDetailData(SkillId skillId, std::int32_t stackCount) const;
    bool TryUpdateOpenPopup(const SkillDetailData& data);
    void RefreshDetailPopupIfOpen();
    void CloseDetailPopup();
    void ResolveHaptic();
    bool IsSkillCellOrDetailHit(Engine::Vector2 canvasPoint) const;
    std::shared_ptr<Engine::Sprite> IconOf(SkillId skillId) const;

    std::shared_ptr<IGameSessionModel> _gameSession;
    std::shared_ptr<IGachaService> _gachaService;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<ISkillCollectionService> _spellCollectionService;
    std::shared_ptr<Contracts::IToastService> _toastService;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<IHapticService> _haptic;
    bool _hapticResolveAttempted = false;
    std::int32_t _selectedCellIndex = -1;
    bool _initialized = false;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::array<std::shared_ptr<Engine::Sprite>, 6> _gradeBackgrounds;
    std::unordered_map<SkillId, std::int32_t> _pendingTrailCounts;
    std::array<std::int32_t, SkillId::TotalCells> _unitRequirementCounts{};
};

} // namespace Quellmark::Ui
