#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The binders that turn game events into pass points or Ark pass updates. They are bound so that they
// live as long as the game; nothing asks them anything but to stop hearing their messages.

class IArkPassRedDotBinder
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkPassRedDotBinder> Declared{"Quellmark.Meta",
                                                                                      "IArkPassRedDotBinder"};
    virtual ~IArkPassRedDotBinder() = default;

    virtual void Dispose() = 0;
};

class IPassMissionProgressBinder
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPassMissionProgressBinder> Declared{
        "Quellmark.Meta", "IPassMissionProgressBinder"};
    virtual ~IPassMissionProgressBinder() = default;

    virtual void Dispose() = 0;
};

class IPassRunPointBinder
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPassRunPointBinder> Declared{"Quellmark.Meta",
                                                                                     "IPassRunPointBinder"};
    virtual ~IPassRunPointBinder() = default;

    virtual void Dispose() = 0;
};

class IPassKillPointBinder
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPassKillPointBinder> Declared{"Quellmark.Meta",
                                                                                      "IPassKillPointBinder"};
    virtual ~IPassKillPointBinder() = default;

    virtual void Dispose() = 0;
};

} // namespace Quellmark::Contracts
