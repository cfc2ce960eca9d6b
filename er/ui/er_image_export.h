// The image of a whole diagram: drawn at zoom 1 with 10 pixels of the
// grid style's background on every side, without grid and without the
// tables' display-all buttons, and written as a picture file whose type
// follows the file name's extension.
#pragma once

#include <wx/image.h>

#include <string>

#include "er/diagram_model.h"

// The picture of the diagram whose bounds are (tl, br); an invalid image
// when a side would exceed 65,535 pixels or no bitmap can be made.
wxImage RenderDiagramImage(CZEntityArray& diagram, CZPoint topLeft, CZPoint bottomRight);

// The file name with ".jpg" added when it has no extension.
std::string WithImageExtension(const std::string& path);

// Writes the picture to the path (CP932) by atomic replace; GIF pictures
// are reduced to 256 colours first. Empty on success, else the message to
// show.
std::string WriteDiagramImage(const wxImage& image, const std::string& path);
