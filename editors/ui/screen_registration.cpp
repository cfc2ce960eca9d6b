#include "editors/ui/screen_registration.h"

#include "editors/ui/grid_screen_page.h"

namespace editors {

void RegisterScreenPages() {}

}  // namespace editors
