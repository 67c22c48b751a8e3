/*
 * Registers the row under its template name, binds its one required label, and writes the path
 * into that label through SetPlainText, taking the string by value to move it on.
 */
#include "game/ui/kit/rewards/AcquisitionPathRowView.h"

#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<AcquisitionPathRowView> registrar{"AcquisitionPathRowView"};

} // namespace

void AcquisitionPathRowView::DescribeReferences(Engine::ReferenceList<AcquisitionPathRowView>& list)
{
    list.Required("pathText", &AcquisitionPathRowView::_pathText);
}

void AcquisitionPathRowView::SetPath(std::string text)
{
    SetPlainText(_pathText, std::move(text));
}

} // namespace Quellmark
