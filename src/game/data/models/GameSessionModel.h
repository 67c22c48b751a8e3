#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/models/BountyModel.h"
#include "game/data/models/PlayerModel.h"
#include "game/data/models/SkillInventoryModel.h"
#include "game/data/models/WaveModel.h"

namespace Quellmark {

struct PlayerConfig;

// The state of the run in progress, as battle services, views and presenters read it.
class IGameSessionModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGameSessionModel> Declared{"Quellmark.Data",
                                                                                   "IGameSessionModel"};

    virtual ~IGameSessionModel() = default;

    virtual PlayerModel& Player() = 0;
    virtual SkillInventoryModel& SkillInventory() = 0;
    virtual WaveModel& Wave() = 0;
    virtual BountyModel& Bounty() = 0;
};

// The one battle session of the app: made once, its parts never replaced, prepared anew for every run.
// Nothing in it is saved.
class GameSessionModel final : public IGameSessionModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GameSessionModel> Declared{"Quellmark.Data", "GameSessionModel"};

    explicit GameSessionModel(const PlayerConfig& playerConfig);
    GameSessionModel(const GameSessionModel&) = delete;
    GameSessionModel& operator=(const GameSessionModel&) = delete;

    PlayerModel& Player() override { return _player; }
    SkillInventoryModel& SkillInventory() override { return _skillInventory; }
    WaveModel& Wave() override { return _wave; }
    BountyModel& Bounty() override { return _bounty; }

private:
    PlayerModel _player;
    SkillInventoryModel _skillInventory;
    WaveModel _wave;
    BountyModel _bounty;
};

} // namespace Quellmark
