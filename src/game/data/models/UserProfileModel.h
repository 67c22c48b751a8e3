#pragma once

#include "framework/FrameworkForward.h"
#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"
#include "game/data/models/NicknameGenerator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quellmark {

struct UserProfileData;

// The player's name, level and experience, with the level curve and the bunker's hit points per level.
class IUserProfileModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUserProfileModel> Declared{"Quellmark.Data",
                                                                                   "IUserProfileModel"};
    template <typename T>
    using Field = Tavrik::DataExtensions::ObservableField<T>;

    virtual ~IUserProfileModel() = default;

    virtual Field<std::string>& Nickname() = 0;
    virtual Field<std::int32_t>& Level() = 0;
    virtual Field<std::int32_t>& Experience() = 0;
    virtual std::int32_t MaxExperienceForCurrentLevel() const = 0;
    virtual std::int32_t MaxHp() const = 0;
    virtual std::int32_t NicknameChangeCount() const = 0;
    virtual const std::string& UserId() const = 0;
};

class UserProfileModel final : public IUserProfileModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UserProfileModel> Declared{"Quellmark.Data", "UserProfileModel"};

    // Loads the profile; a profile without a user id gets one, saved at once.
    UserProfileModel(Tavrik::Services::IDataService& dataService,
                     const Tavrik::DataExtensions::IConfigsProvider& configsProvider);
    UserProfileModel(const UserProfileModel&) = delete;
    UserProfileModel& operator=(const UserProfileModel&) = delete;

    Field<std::string>& Nickname() override { return _nickname; }
    Field<std::int32_t>& Level() override { return _level; }
    Field<std::int32_t>& Experience() override { return _experience; }
    std::int32_t MaxExperienceForCurrentLevel() const override;
    std::int32_t MaxHp() const override;
    std::int32_t NicknameChangeCount() const override;
    const std::string& UserId() const override;

    // 0 for a level without a row.
    std::int32_t GetRequiredExp(std::int32_t level) const;
    std::int32_t GetMaxHp(std::int32_t level) const;
    // Gives an empty nickname a generated one and saves.
    void EnsureDefaultNickname(const NicknameGenerator::Localize& localization);
    // Takes the name and change count the server knows; an empty name changes nothing.
    void ApplyServerProfile(const std::string& nickname, std::int32_t changeCount);
    void Save();
    // Not saved; the server's count is applied instead.
    void IncrementNicknameChangeCount();
    // Spends experience on every level it reaches; a level whose requirement is 0 or less is the top.
    bool TryLevelUp();

private:
    Tavrik::Services::IDataService& _dataService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    std::shared_ptr<UserProfileData> _data;
    Field<std::string> _nickname;
    Field<std::int32_t> _level;
    Field<std::int32_t> _experience;
};

} // namespace Quellmark
