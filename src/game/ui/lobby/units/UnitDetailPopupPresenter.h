#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/units/ui/UnitTraitDisplayBuilder.h"
#include "game/ui/lobby/units/UnitDetailPageView.h"
#include "game/ui/lobby/units/UnitDetailPopupView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {
class IUnitAttackPreviewService;
class IUnitLevelEffectLookup;
class SpriteHandleScope;
struct UnitAttackPreview;
struct UnitConfig;
namespace Contracts {
class ITutorialSignalService;
class IUnitCombatPreviewService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

// The unit that the detail popup shows.
struct UnitDetailData
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitDetailData> Declared{"Quellmark.Ui", "UnitDetailData"};

    std::int32_t UnitConfigId = 0;
};

// The lobby's page of one unit, from a card of the unit tab or a unit reward. It buys a locked unit for
// gems and enhances an owned one for stones and gold (the collection makes every check and tells the
// player why it refuses), and fills itself again after either. Its lower half pages between the
// unit's combat preview, its skills and its level effects; the preview plays only while its page is
// shown. Every number is read at the first in-battle upgrade level, as a lobby has no run.
class UnitDetailPopupPresenter final : public Tavrik::UiService::ViewPresenter<UnitDetailPopupView, UnitDetailData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitDetailPopupPresenter> Declared{"Quellmark.Ui",
                                                                                          "UnitDetailPopupPresenter"};
    static constexpr std::int32_t OutGameUpgradeLevel = 1;
    static constexpr std::string_view IllustrationAddressPrefix = "Sprites/Units/";
    // A next level that takes off less than this shows no gain.
    static constexpr float MinShownCooldownReduction = 0.05f;
    // The game-time wait between an enhancement's feedback and the growth package it pushes.
    static constexpr float UnitGrowthPopupDelaySeconds = 0.5f;

    void OnPrimaryActionClicked();
    void OnCloseClicked();
    void OnSummonConditionClicked();
    void OpenSubSkillDetailPopup(const UnitSubSkillDetailData& data);
    void OnDetailPageChanged(UnitDetailPage page);

    // The rows the level list and the skill slots were last built from.
    const std::vector<LevelEffectRowData>& LevelEffectRows() const { return _levelRows; }

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void EnsureServicesResolved();
    void RefreshView();
    float ResolveCooldownSeconds(const UnitConfig& row) const;
    float ResolveNextLevelCooldownReduction(float seconds, std::int32_t nextLevel, std::int32_t maxLevel) const;
    std::string BuildAttackText(const UnitAttackPreview& current, std::int32_t nextLevel, std::int32_t maxLevel,
                                bool& highlight) const;
    void BuildLevelEffectRows(const UnitConfig& unit, std::int32_t currentLevel, const std::string& unitName);
    void BuildSkillSlots(bool owned);
    void RefreshSkillSlotLocks(bool owned);
    void ApplyUnlockedView(std::int32_t level, std::int32_t maxLevel);
    void LoadArt(const UnitConfig& row);
    Engine::Task<> LoadSpriteIntoAsync(std::string slot, std::string address, bool illustration,
                                       Engine::CancellationToken token);
    Engine::Task<> OpenCombatPreviewAsync(std::int32_t unitConfigId);
    Engine::Task<> OpenSummonConditionAsync(std::int32_t unitConfigId);
    Engine::Task<> ShowUnitGrowthPackageAfterFeedbackAsync(std::int32_t unitId);
    std::int32_t UnitId() const;

    IUnitCollectionService* _units = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configs = nullptr;
    IWalletModel* _wallet = nullptr;
    IUnitLevelEffectLookup* _levelEffects = nullptr;
    ILocalizationService* _localization = nullptr;
    Contracts::ITutorialSignalService* _signals = nullptr;
    IUnitStatsResolver* _statsResolver = nullptr;
    IUnitAttackPreviewService* _attackPreview = nullptr;
    IUnitSubSkillStatsResolver* _subSkillStats = nullptr;
    Contracts::IUnitCombatPreviewService* _combatPreview = nullptr;
    bool _resolved = false;

    std::optional<Engine::CancellationSource> _cts;
    std::shared_ptr<SpriteHandleScope> _art;
    std::vector<UnitTraitDisplay> _traitChips;
    std::vector<LevelEffectRowData> _levelRows;
    std::int32_t _traitsBuiltFor = -1;
    std::int32_t _slotsBuiltFor = -1;
    std::int32_t _pagesBuiltFor = -1;
    bool _previewOpening = false;
};

} // namespace Quellmark::Ui
