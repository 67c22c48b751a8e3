#pragma once

#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/battle/units/UnitInfoPopupData.h"
#include "game/ui/battle/units/UnitInfoPopupView.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailData.h"

#include <optional>

#include <memory>
#include <vector>

namespace Quellmark {
class IInGameUnitUpgradeService;
class IUnitAttackPreviewService;
class IUnitLevelEffectLookup;
struct UnitConfig;
struct UnitTraitDisplay;
} // namespace Quellmark

namespace Quellmark::Ui {

// The unit info popup of a battle: one unit's name, description, icon, cast interval, attack value,
// traits and skills (its sub-skills from the last to the first, then its main skill, each a tap away
// from its bubble), above the battle's bottom panel. The unit panel fills it for its selection and the board tap for a
// unit standing on the board; either replaces the data of the open popup instead of opening another.
class UnitInfoPopupPresenter final : public Tavrik::UiService::ViewPresenter<UnitInfoPopupView, UnitInfoPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitInfoPopupPresenter> Declared{"Quellmark.Ui",
                                                                                        "UnitInfoPopupPresenter"};

    UnitInfoPopupPresenter();
    ~UnitInfoPopupPresenter() override;

    void UpdateData(UnitInfoPopupData data);
    void RequestClose();
    // Shows a skill's bubble: the open bubble takes the new skill, else one opens.
    void OpenSubSkillDetailPopup(const UnitSubSkillDetailData& data);

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void EnsureServicesResolved();
    void ApplyAttack(UnitInfoPopupView& view, std::int32_t unitConfigId);
    void BuildTraits(UnitInfoPopupView& view, std::int32_t unitConfigId);
    void BuildInGameSkills(UnitInfoPopupView& view, const UnitInfoPopupData& data);
    void BuildMainSkillSlot(UnitInfoPopupView& view, const UnitInfoPopupData& data, std::int32_t upgradeLevel);
    std::optional<UnitConfig> FindUnit(std::int32_t unitConfigId) const;

    std::shared_ptr<IUnitLevelEffectLookup> _levelEffectLookup;
    std::shared_ptr<IUnitCollectionService> _unitCollection;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<IInGameUnitUpgradeService> _upgradeService;
    // Not bound in the locator yet: the sub-skills then read as their rows stand.
    std::shared_ptr<IUnitSubSkillStatsResolver> _subSkillStatsResolver;
    std::shared_ptr<IUnitStatsResolver> _statsResolver;
    std::shared_ptr<IUnitAttackPreviewService> _attackPreviewService;
    bool _servicesResolved = false;
    std::vector<UnitTraitDisplay> _traitBuffer;
};

} // namespace Quellmark::Ui
