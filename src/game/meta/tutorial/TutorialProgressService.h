#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"

#include <memory>
#include <set>

namespace Quellmark {

struct TutorialProgressData;

// Keeps the completed tutorial flags in the "tutorial" save table and saves every change at once.
class TutorialProgressService final : public Contracts::ITutorialProgressService
{
public:
    explicit TutorialProgressService(Tavrik::Services::IDataService& data);

    bool IsCompleted(std::string_view flagId) const override;
    void MarkCompleted(std::string flagId) override;
    void ClearFlag(std::string_view flagId) override;
    void ClearAllFlags() override;
    std::int32_t CompletedFlagsCount() const override { return static_cast<std::int32_t>(_flags.size()); }

private:
    Tavrik::Services::IDataService& _data;
    std::shared_ptr<TutorialProgressData> _record;
    std::set<std::string, std::less<>> _flags;
};

} // namespace Quellmark
