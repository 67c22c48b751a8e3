#pragma once

#include "framework/services/IDataService.h"

#include <memory>

namespace Quellmark::DataServiceExtensions {

// The record of type T that the store holds, or the stored one loaded now.
template <typename T>
std::shared_ptr<T> GetOrLoadData(Tavrik::Services::IDataService& dataService)
{
    return dataService.HasData<T>() ? dataService.GetData<T>() : dataService.LoadData<T>();
}

} // namespace Quellmark::DataServiceExtensions
