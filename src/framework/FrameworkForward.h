#pragma once

// The framework's interfaces that headers name by reference, declared ahead once: a header that only
// holds or passes one of these includes this file, and a file that calls into one includes its own
// header.

namespace Tavrik::DataExtensions {
class IConfigsProvider;
} // namespace Tavrik::DataExtensions

namespace Tavrik::Services {
class IDataService;
class IMessageBrokerService;
class IRngService;
class ITickService;
class ITimeService;
} // namespace Tavrik::Services

namespace Tavrik::Services::Commands {
template <typename TGameLogic>
class ICommandService;
} // namespace Tavrik::Services::Commands

namespace Tavrik::UiService {
class IUiService;
template <typename TData>
class UiPresenter;
} // namespace Tavrik::UiService
