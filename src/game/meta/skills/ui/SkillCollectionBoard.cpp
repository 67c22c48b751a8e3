/*
 * Builds a grid of skill cells from the configs and keeps each cell in line with the collection
 * service. Build creates the cells first, then starts the sprite loads and subscribes to
 * level-ups; the loaded icons and backgrounds are handed to the cells when all loads have ended.
 * Cells and their config rows sit in two parallel lists, and most steps find a cell through the
 * index of its row. The asynchronous methods hold the board alive while they wait, and test the
 * disposed flag afterwards because Dispose may have emptied those lists in the meantime.
 */
#include "game/meta/skills/ui/SkillCollectionBoard.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IToastService.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/types/ElementTypeExtensions.h"
#include "game/data/types/SkillId.h"
#include "game/meta/skills/ui/SkillCollectionCellView.h"
#include "game/meta/skills/ui/SkillCollectionDetailPopupPresenter.h"
#include "game/meta/skills/ui/SkillCollectionTabView.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

constexpr int SectionCount = 3;

// Gives no value when element and grade of the row form no skill id; BuildGrid leaves such rows
// out.
std::optional<SkillId> SkillOfRow(const SkillConfig& row)
{
    return SkillId::TryFromElementId(row.ElementId, row.Grade);
}

// Null when no asset catalog is registered. The board then still works, but its loads end at once
// and the cells keep the images they have.
std::shared_ptr<SpriteHandleScope> MakeSpriteScope()
{
    auto access = Tavrik::Services::MainInstaller::TryResolve<IAssetCatalogAccess>();
    if (!access || !*access)
        return nullptr;
    return std::make_shared<SpriteHandleScope>((*access)->Catalog());
}

} // namespace

SkillCollectionBoard::SkillCollectionBoard(Engine::Handle<SkillCollectionTabView> view,
                                           SkillCollectionBoardServices services)
    : _view(std::move(view))
    , _services(std::move(services))
    , _sprites(MakeSpriteScope())
{}

SkillCollectionBoard::~SkillCollectionBoard()
{
    Dispose();
}

// The board must already be owned by a shared_ptr, because the load started here calls
// shared_from_this, which throws otherwise.
void SkillCollectionBoard::Build()
{
    if (!_self.HasOwner())
        _self = Engine::OwnerRef(this);
    BuildGrid();
    // Starts after BuildGrid because it reads the icon addresses from the rows collected there.
    // The task is kept so that AssetsLoaded can wait for it.
    _assetLoadTask = LoadAllAssetsAsync();
    if (_services.MessageBroker && !_subscribed)
    {
        _services.MessageBroker->Subscribe<SkillLevelUpMessage>(
            {_self, [this](const SkillLevelUpMessage& message) { OnSkillLevelUp(message); }});
        _subscribed = true;
    }
}

void SkillCollectionBoard::BuildGrid()
{
    if (!_view || !_services.Configs)
        return;
    // Rows are sorted into one bucket per element first, so the cells of a section keep the order
    // of the config list even if the elements are mixed there.
    std::array<std::vector<SkillConfig>, SectionCount> sections;
    for (const auto& row : _services.Configs->GetConfigsList<SkillConfig>())
    {
        const auto skill = SkillOfRow(row);
        if (!skill || !IsSkillElement(skill->Element))
            continue;
        const auto index = ToSkillIndex(skill->Element);
        if (index >= 0 && index < SectionCount)
            sections[static_cast<std::size_t>(index)].push_back(row);
    }
    const auto grids = _view->SectionGrids();
    const auto& prefab = _view->CellPrefab();
    // Stops at the shorter of the two lists: with two grids in the view, the third section gets no
    // cells.
    for (std::size_t i = 0; i < sections.size() && i < grids.size(); ++i)
    {
        for (const auto& row : sections[i])
        {
            if (!prefab)
                break;
            auto object = Engine::SceneObject::Clone(prefab, grids[i]);
            // Each cell is reachable by its skill, as the other boards' cells are by theirs.
            object->SetId("skillCell" + std::to_string(row.Id));
            object->SetActive(true);
            auto cell = object->GetComponent<SkillCollectionCellView>();
            // A clone without the cell component is dropped before either list grows; otherwise
            // every later cell would be paired with the wrong row.
            if (!cell)
            {
                object->Destroy();
                continue;
            }
            // Both lists grow together, so _cells[i] belongs to _orderedConfigs[i]. ApplyCellState
            // relies on this and needs both entries in place before it is called.
            _cells.push_back(cell);
            _orderedConfigs.push_back(row);
            ApplyCellState(_cells.size() - 1);
            cell->SetClickListener({_self, [this](std::int32_t configId) { OnCellClickedAsync(configId); }});
        }
    }
    _view->ForceRebuildLayout();
}

