/*
 * Fetches the Ark record through the data service on each call and holds no copy itself, so a
 * caller changes what Progress returns and then calls Save.
 */
#include "game/modes/ark/ArkProgressStore.h"

#include "engine/core/Error.h"
#include "framework/services/IDataService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ArkProgressData.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Modes {

// A null data service throws while the reference member is being set, so no store exists without
// one.
ArkProgressStore::ArkProgressStore(Tavrik::Services::IDataService* data, Contracts::IToastService* toasts,
                                   const ILocalizationService* localization)
    : _data(ArkRequired(data, "dataService"))
    , _toasts(toasts)
    , _localization(localization)
{}

Data::Ark::ArkProgressData& ArkProgressStore::Progress() const
{
    return *DataServiceExtensions::GetOrLoadData<Data::Ark::ArkProgressData>(_data);
}

void ArkProgressStore::Save() const
{
    _data.SaveData<Data::Ark::ArkProgressData>();
}

void ArkProgressStore::Toast(std::string_view key) const
{
    // Both are needed, since the localization turns the key into the text that is shown.
    if (_toasts && _localization)
        _toasts->Show(_localization->Get(key), ToastDuration);
}

} // namespace Quellmark::Modes
