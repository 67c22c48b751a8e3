#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

// Put on a lobby button, it opens the skin collection on the body tab.
class SkinOpenButton final : public Engine::TemplateBound<SkinOpenButton>
{
public:
    static void DescribeReferences(Engine::ReferenceList<SkinOpenButton>& list);

    void Open();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Ui::Button> _button;
};

} // namespace Quellmark::Ui
