/*
 * Lets the player browse profile icons and frames on two tabs and equip an owned one. The first
 * opening builds both grids, and later ones reuse the cells and refresh their state. Selecting a
 * cell, by tap, tab change or equip, ends in UpdateBottom, which fills the description, the effect
 * period and the equip button. A loop that lives as long as the opening rewrites the effect period
 * as time passes. The current tab decides which grid, which rows and which kind of item the
 * service calls refer to.
 */
#include "game/meta/profile/ui/ProfileEditPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IProfileFrameEffectService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/meta/profile/ProfileFrameEffectText.h"
#include "game/meta/profile/ui/ProfileCosmeticItemView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"
#include "game/ui/kit/time/ArkCountdownFormatter.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Registers the presenter during static initialization, without a call from elsewhere.
const Tavrik::UiService::PresenterRegistrar<ProfileEditPopupPresenter> registrar;

template <typename Rows>
auto FindRow(const Rows& rows, std::int32_t id)
{
    // Gives the end iterator when no row has the id, so callers compare with end before they read
    // the row.
    return std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row.Id == id; });
}

} // namespace

// Every binding ends with the close, and the countdown with it.
void ProfileEditPopupPresenter::OnOpened()
{
    _service = MainInstaller::Resolve<Contracts::IProfileCosmeticService>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
    // These two may be null. Without the effect service no frame counts as active, and without the
    // clock no countdown is built.
    _frameEffects = Contracts::TryResolvedPointer<Contracts::IProfileFrameEffectService>();
    _time = Contracts::TryResolvedPointer<Tavrik::Services::ITimeService>();

    auto& view = View();
    Bind(view.EquipButton(), {this, &ProfileEditPopupPresenter::OnEquipClicked});
    Bind(view.CloseButton(), {this, &ProfileEditPopupPresenter::OnCloseClicked});
    Bind(view.DimBackground(), {this, &ProfileEditPopupPresenter::OnCloseClicked});
    const Engine::Callback<void(int)> tabClicked{this, &ProfileEditPopupPresenter::OnTabClicked};
    view.Tabs().TabClicked.Add(tabClicked);
    // The tab callback is added by hand rather than through Bind, so its removal is registered
    // here; otherwise each reopening would add another one to the same tab bar. The same step
    // cancels the countdown before dropping its source.
    AddBinding([this, tabClicked] {
        View().Tabs().TabClicked.Remove(tabClicked);
        if (_effectPeriodCts)
            _effectPeriodCts->Cancel();
        _effectPeriodCts.reset();
    });

    // The order is that of the tab indices: 0 is the icons, 1 the frames, as OnTabClicked reads
    // them.
    const std::array tabLabels{LocalizationKeys::UiProfileTabIcon, LocalizationKeys::UiProfileTabFrame};
    for (std::size_t i = 0; i < tabLabels.size(); ++i)
        if (auto tab = view.Tabs().ButtonAt(static_cast<int>(i)))
            tab->SetLabel(_localization->Get(tabLabels[i]));

    // Building again would append to the cell lists and subscribe to the cells' taps a second
    // time.
    if (!_built)
    {
        BuildGrids();
        _built = true;
    }
    // Cells kept from an earlier opening may hold old ownership and equipped states, so they are
    // brought up to date before ShowTab selects one and the bottom part reads them.
    RefreshAll();
    ShowTab(true);
    // Linked to the view's destruction as well, so the loop ends with whichever comes first, the
    // close or the view.
    _effectPeriodCts.emplace(Engine::CancellationSource::Linked({View().DestroyToken()}));
    RunEffectPeriodLoopAsync(_effectPeriodCts->Token());
}

void ProfileEditPopupPresenter::BuildGrids()
{
    // Serves both grids. The frame flag picks the id prefix, the red dot path and the kind for the
    // service, and is turned round for EquippedId, which asks for the icon tab.
    const auto fill = [this](CellListView& grid, Cells& cells, const auto& rows, bool isFrame) {
        grid.Show(rows.size(), [&](Engine::SceneObject& object, std::size_t index) {
            auto cell = object.GetComponent<ProfileCosmeticItemView>();
            if (!cell)
                return;
            const auto& row = rows[index];
            // Gives each cell an id made of its kind and row, for example "frameCell7" for frame
            // 7, so an icon and a frame with the same number stay apart.
            object.SetId((isFrame ? "frameCell" : "iconCell") + std::to_string(row.Id));
            cell->Initialize(row.Id, row.SpriteAddressable, row.NameKey.empty() ? "" : _localization->Get(row.NameKey),
                             _service->IsOwned(isFrame, row.Id), row.Id == EquippedId(!isFrame),
                             isFrame ? Contracts::RedDotPaths::ProfileFrameNewLeaf(row.Id)
                                     : Contracts::RedDotPaths::ProfileIconNewLeaf(row.Id));
            cell->Clicked.Add({this, &ProfileEditPopupPresenter::OnCellClicked});
            cells.push_back(cell);
        });
    };
    fill(View().IconGrid(), _iconCells, _service->GetIcons(), false);
    fill(View().FrameGrid(), _frameCells, _service->GetFrames(), true);
}

