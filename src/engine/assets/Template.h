#pragma once

#include "engine/assets/AssetCatalog.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class TemplateTheme;
struct TemplateNode;

// A screen, cell, character or effect written as XML: an element per object, read and checked when it
// loads, built into scene objects as often as asked.
//
//     <Popup view="RewardPopupView" presenter="RewardPopupPresenter" title="ui.reward.title">
//       <Well><Grid id="rewardContainer" cell="260" gap="60" columns="3"/></Well>
//       <Label id="descriptionText" style="body"/>
//       <Button id="confirmButton" style="confirm" text="common.confirm"/>
//       <Include template="kit/CloseButton" id="closeButton"/>
//     </Popup>
//
// Elements are those of TemplateElements; <Include template="address"/> puts another template's
// elements in its place, its root taking the include's name, id, active flag and width. A load fails with
// the file and line of the fault: an unknown element or attribute, a value that does not read, an
// unknown style, sprite or included template, an include that includes itself, an id used twice or
// that no class of the root lists, and a required reference that no element supplies. The ids of an
// included template belong to that template's own classes.
class Template final
{
public:
    // Reads and checks the template of `entry` and loads the sprites it names through `catalog`.
    static Task<std::shared_ptr<Template>> LoadAsync(std::shared_ptr<AssetCatalog> catalog, AssetEntry entry);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Address() const { return _address; }

    // Builds the objects under `parent` (the boot scene when none) and binds every reference before any
    // of them wakes; the root then takes its own active flag. With `placeInWorldSpace` the root's
    // placement is taken as world placement. Throws TemplateError, leaving nothing behind, when an id's
    // element lacks the component that its reference holds.
    Handle<SceneObject> Instantiate(const Handle<SceneObject>& parent = {}, bool placeInWorldSpace = false) const;

    // The sprite addresses that the template names, for diagnostics and tests.
    std::vector<std::string> SpriteAddresses() const;

private:
    Template();

    std::string _address;
    std::unique_ptr<TemplateNode> _root;
    std::shared_ptr<const TemplateTheme> _theme;
    std::vector<AssetHandle<Sprite>> _sprites;
};

} // namespace Engine
