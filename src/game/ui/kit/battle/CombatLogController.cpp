/*
 * Listens to three broker messages and writes a line to the view for each one that has a text.
 * Relic and sub-skill procs first get their line from a cache kept by id, then pass the cooldown
 * in TryPush; box drops go straight to the view. The handlers run from the constructor's
 * subscriptions until Dispose, and each does nothing once the controller is disposed or the view
 * handle is empty.
 */
#include "game/ui/kit/battle/CombatLogController.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/battle/CombatLogView.h"

namespace Quellmark::Ui {

namespace {

// The card effect that grants a unit a sub-skill, by name or number.
bool IsGrantSubSkill(std::string_view type)
{
    return type == "UnitGrantSubSkill" || type == "50";
}

} // namespace

CombatLogController::CombatLogController(Tavrik::Services::IMessageBrokerService& broker,
                                         Contracts::IRelicService* relics, ILocalizationService& localization,
                                         Tavrik::DataExtensions::IConfigsProvider& configs,
                                         Engine::Handle<CombatLogView> view)
    : _broker(broker)
    , _relics(relics)
    , _localization(localization)
    , _configs(configs)
    , _view(std::move(view))
{
    // The broker is handed this object's address here, so Dispose has to take all three
    // subscriptions back before the object goes.
    _broker.Subscribe<RelicProcMessage>({this, &CombatLogController::OnRelicProc});
    _broker.Subscribe<UnitSubSkillProcMessage>({this, &CombatLogController::OnUnitSubSkillProc});
    _broker.Subscribe<StageBoxAcquiredMessage>({this, &CombatLogController::OnStageBoxAcquired});
}

CombatLogController::~CombatLogController()
{
    // Dispose alone leaves the token running; destruction is what ends it here.
    _lifetime.End();
    Dispose();
}

void CombatLogController::Dispose()
{
    // A HUD may dispose the controller before destroying it, and the destructor then comes here
    // again. Without the flag that second pass would clear the view once more, along with lines
    // another controller may have written since.
    if (_disposed)
        return;
    _disposed = true;
    _broker.Unsubscribe<RelicProcMessage>(this);
    _broker.Unsubscribe<UnitSubSkillProcMessage>(this);
    _broker.Unsubscribe<StageBoxAcquiredMessage>(this);
    if (_view)
        _view->Clear();
}

std::optional<std::string_view> CombatLogController::RelicLogKey(std::int32_t relicId)
{
    switch (relicId)
    {
    case 10: return LocalizationKeys::CombatLogRelicKillBonusMineral;
    case 12: return LocalizationKeys::CombatLogRelicManaRecovery;
    // Three relics share one sentence, but GetLogText still builds a line for each, since name and
    // value are looked up by relic id.
    case 14:
    case 15:
    case 16: return LocalizationKeys::CombatLogRelicAutoUpgrade;
    case 17: return LocalizationKeys::CombatLogRelicFreeCraft;
    case 18: return LocalizationKeys::CombatLogRelicRunStartGasBonus;
    case 23: return LocalizationKeys::CombatLogRelicHalfCostSale;
    case 24: return LocalizationKeys::CombatLogRelicLowHpGasBonus;
    default: return std::nullopt;
    }
}

void CombatLogController::OnRelicProc(const RelicProcMessage& message)
{
    if (_disposed || !_view)
        return;
    // The text is fetched before the cooldown is checked, so a suppressed proc costs a cache
    // lookup and the first one builds the line.
    TryPush(_lastLogTime, message.RelicId, GetLogText(message.RelicId));
}

std::optional<std::string> CombatLogController::GetLogText(std::int32_t relicId)
{
    if (auto cached = _textCache.find(relicId); cached != _textCache.end())
        return cached->second;
    const auto key = RelicLogKey(relicId);
    // This return comes before the cache is filled, so a relic without a line is looked up again
    // at its next proc.
    if (!key || !_relics)
        return std::nullopt;
    const std::string value =
        LocalizationServiceExtensions::FormatNumber(_localization, _relics->GetEffectValue(relicId), "0.#");
    const Engine::FormatArg valueArgs[] = {value};
    const std::string text = _localization.Get(*key, valueArgs);
    const auto row = _configs.TryGetConfig<RelicConfig>(relicId);
    // A relic without a config row still gets its line, with nothing between the brackets' colour
    // tags.
    const std::string name = row ? _localization.Get(row->NameKey) : std::string();
    std::string line = Engine::Format(LogFormat, name, text);
    _textCache.emplace(relicId, line);
    return line;
}

void CombatLogController::OnUnitSubSkillProc(const UnitSubSkillProcMessage& message)
{
    if (_disposed || !_view)
        return;
    TryPush(_unitLastLogTime, message.SubSkillId, GetUnitLogText(message.UnitConfigId, message.SubSkillId));
}

std::optional<std::string> CombatLogController::GetUnitLogText(std::int32_t unitConfigId, std::int32_t subSkillId)
{
    if (auto cached = _unitTextCache.find(subSkillId); cached != _unitTextCache.end())
        return cached->second;
    // Stays empty when the unit has no config. The empty result is cached as well, and TryPush
    // drops it.
    std::optional<std::string> line;
    if (const auto unit = _configs.TryGetConfig<UnitConfig>(unitConfigId))
    {
        const std::string subSkillName = ResolveSubSkillDisplayName(subSkillId);
        const Engine::FormatArg nameArgs[] = {subSkillName};
        line = Engine::Format(UnitLogFormat, _localization.Get(unit->NameKey),
                              _localization.Get(LocalizationKeys::CombatLogUnitSubSkillProc, nameArgs));
    }
    _unitTextCache.emplace(subSkillId, line);
    return line;
}

std::string CombatLogController::ResolveSubSkillDisplayName(std::int32_t subSkillId)
{
    // Where the run's rules name sub-skills by cards, the card's name is tried first. A sub-skill
    // no card grants, or a name key without a text, falls through to the general name below.
    if (Contracts::CurrentRunRules().SubSkillsNamedByCards)
    {
        BuildArkCardNameKeys();
        if (auto found = _arkCardNameKeys->find(subSkillId); found != _arkCardNameKeys->end())
            if (auto text = _localization.TryGet(found->second))
                return *text;
    }
    return UnitSubSkillLocalization::ResolveName(_localization, _configs, subSkillId);
}

void CombatLogController::BuildArkCardNameKeys()
{
    if (_arkCardNameKeys)
        return;
    // Set before the configs are read, so a missing or empty table leaves an empty map and is not
    // read again at every new sub-skill.
    _arkCardNameKeys.emplace();
    std::vector<ArkCardConfig> cards;
    try
    {
        cards = _configs.GetConfigsList<ArkCardConfig>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return;
    }
    for (const auto& card : cards)
    {
        if (card.NameKey.empty() || card.EffectTypes.empty() || card.EffectValues.empty())
            continue;
        // Types and values are parallel lists matched by position. For types "Other|50" and values
        // "7|1203" only the second pair passes, and 1203 gets this card's name key. The loop stops
        // at the shorter list, so an entry without its partner is ignored.
        const auto types = Engine::Utf8::Split(card.EffectTypes, "|");
        const auto values = Engine::Utf8::Split(card.EffectValues, "|");
        for (std::size_t i = 0; i < types.size() && i < values.size(); ++i)
        {
            if (!IsGrantSubSkill(Engine::Utf8::Trim(types[i])))
                continue;
            // A value that is not a number is skipped. When several cards grant the same
            // sub-skill, the last one in the table gives the name.
            if (const auto id = Engine::TryParseInt32(Engine::Utf8::Trim(values[i])))
                (*_arkCardNameKeys)[*id] = card.NameKey;
        }
    }
}

void CombatLogController::OnStageBoxAcquired(const StageBoxAcquiredMessage& message)
{
    if (_disposed || !_view)
        return;
    // The count differs from message to message, so this line is neither cached nor held back by
    // the cooldown.
    const Engine::FormatArg args[] = {message.Count};
    _view->Push(_localization.Get(LocalizationKeys::CombatLogStageBoxAcquired, args));
}

void CombatLogController::TryPush(TimingMap& timings, std::int32_t key, const std::optional<std::string>& line)
{
    if (!line)
        return;
    const float now = Engine::Loop::Current().UnscaledTime();
    // The time is stamped only when a line is written. With a proc every 0.25 s, those at 0.25 and
    // 0.5 s are dropped and the one at 0.75 s is written; if dropped procs moved the stamp too, a
    // steady trigger would stay silent after its first line.
    if (auto last = timings.find(key); last != timings.end() && now - last->second < SameLogCooldownSeconds)
        return;
    timings[key] = now;
    _view->Push(*line);
}

} // namespace Quellmark::Ui
