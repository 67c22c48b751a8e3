#include "game/modes/ark/ArkInstaller.h"

#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/ark/ArkBlockedProfileFrameEffectService.h"
#include "game/modes/ark/ArkBlockedRelicService.h"
#include "game/modes/ark/ArkBlockedSkinEffectService.h"
#include "game/modes/ark/ArkBlockedTraitEffectService.h"
#include "game/modes/ark/ArkFixedLevelUnitCollectionService.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkWaveRunner.h"

namespace Quellmark::Modes {

namespace {

const Contracts::IArkSessionState& Ark()
{
    return *Contracts::Resolved<Contracts::IArkSessionState>();
}

} // namespace

std::shared_ptr<Contracts::IArkSessionState> ArkInstaller::BindSessionState(Contracts::ServiceBinder& bind)
{
    return bind.BindService<Contracts::IArkSessionState>(std::make_shared<ArkSessionState>());
}

std::shared_ptr<IUnitCollectionService>
ArkInstaller::BindUnitCollection(Contracts::ServiceBinder& bind, std::shared_ptr<IUnitCollectionService> collection)
{
    return bind.BindService<IUnitCollectionService>(
        std::make_shared<ArkFixedLevelUnitCollectionService>(std::move(collection), Ark()));
}

void ArkInstaller::BindRelics(Contracts::ServiceBinder& bind, Contracts::IRelicService& relics,
                              const Contracts::IArkSessionState& blockingSession)
{
    bind.BindService<Contracts::IRelicService>(std::make_shared<ArkBlockedRelicService>(relics, blockingSession));
}

void ArkInstaller::BindSkinEffects(Contracts::ServiceBinder& bind, Contracts::ISkinEffectService& effects,
                                   Contracts::ISkinSkillEffectService& skills)
{
    bind.BindService<Contracts::ISkinEffectService>(std::make_shared<ArkBlockedSkinEffectService>(effects, Ark()));
    bind.BindService<Contracts::ISkinSkillEffectService>(
        std::make_shared<ArkBlockedSkinSkillEffectService>(skills, Ark()));
}

void ArkInstaller::BindTraitEffects(Contracts::ServiceBinder& bind, Contracts::ITraitEffectService& effects)
{
    bind.BindService<Contracts::ITraitEffectService>(std::make_shared<ArkBlockedTraitEffectService>(effects, Ark()));
}

void ArkInstaller::BindProfileFrameEffects(Contracts::ServiceBinder& bind,
                                           Contracts::IProfileFrameEffectService& frames)
{
    bind.BindService<Contracts::IProfileFrameEffectService>(
        std::make_shared<ArkBlockedProfileFrameEffectService>(frames, Ark()));
}

std::shared_ptr<IWaveService> ArkInstaller::MakeWaveRunner(Contracts::ServiceBinder&,
                                                           const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                           Contracts::IWaveBoard& board,
                                                           Contracts::IArkBattleBoard& arena)
{
    return std::make_shared<ArkWaveRunner>(ArkWaveRunner::Services{
        .Configs = configs,
        .MessageBroker = *Contracts::Resolved<Tavrik::Services::IMessageBrokerService>(),
        .Board = board,
        .Arena = arena,
        .Session = *Contracts::Resolved<Contracts::IArkSessionState>(),
        .GameSession = static_cast<GameSessionModel&>(*Contracts::Resolved<IGameSessionModel>()),
    });
}

} // namespace Quellmark::Modes
