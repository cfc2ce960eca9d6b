// The main window's look on screen: the ribbon's drawing style and colours,
// the background of the project tree and the screens' notebook, and the two
// small controls in the ribbon's tab row (the quick-access bar at its left,
// the "スタイル" menu at its right) kept in place as the ribbon changes.
#pragma once

#include "app/application_looks.h"

class wxRibbonArtProvider;
class wxRibbonBar;
class wxWindow;

// A new ribbon art provider for the look (the caller hands it on to the
// ribbon, which owns it).
wxRibbonArtProvider* MakeRibbonArt(const ApplicationLook& look);

// Puts the ribbon's quick-access bar and style menu (children of the
// ribbon) into its tab row, leaves the tabs room beside them and keeps them
// there when the ribbon is resized.
void InstallTabRowControls(wxRibbonBar* ribbon);

// Draws the ribbon, the tab-row controls, the tree and the notebook in the
// look; the caller redraws the window.
void ApplyLookToWindows(const ApplicationLook& look, wxRibbonBar* ribbon, wxWindow* tree, wxWindow* screens);
