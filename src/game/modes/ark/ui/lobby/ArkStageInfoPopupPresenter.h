/*
 * Declares the stage popup and the data it is opened with. The presenter collects its slots and
 * binds its buttons once on initialisation, builds the enemies and rewards on each opening, and
 * drops the figures on closing. What a build makes is held in the spawned views, their tooltips
 * and the cancellation source, which are replaced as a set by the next build.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkBattleConfigs.h"

#include "game/platform/localization/LocalizationKeys.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui
namespace Quellmark {
class CurrencyIconView;
struct EnemyConfig;
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkStageInfoEnemyView;

struct ArkStageInfoPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkStageInfoPopupData> Declared{"Quellmark.Ui",
                                                                                       "ArkStageInfoPopupData"};
    // The stage's config id (6000 + its number) or its number.
    std::int32_t StageConfigId = 0;
};

// One Ark stage before it is fought: its number, its elite and normal enemies as figures (a tap tells
// what each is) and what clearing it pays.
class ArkStageInfoPopupPresenter final
    : public Engine::TemplateBound<ArkStageInfoPopupPresenter, Tavrik::UiService::UiPresenter<ArkStageInfoPopupData>>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkStageInfoPopupPresenter> Declared{
        "Quellmark.Ui", "ArkStageInfoPopupPresenter"};
    static constexpr std::string_view LogTag = "[Ark]";
    // Used only when there is no localization service; stage 12 then reads "STAGE 12".
    static constexpr std::string_view FallbackTitleFormat = "STAGE {0}";
    static constexpr std::string_view StageFormatKey = LocalizationKeys::UiArkStageFormat;
    static void DescribeReferences(Engine::ReferenceList<ArkStageInfoPopupPresenter>& list);

    void OnCloseClicked();
    // Elite and normal figures counted together.
    std::size_t SpawnedEnemyCount() const { return _spawnedEnemyViews.size(); }

    // The name an enemy goes by: its text, its row's name, or its id.
    static std::string EnemyDisplayName(const EnemyConfig& enemy, const ILocalizationService* localization);
    // The display name in orange, followed by the translated description on a new line where there
    // is one.
    static std::string EnemyTooltip(const EnemyConfig& enemy, const ILocalizationService* localization);

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void BuildEnemies(const ArkStageConfig& stage);
    // Returns how many figures were really made, which may be fewer than the ids, and 0 without a
    // container or configs. The caller must have set _buildCts and checked the template
    // beforehand.
    std::size_t CreateFigures(const std::vector<std::int32_t>& ids,
                              const Engine::Handle<Engine::SceneObject>& container);
    void BuildRewards(const ArkStageConfig& stage);
    // The elite container and the "no elite" root are opposites: exactly one of them is meant to
    // be active.
    void ShowEliteSection(bool shown);
    void HideRewards();
    void OnEnemyClicked(ArkStageInfoEnemyView* view);
    void StopBuild();
    void ClearSpawnedEnemyViews();

    // Falls back to the popup frame's title when the template names no label.
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::SceneObject> _eliteContainer;
    Engine::Handle<Engine::SceneObject> _normalContainer;
    Engine::Handle<Engine::SceneObject> _noEliteRoot;
    // Hidden on initialisation and only cloned from; without it no figures are built.
    Engine::Handle<ArkStageInfoEnemyView> _enemyViewPrefab;
    Engine::Handle<Engine::SceneObject> _rewardSlotsRoot;
    // In the order the template gives them, which is the order in which rewards fill them.
    std::vector<Engine::Handle<CurrencyIconView>> _rewardSlots;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    std::vector<Engine::Handle<ArkStageInfoEnemyView>> _spawnedEnemyViews;
    // Entry i belongs to view i of _spawnedEnemyViews, so the two must grow and be cleared
    // together.
    std::vector<std::string> _tooltips;
    // Holds a value only from the start of a build until StopBuild.
    std::optional<Engine::CancellationSource> _buildCts;
    // Borrowed, not owned: the service has to outlive its use here, as the pointer is kept between
    // openings.
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    const ILocalizationService* _localization = nullptr;
};

} // namespace Quellmark::Ui
