/*
 * Loads the skill sprites for a unit's requirements, writes the needed counts into the grid's
 * cells and fades the grid in. OnSetData hides the grid, collects the counts and starts
 * BindAllCellsAsync; whichever comes last, the end of that binding or OnOpened, shows the cells.
 * _bindGeneration ties the steps together: new data and the close both raise it, and a coroutine
 * that holds an older number stops at its next check.
 */
#include "game/ui/lobby/units/UnitSummonConditionPopupPresenter.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/types/SkillId.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/battle/skills/SkillCellView.h"

#include <vector>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<UnitSummonConditionPopupPresenter> registrar;

using SpriteLoad = Engine::Task<std::shared_ptr<Engine::Sprite>>;

// Turns a cancelled load into a null sprite, so one cancellation does not end the caller's loop
// and the results keep their positions. Other errors still pass through.
Engine::Task<std::shared_ptr<Engine::Sprite>> AwaitQuietly(SpriteLoad load)
{
    try
    {
        co_return co_await load;
    }
    catch (const Engine::CancelledError&)
    {
        co_return nullptr;
    }
}

} // namespace

// Fills just what is missing, so it can run before both the data and the opening. OnClosed drops
// the sprite scope, and the next call here makes a new one. The catalog may be absent; _sprites
// then stays null and no cells are bound.
void UnitSummonConditionPopupPresenter::EnsureResolved()
{
    if (!_configs)
        _configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!_sprites)
        if (auto catalog = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
            _sprites = std::make_shared<SpriteHandleScope>(catalog->Catalog());
}

void UnitSummonConditionPopupPresenter::OnSetData()
{
    EnsureResolved();
    // Hidden and transparent first, so the cells of an earlier unit are not seen while the new
    // sprites load.
    View().SetCellsActive(false);
    View().SetContentAlpha(0);
    const auto unitId = Data().UnitConfigId;
    if (!_configs->TryGetConfig<UnitConfig>(unitId))
    {
        Close(false);
        return;
    }
    // The counts must be ready before the binding starts, because it reads _requiredCounts and can
    // finish without waiting.
    CollectRequirements(unitId);
    (void)BindAllCellsAsync(++_bindGeneration);
}

void UnitSummonConditionPopupPresenter::CollectRequirements(std::int32_t unitConfigId)
{
    // Cleared first, so skills that just the previous unit needed go back to locked.
    _requiredCounts.fill(0);
    const auto unit = _configs->TryGetConfig<UnitConfig>(unitConfigId);
    if (!unit)
        return;
    UnitRequirements::ForEachRequirement(*unit, [this](SkillId skill, std::int32_t count) {
        // Fire, ice and thunder by grade; another element falls outside the grid.
        const auto index = skill.ToGridIndex();
        // With 18 cells, indexes 0 to 17 are kept and 18 or -1 is dropped. If a skill is listed
        // twice, the later count replaces the earlier one.
        if (index >= 0 && index < static_cast<std::int32_t>(_requiredCounts.size()))
            _requiredCounts[static_cast<std::size_t>(index)] = count;
    });
}

// The background's binding ends with the close.
void UnitSummonConditionPopupPresenter::OnOpened()
{
    EnsureResolved();
    Bind(View().BackgroundButton(), {this, &UnitSummonConditionPopupPresenter::OnBackgroundClicked});
    Bind(View().CloseButton(), {this, &UnitSummonConditionPopupPresenter::OnBackgroundClicked});
    // A binding whose loads were all at hand has finished before the opening; its cells show now.
    if (_boundGeneration == _bindGeneration && !View().AreCellsActive())
    {
        View().SetCellsActive(true);
        (void)FadeInAsync(_bindGeneration);
    }
}

void UnitSummonConditionPopupPresenter::OnBackgroundClicked()
{
    Close(false);
}

