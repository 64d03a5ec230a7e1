/*
 * Implements TCairoCanvas on cairo, with text laid out by Pango. One Impl owns or borrows a cairo
 * context, owns its surface when not borrowed, and keeps a single reusable PangoLayout. The
 * owned-surface factories build an image surface, an SVG or PDF stream into a TFileBeside, or an
 * in-memory SVG string; Wrap then creates the context and paints it white. CreateOnContext instead
 * saves the caller's context and draws on it. Each drawing method first calls Usable, which
 * latches any context error into failed and makes later drawing do nothing. Finish finishes the
 * surface and commits the side file only when nothing failed. The canvas clip sits on a cairo_save
 * level of its own that DeviceSetClip and the destructor unwind.
 */
#include "platform/Cairo_canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "platform/Exception.h"
#include "platform/File_system.h"
#include "platform/System_colours.h"
#include "platform/Unicode_strings.h"

namespace Platform {

namespace {

void SetSourceColor(cairo_t* cr, TColor color) {
  // After ColorToRGB the value is 0x00BBGGRR, so red is the low byte. For example, 0x0000FF gives
  // the source (1, 0, 0).
  color = ColorToRGB(color);  // system colours by the default scheme
  cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                       ((color >> 16) & 0xFF) / 255.0);
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  // Each chunk cairo emits is appended, and this callback never reports an error.
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteBeside(void* closure, const unsigned char* data, unsigned int length) {
  // A failed write returns CAIRO_STATUS_WRITE_ERROR to cairo, which Finish then sees through
  // cairo_surface_status.
  return static_cast<TFileBeside*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                 : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

struct TCairoCanvas::Impl {
  // This is true only for the RGB24 surface from CreateImage. SaveToPng and DeviceCopy refuse
  // every other canvas.
  bool image = false;
  bool borrowed = false;  // cr belongs to the caller and surface is null
  int32_t width = 0;
  int32_t height = 0;
  std::string svg_text;  // filled by an in-memory SVG surface
  // An SVG or PDF file is written beside its target and put in place by
  // Finish, so that a failed document leaves an old file whole.
  std::unique_ptr<TFileBeside> file;
  // The surface is null for a borrowed context; the caller finishes that surface.
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoLayout* layout = nullptr;
  // font_applied, layout_font and layout_text record what the layout holds now, so Prepare can
  // skip re-setting them.
  bool font_applied = false;
  TFont layout_font;
  std::u16string layout_text;
  // Once finished is set, every drawing call returns early.
  bool finished = false;
  // failed is sticky: nothing clears it, and Finish returns its negation.
  bool failed = false;
  // The canvas clip is a cairo_save'd state of its own, so that dropping it
  // brings back whatever clip the context came with.
  bool clip_saved = false;

  // Restores run in reverse order of the saves. The canvas clip level is undone first, then
  // CreateOnContext's save, so a borrowed context returns to the state it came in with.
  ~Impl() {
    if (layout != nullptr) g_object_unref(layout);
    if (cr != nullptr && clip_saved) cairo_restore(cr);
    if (cr != nullptr && borrowed) cairo_restore(cr);
    if (cr != nullptr && !borrowed) cairo_destroy(cr);
    if (surface != nullptr) {
      // Finishes a surface that Finish never reached. A file canvas was already finished by
      // ~TCairoCanvas.
      cairo_surface_finish(surface);
      cairo_surface_destroy(surface);
    }
  }

  // Checks the context's status on each call, so any cairo error marks the canvas failed from then
  // on.
  bool Usable() {
    if (cr == nullptr || finished) return false;
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) failed = true;
    return !failed;
  }

  // Sets the layout's font, its decorations and its text; the paragraph
  // direction too unless only measuring (widths do not depend on it). The
  // layout keeps its shaping while none of them changes, so that measuring
  // a run and then drawing it lays it out once.
  void Prepare(std::u16string_view text, const TFont& font, const bool* rtl_reading) {
    bool changed = false;
    // A new font forces the text below to be set again, even when the text is unchanged.
    if (!font_applied || !(font == layout_font)) {
      ApplyFont(font);
      changed = true;
    }
    if (rtl_reading != nullptr) {
      PangoContext* context = pango_layout_get_context(layout);
      const PangoDirection direction = *rtl_reading ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
      // The context is touched only when the direction differs. pango_layout_context_changed
      // discards the layout's shaping, so skipping it keeps the cached layout.
      if (pango_context_get_base_dir(context) != direction) {
        pango_context_set_base_dir(context, direction);
        pango_layout_context_changed(layout);
      }
    }
    // layout_text keeps the UTF-16 text so the comparison needs no conversion. Pango takes UTF-8
    // with an explicit byte length, so embedded NULs do not cut the text.
    if (changed || text != layout_text) {
      layout_text = std::u16string(text);
      const std::string utf8 = ToUtf8(text);
      pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    }
  }

  void ApplyFont(const TFont& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, ToUtf8(font.Name).c_str());
    // font.Height is treated as an absolute size in device units, scaled by PANGO_SCALE.
    pango_font_description_set_absolute_size(description, font.Height * PANGO_SCALE);
    pango_font_description_set_weight(description, font.Style.Contains(TFontStyle::fsBold)
                                                       ? PANGO_WEIGHT_BOLD
                                                       : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.Style.Contains(TFontStyle::fsItalic)
                                                      ? PANGO_STYLE_ITALIC
                                                      : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    // Underline and strike-out are layout attributes, not part of the description. A fresh list
    // replaces the previous font's list, so turning a style off takes effect.
    PangoAttrList* attributes = pango_attr_list_new();
    if (font.Style.Contains(TFontStyle::fsUnderline))
      pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.Style.Contains(TFontStyle::fsStrikeOut))
      pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    layout_font = font;
    font_applied = true;
  }
};

TCairoCanvas::TCairoCanvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TCairoCanvas::~TCairoCanvas() {
  // A file canvas left unfinished is finished and committed here, but the result cannot reach the
  // caller.
  if (impl_->file != nullptr) Finish();
}

std::unique_ptr<TCairoCanvas> TCairoCanvas::Wrap(std::unique_ptr<Impl> impl) {
  // This is the shared tail of the owned-surface factories. On failure it returns null, and the
  // Impl destructor releases whatever was created.
  if (impl->surface == nullptr || cairo_surface_status(impl->surface) != CAIRO_STATUS_SUCCESS)
    return nullptr;
  impl->cr = cairo_create(impl->surface);
  if (cairo_status(impl->cr) != CAIRO_STATUS_SUCCESS) return nullptr;
  impl->layout = pango_cairo_create_layout(impl->cr);
  // Pango picks each paragraph's direction from its first strong character. The base direction set
  // in Prepare applies only to text without a strong character.
  pango_layout_set_auto_dir(impl->layout, TRUE);
  // A new owned canvas starts painted white, not transparent or black.
  cairo_set_source_rgb(impl->cr, 1, 1, 1);
  cairo_paint(impl->cr);
  return std::unique_ptr<TCairoCanvas>(new TCairoCanvas(std::move(impl)));
}

std::unique_ptr<TCairoCanvas> TCairoCanvas::CreateOnContext(cairo_t* context, int32_t width,
                                                            int32_t height) {
  if (context == nullptr || cairo_status(context) != CAIRO_STATUS_SUCCESS || width <= 0 ||
      height <= 0)
    return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->borrowed = true;
  impl->width = width;
  impl->height = height;
  // The Impl destructor undoes this save, so the source, line width and clips the canvas sets do
  // not stay on the caller's context.
  cairo_save(context);
  impl->cr = context;
  impl->layout = pango_cairo_create_layout(context);
  pango_layout_set_auto_dir(impl->layout, TRUE);
  return std::unique_ptr<TCairoCanvas>(new TCairoCanvas(std::move(impl)));
}

std::unique_ptr<TCairoCanvas> TCairoCanvas::CreateImage(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->image = true;
  impl->width = width;
  impl->height = height;
  // RGB24 stores no alpha; DeviceCopy forces alpha to opaque when it reads pixels back.
  impl->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  return Wrap(std::move(impl));
}

std::unique_ptr<TCairoCanvas> TCairoCanvas::CreateSvgFile(const std::u16string& file_name,
                                                          int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->width = width;
  impl->height = height;
  impl->file = std::make_unique<TFileBeside>(file_name);
  // An Fd below 0 means the side file could not be created, so no canvas is made.
  if (impl->file->Fd() < 0) return nullptr;
  // cairo writes into the side file, which reaches file_name only when Finish commits it.
  impl->surface = cairo_svg_surface_create_for_stream(WriteBeside, impl->file.get(), width, height);
  return Wrap(std::move(impl));
}

std::unique_ptr<TCairoCanvas> TCairoCanvas::CreatePdfFile(const std::u16string& file_name,
                                                          int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->width = width;
  impl->height = height;
  impl->file = std::make_unique<TFileBeside>(file_name);
  if (impl->file->Fd() < 0) return nullptr;
  impl->surface = cairo_pdf_surface_create_for_stream(WriteBeside, impl->file.get(), width, height);
  return Wrap(std::move(impl));
}

std::unique_ptr<TCairoCanvas> TCairoCanvas::CreateSvgInMemory(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->width = width;
  impl->height = height;
  impl->surface =
      cairo_svg_surface_create_for_stream(AppendToString, &impl->svg_text, width, height);
  return Wrap(std::move(impl));
}

int32_t TCairoCanvas::Width() const { return impl_->width; }
int32_t TCairoCanvas::Height() const { return impl_->height; }
const std::string& TCairoCanvas::SvgText() const { return impl_->svg_text; }

bool TCairoCanvas::SaveToPng(const std::u16string& file_name) {
  if (!impl_->image || !impl_->Usable()) return false;
  // The flush makes pending drawing reach the image memory before it is encoded.
  cairo_surface_flush(impl_->surface);
  TFileBeside file(file_name);
  // Commit runs only after a successful encode. Otherwise the side file is dropped when file goes
  // out of scope, and any old PNG stays whole.
  return file.Fd() >= 0 &&
         cairo_surface_write_to_png_stream(impl_->surface, WriteBeside, &file) ==
             CAIRO_STATUS_SUCCESS &&
         file.Commit();
}

bool TCairoCanvas::Finish() {
  // A borrowed context's surface is not finished here; only its error state is recorded.
  if (!impl_->finished && impl_->borrowed) {
    impl_->Usable();  // the surface is the owner's to finish
    impl_->finished = true;
  }
  if (!impl_->finished) {
    // Usable records a context error, and the surface status after finishing catches stream write
    // errors.
    impl_->Usable();
    cairo_surface_finish(impl_->surface);
    if (cairo_surface_status(impl_->surface) != CAIRO_STATUS_SUCCESS) impl_->failed = true;
    impl_->finished = true;
  }
  if (impl_->file != nullptr) {
    // Commit is skipped once anything has failed, so an existing file keeps its old contents.
    if (impl_->failed || !impl_->file->Commit()) impl_->failed = true;
    impl_->file.reset();  // removes the new file when it was not committed
  }
  // Finish can be called again. Later calls only re-run the commit check (a no-op once file is
  // reset) and return the same result.
  return !impl_->failed;
}

// The device.

bool TCairoCanvas::DeviceMeasure(std::u16string_view text, const TFont& font, TSize& size) {
  if (!impl_->Usable()) return false;
  impl_->Prepare(text, font, nullptr);
  PangoRectangle logical;
  // These are logical extents (the line box), not ink extents, so the size includes the font's
  // line spacing.
  pango_layout_get_pixel_extents(impl_->layout, nullptr, &logical);
  size = TSize{logical.width, logical.height};
  return true;
}

void TCairoCanvas::DeviceFill(const TRect& rect, TColor color) {
  if (!impl_->Usable()) return;
  cairo_t* cr = impl_->cr;
  SetSourceColor(cr, color);
  cairo_rectangle(cr, rect.Left, rect.Top, rect.Width(), rect.Height());
  cairo_fill(cr);
}

void TCairoCanvas::DeviceText(const TTextRun& run) {
  if (!impl_->Usable()) return;
  cairo_t* cr = impl_->cr;
  // The save and restore scope this run's clip and source colour so they do not carry into later
  // calls.
  cairo_save(cr);
  if (run.clipped) {
    cairo_rectangle(cr, run.clip.Left, run.clip.Top, run.clip.Width(), run.clip.Height());
    cairo_clip(cr);
  }
  if (run.opaque) {
    SetSourceColor(cr, run.background);
    cairo_rectangle(cr, run.left, run.top, run.extent.cx, run.extent.cy);
    cairo_fill(cr);
  }
  // Prepare runs after the background fill. When DeviceMeasure just prepared the same text and
  // font, the shaped layout is reused.
  impl_->Prepare(run.text, run.font, &run.rtl_reading);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(impl_->layout, nullptr, &logical);
  SetSourceColor(cr, run.font.Color);
  // The logical box can start away from the origin, so its offset is subtracted to put the box's
  // top-left corner at (left, top).
  cairo_move_to(cr, run.left - logical.x, run.top - logical.y);
  // This brings the layout in line with cr's current transformation before it is shown.
  pango_cairo_update_layout(cr, impl_->layout);
  pango_cairo_show_layout(cr, impl_->layout);
  cairo_restore(cr);
}

void TCairoCanvas::DeviceLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor color,
                              int32_t width) {
  if (!impl_->Usable()) return;
  cairo_t* cr = impl_->cr;
  SetSourceColor(cr, color);
  cairo_set_line_width(cr, width);
  // Centre odd widths on the pixel so that a one-pixel line stays sharp.
  const double offset = width % 2 == 1 ? 0.5 : 0.0;
  // With width 1, a line from (0, 0) to (10, 0) is stroked at y 0.5 and covers exactly row 0. With
  // width 2, integer coordinates cover rows -1 and 0.
  cairo_move_to(cr, x1 + offset, y1 + offset);
  cairo_line_to(cr, x2 + offset, y2 + offset);
  cairo_stroke(cr);
}

