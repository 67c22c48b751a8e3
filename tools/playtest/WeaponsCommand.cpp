// weapons status: prints each battle slot's weapon as the HUD reads it, and fails when no weapon fights;
// weapons ready: sets every weapon's cooldown to 0, so that each fires at its next chance;
// weapons wait-active SLOT [S]: waits until the weapon of SLOT has its effect running (30 s at most);
// weapons wait-fired SLOT [S]: waits until the weapon of SLOT starts its cooldown anew, as it does
// when it fires;
// weapons hand SKILL COPIES: puts copies of a battle skill into the grid, as draws would;
// weapons expect-cells X...: fails unless the battle HUD's weapon cells stand at these x, in row order.

#include "FeatureCommands.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/battle/IAncientWeaponCombatService.h"
#include "game/data/commands/SkillCommands.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/battle/weapons/AncientWeaponHudCellView.h"
#include "game/ui/battle/weapons/AncientWeaponHudPresenter.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace Playtest {

namespace {

using Quellmark::Contracts::IAncientWeaponCombatService;
using Tavrik::Services::MainInstaller;

// Splits at spaces and drops the empty pieces, so "hand  7 3" with two spaces still gives three
// words: the second space is found at position 0 and only skipped. The words are views into the
// text, which must outlive them.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!text.empty())
    {
        const auto space = text.find(' ');
        if (space != 0)
            words.push_back(text.substr(0, space));
        if (space == std::string_view::npos)
            break;
        text.remove_prefix(space + 1);
    }
    return words;
}

// The whole word must be a number that fits 32 bits. For "3x" from_chars reads the 3 and stops
// before the x, so the end check rejects it. A leading minus is accepted, a leading plus is not.
std::int32_t Number(std::string_view word)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size())
        throw ScriptFailure("weapons: '" + std::string(word) + "' is not a number");
    return value;
}

// Throws instead of returning null, so callers use the result without a check of their own.
std::shared_ptr<IAncientWeaponCombatService> Weapons()
{
    auto weapons = MainInstaller::ResolveOrNull<IAncientWeaponCombatService>();
    if (!weapons)
        throw ScriptFailure("weapons: the weapons' combat is not bound");
    return weapons;
}

std::string_view BadgeName(Quellmark::Contracts::AncientWeaponBadgeKind kind)
{
    switch (kind)
    {
    case Quellmark::Contracts::AncientWeaponBadgeKind::Stack: return "stack";
    case Quellmark::Contracts::AncientWeaponBadgeKind::Percent: return "percent";
    default: return "none";
    }
}

class WeaponsCommand final : public IFeatureCommand
{
public:
    // The word count is part of each match, so a form with a missing or extra word ends in the
    // usage failure. Only expect-cells takes any count: with no numbers it expects a row without
    // cells.
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        const auto words = Words(arguments);
        if (words.empty())
            throw ScriptFailure(Usage);
        if (words[0] == "status" && words.size() == 1)
            return Status(session);
        if (words[0] == "ready" && words.size() == 1)
            return Weapons()->ResetAllCooldowns();
        if ((words[0] == "wait-active" || words[0] == "wait-fired") && (words.size() == 2 || words.size() == 3))
            return WaitFor(session, Number(words[1]), words.size() == 3 ? Number(words[2]) : 30,
                           words[0] == "wait-active");
        if (words[0] == "hand" && words.size() == 3)
            return Hand(Number(words[1]), Number(words[2]));
        if (words[0] == "expect-cells")
            return ExpectCells(session, {words.begin() + 1, words.end()});
        throw ScriptFailure(Usage);
    }

