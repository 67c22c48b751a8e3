#pragma once

#include "engine/scene/Handle.h"

namespace Quellmark {

class UnitFacade;

// The tinted copies that mirror a unit's view.
class IShadowCloneService
{
public:
    virtual ~IShadowCloneService() = default;

    // Once per view: a second registration of the same view is ignored.
    virtual void RegisterClone(const Engine::Handle<UnitFacade>& source) = 0;
    virtual void UnregisterClone(const Engine::Handle<UnitFacade>& source) = 0;
};

} // namespace Quellmark
