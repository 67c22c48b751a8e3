/*
 * Decides where saved records live: the save tables pair record types with table names on the
 * server, and two further types stay on the device. DataAndServerStack hands the table list to
 * both the save sync and the layer that marks tables, and the device list to the encrypting store.
 * The wallet alone brings its own reader for the server's copy, which filters the JSON before a
 * record reaches the data service.
 */
#include "game/server/GameSaveTables.h"

#include "engine/core/Error.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/AncientWeaponProgressData.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/records/HordeProgressData.h"
#include "game/data/records/LuckyMinionProgressData.h"
#include "game/data/records/PackageRecords.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/data/records/ProfileCosmeticData.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/data/records/SettingsRecords.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/records/SkinRecords.h"
#include "game/data/records/SpecialShopProgressData.h"
#include "game/server/ServerSession.h"

namespace Quellmark::Server {

// The wallet on the server: one object of 13 lower-case balances, a missing or null one giving 0. Any
// other value but null is a copy that cannot be read, which the load keeps as the server has it.
namespace WalletDataServerConverter {

// The wallet is replaced whole or not at all: the shape check and the read both come before the
// first call on the data service, so a FormatError leaves the held wallet as it was.
void Inject(Tavrik::Services::IDataService& data, const Engine::JsonValue& value)
{
    // Null leaves the store untouched, while an empty object goes on and replaces the held wallet
    // with one of starting balances.
    if (value.IsNull())
        return;
    if (!value.IsObject())
        throw Engine::FormatError("the wallet is not an object");
    // A balance written as null reads as 0, like one left out.
    Engine::JsonValue balances = Engine::JsonValue::MakeObject();
    // With one balance sent as null and another as 5, only the 5 is copied; the first keeps the
    // new wallet's starting value.
    for (const Engine::JsonMember& member : value.AsObject())
        if (!member.Value.IsNull())
            balances[member.Name] = member.Value;
    auto wallet = std::make_shared<WalletData>();
    Engine::FromJson(balances, *wallet, ServerSaveJson::Naming);
    // The save below names only the type, so the new record must be in the service first.
    data.AddOrReplaceData(wallet);
    data.SaveData<WalletData>();
}

} // namespace WalletDataServerConverter

const ServerSaveTables& GameSaveTables()
{
    // Built on the first call and shared by later ones, so both users in DataAndServerStack see
    // the same object. An entry's place in the list sets its turn in the uploads; the marker is
    // passed apart from that list.
    static const ServerSaveTables tables(
        {
            ServerSaveTable::For<WalletData>("currency", &WalletDataServerConverter::Inject),
            ServerSaveTable::For<UserProfileData>("player"),
            ServerSaveTable::For<EntitlementData>("membership"),
            ServerSaveTable::For<LanguagePreferenceData>("language"),
            ServerSaveTable::For<StaminaData>("stamina"),
            ServerSaveTable::For<PlayerProgressData>("progress"),
            ServerSaveTable::For<SkillProgressData>("skill"),
            ServerSaveTable::For<SkillGachaPityData>("skillgachapity"),
            ServerSaveTable::For<ShopProgressData>("shop"),
            ServerSaveTable::For<UnitProgressData>("unit"),
            ServerSaveTable::For<DailyQuestProgressData>("dailyquest"),
            ServerSaveTable::For<NewbieTrainingData>("newbietraining"),
            ServerSaveTable::For<TutorialProgressData>("tutorial"),
            ServerSaveTable::For<PassProgressData>("pass"),
            ServerSaveTable::For<EventShopProgressData>("eventshop"),
            ServerSaveTable::For<BeginnerPackageProgressData>("beginnerpackage"),
            ServerSaveTable::For<GemPackageProgressData>("gempackage"),
            ServerSaveTable::For<LuckyMinionProgressData>("luckyminion"),
            ServerSaveTable::For<MembershipProgressData>("membershipprogress"),
            ServerSaveTable::For<PurchaseHistoryData>("purchasehistory"),
            ServerSaveTable::For<AncientWeaponProgressData>("ancientweapon"),
            ServerSaveTable::For<FirstPurchaseProgressData>("firstpurchase"),
            ServerSaveTable::For<SpecialShopProgressData>("specialshop"),
            ServerSaveTable::For<GameOverAdRewardData>("gameoveradreward"),
            ServerSaveTable::For<StageBoxData>("stagebox"),
            ServerSaveTable::For<AdSpeedBoostData>("adspeedboost"),
            ServerSaveTable::For<ProfileCosmeticData>("profilecosmetic"),
            ServerSaveTable::For<Data::Skins::SkinEquipData>("skinequip"),
            ServerSaveTable::For<Data::Skins::SkinShardData>("skinshard"),
            ServerSaveTable::For<SkillResearchData>("skillresearch"),
            ServerSaveTable::For<Data::Ark::ArkProgressData>("ark"),
            ServerSaveTable::For<HordeProgressData>("horde"),
            ServerSaveTable::For<LocalMailData>("localmail"),
            ServerSaveTable::For<ReviewPromptData>("reviewprompt"),
            ServerSaveTable::For<LaunchingEventClaimData>("launchingevent"),
            ServerSaveTable::For<TraitData>("trait"),
        },
        ServerSaveTable::For<NewUserStateData>("newuserstate"));
    return tables;
}

// EncryptedLocalDataService reads and writes preferences entries only for these types. For another
// type its save returns at once, and loading one not yet held makes a fresh record. Neither type
// appears in the table list above.
std::vector<Tavrik::Services::TypeKey> DeviceLocalTypes()
{
    return {Tavrik::Services::TypeKey::Of<GameSettingsData>(), Tavrik::Services::TypeKey::Of<ServerSessionData>()};
}

} // namespace Quellmark::Server
