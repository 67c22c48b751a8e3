// The summon rules that a run mode changes, read by the unit service from the mode playing the run.

#include "UnitBoardFixture.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Tavrik::Services::MainInstaller;

// Checks that the unit service follows the rules of the mode playing the run. The fixture puts a
// single skill-copying unit on the board, and the test asks about it twice, before and after a
// mode that bars it takes over. The mode is not passed to the service: it is registered, bound in
// MainInstaller and picked up by starting a run, so those steps must come before the second
// question.
constexpr std::int32_t Copier = 15;

// A mode that claims every run and keeps the skill-copying unit off the board, as the Horde does.
class NoCopierMode final : public Contracts::IRunMode
{
public:
    NoCopierMode() { _rules.SkillCopyUnitSummonable = false; }

    Contracts::RunModeKind Kind() const override { return Contracts::RunModeKind::Horde; }
    bool ClaimsRun() const override { return true; }
    const Contracts::RunRules& Rules() const override { return _rules; }
    Contracts::WaveRunnerKind WaveRunner() const override { return Contracts::WaveRunnerKind::Horde; }
    void ResetSession(Contracts::IRunSession&) override {}
    void ResetCarriedOver(Contracts::IRunSession&) override {}
    void Start(Contracts::IRunSession&) override {}
    void End(Contracts::IRunSession&) override {}
    void StopCombat(Contracts::IRunSession&) override {}
    std::optional<float> HudBottomPanelOffsetY() const override { return std::nullopt; }
    Engine::Task<std::optional<Contracts::GameOverData>> SettleOwnRunAsync(Contracts::RunSettlementServices,
                                                                           bool) override
    {
        // With co_return the body is a coroutine, so the caller still gets a task to await, and it
        // yields an empty optional.
        co_return std::nullopt;
    }
    std::shared_ptr<Contracts::IResultScreenSteps> ResultScreenSteps(const Contracts::GameOverData&) const override
    {
        return nullptr;
    }
    Engine::Task<bool> ReturnToLobbyAsync() override { co_return false; }
    Engine::Task<> FinishPendingAsync() override { co_return; }

private:
    Contracts::RunRules _rules;
};

class UnitSummonRunModeTest : public Testing::UnitBoardTest
{
protected:
    UnitSummonRunModeTest() { Build({Testing::MakeUnit(Copier, UnitSkillType::SixthTierSkillCopy)}); }
    // The binding lives in MainInstaller, not in the fixture, so without this it would carry over
    // into later tests in the same process.
    ~UnitSummonRunModeTest() override { MainInstaller::Clean<Contracts::IRunModes>(); }
};

TEST_F(UnitSummonRunModeTest, AModeThatKeepsTheCopierOffRefusesItEvenWithAFreeSummon)
{
    // The trait stays set for both checks, so the mode is the only thing that changes between
    // them.
    Traits.UnitTraits[{Copier, TraitEffectType::TwilightPriestFreeSummon}] = 1;
    EXPECT_TRUE(Units->CanSummon(Copier)) << "a stage run lets it come";

    auto modes = std::make_shared<Contracts::RunModeRegistry>();
    modes->Register(std::make_shared<NoCopierMode>());
    MainInstaller::Bind<Contracts::IRunModes>(std::static_pointer_cast<Contracts::IRunModes>(modes));
    modes->BeginRun();
    EXPECT_FALSE(Units->CanSummon(Copier));
    // Summon is called despite the refusal above, to show that it turns the unit away itself.
    Units->Summon(Copier);
    EXPECT_FALSE(Units->IsActive(Copier));
    // Comparing the whole list demands exactly one toast, so neither CanSummon call may show one.
    EXPECT_EQ(Toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastUnitSummonConditionNotMet)}));
    modes->EndRun();
}

} // namespace
} // namespace Quellmark
