#pragma once

#include "game/data/messages/ShopMessages.h"
#include "game/ui/kit/StateOpenButton.h"

namespace Quellmark::Ui {

// The lobby's way to the first-purchase reward: a tap opens its popup, and the button goes once the
// reward is claimed.
class FirstPurchaseOpenButton final : public StateOpenButton<FirstPurchaseOpenButton, FirstPurchaseStateChangedMessage>
{
public:
    static void DescribeReferences(Engine::ReferenceList<FirstPurchaseOpenButton>& list);

protected:
    bool IsShown() const override;
    void Open() override;
};

} // namespace Quellmark::Ui
