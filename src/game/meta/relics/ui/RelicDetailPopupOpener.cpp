#include "game/meta/relics/ui/RelicDetailPopupOpener.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/meta/relics/ui/RelicDetailPopupPresenter.h"

namespace Quellmark::Ui {

void RelicDetailPopupOpener::Show(std::int32_t relicId)
{
    if (relicId < 1)
        return;
    // Looked up at every tap, so that nothing here outlives a restart's services.
    if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<RelicDetailPopupPresenter>(RelicDetailData{.RelicId = relicId});
}

} // namespace Quellmark::Ui
