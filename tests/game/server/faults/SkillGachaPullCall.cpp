/*
 * Runs a single skill pull as a fault scenario registered under "skill.pull". Prepare loads the
 * tables for costs, skills, levels, grades and items, Start builds the skill collection and then
 * the gacha service that pulls into it, and Arrange stores the tickets. Whether the pull has been
 * made is read from the ticket balance, which decides both the offer and whether a tap reaches the
 * gacha. Check sets that balance against the collection's total level.
 */
#include "game/battle/support/FixedRng.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/SkillGachaConfigs.h"
#include "game/data/types/ElementTypeExtensions.h"
#include "game/data/types/SkillId.h"
#include "game/meta/skills/SkillCollectionService.h"
#include "game/meta/skills/gacha/SkillGachaService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

// Shared by Arrange, Pulled and Check, which all measure from the same starting balance.
constexpr std::int32_t Tickets = 10;

// The skill gacha's single pull for one unidentified skill ticket, which always draws one grade-1
// skill: the ticket lives in the wallet, the skill in the skill record; both must agree.
class SkillGachaPullCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {}; }

    void Prepare(FaultWorld& world) override
    {
        // A generic lambda, so one key function serves all five row types below, each of which has
        // an Id.
        auto byId = [](const auto& row) { return row.Id; };
        // A single pull costs one ticket, which is why Check can subtract times directly. The
        // ten-pull price plays no part, as only TryPullSingle is called.
        world.Configs().AddConfigs<Quellmark::SkillGachaCostConfig>(
            byId, std::vector<Quellmark::SkillGachaCostConfig>{{.Id = 1,
                                                                .SinglePullCost = 1,
                                                                .TenPullCost = 9,
                                                                .PullsPerTenButton = 10,
                                                                .PityGrade4Threshold = 0,
                                                                .PityGrade4MaxCount = 0,
                                                                .PityGrade5Threshold = 0,
                                                                .PityGrade5MaxCount = 0,
                                                                .PityGrade6Threshold = 0,
                                                                .PityGrade6MaxCount = 0}});
        std::vector<Quellmark::SkillConfig> skills;
        // Makes one grade-1 skill for every element, so that whichever element is drawn has a
        // config row. The id is built through SkillId and not written out, which keeps it in step
        // with the game's own numbering.
        for (std::int32_t element = 0; element < Quellmark::SkillId::ElementCount; ++element)
        {
            Quellmark::SkillConfig skill;
            skill.Id = Quellmark::SkillId::Create(Quellmark::FromSkillIndex(element), 1).ToConfigId();
            skill.Grade = 1;
            skills.push_back(skill);
        }
        world.Configs().AddConfigs<Quellmark::SkillConfig>(byId, std::move(skills));
        world.Configs().AddConfigs<Quellmark::SkillLevelConfig>(
            byId, std::vector<Quellmark::SkillLevelConfig>{{1, 0, 0}, {2, 10, 0}});
        world.Configs().AddConfigs<Quellmark::SkillGachaGradeCountConfig>(
            byId, std::vector<Quellmark::SkillGachaGradeCountConfig>{{1, 1, 0, 1, 0, 0, 0, 0}});
        world.Configs().AddConfigs<Quellmark::SkillGachaItemConfig>(
            byId, std::vector<Quellmark::SkillGachaItemConfig>{{1, Quellmark::SkillGachaRewardKind{}, 0, 0, 0}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _game = &game;
        // Built before the gacha service, whose constructor is handed this collection by
        // reference.
        _skills = std::make_unique<Quellmark::SkillCollectionService>(
            world.Configs(), game.walletCommands, game.log, game.stack.Data(), game.toasts, game.localization,
            game.wallet, nullptr, &game.stack.Batching(), &_guide);
        _gacha = std::make_unique<Quellmark::SkillGachaService>(world.Configs(), _rng, game.stack.Data(),
                                                                game.walletCommands, game.wallet, *_skills, game.toasts,
                                                                game.localization, nullptr, game.log, nullptr);
    }

    void Stop() override
    {
        // Reverse of Start, so the gacha service is gone before the collection it was given.
        _gacha.reset();
        _skills.reset();
    }

    void Arrange(FaultWorld& world) override
    {
        world.Game().wallet.UnidentifiedSkill().SetValue(Tickets);
        world.Game().wallet.Save();
    }

    // A tap once the pull is made is a second pull, for a ticket of its own, not the same one again.
    Engine::Task<bool> TapAsync() override { return Pull(Pulled() ? nullptr : _gacha.get()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    bool Offered(FaultWorld&) override { return !Pulled(); }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const auto tickets = _game->wallet.UnidentifiedSkill().Value();
        // The total level stands in for the number of skills drawn, whichever skill it was: one
        // pull should give a sum of 1 and 10 - 1 = 9 tickets, no pull a sum of 0 and 10 tickets.
        if (_skills->GetTotalSkillLevel() != times || tickets != Tickets - times)
            findings.push_back(fmt::format("the collection's skills sum to level {} with {} tickets of {} left, "
                                           "after {} pull{} paid",
                                           _skills->GetTotalSkillLevel(), tickets, Tickets, times,
                                           times == 1 ? "" : "s"));
    }

private:
    // Any balance below the starting 10 counts as a pull. An unfilled wallet would read as pulled
    // too, so Arrange has to set the tickets before Offered or a tap is asked.
    bool Pulled() const { return _game->wallet.UnidentifiedSkill().Value() < Tickets; }
    static Engine::Task<bool> Pull(Quellmark::SkillGachaService* gacha)
    {
        // A null gacha ends the test early and gives false, so no second ticket is spent;
        // otherwise the pull counts as made when it returns a value.
        co_return gacha && gacha->TryPullSingle().has_value();
    }
    static Engine::Task<> Nothing() { co_return; }

    FaultGame* _game = nullptr;
    FixedRng _rng;
    RecordingGuide _guide;
    // Declared ahead of the gacha service and after the rng and guide, so that implicit
    // destruction follows the same order as Stop and those two outlive both services.
    std::unique_ptr<Quellmark::SkillCollectionService> _skills;
    std::unique_ptr<Quellmark::SkillGachaService> _gacha;
};

// Initializing this constant is what registers the scenario; nothing reads its value, hence
// maybe_unused. The lambda makes a new object on every call, so no state passes from one to the
// next.
[[maybe_unused]] const bool Registered =
    FaultCalls::Register("skill.pull", [] { return std::make_unique<SkillGachaPullCall>(); });

} // namespace
} // namespace Testing::Faults
