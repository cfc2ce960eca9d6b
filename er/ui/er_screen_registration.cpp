#include "er/ui/er_screen_registration.h"

#include "app/ui/screen_host.h"
#include "app/ui/screen_pages.h"
#include "er/editing_model.h"
#include "er/screen/er_diagram_document.h"
#include "er/ui/er_diagram_view.h"
#include "model/project_nodes.h"
#include "platform/prompts.h"

void RegisterErScreen() {
  ScreenPageMaker maker;
  maker.document = [](CZVRKNode* node, const ScreenModels& models, std::string*) -> std::unique_ptr<CZDspDocument> {
    auto doc = std::make_unique<CZDspERDrowDoc>();
    // A diagram not read (the user stopped waiting for another window's
    // save, which was said) opens no screen.
    if (!doc->AttachNode(node, models.erModels, models.projectFolder, models.holdForReading)) return nullptr;
    return doc;
  };
  maker.window = [](CZScreenHost& host, std::shared_ptr<CZDspDocument> doc) -> CZScreenWindow* {
    auto* er = static_cast<CZDspERDrowDoc*>(doc.get());
    const std::string error = er->GetLoadError();
    auto* view = new CZDspERDrowView(host, std::move(doc));
    // A file that is there but could not be read is said once, when the
    // screen opens; the diagram shows what was read and is not saved over.
    if (!error.empty() && view->GetErDocument()->GetViews().size() == 1)
      Prompts().Message(error);
    return view;
  };
  RegisterScreenPage(NODE_ER, std::move(maker));
}
