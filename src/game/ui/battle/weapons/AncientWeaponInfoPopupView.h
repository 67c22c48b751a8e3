#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
namespace Ui {
class CanvasGroup;
class Image;
class Label;
class RectTransform;
} // namespace Ui
} // namespace Engine

namespace Quellmark::Ui {

// One parameter of the info box: its name and its current value.
class AncientWeaponInfoParamRowView final : public Engine::TemplateBound<AncientWeaponInfoParamRowView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponInfoParamRowView> Declared{
        "Quellmark.Ui", "AncientWeaponInfoParamRowView"};

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponInfoParamRowView>& list);

    void SetData(const std::string& name, const std::string& value);
    void HideRow();

private:
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _valueText;
};

// The small box over the weapon cells of the battle HUD: the weapon's name and icon and a row per
// parameter. It stands a little above its anchor, inside its parent, and slides up as it appears.
class AncientWeaponInfoPopupView final : public Engine::TemplateBound<AncientWeaponInfoPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponInfoPopupView> Declared{
        "Quellmark.Ui", "AncientWeaponInfoPopupView"};
    static void DescribeReferences(Engine::ReferenceList<AncientWeaponInfoPopupView>& list);

    std::int32_t ParamRowCount() const { return static_cast<std::int32_t>(_paramRows.size()); }
    void SetHeader(const std::string& weaponName, std::shared_ptr<Engine::Sprite> icon);
    void SetParamRow(std::int32_t index, const std::string& name, const std::string& value);
    void HideParamRow(std::int32_t index);
    // Ends the box below its last shown row by the margin that the template leaves below its last row
    // (below the header where no row shows), so that a weapon of two parameters shows no empty band.
    void FitHeightToShownRows();
    // `screenPos` is the anchor's top middle in screen pixels.
    void SetAnchorScreenPosition(Engine::Vector2 screenPos, bool playAppear);
    // An anchored position of the box, pushed inside the parent by the padding where the box fits.
    Engine::Vector2 ClampInsideParent(Engine::Vector2 anchored, const Engine::Ui::RectTransform& parent) const;
    void Show();
    void Hide();

    const Engine::Handle<Engine::Ui::RectTransform>& Box() const { return _boxRect; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<AncientWeaponInfoParamRowView> _paramRow1;
    Engine::Handle<AncientWeaponInfoParamRowView> _paramRow2;
    Engine::Handle<AncientWeaponInfoParamRowView> _paramRow3;
    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<Engine::Ui::RectTransform> _boxRect;
    Engine::Handle<Engine::Ui::CanvasGroup> _boxCanvasGroup;
    // How far the box stands above its anchor, how near it may come to its parent's edges, and its slide-in.
    float _anchorGapY = 20;
    float _screenEdgePadding = 12;
    float _appearSlideOffsetY = 40;
    float _appearDuration = 0.18f;
    std::vector<Engine::Handle<AncientWeaponInfoParamRowView>> _paramRows;
    // The box's height in its template, which has room for every row.
    float _fullHeight = 0;
};

} // namespace Quellmark::Ui
