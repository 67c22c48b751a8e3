/*
 * Fills the live balances from the saved wallet record once, at construction, and copies them back
 * into that record on Save. In between, a changed balance and its record field differ.
 */
#include "game/data/models/WalletModel.h"

#include "framework/services/IDataService.h"
#include "game/data/records/AccountRecords.h"

namespace Quellmark {

// Delegates so that the record is loaded once and all the balances start from that same object.
WalletModel::WalletModel(Tavrik::Services::IDataService& dataService)
    : WalletModel(dataService, dataService.LoadData<WalletData>())
{}

// The balances read through _data, not the parameter, which is empty once moved from. The record
// must not be null, as it is dereferenced without a check.
WalletModel::WalletModel(Tavrik::Services::IDataService& dataService, std::shared_ptr<WalletData> data)
    : _dataService(dataService)
    , _data(std::move(data))
    , _gold(_data->Gold)
    , _gem(_data->Gem)
    , _relicKey(_data->RelicKey)
    , _unidentifiedSkill(_data->UnidentifiedSkill)
    , _reinforcementStone(_data->ReinforcementStone)
    , _researchReset(_data->ResearchReset)
    , _resonanceStone(_data->ResonanceStone)
    , _skinRankUpStone(_data->SkinRankUpStone)
    , _skinRankUpStoneWeapon(_data->SkinRankUpStoneWeapon)
    , _skinPassToken(_data->SkinPassToken)
    , _arkCore(_data->ArkCore)
    , _traitReroll(_data->TraitReroll)
    , _traitRerollPremium(_data->TraitRerollPremium)
{}

void WalletModel::Save()
{
    _data->Gold = _gold.Value();
    _data->Gem = _gem.Value();
    _data->RelicKey = _relicKey.Value();
    _data->UnidentifiedSkill = _unidentifiedSkill.Value();
    _data->ReinforcementStone = _reinforcementStone.Value();
    _data->ResearchReset = _researchReset.Value();
    _data->ResonanceStone = _resonanceStone.Value();
    _data->SkinRankUpStone = _skinRankUpStone.Value();
    _data->SkinRankUpStoneWeapon = _skinRankUpStoneWeapon.Value();
    _data->SkinPassToken = _skinPassToken.Value();
    _data->ArkCore = _arkCore.Value();
    _data->TraitReroll = _traitReroll.Value();
    _data->TraitRerollPremium = _traitRerollPremium.Value();
    // The call passes no values, so the balances must be in the record before it. A currency left
    // out of the copies above would keep its old saved amount.
    _dataService.SaveData<WalletData>();
}

} // namespace Quellmark