// Returns 0 when nothing is equipped, which OnEquipClicked treats as no selection.
std::int32_t ProfileEditPopupPresenter::EquippedId(bool isIconTab) const
{
    if (isIconTab)
    {
        auto icon = _service->TryGetEquippedIcon();
        return icon ? icon->Id : 0;
    }
    auto frame = _service->TryGetEquippedFrame();
    return frame ? frame->Id : 0;
}

// Updates both grids, not just the visible one, so a tab change finds its cells current. The
// equipped ids are read once before the loops.
void ProfileEditPopupPresenter::RefreshAll()
{
    const auto icon = EquippedId(true);
    const auto frame = EquippedId(false);
    for (const auto& cell : _iconCells)
        if (cell)
            cell->Refresh(_service->IsOwned(false, cell->Id()), cell->Id() == icon);
    for (const auto& cell : _frameCells)
        if (cell)
            cell->Refresh(_service->IsOwned(true, cell->Id()), cell->Id() == frame);
}

void ProfileEditPopupPresenter::ShowTab(bool isIconTab)
{
    // Set before the selection, since the bottom part that SelectById updates depends on the
    // current tab.
    _isIconTab = isIconTab;
    View().SetTab(isIconTab);
    SelectById(EquippedId(isIconTab));
}

void ProfileEditPopupPresenter::SelectById(std::int32_t id)
{
    // Stays empty when no visible cell has the id, and UpdateBottom then clears the bottom part.
    Engine::Handle<ProfileCosmeticItemView> selection;
    for (const auto& cell : VisibleCells())
        if (cell)
        {
            cell->SetSelected(cell->Id() == id);
            if (cell->Id() == id)
                selection = cell;
        }
    _selectedId = id;
    UpdateBottom(selection);
}

void ProfileEditPopupPresenter::OnTabClicked(int tab)
{
    if (tab == 0 || tab == 1)
        ShowTab(tab == 0);
}

// Does what SelectById does and also marks the item as viewed, which the automatic selection on
// opening or on a tab change does not.
void ProfileEditPopupPresenter::OnCellClicked(std::int32_t id)
{
    Engine::Handle<ProfileCosmeticItemView> tapped;
    for (const auto& cell : VisibleCells())
        if (cell)
        {
            cell->SetSelected(cell->Id() == id);
            if (cell->Id() == id)
                tapped = cell;
        }
    _selectedId = id;
    _service->MarkViewed(!_isIconTab, id);
    UpdateBottom(tapped);
}

void ProfileEditPopupPresenter::UpdateBottom(const Engine::Handle<ProfileCosmeticItemView>& cell)
{
    auto& view = View();
    if (!cell)
    {
        // The remembered text is cleared along with the shown one, so the loop compares empty with
        // empty and writes nothing until a cell is selected.
        _selectedCell = {};
        _renderedPeriodText.clear();
        view.SetSelectedInfo({}, {}, false);
        view.SetEffectPeriod({});
        _equipDimmed = false;
        view.SetEquipButton(false, _localization->Get(LocalizationKeys::UiProfileEquip), false);
        return;
    }
    std::string name;
    std::string description;
    // A generic lambda, because icon and frame rows are searched by the same code. If the row is
    // missing, name and description stay empty.
    const auto describe = [&](const auto& rows) {
        if (auto row = FindRow(rows, cell->Id()); row != rows.end())
        {
            name = _localization->Get(row->NameKey);
            description = BuildDescription(*cell, row->UnlockDescriptionKey);
        }
    };
    if (_isIconTab)
        describe(_service->GetIcons());
    else
        describe(_service->GetFrames());
    view.SetSelectedInfo(std::move(name), std::move(description), IsFrameEffectActive(cell));
    // Must come before the forced refresh, which reads the selected cell from this field.
    _selectedCell = cell;
    // Forced, because two frames can have the same period text, and the unforced path would then
    // skip the update of the active mark.
    RefreshEffectPeriod(true);

    // Starts from a dimmed button and lifts the dimming in one case: an owned item that isn't
    // equipped. A locked item and the equipped one each get their own label and stay dimmed.
    std::string_view label = LocalizationKeys::UiProfileEquip;
    _equipDimmed = true;
    if (!cell->IsOwned())
        label = LocalizationKeys::UiProfileLocked;
    else if (cell->IsEquipped())
        label = LocalizationKeys::UiProfileEquipped;
    else
        _equipDimmed = false;
    view.SetEquipButton(true, _localization->Get(label), _equipDimmed);
}

