/*
 * Copies the four currencies of the Ark record into observable balances that callers change by
 * reference; the record keeps its old amounts until Save writes the balances back.
 */
#include "game/data/models/ArkWalletModel.h"

#include "engine/core/Error.h"
#include "framework/services/IDataService.h"
#include "game/data/records/ArkProgressData.h"

namespace Quellmark {

// Loads once and delegates, so the record held for saving is the one the balances start from.
ArkWalletModel::ArkWalletModel(Tavrik::Services::IDataService& dataService)
    : ArkWalletModel(dataService, dataService.LoadData<Data::Ark::ArkProgressData>())
{}

// The balances read from _data because data has been moved from by then; this needs _data declared
// before them in the class.
ArkWalletModel::ArkWalletModel(Tavrik::Services::IDataService& dataService,
                               std::shared_ptr<Data::Ark::ArkProgressData> data)
    : _dataService(dataService)
    , _data(std::move(data))
    , _arkGold(_data->ArkGold)
    , _arkGem(_data->ArkGem)
    , _arkRareKey(_data->ArkRareKey)
    , _arkEpicKey(_data->ArkEpicKey)
{}

ArkWalletModel::Balance& ArkWalletModel::Field(ArkCurrencyType type)
{
    // There is no default case: an undefined value cast to the enumeration falls out of the switch
    // to the throw.
    switch (type)
    {
    case ArkCurrencyType::ArkGold: return _arkGold;
    case ArkCurrencyType::ArkGem: return _arkGem;
    case ArkCurrencyType::ArkRareKey: return _arkRareKey;
    case ArkCurrencyType::ArkEpicKey: return _arkEpicKey;
    }
    throw Engine::ArgumentError("정의되지 않은 아크 재화 타입 (Parameter 'type')");
}

void ArkWalletModel::Save()
{
    _data->ArkGold = _arkGold.Value();
    _data->ArkGem = _arkGem.Value();
    _data->ArkRareKey = _arkRareKey.Value();
    _data->ArkEpicKey = _arkEpicKey.Value();
    _dataService.SaveData<Data::Ark::ArkProgressData>();
}

} // namespace Quellmark
