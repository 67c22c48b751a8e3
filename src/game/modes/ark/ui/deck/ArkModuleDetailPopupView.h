#pragma once

#include "engine/assets/TemplateClasses.h"
#include "framework/services/TypeKey.h"
#include "game/modes/ark/ui/deck/ArkDetailPopupView.h"

#include <string>

namespace Quellmark::Ui {

// The face of one Ark module: its picture, name and what it does with its numbers.
class ArkModuleDetailPopupView final : public Engine::TemplateBound<ArkModuleDetailPopupView, ArkDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleDetailPopupView> Declared{"Quellmark.Ui",
                                                                                          "ArkModuleDetailPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkModuleDetailPopupView>& list);

    void SetTexts(std::string name, std::string description);
};

} // namespace Quellmark::Ui
