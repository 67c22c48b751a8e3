#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

// Over the lobby's profile plate: a tap opens the profile popup.
class ProfileOpenButton final : public Engine::TemplateBound<ProfileOpenButton>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ProfileOpenButton>& list);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Handle<Engine::Ui::Button> _button;
};

} // namespace Quellmark::Ui
