// The grid canvas on a wx device context. Painting goes into an off-screen
// bitmap of the client size that EndPicture copies to the target in one
// blit, so nothing flickers.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

#include "grid/ports.h"
#include "grid/wx/wx_control_pictures.h"
#include "grid/wx/wx_fonts.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace gridwx {

class WxGridCanvas : public grid::GridCanvas {
 public:
  // The window serves the native renderer (check boxes, buttons, focus
  // rectangles); fonts come from the cache shared with the measurer.
  // `kept`, when given, receives every whole picture and serves
  // BeginKeptPicture. `pictures`, when given, keeps the themed boxes and
  // buttons drawn once per state and size; without it each is rendered.
  WxGridCanvas(wxDC& target, wxWindow* window, FontCache& fonts, wxBitmap* kept = nullptr,
               ControlPictures* pictures = nullptr);
  ~WxGridCanvas() override;
  WxGridCanvas(const WxGridCanvas&) = delete;
  WxGridCanvas& operator=(const WxGridCanvas&) = delete;

  void BeginPicture(const grid::Rect& client) override;
  bool BeginKeptPicture(const grid::Rect& client) override;
  bool BeginPictureOverLast(const grid::Rect& client) override;
  const void* Keeper() const override { return kept_; }
  void EndPicture() override;
  void FillRect(const grid::Rect& r, grid::Color color) override;
  void DrawLine(int x1, int y1, int x2, int y2, grid::Color color, int style, int width) override;
  void DrawTextLine(int x, int y, std::string_view text, const grid::LogFont& font, grid::Color color,
                    const grid::Rect& clip) override;
  void DrawEdge(const grid::Rect& r, int edgeStyle) override;
  void DrawCheckBox(const grid::Rect& r, bool checked) override;
  void DrawRadioButton(const grid::Rect& r, bool on) override;
  void DrawDropButton(const grid::Rect& r, bool pressed) override;
  void DrawFocusRect(const grid::Rect& r) override;
  void SetClip(const grid::Rect& r) override;
  void ResetClip() override;
  grid::Color ButtonFaceColor() override;

 private:
  wxDC& Dc();
  void ApplyClip();
  void Frame(const grid::Rect& r, const wxColour& topLeft, const wxColour& bottomRight);
  void DrawControl(const grid::Rect& r, ControlPictures::Kind kind, int flags);
  // Draws a line of text as the context's DrawText does, on one kept
  // layout (false: the context must draw it).
  bool DrawOnLayout(wxDC& dc, int x, int y, std::string_view text, const wxFont& font, grid::Color color);
  // The pen, brush, font and text colour last set on the device context,
  // so that a run of cells drawn alike sets them once. Forgotten whenever
  // the context changes or something else may have set them.
  void ForgetDrawingState() { fillSet_ = textSet_ = false; }

  bool fillSet_ = false;
  grid::Color fillColor_ = 0;
  bool textSet_ = false;
  const wxFont* textFont_ = nullptr;
  grid::Color textColor_ = 0;

  wxDC& target_;
  wxWindow* window_;
  FontCache& fonts_;
  wxBitmap* kept_;
  ControlPictures* pictures_;
  bool overKept_ = false;
  wxBitmap picture_;
  std::unique_ptr<wxMemoryDC> memory_;
  wxPoint origin_;
  bool clipped_ = false;
  grid::Rect clip_;
  PangoLayout* layout_ = nullptr;  // made on layoutCairo_, holding layoutFont_
  cairo_t* layoutCairo_ = nullptr;
  const wxFont* layoutFont_ = nullptr;
  std::string utf8_;
};

}  // namespace gridwx
