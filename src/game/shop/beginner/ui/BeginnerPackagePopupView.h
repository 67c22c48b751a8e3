#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "game/shop/beginner/ui/BeginnerPackageViewBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Ui {
class Image;
}

namespace Quellmark {
class CellListView;
class PrefabHandleScope;
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// The beginner package popup: a tab per package over the package's background and picture, its days
// and its action button. Pictures load without blocking; one that arrives after another tab was chosen
// is dropped.
class BeginnerPackagePopupView final : public Engine::TemplateBound<BeginnerPackagePopupView, BeginnerPackageViewBase>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BeginnerPackagePopupView> Declared{"Quellmark.Ui",
                                                                                          "BeginnerPackagePopupView"};
    static void DescribeReferences(Engine::ReferenceList<BeginnerPackagePopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }

    // One unselected tab a label, in place of the earlier ones.
    void BuildTabs(const std::vector<std::string>& labels);
    void ClearTabs();
    void SetTabIndicator(int index);
    void SetBackground(std::string address);
    void ShowPackageImage(std::string address);
    void ReleasePackageImage();

    // A tap on tab i.
    Engine::CallbackList<void(int)>& TabClicked() { return _tabClicked; }

protected:
    void OnDestroy() override;

private:
    Engine::Task<> LoadBackgroundAsync(std::string address, std::int32_t generation);
    Engine::Task<> LoadPackageImageAsync(std::string address, std::int32_t generation);

    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::SceneObject> _pictureRoot;
    Engine::Handle<CellListView> _tabList;
    Engine::Handle<Engine::SceneObject> _picture;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::shared_ptr<PrefabHandleScope> _pictures;
    std::int32_t _backgroundGeneration = 0;
    std::int32_t _pictureGeneration = 0;
    Engine::CallbackList<void(int)> _tabClicked;
};

} // namespace Quellmark::Ui
