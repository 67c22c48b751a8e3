#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {
class PassPopupView;
}

namespace Quellmark::Ui {

// The Ark shop popup's Pass tab: the pass feature's own panel, which the popup binds to the Ark pass,
// under the time left in the Ark season.
class ArkPassTabPanelView final : public Engine::TemplateBound<ArkPassTabPanelView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ArkPassTabPanelView>& list);

    const Engine::Handle<PassPopupView>& PassPanel() const { return _passPanel; }
    // An empty text hides the line.
    void SetSeasonCountdown(std::string text);

private:
    Engine::Handle<PassPopupView> _passPanel;
    Engine::Handle<Engine::Ui::Label> _seasonCountdownText;
};

} // namespace Quellmark::Ui
