#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The save records of the player's account: profile, wallet, stamina, the new-user marker and the
// review prompt. Instants are ISO 8601 round-trip text, dates "yyyy-MM-dd", and fields ending in
// UtcBinary hold packed date-times.

namespace Quellmark {

// The player's profile: name, level and the user id made on the device.
// A nickname change that went out, or is about to, and whose answer has not been taken: the name, the
// device's id of the change, under which the server answers it again as it did the first time, and the
// gems taken from the wallet for it when it was decided on.
struct PendingNicknameChange
{
    static constexpr std::string_view TypeName = "PendingNicknameChange";
    std::string NickName;
    std::string OpId;
    std::int32_t ReservedGems = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("NickName", NickName);
        v("OpId", OpId);
        v("ReservedGems", ReservedGems);
    }
};

// A link to a platform account that went out and whose answer has not been taken: its platform type and
// the device's id of the link. The sign-in secret is never kept: the server answers a link sent again by
// its id alone.
struct PendingAccountLink
{
    static constexpr std::string_view TypeName = "PendingAccountLink";
    std::string PlatformType;
    std::string OpId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PlatformType", PlatformType);
        v("OpId", OpId);
    }
};

struct UserProfileData
{
    static constexpr std::string_view TypeName = "UserProfileData";
    // Empty until a name is generated or confirmed by the server.
    std::string Nickname;
    std::int32_t Level = 1;
    // Gathered toward the next level: what remains after level-ups.
    std::int32_t Experience = 0;
    // As confirmed by the server.
    std::int32_t NicknameChangeCount = 0;
    // 32 lower-case hexadecimal digits, made once when empty.
    std::string UserId;
    std::optional<PendingNicknameChange> PendingNickname;
    std::optional<PendingAccountLink> PendingLink;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Nickname", Nickname);
        v("Level", Level);
        v("Experience", Experience);
        v("NicknameChangeCount", NicknameChangeCount);
        v("UserId", UserId);
        v("PendingNickname", PendingNickname);
        v("PendingLink", PendingLink);
    }
};

// The thirteen outgame currency balances. On the server the wallet alone keeps lower-case member names.
struct WalletData
{
    static constexpr std::string_view TypeName = "WalletData";
    std::int32_t Gold = 0;
    std::int32_t Gem = 0;
    std::int32_t RelicKey = 0;
    std::int32_t UnidentifiedSkill = 0;
    std::int32_t ReinforcementStone = 0;
    std::int32_t ResearchReset = 0;
    std::int32_t ResonanceStone = 0;
    // For body skins.
    std::int32_t SkinRankUpStone = 0;
    // For weapon skins.
    std::int32_t SkinRankUpStoneWeapon = 0;
    std::int32_t SkinPassToken = 0;
    std::int32_t ArkCore = 0;
    std::int32_t TraitReroll = 0;
    std::int32_t TraitRerollPremium = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("gold", Gold);
        v("gem", Gem);
        v("relickey", RelicKey);
        v("unidentifiedskill", UnidentifiedSkill);
        v("reinforcementstone", ReinforcementStone);
        v("researchreset", ResearchReset);
        v("resonancestone", ResonanceStone);
        v("skinrankupstone", SkinRankUpStone);
        v("skinrankupstoneweapon", SkinRankUpStoneWeapon);
        v("skinpasstoken", SkinPassToken);
        v("arkcore", ArkCore);
        v("traitreroll", TraitReroll);
        v("traitrerollpremium", TraitRerollPremium);
    }
};

// Stamina held and the state of its recovery and daily recharges.
struct StaminaData
{
    static constexpr std::string_view TypeName = "StaminaData";
    // May exceed the cap after grants.
    std::int32_t CurrentStamina = 0;
    // Start of the running recovery interval, an instant; empty on a new account, which starts full.
    std::string LastRecoveryTimestamp;
    // Used on LastResetUtcDate.
    std::int32_t AdRechargeCountToday = 0;
    // Used on LastResetUtcDate.
    std::int32_t DiamondRechargeCountToday = 0;
    // "yyyy-MM-dd" of the last daily reset of the two counters.
    std::string LastResetUtcDate;
    // An instant.
    std::string LastStaminaPackagePurchaseUtc;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("CurrentStamina", CurrentStamina);
        v("LastRecoveryTimestamp", LastRecoveryTimestamp);
        v("AdRechargeCountToday", AdRechargeCountToday);
        v("DiamondRechargeCountToday", DiamondRechargeCountToday);
        v("LastResetUtcDate", LastResetUtcDate);
        v("LastStaminaPackagePurchaseUtc", LastStaminaPackagePurchaseUtc);
    }
};

// Marks that a new account's starting grants were applied, so that they are given once.
struct NewUserStateData
{
    static constexpr std::string_view TypeName = "NewUserStateData";
    bool InitialStateApplied = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("InitialStateApplied", InitialStateApplied);
    }
};

// When the store review prompt was shown and which of its triggers wait or have fired.
struct ReviewPromptData
{
    static constexpr std::string_view TypeName = "ReviewPromptData";
    // Stored as 0; nothing reads it.
    std::int32_t SchemaVersion = 0;
    // Set once the player has given any star rating.
    bool IsPermanentlyDismissed = false;
    // Packed date-time of the last prompt, 0 for never.
    std::int64_t LastPromptUtcBinary = 0;
    // A grade-6 skill in battle.
    bool InGameGrade6Pending = false;
    bool InGameGrade6Fired = false;
    // A grade-6 skill from the gacha.
    bool GachaGrade6Pending = false;
    bool GachaGrade6Fired = false;
    // Profile level 4.
    bool Level4Pending = false;
    bool Level4Fired = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SchemaVersion", SchemaVersion);
        v("IsPermanentlyDismissed", IsPermanentlyDismissed);
        v("LastPromptUtcBinary", LastPromptUtcBinary);
        v("InGameGrade6Pending", InGameGrade6Pending);
        v("InGameGrade6Fired", InGameGrade6Fired);
        v("GachaGrade6Pending", GachaGrade6Pending);
        v("GachaGrade6Fired", GachaGrade6Fired);
        v("Level4Pending", Level4Pending);
        v("Level4Fired", Level4Fired);
    }
};

} // namespace Quellmark
