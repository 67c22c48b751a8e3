#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {
class CellListView;
}

namespace Quellmark::Ui {

// The Ark lobby's row of owned modules, in the order it is given, or its note that none is owned.
class ArkLobbyModuleView final : public Engine::TemplateBound<ArkLobbyModuleView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ArkLobbyModuleView>& list);

    void Bind(const std::vector<std::int32_t>& ownedModuleIds, const std::function<bool(std::int32_t)>& isActive,
              const Engine::Callback<void(std::int32_t)>& onClick,
              const std::function<std::string(std::int32_t)>& iconAddressResolver);
    void Clear();

private:
    Engine::Handle<CellListView> _moduleIconList;
    Engine::Handle<Engine::Ui::Label> _moduleEmptyText;
};

} // namespace Quellmark::Ui
