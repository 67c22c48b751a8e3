#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/types/SkillId.h"
#include "game/ui/battle/units/UnitPanelView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Quellmark {
class IUnitService;
class SpriteHandleScope;
struct SkillSlotState;
struct UnitSummonedMessage;
namespace Contracts {
class ITutorialDirectorService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

struct UnitInfoPopupData;

// Drives the unit panel: one button per unit the player may summon in this run, each with how many of
// the skills it needs are held. A first tap selects a unit and opens its info; a second tap on the
// selected unit summons it; a tap anywhere else drops the selection. It counts the units that can be
// summoned now for the action bar's red dot, and tells the skill grid which unit is selected. It lives
// on the panel, so it is enabled exactly while the panel is open.
class UnitPanelPresenter final : public Tavrik::UiService::ViewPart<UnitPanelView>
{
public:
    static constexpr const char* UnitRedDotPath = "Root/ActionBar/Unit";
    static constexpr std::string_view TutorialSequenceA = "TutorialA";
    static constexpr std::int32_t TutorialUnitId = 1;
    // The panel lists units by id.
    static bool UnitConfigIdComparison(const UnitConfig& a, const UnitConfig& b) { return a.Id < b.Id; }

    void Initialize();
    void Cleanup();
    bool IsInitialized() const { return _initialized; }
    std::int32_t SelectedUnitConfigId() const { return _selectedUnitConfigId; }
    std::int32_t SummonableUnitCount() const { return _summonableUnitCount; }

    // The most units the count label reads: the type limit when it is set and below the visible count.
    static std::int32_t MaxSummonCount(std::int32_t typeLimit, std::int32_t visibleCount);

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnUnitButtonClicked(std::int32_t unitConfigId);
    void OnUnitSummoned(const UnitSummonedMessage& message);
    void OnSkillSlotChanged(SkillId skillId, SkillSlotState slot);
    void OnInventoryReset();

    void ResolveVisibleConfigs();
    void AllocateArrays();
    void RefreshRequirements();
    void RefreshStates();
    void RebuildPanel();
    void BuildButtons();
    Engine::Task<> LoadAllIconsAsync(std::shared_ptr<SpriteHandleScope> sprites, Engine::CancellationToken token);
    void UpdateIcons();
    void OpenOrUpdateDetailPopup(std::int32_t unitConfigId);
    std::optional<UnitInfoPopupData> TryBuildDetailData(std::int32_t unitConfigId);
    void RefreshDetailPopupIfOpen();
    void CloseDetailPopup();
    void DeselectAndCloseDetail();
    void PublishSelectionChanged(std::int32_t unitConfigId);
    void SetSummonableCount(std::int32_t count);
    float ResolveCooldownSeconds(const UnitConfig& config);
    std::string ResolveDescription(const UnitConfig& config);
    void PollSequenceChange();
    std::string CurrentSequenceId() const;
    bool IsUnitButtonOrPopupHit(Engine::Vector2 canvasPoint) const;
    std::int32_t OwnedCountOf(SkillId skillId) const;
    std::optional<std::size_t> IndexOf(std::int32_t unitConfigId) const;

    std::vector<UnitConfig> _configs;
    std::vector<std::int32_t> _ownedCounts;
    std::vector<std::int32_t> _requiredCounts;
    std::vector<bool> _canSummonFlags;
    std::vector<bool> _summonedFlags;
    std::vector<bool> _selectedFlags;
    std::vector<std::shared_ptr<Engine::Sprite>> _iconSprites;
    std::int32_t _selectedUnitConfigId = 0;
    std::int32_t _summonableUnitCount = 0;
    std::string _lastSequenceId;
    std::unique_ptr<Engine::CancellationSource> _cts;
    std::shared_ptr<SpriteHandleScope> _sprites;
    bool _initialized = false;

    std::shared_ptr<IUnitService> _unitService;
    std::shared_ptr<Contracts::IRedDotService> _redDotService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<IGameSessionModel> _gameSession;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<IUnitCollectionService> _unitCollectionService;
    std::shared_ptr<Contracts::ITutorialDirectorService> _tutorialDirectorService;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<IUnitStatsResolver> _statsResolver;
};

} // namespace Quellmark::Ui
