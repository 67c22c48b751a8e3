#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

// The lobby's way to the special shop: a tap on its button opens the shop's popup.
class SpecialShopOpenButton final : public Engine::TemplateBound<SpecialShopOpenButton>
{
public:
    static void DescribeReferences(Engine::ReferenceList<SpecialShopOpenButton>& list);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();

    Engine::Handle<Engine::Ui::Button> _button;
};

} // namespace Quellmark::Ui
