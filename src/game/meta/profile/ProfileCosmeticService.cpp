/*
 * Serves the profile icons and frames from two lists that are read from the configs once, in the
 * constructor, and kept sorted by id. Questions about ownership, the equipped ids and effect
 * expiry go to the cosmetic model, while equipping, granting and sweeping are sent as commands.
 * The isFrame flag picks the icon or the frame side of a call. A new grant raises a mark on the
 * red-dot tree and the first viewing lowers it; the constructor brings the marks in line with the
 * model, since the tree is written only from here on.
 */
#include "game/meta/profile/ProfileCosmeticService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

namespace {

constexpr float ToastDuration = 1.0f;

} // namespace

// The id is reached through idOf because Row is a plain template parameter here; the rows are
// copied, so later changes to the configs don't show in the service.
template <typename Row>
std::vector<Row> ProfileCosmeticService::LoadSorted(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                    std::function<std::int32_t(const Row&)> idOf)
{
    std::vector<Row> rows;
    // Only a missing table counts as an empty catalogue; any other exception leaves the
    // constructor.
    try
    {
        rows = configs.GetConfigsList<Row>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return {};
    }
    // The sort is not stable, so rows that share an id may end up in either order.
    std::ranges::sort(rows, [&](const Row& a, const Row& b) { return idOf(a) < idOf(b); });
    return rows;
}

// The template's body is in this source file, so other sources can link only against the row types
// instantiated here and below. A new row type needs its own line.
template std::vector<ProfileIconConfig>
ProfileCosmeticService::LoadSorted<ProfileIconConfig>(const Tavrik::DataExtensions::IConfigsProvider&,
                                                      std::function<std::int32_t(const ProfileIconConfig&)>);
template std::vector<ProfileFrameConfig>
ProfileCosmeticService::LoadSorted<ProfileFrameConfig>(const Tavrik::DataExtensions::IConfigsProvider&,
                                                       std::function<std::int32_t(const ProfileFrameConfig&)>);

ProfileCosmeticService::ProfileCosmeticService(
    const Tavrik::DataExtensions::IConfigsProvider& configs, IProfileCosmeticModel& model,
    Tavrik::Services::Commands::ICommandService<ProfileCosmeticModel>& commands, Contracts::IToastService& toasts,
    const ILocalizationService& localization, Contracts::IRedDotService* redDots)
    : _model(model)
    , _commands(commands)
    , _toasts(toasts)
    , _localization(localization)
    , _redDots(redDots)
    , _icons(LoadSorted<ProfileIconConfig>(configs, [](const ProfileIconConfig& row) { return row.Id; }))
    , _frames(LoadSorted<ProfileFrameConfig>(configs, [](const ProfileFrameConfig& row) { return row.Id; }))
{
    // Needs the model, the red dots and both lists, so it runs in the body, after every member is
    // set.
    RefreshAllNewRedDots();
}

bool ProfileCosmeticService::IsOwned(bool isFrame, std::int32_t id) const
{
    return isFrame ? _model.IsFrameOwned(id) : _model.IsIconOwned(id);
}

std::int32_t ProfileCosmeticService::EquippedIconId() const
{
    return _model.EquippedIconId().Value();
}

std::int32_t ProfileCosmeticService::EquippedFrameId() const
{
    return _model.EquippedFrameId().Value();
}

// Looks for the equipped row among the owned ones, then for the first default row in id order.
// With id 7 stored but not owned and row 1 a default, it returns row 1 while EquippedIconId still
// gives 7. Empty only when the table has no default row either.
template <typename Row>
std::optional<Row> ProfileCosmeticService::EquippedOf(const std::vector<Row>& rows, bool isFrame,
                                                      std::int32_t equippedId) const
{
    for (const auto& row : rows)
        if (row.Id == equippedId && IsOwned(isFrame, row.Id))
            return row;
    // The stored id stays as it is; only what is shown falls back.
    for (const auto& row : rows)
        if (row.UnlockType == ProfileCosmeticUnlockType::Default)
            return row;
    return std::nullopt;
}

