#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One line of the skin bonus overview: what the bonus does and how much.
class SkinStatRowView final : public Engine::TemplateBound<SkinStatRowView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<SkinStatRowView>& list);
    void Set(std::string name, std::string value);

private:
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _valueText;
};

// The summed bonuses of one slot's owned skin groups, one line each. Rows are made as needed and kept.
class SkinEffectOverviewPopupView final : public Engine::TemplateBound<SkinEffectOverviewPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinEffectOverviewPopupView> Declared{
        "Quellmark.Ui", "SkinEffectOverviewPopupView"};

    static void DescribeReferences(Engine::ReferenceList<SkinEffectOverviewPopupView>& list);

    void SetTitle(std::string title);
    void SetRows(const std::vector<std::pair<std::string, std::string>>& entries);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const std::vector<Engine::Handle<SkinStatRowView>>& Rows() const { return _rows; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::RectTransform> _rowContainer;
    Engine::Handle<SkinStatRowView> _rowPrefab;
    std::vector<Engine::Handle<SkinStatRowView>> _rows;
};

} // namespace Quellmark::Ui
