/*
 * Gives the Horde services one way to the stored progress record and to localized toasts. Callers
 * change the record in place through the reference from Progress, then call Save, which takes no
 * record and names only its type.
 */
#include "game/modes/horde/HordeRecordStore.h"

#include "framework/services/IDataService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/HordeProgressData.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Modes {

HordeRecordStore::HordeRecordStore(Tavrik::Services::IDataService* data, Contracts::IToastService* toasts,
                                   const ILocalizationService* localization)
    : _data(RequiredArgument(data, "dataService"))
    , _toasts(RequiredArgument(toasts, "toastService"))
    , _localization(RequiredArgument(localization, "localizationService"))
{}

// Const covers only the store's own references, so a const store still hands out a record that can
// be changed.
HordeProgressData& HordeRecordStore::Progress() const
{
    return *DataServiceExtensions::GetOrLoadData<HordeProgressData>(_data);
}

void HordeRecordStore::Save() const
{
    _data.SaveData<HordeProgressData>();
}

void HordeRecordStore::Toast(std::string_view key) const
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

} // namespace Quellmark::Modes
