/*
 * Offers the player's currencies as observable balances behind an interface, with one
 * implementation that keeps them beside a shared save record. Callers get a reference to a balance
 * and read or set it in place, which touches memory only. Save then carries all the balances to
 * the record together, so several changes can be made first and stored with one call.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

// A forward declaration is enough here, since a shared_ptr can hold a type that is still
// incomplete; only the source file needs the full record.
struct WalletData;

// The thirteen outgame currencies as live balances. The wallet record is a copy brought up to date only
// by Save; the data commands, the server's balances and nothing else write the balances.
class IWalletModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IWalletModel> Declared{"Quellmark.Data", "IWalletModel"};
    using Balance = Tavrik::DataExtensions::ObservableField<std::int32_t>;

    virtual ~IWalletModel() = default;

    // Hands out the field itself, not a copy of the number, so a caller that spends or grants must
    // call Save afterwards for the change to reach the record.
    virtual Balance& Gold() = 0;
    virtual Balance& Gem() = 0;
    virtual Balance& RelicKey() = 0;
    virtual Balance& UnidentifiedSkill() = 0;
    virtual Balance& ReinforcementStone() = 0;
    virtual Balance& ResearchReset() = 0;
    virtual Balance& ResonanceStone() = 0;
    virtual Balance& SkinRankUpStone() = 0;
    virtual Balance& SkinRankUpStoneWeapon() = 0;
    virtual Balance& SkinPassToken() = 0;
    virtual Balance& ArkCore() = 0;
    virtual Balance& TraitReroll() = 0;
    virtual Balance& TraitRerollPremium() = 0;
    // Copies every balance into the wallet record and saves it once.
    virtual void Save() = 0;
};

class WalletModel final : public IWalletModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<WalletModel> Declared{"Quellmark.Data", "WalletModel"};

    // Loads the wallet record; nothing is saved here.
    explicit WalletModel(Tavrik::Services::IDataService& dataService);
    // A copy would have its own balances but share the same record, and whichever saved last would
    // overwrite the other's amounts.
    WalletModel(const WalletModel&) = delete;
    WalletModel& operator=(const WalletModel&) = delete;

    Balance& Gold() override { return _gold; }
    Balance& Gem() override { return _gem; }
    Balance& RelicKey() override { return _relicKey; }
    Balance& UnidentifiedSkill() override { return _unidentifiedSkill; }
    Balance& ReinforcementStone() override { return _reinforcementStone; }
    Balance& ResearchReset() override { return _researchReset; }
    Balance& ResonanceStone() override { return _resonanceStone; }
    Balance& SkinRankUpStone() override { return _skinRankUpStone; }
    Balance& SkinRankUpStoneWeapon() override { return _skinRankUpStoneWeapon; }
    Balance& SkinPassToken() override { return _skinPassToken; }
    Balance& ArkCore() override { return _arkCore; }
    Balance& TraitReroll() override { return _traitReroll; }
    Balance& TraitRerollPremium() override { return _traitRerollPremium; }
    void Save() override;

private:
    // Takes a record already loaded; the public constructor is the way in.
    WalletModel(Tavrik::Services::IDataService& dataService, std::shared_ptr<WalletData> data);

    // Held by reference, so the service must outlive this model.
    Tavrik::Services::IDataService& _dataService;
    // Must stay declared above the balances: members are initialized in declaration order, and
    // each balance takes its starting amount from this record.
    std::shared_ptr<WalletData> _data;
    Balance _gold;
    Balance _gem;
    Balance _relicKey;
    Balance _unidentifiedSkill;
    Balance _reinforcementStone;
    Balance _researchReset;
    Balance _resonanceStone;
    Balance _skinRankUpStone;
    Balance _skinRankUpStoneWeapon;
    Balance _skinPassToken;
    Balance _arkCore;
    Balance _traitReroll;
    Balance _traitRerollPremium;
};

} // namespace Quellmark
