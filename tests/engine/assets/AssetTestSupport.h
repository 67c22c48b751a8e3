#pragma once

#include "engine/assets/AssetCatalog.h"
#include "engine/scene/SceneTestSupport.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace Testing {

inline void WriteFile(const std::filesystem::path& file, std::string_view text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A scene on virtual time over a content folder of the test's own making: sources under src/, the
// bake's output under baked/.
class ContentTest : public SceneTest
{
protected:
    std::filesystem::path Sources() const { return _folder / "src"; }
    std::filesystem::path Baked() const { return _folder / "baked"; }
    void Source(std::string_view relative, std::string_view text) const { WriteFile(Sources() / relative, text); }

    std::shared_ptr<Engine::AssetCatalog> Gather() const
    {
        return Engine::AssetCatalog::Gather({.Sources = Sources(), .Baked = Baked()});
    }

    // Runs frames until the task ends, at most `limit` of them.
    template <typename T>
    void FinishWithin(const Engine::Task<T>& task, int limit = 5)
    {
        for (int i = 0; i < limit && !task.IsCompleted(); ++i)
            Frames(1);
    }

private:
    TempFolder _folder;
};

} // namespace Testing
