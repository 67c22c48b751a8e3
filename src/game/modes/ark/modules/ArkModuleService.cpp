/*
 * Keeps the lists of owned, active and newly gained module ids in the saved progress record, and
 * answers effect questions from numbers parsed out of the module rows at construction. A grant
 * appends to those lists, lights the module's red dot and saves; marking a module seen takes the
 * dot away again, and toggling edits the active list alone. The lists are read from the record on
 * each call, so a season change needs no reload here, just a new publishing of the marks.
 */
#include "game/modes/ark/modules/ArkModuleService.h"

#include "engine/core/Numbers.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/ArkListText.h"

#include <algorithm>

namespace Quellmark::Modes {
namespace {

using Tavrik::Services::MainInstaller;

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::ranges::find(ids, id) != ids.end();
}

// Looked up on each call, so a red dot service registered after this one is still found; null when
// there is none.
Contracts::IRedDotService* RedDots()
{
    auto found = MainInstaller::TryResolve<Contracts::IRedDotService>();
    return found ? found->get() : nullptr;
}

void SetNewMark(std::int32_t moduleId, bool on)
{
    if (auto* redDots = RedDots())
        redDots->SetLeafValue(Contracts::RedDotPaths::ArkModuleNewLeaf(moduleId), on ? 1 : 0);
}

} // namespace

ArkModuleService::ArkModuleService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                   Tavrik::Services::IDataService* dataService,
                                   Tavrik::Services::Commands::ICommandService<ArkWalletModel>* walletCommandService)
    : _store(dataService, nullptr, nullptr)
    , _walletCommands(ArkRequired(walletCommandService, "walletCommandService"))
{
    const auto& configs = ArkRequired(configsProvider, "configsProvider");
    for (const auto& row : ArkRows<ArkModuleConfig>(configs))
    {
        // The first row of a repeated id wins, and _tableOrder gets each id once.
        if (_modules.contains(row.Id))
            continue;
        _tableOrder.push_back(row.Id);
        _modules.emplace(row.Id, Module{row.EffectType, ParseEffectValues(row.EffectValues)});
    }
    // Marks saved in an earlier session are shown at once, before any season message arrives.
    PublishNewMarks();
    if (auto broker = MainInstaller::TryResolve<Tavrik::Services::IMessageBrokerService>(); broker && *broker)
    {
        _broker = broker->get();
        _broker->Subscribe<ArkSeasonStateChangedMessage>({this, &ArkModuleService::OnSeasonStateChanged});
    }
}

ArkModuleService::~ArkModuleService()
{
    // The broker holds a callback bound to this object, so it has to be dropped before the object
    // goes.
    if (_broker)
        _broker->UnsubscribeAll(this);
}

std::vector<float> ArkModuleService::ParseEffectValues(std::string_view text)
{
    std::vector<float> values;
    // An unreadable piece keeps its place, so "0.5|x|3" gives 0.5, 0 and 3, and index 2 still
    // means the third value.
    for (auto piece : ArkListText::Split(text))
        values.push_back(ArkListText::ReadFloat(piece).value_or(0.0f));
    return values;
}

const std::vector<std::int32_t>& ArkModuleService::OwnedModules() const
{
    return _store.Progress().OwnedModules;
}

const std::vector<std::int32_t>& ArkModuleService::ActiveModules() const
{
    return _store.Progress().ActiveModules;
}

bool ArkModuleService::IsOwned(std::int32_t moduleId) const
{
    return Holds(OwnedModules(), moduleId);
}

bool ArkModuleService::IsActive(std::int32_t moduleId) const
{
    return Holds(ActiveModules(), moduleId);
}

void ArkModuleService::GrantModule(std::int32_t moduleId)
{
    // An unknown or already owned id changes nothing, so a repeated grant does not pay the gem
    // bonus again.
    if (!_modules.contains(moduleId) || IsOwned(moduleId))
        return;
    // Asked before the module joins, so that a new gem-bonus module does not pay for itself.
    if (const auto bonus = TryGetActiveModuleEffectValue(ArkModuleEffectType::ModuleGainGemBonus, 0))
        if (const auto gems = Engine::RoundToInt(*bonus); gems > 0)
            _walletCommands.ExecuteCommand(AddArkCurrencyCommand{.Type = ArkCurrencyType::ArkGem, .Amount = gems});
    auto& progress = _store.Progress();
    progress.OwnedModules.push_back(moduleId);
    // Each list is checked by itself, so an id left over in one of them is not added twice.
    if (!Holds(progress.ActiveModules, moduleId))
        progress.ActiveModules.push_back(moduleId);
    if (!Holds(progress.NewModuleIds, moduleId))
    {
        progress.NewModuleIds.push_back(moduleId);
        SetNewMark(moduleId, true);
    }
    _store.Save();
}

void ArkModuleService::MarkModuleSeen(std::int32_t moduleId)
{
    auto& ids = _store.Progress().NewModuleIds;
    const auto found = std::ranges::find(ids, moduleId);
    // Nothing is saved for a module that carries no mark, so viewing it again costs no write.
    if (found == ids.end())
        return;
    ids.erase(found);
    SetNewMark(moduleId, false);
    _store.Save();
}

// Returns whether the module ends up in the asked state, so a request that changes nothing is true
// without a save. Ownership is asked for when switching on, not when switching off. A module
// switched off and on again moves to the end of the list.
bool ArkModuleService::SetActive(std::int32_t moduleId, bool active)
{
    auto& activeIds = _store.Progress().ActiveModules;
    const auto found = std::ranges::find(activeIds, moduleId);
    if (active)
    {
        if (!IsOwned(moduleId))
            return false;
        if (found != activeIds.end())
            return true;
        activeIds.push_back(moduleId);
    }
    else
    {
        if (found == activeIds.end())
            return true;
        activeIds.erase(found);
    }
    _store.Save();
    return true;
}

// Sums the value at that position over the active modules of the type: two of them with 0.25 and
// 0.5 at index 0 give 0.75. A module with too few values is passed over, and nullopt, unlike 0,
// says that none contributed.
std::optional<float> ArkModuleService::TryGetActiveModuleEffectValue(ArkModuleEffectType type,
                                                                     std::int32_t valueIndex) const
{
    if (type == ArkModuleEffectType::None || valueIndex < 0)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(valueIndex);
    float value = 0.0f;
    bool hit = false;
    for (auto id : ActiveModules())
    {
        const auto module = _modules.find(id);
        if (module == _modules.end() || module->second.EffectType != type || module->second.Values.size() <= index)
            continue;
        value += module->second.Values[index];
        hit = true;
    }
    return hit ? std::optional(value) : std::nullopt;
}

// Active ids that the module table lacks are left out, so the count can be below the size of the
// list.
std::int32_t ArkModuleService::GetActiveModuleCount() const
{
    return static_cast<std::int32_t>(
        std::ranges::count_if(ActiveModules(), [this](std::int32_t id) { return _modules.contains(id); }));
}

// Each table module gets a value, 0 as well as 1, so marks left from before a season change are
// cleared too.
void ArkModuleService::PublishNewMarks()
{
    const auto& fresh = _store.Progress().NewModuleIds;
    for (auto id : _tableOrder)
        SetNewMark(id, Holds(fresh, id));
}

void ArkModuleService::OnSeasonStateChanged(const ArkSeasonStateChangedMessage&)
{
    PublishNewMarks();
}

} // namespace Quellmark::Modes