private:
    static constexpr const char* Usage =
        "usage: weapons status, weapons ready, weapons wait-active SLOT [S], weapons wait-fired SLOT [S], "
        "weapons hand SKILL COPIES, weapons expect-cells X...";

    // Prints all the slots before it fails, so the output shows the empty ones too. One filled
    // slot is enough to pass.
    static void Status(IPlaytestSession& session)
    {
        const auto weapons = Weapons();
        bool any = false;
        for (std::int32_t slot = 0; slot < weapons->SlotCount(); ++slot)
        {
            const auto state = weapons->TryGetSlotHudState(slot);
            if (!state)
            {
                session.Print(Engine::Format("weapons: slot {0} empty", slot));
                continue;
            }
            any = true;
            session.Print(Engine::Format("weapons: slot {0} weapon {1} cooldown {2:F2} active {3} badge {4} {5}", slot,
                                         state->WeaponId, state->CooldownRatio01, state->IsActive ? "yes" : "no",
                                         BadgeName(state->BadgeKind), state->BadgeValue));
        }
        if (!any)
            throw ScriptFailure("weapons: no weapon fights");
    }

    // Looks at the slot once a frame and lets the session play 1/60 s between looks. A slot that
    // is empty, or becomes empty during the wait, fails at once instead of using up the time.
    static void WaitFor(IPlaytestSession& session, std::int32_t slot, std::int32_t seconds, bool active)
    {
        const auto weapons = Weapons();
        // Starts above the top of a 0 to 1 ratio, so the first look can't count as a shot and only
        // sets the value to compare with.
        float last = 2;
        // The bound is inclusive: 30 s gives looks 0 to 1800, and 0 s still gives one look.
        for (int frame = 0; frame <= seconds * 60; ++frame)
        {
            const auto state = weapons->TryGetSlotHudState(slot);
            if (!state)
                throw ScriptFailure(Engine::Format("weapons: slot {0} has no weapon", slot));
            // An effect that already runs passes at the first look. A shot shows only as a rise
            // between two looks: 0.40, 0.38, 1.00 passes at the third, while a ratio that falls or
            // stays level keeps waiting.
            if (active ? state->IsActive : state->CooldownRatio01 > last)
            {
                session.Print(Engine::Format("weapons: slot {0} weapon {1} {2}", slot, state->WeaponId,
                                             active ? "is active" : "fired"));
                return;
            }
            last = state->CooldownRatio01;
            session.Wait(1.0 / 60.0);
        }
        throw ScriptFailure(Engine::Format("weapons: slot {0} did not {1} within {2} s", slot,
                                           active ? "become active" : "fire", seconds));
    }

    // Compares the two lists as text, so the order and the number of cells count as well as the
    // values: cells at 0 and 96 don't match "96 0".
    static void ExpectCells(IPlaytestSession& session, std::vector<std::string_view> expected)
    {
        const auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
        const auto hud = ui->GetUi<Quellmark::Ui::HudPresenter>();
        // Each step of the lookup passes an empty handle on, so a missing HUD, child or component
        // all end in the one failure below.
        const auto part = hud ? hud->Owner().FindChild("AncientWeapons") : Engine::Handle<Engine::SceneObject>();
        const auto row = part ? part->GetComponent<Quellmark::Ui::AncientWeaponHudPresenter>()
                              : Engine::Handle<Quellmark::Ui::AncientWeaponHudPresenter>();
        if (!row)
            throw ScriptFailure("weapons: the battle HUD's weapon row is not there");
        std::string placed;
        for (const auto& cell : row->Cells())
        {
            const auto x = cell->Owner().GetComponent<Engine::Ui::RectTransform>()->AnchoredPosition().X;
            placed += (placed.empty() ? "" : " ") + Engine::Format("{0}", x);
        }
        std::string wanted;
        // Going through Number rejects words that aren't numbers and evens out the spelling, so
        // "007" is compared as 7.
        for (const auto word : expected)
            wanted += (wanted.empty() ? "" : " ") + Engine::Format("{0}", Number(word));
        // Printed before the comparison, so the positions are in the output of a passing run too.
        session.Print("weapons: cells at x " + placed);
        if (placed != wanted)
            throw ScriptFailure("weapons: the cells stand at x " + placed + ", not " + wanted);
    }

    // Sends one acquire command for each copy through the game's command service. With 0 or fewer
    // copies it sends none and still succeeds, provided the skill exists.
    static void Hand(std::int32_t skillId, std::int32_t copies)
    {
        const auto configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
        const auto commands =
            MainInstaller::Resolve<Tavrik::Services::Commands::ICommandService<Quellmark::GameSessionModel>>();
        // The command needs the skill's id type and base cooldown as well as the number from the
        // script, so the skill must have a config row. The first row with that number is used.
        for (const auto& row : configs->GetConfigsList<Quellmark::SkillConfig>())
            if (row.Id == skillId)
            {
                for (std::int32_t copy = 0; copy < copies; ++copy)
                    commands->ExecuteCommand(Quellmark::AcquireSkillCommand{
                        .SkillId = row.ToSkillId(), .SkillConfigId = row.Id, .MaxCooldown = row.BaseCooldown});
                return;
            }
        throw ScriptFailure("weapons: there is no skill " + std::to_string(skillId));
    }
};

const FeatureCommands::Registrar Registered{"weapons", std::make_shared<WeaponsCommand>()};

} // namespace

} // namespace Playtest
