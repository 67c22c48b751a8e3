#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/modes/ark/ArkProgressStore.h"

#include <memory>
#include <unordered_map>

namespace Quellmark {
class ArkWalletModel;
struct ArkSeasonStateChangedMessage;
} // namespace Quellmark

namespace Quellmark::Modes {

// The season's modules: owned in grant order, active in order of activation, the new marks, and the
// effect values of the active ones. Every module row's values are read once into numbers, so that the
// battle's many questions only walk the active list.
class ArkModuleService final : public Contracts::IArkModuleService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleService> Declared{"Quellmark.Ark", "ArkModuleService"};

    // The red dots and the broker are looked up in the locator; without them no mark is set and no
    // season change is heard.
    ArkModuleService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                     Tavrik::Services::IDataService* dataService,
                     Tavrik::Services::Commands::ICommandService<ArkWalletModel>* walletCommandService);
    ~ArkModuleService() override;

    const std::vector<std::int32_t>& OwnedModules() const override;
    const std::vector<std::int32_t>& ActiveModules() const override;
    bool IsOwned(std::int32_t moduleId) const override;
    bool IsActive(std::int32_t moduleId) const override;
    void GrantModule(std::int32_t moduleId) override;
    void MarkModuleSeen(std::int32_t moduleId) override;
    bool SetActive(std::int32_t moduleId, bool active) override;
    std::optional<float> TryGetActiveModuleEffectValue(ArkModuleEffectType type,
                                                       std::int32_t valueIndex) const override;
    std::int32_t GetActiveModuleCount() const override;

    // The values of a module row, '|'-separated; a piece that does not read is 0.
    static std::vector<float> ParseEffectValues(std::string_view text);

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    struct Module
    {
        ArkModuleEffectType EffectType = ArkModuleEffectType::None;
        std::vector<float> Values;
    };

    void PublishNewMarks();
    void OnSeasonStateChanged(const ArkSeasonStateChangedMessage& message);

    ArkProgressStore _store;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>& _walletCommands;
    std::vector<std::int32_t> _tableOrder;
    std::unordered_map<std::int32_t, Module> _modules;
    Tavrik::Services::IMessageBrokerService* _broker = nullptr;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Modes
