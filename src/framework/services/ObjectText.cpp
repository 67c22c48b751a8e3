#include "framework/services/ObjectText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Tavrik::Services::Detail {

std::string CompilerTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // "Quellmark::Lobby::ShopPresenter" reads as "Quellmark.Lobby.ShopPresenter", like the declared names.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

} // namespace Tavrik::Services::Detail
