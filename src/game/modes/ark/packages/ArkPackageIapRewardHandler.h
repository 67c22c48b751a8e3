#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark::Modes {

class IArkPackageService;

// Fulfils a completed store purchase of an Ark package through the packages, once per transaction.
class ArkPackageIapRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkPackageIapRewardHandler> Declared{
        "Quellmark.Ark", "ArkPackageIapRewardHandler"};
    explicit ArkPackageIapRewardHandler(IArkPackageService& packages)
        : _packages(packages)
    {}

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    IArkPackageService& _packages;
};

} // namespace Quellmark::Modes
