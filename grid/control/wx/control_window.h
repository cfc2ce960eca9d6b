// The toolkit side of the grid control: its window inside a host window,
// drawing without a window, and the two dialogs, handed to the control
// through SetControlUi.
#pragma once

namespace lattix4wx {

// Installs the window, drawing and dialog functions (once per process).
void InstallControlUi();

}  // namespace lattix4wx