std::string ProfileEditPopupPresenter::BuildDescription(const ProfileCosmeticItemView& cell,
                                                        const std::string& unlockKey) const
{
    // An owned icon needs no text and an owned frame tells its effect; an item not yet owned tells
    // how to unlock it, if it has a key for that.
    if (cell.IsOwned())
    {
        if (_isIconTab)
            return {};
        const auto& frames = _service->GetFrames();
        const auto row = FindRow(frames, cell.Id());
        return row != frames.end() ? ProfileFrameEffectText::Build(_localization, *row) : std::string();
    }
    return unlockKey.empty() ? std::string() : _localization->Get(unlockKey);
}

bool ProfileEditPopupPresenter::IsFrameEffectActive(const Engine::Handle<ProfileCosmeticItemView>& cell) const
{
    return !_isIconTab && cell && cell->IsOwned() && _frameEffects && _frameEffects->IsEffectActive(cell->Id());
}

std::string ProfileEditPopupPresenter::BuildEffectPeriodText(const Engine::Handle<ProfileCosmeticItemView>& cell) const
{
    if (_isIconTab || !cell || !cell->IsOwned())
        return {};
    const auto& frames = _service->GetFrames();
    const auto row = FindRow(frames, cell->Id());
    // A frame without a target, a value or a positive duration has no period to show. A duration
    // of 0 days therefore gives an empty text, not the expired one.
    if (row == frames.end() || row->EffectTarget == ProfileFrameEffectTarget::None || row->EffectValue == 0 ||
        row->EffectDurationDays <= 0)
        return {};
    // A missing effect service gives the expired text as well.
    if (!_frameEffects || !_frameEffects->IsEffectActive(cell->Id()))
        return _localization->Get(LocalizationKeys::UiProfileFrameEffectExpired);
    // The remaining time is the expiry minus the current UTC time. Without a clock or an expiry
    // the text stays empty, although the effect is active.
    if (_time)
        if (auto expiry = _service->TryGetFrameEffectExpiry(cell->Id()))
            return _localization->Get(LocalizationKeys::UiProfileFrameEffectActive,
                                      std::array{Engine::FormatArg(ArkCountdownFormatter::Format(
                                          _localization, *expiry - _time->DateTimeUtcNow()))});
    return {};
}

void ProfileEditPopupPresenter::RefreshEffectPeriod(bool force)
{
    std::string text = _selectedCell ? BuildEffectPeriodText(_selectedCell) : std::string();
    // The loop comes here at each interval, and an unchanged text leaves the view alone.
    if (!force && text == _renderedPeriodText)
        return;
    _renderedPeriodText = text;
    View().SetEffectPeriod(std::move(text));
    // Goes with the text: when a countdown gives way to the expired text, the active mark is
    // updated in the same step.
    View().SetDescriptionEffectActive(IsFrameEffectActive(_selectedCell));
}

Engine::Task<> ProfileEditPopupPresenter::RunEffectPeriodLoopAsync(Engine::CancellationToken cancellation)
{
    while (!cancellation.IsCancellationRequested())
    {
        co_await Engine::RealDelay(EffectPeriodIntervalSeconds, cancellation);
        // The popup may have closed during the delay, so this is checked before the view is
        // touched.
        if (!IsOpen())
            co_return;
        RefreshEffectPeriod(false);
    }
}

void ProfileEditPopupPresenter::OnEquipClicked()
{
    // Refuses a locked or already equipped item, whose button is dimmed, and the id 0 of an empty
    // selection.
    if (_equipDimmed || _selectedId <= 0)
        return;
    if (!_service->Equip(!_isIconTab, _selectedId))
        return;
    // The cells must learn the new equipped state first, because SelectById ends in UpdateBottom,
    // which reads it from the cell to choose the button's label.
    RefreshAll();
    SelectById(_selectedId);
}

void ProfileEditPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
