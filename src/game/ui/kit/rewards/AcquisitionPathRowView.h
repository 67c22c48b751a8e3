#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

// One place where an item can be found, on the item detail's list.
class AcquisitionPathRowView final : public Engine::TemplateBound<AcquisitionPathRowView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<AcquisitionPathRowView>& list);

    void SetPath(std::string text);

private:
    Engine::Handle<Engine::Ui::Label> _pathText;
};

} // namespace Quellmark