std::optional<ProfileIconConfig> ProfileCosmeticService::TryGetEquippedIcon() const
{
    return EquippedOf(_icons, false, EquippedIconId());
}

std::optional<ProfileFrameConfig> ProfileCosmeticService::TryGetEquippedFrame() const
{
    return EquippedOf(_frames, true, EquippedFrameId());
}

std::optional<ProfileFrameConfig> ProfileCosmeticService::TryGetFrame(std::int32_t frameId) const
{
    for (const auto& row : _frames)
        if (row.Id == frameId)
            return row;
    return std::nullopt;
}

bool ProfileCosmeticService::Equip(bool isFrame, std::int32_t id)
{
    // Ownership is the only test: an id that the model doesn't count as owned never reaches a
    // command, and the player is told by toast.
    if (!IsOwned(isFrame, id))
    {
        _toasts.Show(_localization.Get(LocalizationKeys::ToastProfileNotOwned), ToastDuration);
        return false;
    }
    if (isFrame)
        _commands.ExecuteCommand(EquipProfileFrameCommand{.Id = id});
    else
        _commands.ExecuteCommand(EquipProfileIconCommand{.Id = id});
    return true;
}

// Returns true only for a first grant. A repeated one sends no command and leaves the new mark
// alone, so an item already viewed doesn't light up again. The id is not looked up in the table.
bool ProfileCosmeticService::GrantOwnership(bool isFrame, std::int32_t id)
{
    if (IsOwned(isFrame, id))
        return false;
    if (isFrame)
        _commands.ExecuteCommand(GrantProfileFrameCommand{.Id = id});
    else
        _commands.ExecuteCommand(GrantProfileIconCommand{.Id = id});
    SetNewMark(isFrame, id, true);
    return true;
}

// Refuses an id without a row and a frame whose row has no effect target. Ownership is not asked
// for here; ProfileFrameEffectService tests it when it counts the bonuses.
bool ProfileCosmeticService::GrantFrameEffect(std::int32_t frameId, Engine::DateTime expiryUtc)
{
    auto frame = TryGetFrame(frameId);
    if (!frame || frame->EffectTarget == ProfileFrameEffectTarget::None)
        return false;
    _commands.ExecuteCommand(GrantProfileFrameEffectCommand{.Id = frameId, .ExpiryUtcBinary = expiryUtc.ToBinary()});
    return true;
}

std::optional<Engine::DateTime> ProfileCosmeticService::TryGetFrameEffectExpiry(std::int32_t frameId) const
{
    return _model.TryGetFrameEffectExpiry(frameId);
}

void ProfileCosmeticService::SweepExpiredFrameEffects()
{
    _commands.ExecuteCommand(SweepExpiredFrameEffectsCommand{});
}

void ProfileCosmeticService::MarkViewed(bool isFrame, std::int32_t id)
{
    // The model records the viewing and answers whether the item was still new, so the red-dot
    // leaf is written only on the first viewing.
    const bool wasNew = isFrame ? _model.MarkFrameViewed(id) : _model.MarkIconViewed(id);
    if (wasNew)
        SetNewMark(isFrame, id, false);
}

// Writes a value for every row, 0 as well as 1, so leaves left over from an earlier state are
// corrected too.
void ProfileCosmeticService::RefreshAllNewRedDots()
{
    for (const auto& icon : _icons)
        SetNewMark(false, icon.Id, _model.IsIconNew(icon.Id));
    for (const auto& frame : _frames)
        SetNewMark(true, frame.Id, _model.IsFrameNew(frame.Id));
}

void ProfileCosmeticService::SetNewMark(bool isFrame, std::int32_t id, bool isNew)
{
    // Without a red-dot service the new state lives in the model alone, and every caller may skip
    // the test.
    if (_redDots == nullptr)
        return;
    // Icons and frames have separate leaves, so an icon and a frame with the same id don't share a
    // mark.
    const auto path =
        isFrame ? Contracts::RedDotPaths::ProfileFrameNewLeaf(id) : Contracts::RedDotPaths::ProfileIconNewLeaf(id);
    _redDots->SetLeafValue(path, isNew ? 1 : 0);
}

} // namespace Quellmark