void UnitSummonConditionPopupPresenter::OnClosed()
{
    // Stops the bindings and fades still running, and keeps the next opening from taking the old
    // binding for a finished one.
    ++_bindGeneration;
    // Disposed explicitly, because a running binding may share the scope and resetting this
    // pointer alone would not end it.
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

bool UnitSummonConditionPopupPresenter::IsCurrent(std::uint32_t generation) const
{
    return IsAlive() && generation == _bindGeneration;
}

Engine::Task<> UnitSummonConditionPopupPresenter::BindAllCellsAsync(std::uint32_t generation)
{
    // The smaller of the two sizes, so the same index is valid for the view's cells and for the
    // counts.
    const auto cells = std::min(View().CellCount(), _requiredCounts.size());
    if (cells == 0 || !_sprites)
        co_return;
    // An own reference keeps the scope object alive if the close resets _sprites during a wait.
    auto sprites = _sprites;
    std::vector<SpriteLoad> icons;
    for (std::size_t i = 0; i < cells; ++i)
    {
        const auto skill = SkillId::FromGridIndex(static_cast<std::int32_t>(i));
        const auto row = _configs->TryGetConfig<SkillConfig>(skill.ToConfigId());
        // A skill without a config row still adds a load, so iconSprites[i] belongs to cell i.
        icons.push_back(sprites->LoadAsync(row ? row->IconAddressable : std::string()));
    }
    std::vector<SpriteLoad> backgrounds;
    for (std::int32_t grade = SkillId::MinGrade; grade <= SkillId::MaxGrade; ++grade)
        backgrounds.push_back(sprites->LoadAsync(std::string(CellBackgroundPrefix) + std::to_string(grade)));
    std::vector<std::shared_ptr<Engine::Sprite>> iconSprites;
    for (auto& load : icons)
        iconSprites.push_back(co_await AwaitQuietly(std::move(load)));
    std::vector<std::shared_ptr<Engine::Sprite>> backgroundSprites;
    for (auto& load : backgrounds)
        backgroundSprites.push_back(co_await AwaitQuietly(std::move(load)));
    // One check is enough for the whole loop below, as nothing in it waits.
    if (!IsCurrent(generation))
        co_return;

    auto& view = View();
    for (std::size_t i = 0; i < cells; ++i)
    {
        auto cell = view.GetCell(i);
        if (!cell)
            continue;
        const auto count = _requiredCounts[i];
        if (count < 1)
        {
            cell->SetLockedSolo();
            continue;
        }
        const auto grade = SkillId::FromGridIndex(static_cast<std::int32_t>(i)).Grade;
        // Backgrounds were loaded from MinGrade upwards, so MinGrade reads entry 0 and MinGrade +
        // 2 reads entry 2.
        if (const auto& background = backgroundSprites[static_cast<std::size_t>(grade - SkillId::MinGrade)])
            cell->SetBackground(background);
        if (iconSprites[i])
            cell->SetIcon(iconSprites[i]);
        cell->SetActive(count, 0, count + 1, false);
    }
    // Recorded before the open test: if the popup is not open yet, OnOpened finds the matching
    // number and shows the cells itself.
    _boundGeneration = generation;
    if (!IsOpen())
        co_return;
    view.SetCellsActive(true);
    co_await FadeInAsync(generation);
}

Engine::Task<> UnitSummonConditionPopupPresenter::FadeInAsync(std::uint32_t generation)
{
    // Without a duration the content shows at once, and the division below is never by zero.
    if (_fadeInDuration <= 0)
    {
        View().SetContentAlpha(1);
        co_return;
    }
    float elapsed = 0;
    while (elapsed < _fadeInDuration)
    {
        if (!IsCurrent(generation))
            co_return;
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        // With 0.18 seconds, 0.09 elapsed gives 0.5. The last step can overshoot, 0.20 giving
        // about 1.11, which the view clamps to 1.
        View().SetContentAlpha(elapsed / _fadeInDuration);
        co_await Engine::NextFrame();
    }
    // Checked again, since the popup may have closed or taken new data during the last frame's
    // wait.
    if (IsCurrent(generation))
        View().SetContentAlpha(1);
}

} // namespace Quellmark::Ui
