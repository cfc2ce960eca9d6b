// Linked into the program itself: ER diagram nodes open the diagram
// screen from the first moment on.
#include "er/ui/er_screen_registration.h"

namespace {
const bool registered = (RegisterErScreen(), true);
}  // namespace
