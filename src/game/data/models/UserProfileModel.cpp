/*
 * Holds the player's profile as a saved record plus observable fields for nickname, level and
 * experience. Level and experience change in the fields first and reach the record through Save,
 * while nickname updates write record and field together and save at once. The experience needed
 * and the maximum health come from the config row of a level, and TryLevelUp uses the former to
 * turn experience into levels.
 */
#include "game/data/models/UserProfileModel.h"

#include "engine/core/Crypto.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/records/AccountRecords.h"

namespace Quellmark {
namespace {

// A random identifier in the form of a GUID written as 32 lower-case hexadecimal digits.
std::string NewUserId()
{
    static constexpr char Digits[] = "0123456789abcdef";
    auto bytes = Engine::Crypto::RandomBytes(16);
    // The version and variant bits of a random GUID.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    // Keeps the low six bits and sets the top two to 10, so 0xff becomes 0xbf and the 17th digit
    // of the text is 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    text.reserve(32);
    for (const auto byte : bytes)
    {
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0x0f]);
    }
    return text;
}

} // namespace

UserProfileModel::UserProfileModel(Tavrik::Services::IDataService& dataService,
                                   const Tavrik::DataExtensions::IConfigsProvider& configsProvider)
    : _dataService(dataService)
    , _configsProvider(configsProvider)
    , _data(dataService.LoadData<UserProfileData>())
{
    // Saved as soon as it is made, so that the next start loads the same id instead of making
    // another.
    if (_data->UserId.empty())
    {
        _data->UserId = NewUserId();
        _dataService.SaveData<UserProfileData>();
    }
    _nickname.Rebind(_data->Nickname);
    _level.Rebind(_data->Level);
    _experience.Rebind(_data->Experience);
}

std::int32_t UserProfileModel::MaxExperienceForCurrentLevel() const
{
    return GetRequiredExp(_level.Value());
}

std::int32_t UserProfileModel::MaxHp() const
{
    return GetMaxHp(_level.Value());
}

std::int32_t UserProfileModel::NicknameChangeCount() const
{
    return _data->NicknameChangeCount;
}

const std::string& UserProfileModel::UserId() const
{
    return _data->UserId;
}

// A level without a config row needs 0 experience, which TryLevelUp takes as the end of the table.
std::int32_t UserProfileModel::GetRequiredExp(std::int32_t level) const
{
    const auto row = _configsProvider.TryGetConfig<ProfileConfig>(level);
    return row ? row->RequiredExperience : 0;
}

std::int32_t UserProfileModel::GetMaxHp(std::int32_t level) const
{
    const auto row = _configsProvider.TryGetConfig<ProfileConfig>(level);
    return row ? row->MaxHp : 0;
}

void UserProfileModel::EnsureDefaultNickname(const NicknameGenerator::Localize& localization)
{
    if (!_nickname.Value().empty())
        return;
    const std::string nickname = NicknameGenerator::Generate(localization);
    _data->Nickname = nickname;
    _nickname.SetValue(nickname);
    _dataService.SaveData<UserProfileData>();
}

// An empty nickname rejects the whole profile, the change count included. Otherwise the given
// count replaces the local one; it is not added to it.
void UserProfileModel::ApplyServerProfile(const std::string& nickname, std::int32_t changeCount)
{
    if (nickname.empty())
        return;
    _data->Nickname = nickname;
    _data->NicknameChangeCount = changeCount;
    _nickname.SetValue(nickname);
    _dataService.SaveData<UserProfileData>();
}

void UserProfileModel::Save()
{
    _data->Nickname = _nickname.Value();
    _data->Level = _level.Value();
    _data->Experience = _experience.Value();
    _dataService.SaveData<UserProfileData>();
}

// Changes the record in memory only; it is written with the next save.
void UserProfileModel::IncrementNicknameChangeCount()
{
    _data->NicknameChangeCount = Engine::SaturatingAdd(_data->NicknameChangeCount, 1);
}

// Can climb several levels in one call. If the first two levels need 100 and 150, then 270
// experience at level 1 becomes 170 at level 2 and 20 at level 3. A requirement of 0 ends the
// loop, which would otherwise go on without using up experience. The result stays in the fields
// until Save is called.
bool UserProfileModel::TryLevelUp()
{
    bool levelled = false;
    for (std::int32_t required = GetRequiredExp(_level.Value()); required > 0 && _experience.Value() >= required;
         required = GetRequiredExp(_level.Value()))
    {
        _experience.SetValue(_experience.Value() - required);
        _level.SetValue(Engine::SaturatingAdd(_level.Value(), 1));
        levelled = true;
    }
    return levelled;
}

} // namespace Quellmark