// Reads the state afresh from the collection, so it can be repeated at will. A level below 1 means
// the skill is not owned and shows the lock.
void SkillCollectionBoard::ApplyCellState(std::size_t index)
{
    if (index >= _cells.size() || !_cells[index] || !_services.Collection)
        return;
    const auto& row = _orderedConfigs[index];
    const auto skill = SkillId::FromConfigId(row.Id);
    const auto level = _services.Collection->GetSkillLevel(skill);
    if (level < 1)
        _cells[index]->SetLocked(row.Id);
    else
        _cells[index]->SetUnlocked(row.Id, level, _services.Collection->IsNew(skill),
                                   _services.Collection->CanLevelUp(skill));
}

void SkillCollectionBoard::Refresh()
{
    for (std::size_t i = 0; i < _cells.size(); ++i)
        ApplyCellState(i);
}

void SkillCollectionBoard::PlayAppearStagger()
{
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        if (!_cells[i])
            continue;
        const float delay = static_cast<float>(std::max(0, _orderedConfigs[i].Grade - 1)) * CellAppearStaggerSeconds;
        UiAnimationUtility::CellAppearAsync(_cells[i]->Owner().GetComponent<Engine::Ui::RectTransform>(), {}, delay,
                                            CellAppearDurationSeconds, _self);
    }
}

// The address is taken by value because the coroutine may outlive the caller's string. The flag
// picks the array: frames go to the detail popup, backgrounds to the cells.
Engine::Task<> SkillCollectionBoard::LoadGradeSpriteAsync(std::string address, std::size_t slot, bool frame)
{
    auto self = shared_from_this();
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    auto sprite = co_await sprites->LoadAsync(std::move(address));
    // Dispose has already reset the arrays by then, and storing a late sprite would make the board
    // hold it again.
    if (_disposed || slot >= _gradeBackgrounds.size())
        co_return;
    (frame ? _gradeFrames : _gradeBackgrounds)[slot] = std::move(sprite);
}

Engine::Task<> SkillCollectionBoard::LoadAllAssetsAsync()
{
    auto self = shared_from_this();
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    std::vector<Engine::Task<>> loads;
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> icons;
    for (const auto& row : _orderedConfigs)
        if (!row.IconAddressable.empty())
            icons.push_back(sprites->LoadAsync(row.IconAddressable));
    // Grades count from 1 and slots from 0, so the sprites of grade 1 land in slot 0 and those of
    // grade 6 in slot 5.
    for (std::int32_t grade = SkillId::MinGrade; grade <= SkillId::MaxGrade; ++grade)
    {
        const auto slot = static_cast<std::size_t>(grade - 1);
        loads.push_back(LoadGradeSpriteAsync(AddressableKeys::SkillCellBackground(grade), slot, false));
        loads.push_back(LoadGradeSpriteAsync(AddressableKeys::SkillGradeFrame(grade), slot, true));
    }
    // The icon results are not used here; the wait only makes sure that TryGet below is asked
    // after the loads have ended.
    co_await Engine::WhenAll(icons);
    co_await Engine::WhenAll(loads);
    if (_disposed)
        co_return;
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        if (!_cells[i])
            continue;
        const auto& row = _orderedConfigs[i];
        // An icon that TryGet cannot supply is skipped, so one failed load does not keep the other
        // cells from getting theirs.
        if (!row.IconAddressable.empty())
            if (auto icon = sprites->TryGet(row.IconAddressable))
                _cells[i]->SetIcon(std::move(icon));
        const auto slot = row.Grade - 1;
        if (slot >= 0 && slot < static_cast<std::int32_t>(_gradeBackgrounds.size()) && _gradeBackgrounds[slot])
            _cells[i]->SetBackground(_gradeBackgrounds[slot]);
    }
}

// Returns at once when Build has not started a load.
Engine::Task<> SkillCollectionBoard::AssetsLoaded()
{
    if (_assetLoadTask)
        co_await *_assetLoadTask;
}

