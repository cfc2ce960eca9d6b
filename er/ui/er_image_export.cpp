/*
 * Turns a diagram into a picture and the picture into a file. The first step draws through a
 * canvas over an in-memory 24-bit bitmap and hands back a wxImage; the second encodes that image
 * in the format its extension selects. An invalid image stands for a failed drawing, and the
 * writing step answers it with its failure message, so a caller can pass the result straight on.
 */
#include "er/ui/er_image_export.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include "er/er_services.h"
#include "er/wx/wx_er_canvas.h"
#include "model/er_drawing_settings.h"
#include "platform/files.h"

namespace {

constexpr int kMargin = 10;
// Applies to each side with the margins included: a diagram 65,515 wide plus 20 gives 65,535 and
// still passes.
constexpr long kMaxSide = 65535;

std::string LowerExtension(const std::string& path) {
  // A dot before the last slash belongs to a folder: "a.b/pic" has no extension.
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return ext;
}

wxBitmapType TypeOfExtension(const std::string& ext) {
  if (ext == "bmp") return wxBITMAP_TYPE_BMP;
  if (ext == "gif") return wxBITMAP_TYPE_GIF;
  if (ext == "png") return wxBITMAP_TYPE_PNG;
  if (ext == "tif" || ext == "tiff") return wxBITMAP_TYPE_TIFF;
  if (ext == "jpg" || ext == "jpeg" || ext == "jpe") return wxBITMAP_TYPE_JPEG;
  return wxBITMAP_TYPE_INVALID;
}

}  // namespace

wxImage RenderDiagramImage(CZEntityArray& diagram, CZPoint topLeft, CZPoint bottomRight) {
  const long w = long(bottomRight.x) - topLeft.x + 2 * kMargin;
  const long h = long(bottomRight.y) - topLeft.y + 2 * kMargin;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return wxImage();
  wxBitmap bitmap;
  if (!bitmap.Create(int(w), int(h), 24)) return wxImage();
  {
    wxMemoryDC mdc(bitmap);
    if (!mdc.IsOk()) return wxImage();
    erwx::ErFontCache fonts;
    erwx::WxErCanvas canvas(mdc, fonts);
    CZER_DC dc(&canvas);
    CZVRKProp& prop = er::Settings();
    prop.SetZoom(1.0, 1);
    dc.SetZoom(1.0);
    // Shifting the origin by the margin puts the diagram's top left corner at pixel (10, 10).
    dc.SetOrigin(topLeft.x - kMargin, topLeft.y - kMargin);
    dc.SetRelationFlag(diagram.GetShowRelationInfo());
    dc.SetSnapUnit(prop.GetGridSize());
    // A new bitmap's pixels are undefined, so the whole area is filled before anything is drawn.
    dc.FillRect({0, 0, int(w), int(h)}, prop.GetBrush(CZVRKProp::kGridStyleSet, 0).m_color);
    diagram.DrawAll(dc, 0, 0, 0, 0, 0);
    // The bitmap must leave the device context before it is converted.
    mdc.SelectObject(wxNullBitmap);
  }
  return bitmap.ConvertToImage();
}

std::string WithImageExtension(const std::string& path) {
  return LowerExtension(path).empty() ? path + ".jpg" : path;
}

std::string WriteDiagramImage(const wxImage& source, const std::string& path) {
  const std::string failed = "イメージファイルを書き込めませんでした。\n" + path;
  const wxBitmapType type = TypeOfExtension(LowerExtension(path));
  if (type == wxBITMAP_TYPE_INVALID || !source.IsOk()) return failed;
  if (!wxImage::FindHandler(type)) wxInitAllImageHandlers();
  wxImage image = source;
  if (type == wxBITMAP_TYPE_GIF) {
    // The quantizer's default flags reserve room for the 20 Windows system
    // colours: off Windows it shifts the palette by 20 without asking for
    // fewer colours, so 256 colours are written 20 entries past its 256-entry
    // arrays (a corrupted heap) and the palette misses 20 of the image's
    // colours. Only the picture and its palette are asked for here.
    wxImage reduced;
    wxPalette* palette = nullptr;
    if (!wxQuantize::Quantize(source, reduced, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE) || !palette)
      return failed;
    reduced.SetPalette(*palette);
    // The image shares the palette by reference count, so the caller's object is freed here.
    delete palette;
    image = reduced;
  }
  // Encoding goes to memory first, so a failing encoder leaves an existing file untouched.
  wxMemoryOutputStream out;
  if (!image.SaveFile(out, type)) return failed;
  std::string bytes(size_t(out.GetLength()), '\0');
  out.CopyTo(bytes.data(), bytes.size());
  std::string error;
  if (!files::WriteFileAtomic(path, bytes, &error)) return failed + (error.empty() ? "" : "\n" + error);
  return {};
}
