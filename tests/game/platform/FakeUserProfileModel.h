/*
 * Keeps nickname, level and experience in fields handed out by reference, so a change made by the
 * test is what the code under test reads next. The maximum experience, maximum HP and nickname
 * change count are fixed at 0 and don't follow the level.
 */
#pragma once

#include "game/data/models/UserProfileModel.h"

namespace Testing {

// A profile whose fields the test sets directly.
class FakeUserProfileModel final : public Quellmark::IUserProfileModel
{
public:
    Field<std::string>& Nickname() override { return _nickname; }
    Field<std::int32_t>& Level() override { return _level; }
    Field<std::int32_t>& Experience() override { return _experience; }
    std::int32_t MaxExperienceForCurrentLevel() const override { return 0; }
    std::int32_t MaxHp() const override { return 0; }
    std::int32_t NicknameChangeCount() const override { return 0; }
    const std::string& UserId() const override { return _userId; }

private:
    Field<std::string> _nickname{std::string()};
    Field<std::int32_t> _level{1};
    Field<std::int32_t> _experience{0};
    std::string _userId = "user-1";
};

} // namespace Testing
