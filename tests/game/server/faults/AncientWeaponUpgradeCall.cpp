/*
 * Buys one level of a weapon parameter on the device and checks that the level and its price moved
 * together. Prepare writes the smallest set of config rows for one weapon, Start builds the
 * progress model and the service over it, and Arrange makes the weapon owned, fills the wallet and
 * notes the starting level and price. TapAsync buys against that noted level, and Check compares
 * both the level and the stones with it. Arrange must therefore run after Start and before any tap
 * or check.
 */
#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/AncientWeaponProgressModel.h"
#include "game/data/records/AncientWeaponProgressData.h"
#include "game/meta/weapons/AncientWeaponService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "support/CollectionFakes.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

// One id ties the config rows, the ownership record and the service calls together; the literal 1
// in the purchase row's id has to stay equal to it.
constexpr std::int32_t WeaponId = 1;
// Both the sum put into the wallet and the base from which Check subtracts, so the two cannot
// drift apart.
constexpr std::int32_t Stones = 1000;

// An owned ancient weapon's first parameter raised one level for resonance stones: the level lives in
// the weapon record, the stones in the wallet.
class AncientWeaponUpgradeCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {}; }

    void Prepare(FaultWorld& world) override
    {
        // Each table added below is keyed by its row's Id; being generic, the one lambda serves
        // every row type.
        auto byId = [](const auto& row) { return row.Id; };
        Quellmark::AncientWeaponListConfig weapon;
        weapon.Id = WeaponId;
        weapon.SaleEnabled = true;
        weapon.SortOrder = 1;
        world.Configs().AddConfigs<Quellmark::AncientWeaponListConfig>(
            byId, std::vector<Quellmark::AncientWeaponListConfig>{weapon});
        world.Configs().AddConfigs<Quellmark::AncientWeaponPurchaseConfig>(
            byId, std::vector<Quellmark::AncientWeaponPurchaseConfig>{{1, 300}});
        world.Configs().AddConfigs<Quellmark::AncientWeaponSlotUnlockConfig>(
            byId, std::vector<Quellmark::AncientWeaponSlotUnlockConfig>{{1, true, false, 0}});
        Quellmark::AncientWeaponUpgradeParamConfig param;
        // Comes to 1 * 10 + 1 = 11. The service calls in this class don't use this id: they name
        // the parameter by WeaponId and ParamOrder, here 1 and 1.
        param.Id = WeaponId * 10 + 1;
        param.WeaponId = WeaponId;
        param.ParamOrder = 1;
        param.EffectKey = "CooldownSec";
        param.BaseValue = 60;
        param.PerLevelDelta = -2;
        // Leaves room above the one level that is bought, so the cap does not stand in the way of
        // the tap.
        param.MaxLevel = 10;
        param.CostBase = 100;
        param.CostPerLevel = 50;
        world.Configs().AddConfigs<Quellmark::AncientWeaponUpgradeParamConfig>(
            byId, std::vector<Quellmark::AncientWeaponUpgradeParamConfig>{param});
        world.Configs().AddConfigs<Quellmark::AncientWeaponEffectConfig>(
            byId, std::vector<Quellmark::AncientWeaponEffectConfig>{
                      {.Id = 1, .WeaponId = WeaponId, .EffectKey = "BaseDamage", .TechScaleBase = 100}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _game = &game;
        _progress = std::make_unique<Quellmark::AncientWeaponProgressModel>(game.stack.Data());
        _weapons = std::make_unique<Quellmark::AncientWeaponService>(
            &world.Configs(), *_progress, game.walletCommands, game.wallet, game.log, game.toasts, game.localization,
            nullptr, nullptr, &_skills, &game.stack.Batching());
    }

    void Stop() override
    {
        // The service was built on a reference to the progress model, so it goes first. The member
        // order gives the same sequence if the object is destroyed without a Stop.
        _weapons.reset();
        _progress.reset();
    }

    // The system opened and the weapon owned, with the stones to raise it.
    void Arrange(FaultWorld& world) override
    {
        auto& data = world.Game().stack.Data();
        auto record = Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::AncientWeaponProgressData>(data);
        record->SystemUnlocked = true;
        record->SubTabEntered = true;
        record->OwnedWeaponIds = {WeaponId};
        record->SlotUnlocked = {true};
        record->SlotAssignments = {-1};
        // The record and the wallet are saved separately, so both saves are needed for a started
        // game to find the weapon and its stones.
        data.SaveData<Quellmark::AncientWeaponProgressData>();
        world.Game().wallet.ResonanceStone().SetValue(Stones);
        world.Game().wallet.Save();
        // Level and price are asked of the service only now, with the weapon owned, so Check does
        // not repeat the price formula of the config.
        _level = _weapons->GetParamLevel(WeaponId, 1);
        _cost = _weapons->GetParamUpgradeCost(WeaponId, 1);
    }

    // A tap once the level is raised would raise the next level, a purchase of its own.
    Engine::Task<bool> TapAsync() override { return Upgrade(Raised() ? nullptr : _weapons.get()); }
    // There is nothing to finish on entry, and Kept is false to match: the purchase leaves no
    // pending state behind.
    Engine::Task<> EnterAsync() override { return Nothing(); }
    bool Offered(FaultWorld&) override { return !Raised(); }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const auto level = _weapons->GetParamLevel(WeaponId, 1);
        const auto stones = _game->wallet.ResonanceStone().Value();
        // Exact on both sides, so a level without its payment and a payment without its level are
        // both findings. At a price of 100, one upgrade must leave 1000 - 100 * 1 = 900 stones,
        // and none must leave 1000.
        if (level != _level + times || stones != Stones - _cost * times)
            findings.push_back(fmt::format("the weapon's parameter is of level {} with {} resonance stones left, "
                                           "where {} upgrade{} of {} stones from level {} {} paid",
                                           level, stones, times, times == 1 ? "" : "s", _cost, _level,
                                           times == 1 ? "is" : "are"));
    }

private:
    // Compares with the level noted in Arrange, so the answer also holds for a service built by a
    // later Start.
    bool Raised() const { return _weapons->GetParamLevel(WeaponId, 1) != _level; }
    static Engine::Task<bool> Upgrade(Quellmark::AncientWeaponService* weapons)
    {
        // A null service means the level is already raised: the result is false and no stones are
        // spent.
        co_return weapons && weapons->TryUpgradeParam(WeaponId, 1);
    }
    static Engine::Task<> Nothing() { co_return; }

    FaultGame* _game = nullptr;
    NeutralSkillCollection _skills;
    std::unique_ptr<Quellmark::AncientWeaponProgressModel> _progress;
    std::unique_ptr<Quellmark::AncientWeaponService> _weapons;
    // Stop leaves the two noted values alone; clearing them there would take away what Check
    // measures against.
    std::int32_t _level = 0;
    std::int32_t _cost = 0;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("weapon.upgrade", [] { return std::make_unique<AncientWeaponUpgradeCall>(); });

} // namespace
} // namespace Testing::Faults
