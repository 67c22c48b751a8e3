#pragma once

#include "game/data/messages/ShopMessages.h"
#include "game/ui/kit/StateOpenButton.h"

namespace Quellmark::Ui {

// The lobby's way to the beginner packages: a tap opens their popup, and the button goes once every
// package is bought and fully claimed.
class BeginnerPackageOpenButton final
    : public StateOpenButton<BeginnerPackageOpenButton, BeginnerPackageStateChangedMessage>
{
public:
    static void DescribeReferences(Engine::ReferenceList<BeginnerPackageOpenButton>& list);

protected:
    bool IsShown() const override;
    void Open() override;
};

} // namespace Quellmark::Ui
