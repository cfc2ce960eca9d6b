// The diagram's own cursors, drawn in code: 32 x 32 black-and-white
// pictures with the hot spot at (1, 1), each an arrow with a sign beside
// it. Types: 3 move (four-way cross), 4 select (the arrow alone),
// 5 deselect (minus), 6 copy (plus and four-way cross), 7 grip (a small
// box with a diagonal arrow).
#pragma once

#include <wx/cursor.h>
#include <wx/image.h>

// The picture of a cursor type 3-7 (an empty image for other types); the
// transparent parts are masked.
wxImage ErCursorImage(int type);
wxCursor MakeErCursor(int type);
