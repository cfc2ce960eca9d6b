// Registers the pages of the definition editors' screens with the shell,
// each for its node kind. The program calls it once at start-up; GUI tests
// that open screens through the main window call it too.
#pragma once

namespace editors {
void RegisterScreenPages();
}  // namespace editors
