#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// The gallery's frame: a heading, the body that holds the entry, and a close button.
class KitGalleryView final : public Engine::TemplateBound<KitGalleryView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<KitGalleryView> Declared{"Quellmark", "KitGalleryView"};

    static void DescribeReferences(Engine::ReferenceList<KitGalleryView>& list);

    const Engine::Handle<Engine::SceneObject>& Body() const { return _body; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    void SetHeading(const std::string& text);

private:
    Engine::Handle<Engine::SceneObject> _body;
    Engine::Handle<Engine::Ui::Label> _headingText;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

// The developer's gallery of the kit's widgets, one entry at a time: each entry is a template under
// `dev/kit` that shows one widget in its states with sample data. No row of the UI configs names this
// screen and nothing in the game opens it; the playtest's `open-gallery` command adds its row, builds
// the entry into `Body()` and fills it, so that the scripts look every widget over.
class KitGalleryPresenter final : public Tavrik::UiService::ViewPresenter<KitGalleryView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<KitGalleryPresenter> Declared{"Quellmark",
                                                                                     "KitGalleryPresenter"};
    static constexpr const char* Address = "dev/KitGallery";

    // Where an entry is built.
    Engine::Handle<Engine::SceneObject> Body() const;
    void SetHeading(const std::string& entryName);

protected:
    void OnOpened() override;

private:
    void CloseClicked();
};

} // namespace Quellmark
