// The pictures of the ribbon's buttons: each command gets an icon of the
// desktop's icon theme that fits it, a badge where a base icon stands for
// several commands (a plus for "add", a minus for "delete", a second copy
// behind it for "all"), and a drawn glyph for the figure tools of the ER
// diagram, which no theme has. Without a theme the toolkit's own art, and
// without that a plain tile, keep the button a face.
#pragma once

#include <wx/bitmap.h>

wxBitmap RibbonIcon(int commandId, int size = 32);
