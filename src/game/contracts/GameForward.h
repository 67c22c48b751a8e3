#pragma once

// The game's own interfaces that headers across the game name by reference, declared ahead once: a
// header that only holds or passes one of these includes this file, and a file that calls into one
// includes its own header.

namespace Quellmark {
template <typename T>
class IPrefabPool;
class IAudioService;
class IDataPersistGate;
class IGameSessionModel;
class ILocalizationService;
class IRewardGranter;
class ISkillCollectionService;
class IUnitCollectionService;
class IUnitStatsResolver;
class IUnitSubSkillStatsResolver;
class IUserProfileModel;
class IWalletModel;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IAdService;
class IAncientWeaponService;
class IArkModuleService;
class IArkSessionState;
class IAttachedEffect;
class IDamageTextService;
class IDebuffService;
class IIapService;
class IProfileCosmeticService;
class IRedDotService;
class IRelicService;
class ISkinEquipService;
class IStageService;
class IToastService;
class ITraitEffectService;
class IVfxService;
class ServiceBinder;
} // namespace Quellmark::Contracts

namespace Quellmark::Server {
class IServerService;
class IServerSaveSyncService;
} // namespace Quellmark::Server
