#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/lobby/ILobbyTabPresenter.h"
#include "game/meta/weapons/ui/AncientWeaponSubTabView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Quellmark {
class SpriteHandleScope;
enum class Language : std::int32_t;
struct AncientWeaponChangedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

class AncientWeaponCardView;

// The unit tab's ancient weapon sub-tab: the three battle slots, a locked one bought at once for its
// price, and a card for every weapon on sale. A card, or a slot holding a weapon, opens the weapon's
// detail, where it is bought, equipped and upgraded. The unit tab builds it on the first switch to it,
// shows it again on later ones and cleans it up with itself; while built it follows the weapons'
// changes, playing the opening of a slot that has just been bought.
class AncientWeaponSubTabPresenter final : public Tavrik::UiService::ViewPart<AncientWeaponSubTabView>,
                                           public Contracts::ILobbyTabPresenter
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponSubTabPresenter> Declared{
        "Quellmark.Ui", "AncientWeaponSubTabPresenter"};
    static constexpr float CellAppearStaggerSeconds = 0.04f;
    static constexpr float CellAppearDurationSeconds = 0.28f;

    void Initialize() override;
    void Cleanup() override;
    void OnShow();
    bool IsBuilt() const { return _weapons != nullptr; }

    void RefreshSlots(bool playAllUnlockAnimations);
    void RefreshCards();
    void RefreshAll(bool playAllUnlockAnimations);
    Engine::Task<> OpenDetailAsync(std::int32_t weaponId);

    const std::vector<Engine::Handle<AncientWeaponCardView>>& Cards() const { return _cards; }
    // Done once every icon of the grid has loaded.
    Engine::Task<> IconsLoaded() const { return _iconLoading; }

private:
    void BuildSlots();
    void BuildCards();
    void PlayCardAppearTweens();
    Engine::Task<> LoadAllIconsAsync();
    void ApplyIconsToAllCards();
    void RefreshSlotIcons();
    std::shared_ptr<Engine::Sprite> TryGetIconFor(std::int32_t weaponId) const;
    void OnSlotClicked(std::int32_t slotIndex);
    void OnCardClicked(std::int32_t weaponId);
    void OnAncientWeaponChanged(const AncientWeaponChangedMessage& message);
    void OnLanguageChanged(const Language& previous, const Language& current);

    Contracts::IAncientWeaponService* _weapons = nullptr;
    Tavrik::UiService::IUiService* _ui = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configs = nullptr;
    ILocalizationService* _localization = nullptr;
    Tavrik::Services::IMessageBrokerService* _broker = nullptr;
    std::vector<Engine::Handle<AncientWeaponCardView>> _cards;
    std::vector<AncientWeaponListConfig> _orderedConfigs;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::optional<std::vector<Contracts::AncientWeaponSlotState>> _previousSlotStates;
    Engine::Task<> _iconLoading;
};

} // namespace Quellmark::Ui
