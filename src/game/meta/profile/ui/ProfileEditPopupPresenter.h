#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/profile/ui/ProfileEditPopupView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {
namespace Contracts {
class IProfileFrameEffectService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class ProfileCosmeticItemView;

// Browses every profile icon and frame and equips the chosen one. Each opening starts on the icons with
// the equipped one chosen; a locked item tells how it is won, an owned frame what it does and, for a
// timed effect, how long it still lasts, counted down every second while the popup is open.
class ProfileEditPopupPresenter final : public Tavrik::UiService::ViewPresenter<ProfileEditPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ProfileEditPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "ProfileEditPopupPresenter"};
    static constexpr double EffectPeriodIntervalSeconds = 1.0;

    void OnTabClicked(int tab);
    void OnCellClicked(std::int32_t id);
    void OnEquipClicked();
    void OnCloseClicked();

    bool IsIconTab() const { return _isIconTab; }
    std::int32_t SelectedId() const { return _selectedId; }

protected:
    void OnOpened() override;

private:
    using Cells = std::vector<Engine::Handle<ProfileCosmeticItemView>>;

    void BuildGrids();
    void RefreshAll();
    void ShowTab(bool isIconTab);
    void SelectById(std::int32_t id);
    void UpdateBottom(const Engine::Handle<ProfileCosmeticItemView>& cell);
    std::string BuildDescription(const ProfileCosmeticItemView& cell, const std::string& unlockKey) const;
    bool IsFrameEffectActive(const Engine::Handle<ProfileCosmeticItemView>& cell) const;
    std::string BuildEffectPeriodText(const Engine::Handle<ProfileCosmeticItemView>& cell) const;
    void RefreshEffectPeriod(bool force);
    std::int32_t EquippedId(bool isIconTab) const;
    Cells& VisibleCells() { return _isIconTab ? _iconCells : _frameCells; }
    Engine::Task<> RunEffectPeriodLoopAsync(Engine::CancellationToken cancellation);

    Contracts::IProfileCosmeticService* _service = nullptr;
    const ILocalizationService* _localization = nullptr;
    Contracts::IProfileFrameEffectService* _frameEffects = nullptr;
    const Tavrik::Services::ITimeService* _time = nullptr;

    Cells _iconCells;
    Cells _frameCells;
    bool _built = false;
    bool _isIconTab = true;
    std::int32_t _selectedId = 0;
    Engine::Handle<ProfileCosmeticItemView> _selectedCell;
    bool _equipDimmed = false;
    std::string _renderedPeriodText;
    std::optional<Engine::CancellationSource> _effectPeriodCts;
};

} // namespace Quellmark::Ui