// Asks the collection for the level again instead of trusting what the cell shows. A locked skill
// only brings up a toast, and only if both toast and localization are present.
Engine::Task<> SkillCollectionBoard::OnCellClickedAsync(std::int32_t configId)
{
    auto self = shared_from_this();
    if (_disposed || !_services.Collection)
        co_return;
    const auto skill = SkillId::FromConfigId(configId);
    if (_services.Collection->GetSkillLevel(skill) < 1)
    {
        if (_services.Toast && _services.Localization)
            _services.Toast->Show(_services.Localization->Get(LocalizationKeys::ToastSkillLocked), LockedToastSeconds);
        co_return;
    }
    // Takes only sprites that are already loaded. A tap during loading therefore opens the popup
    // with an empty icon or frame instead of waiting.
    SkillCollectionDetailData data;
    data.SkillId = skill;
    const auto row = std::find_if(_orderedConfigs.begin(), _orderedConfigs.end(),
                                  [configId](const SkillConfig& config) { return config.Id == configId; });
    if (row != _orderedConfigs.end() && !row->IconAddressable.empty() && _sprites)
        data.IconSprite = _sprites->TryGet(row->IconAddressable);
    const auto slot = skill.Grade - 1;
    if (slot >= 0 && slot < static_cast<std::int32_t>(_gradeFrames.size()))
        data.GradeFrameSprite = _gradeFrames[static_cast<std::size_t>(slot)];
    if (!_services.Ui)
        co_return;
    co_await _services.Ui->OpenUiAsync<SkillCollectionDetailPopupPresenter>(std::move(data));
    // The popup marks a new skill as viewed, while the board listens only for level-ups, so this
    // refresh is what lets the badge go.
    if (!_disposed)
        Refresh();
}

// Touches just the cell of the levelled skill; an id without a cell on this board is ignored.
void SkillCollectionBoard::OnSkillLevelUp(const SkillLevelUpMessage& message)
{
    const auto configId = message.SkillId.ToConfigId();
    for (std::size_t i = 0; i < _orderedConfigs.size(); ++i)
        if (_orderedConfigs[i].Id == configId)
        {
            ApplyCellState(i);
            return;
        }
}

// The cells appear in board order, whatever the order of the ids. The task ends when the
// animations have been started, not when they have finished.
Engine::Task<> SkillCollectionBoard::PlayNewSkillRevealAsync(std::vector<std::int32_t> newConfigIds)
{
    auto self = shared_from_this();
    if (newConfigIds.empty())
        co_return;
    std::vector<Engine::Handle<SkillCollectionCellView>> revealed;
    for (std::size_t i = 0; i < _orderedConfigs.size(); ++i)
    {
        if (std::find(newConfigIds.begin(), newConfigIds.end(), _orderedConfigs[i].Id) == newConfigIds.end())
            continue;
        if (!_cells[i])
            continue;
        // Shrunk before the first wait, so that the new cells are not seen at full size while the
        // sprites load.
        _cells[i]->Owner().Transform().SetLocalScale(Engine::Vector2::Zero());
        revealed.push_back(_cells[i]);
    }
    if (revealed.empty())
        co_return;
    co_await AssetsLoaded();
    if (_disposed)
        co_return;
    co_await Engine::Delay(RevealStartDelaySeconds);
    if (_disposed)
        co_return;
    // Counts only revealed cells, so there are no gaps for the others: the third one starts 2 *
    // 0.08 = 0.16 seconds after the first. Handles are tested again since a cell may have gone
    // during the waits.
    for (std::size_t k = 0; k < revealed.size(); ++k)
        if (revealed[k])
            UiAnimationUtility::CellAppearAsync(revealed[k]->Owner().GetComponent<Engine::Ui::RectTransform>(), {},
                                                static_cast<float>(k) * RevealStaggerSeconds, RevealDurationSeconds,
                                                _self);
}

// Can be called repeatedly, and the destructor calls it too. A waiting coroutine holds the board
// alive, so the owner must call this itself to stop the board early rather than just let go of it.
void SkillCollectionBoard::Dispose()
{
    if (_disposed)
        return;
    // Set first, so that any coroutine resuming from here on leaves the cleared lists alone.
    _disposed = true;
    if (_services.MessageBroker && _subscribed)
        _services.MessageBroker->Unsubscribe<SkillLevelUpMessage>(_self);
    _subscribed = false;
    // Tweens end before the cells they move are destroyed.
    if (_self.HasOwner())
        UiAnimationUtility::KillAll(_self);
    for (const auto& cell : _cells)
        if (cell)
        {
            cell->RemoveClickListener();
            cell->Owner().Destroy();
        }
    _cells.clear();
    _orderedConfigs.clear();
    if (_sprites)
        _sprites->Dispose();
    _gradeBackgrounds = {};
    _gradeFrames = {};
}

} // namespace Quellmark::Ui