void TCairoCanvas::DeviceCheckFontStyle(TFontStyles /*style*/) {
  // Despite its name, this ignores the style and only turns a context error into an Exception.
  if (impl_->cr != nullptr && cairo_status(impl_->cr) != CAIRO_STATUS_SUCCESS)
    throw Exception(
        (std::string("the canvas cannot draw: ") + cairo_status_to_string(cairo_status(impl_->cr)))
            .c_str());
}

// Shapes and bitmaps. Outlines are one pixel wide, inside the shape's edge
// as the platform draws them.

void TCairoCanvas::DeviceShape(const TShape& shape) {
  if (!impl_->Usable()) return;
  cairo_t* cr = impl_->cr;
  const TRect& r = shape.rect;
  // path(inset) rebuilds the shape shrunk by inset on every side. It returns false only for an
  // ellipse with no area, and then nothing is filled or stroked.
  auto path = [&](double inset) {
    cairo_new_path(cr);
    switch (shape.kind) {
      case TShape::Kind::kRectangle:
        // With inset 0.5 and line width 1, the stroke covers exactly the outermost ring of pixels
        // inside rect.
        cairo_rectangle(cr, r.Left + inset, r.Top + inset, r.Width() - 2 * inset,
                        r.Height() - 2 * inset);
        break;
      case TShape::Kind::kEllipse: {
        const double w = r.Width() - 2 * inset, h = r.Height() - 2 * inset;
        if (w <= 0 || h <= 0) return false;
        // The translate and scale turn a unit circle into the ellipse. Restoring before the stroke
        // keeps the line width from being scaled as well.
        cairo_save(cr);
        cairo_translate(cr, r.Left + inset + w / 2, r.Top + inset + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
        cairo_restore(cr);
        break;
      }
      case TShape::Kind::kPolygon:
        // On a new path the first cairo_line_to acts as a move. The +0.5 puts each vertex at a
        // pixel centre, and the polygon ignores inset, so its fill and outline share the same
        // vertices.
        for (const TPoint& p : shape.points) cairo_line_to(cr, p.X + 0.5, p.Y + 0.5);
        cairo_close_path(cr);
        break;
    }
    return true;
  };
  // The fill is drawn before the outline, so the pen paints over the brush.
  if (shape.filled && path(0)) {
    SetSourceColor(cr, shape.brush);
    cairo_fill(cr);
  }
  if (shape.outlined && path(0.5)) {
    SetSourceColor(cr, shape.pen);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void TCairoCanvas::DeviceDraw(int32_t x, int32_t y, const TBitmap& bitmap) {
  if (!impl_->Usable()) return;
  // Bitmap pixels carry straight alpha, while cairo's ARGB32 expects premultiplied alpha; the loop
  // below converts them.
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.Width(), bitmap.Height());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int32_t row = 0; row < bitmap.Height(); ++row) {
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
    for (int32_t col = 0; col < bitmap.Width(); ++col) {
      const uint32_t p = bitmap.Pixel(col, row), a = p >> 24;
      // Premultiplying rounds to nearest. For example, channel 200 at alpha 128 gives (25600 +
      // 127) / 255 = 100.
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[col] =
          (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  // mark_dirty tells cairo the pixel data was changed outside its API.
  cairo_surface_mark_dirty(image);
  cairo_set_source_surface(impl_->cr, image, x, y);
  cairo_paint(impl_->cr);
  // This drops only the local reference; the context's source pattern keeps its own until the
  // source changes.
  cairo_surface_destroy(image);
}

void TCairoCanvas::DeviceSetClip(const TRect* clip) {
  if (impl_->cr == nullptr || impl_->finished) return;
  cairo_t* cr = impl_->cr;
  // The previous canvas clip is dropped first, so a new clip replaces it rather than intersecting
  // with it. A null clip just removes it.
  if (impl_->clip_saved) cairo_restore(cr);
  impl_->clip_saved = clip != nullptr;
  if (clip == nullptr) return;
  cairo_save(cr);
  cairo_rectangle(cr, clip->Left, clip->Top, clip->Width(), clip->Height());
  cairo_clip(cr);
}

bool TCairoCanvas::DeviceCopy(const TRect& rect, TBitmap& bitmap) {
  if (!impl_->image || !impl_->Usable()) return false;
  cairo_surface_flush(impl_->surface);
  const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
  const int stride = cairo_image_surface_get_stride(impl_->surface);
  TBitmap copy(rect.Width(), rect.Height());
  // Only the part of rect inside the surface is copied; pixels outside it stay 0 (transparent) in
  // copy.
  for (int32_t y = std::max(rect.Top, 0); y < std::min(rect.Bottom, impl_->height); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int32_t x = std::max(rect.Left, 0); x < std::min(rect.Right, impl_->width); ++x) {
      // The top byte of an RGB24 pixel is not defined, so alpha is forced to 0xFF. The remaining
      // 0x00RRGGBB matches TBitmap's layout.
      copy.SetPixel(x - rect.Left, y - rect.Top, 0xFF000000 | (row[x] & 0x00FFFFFF));
    }
  }
  bitmap = std::move(copy);
  return true;
}

}  // namespace Platform
