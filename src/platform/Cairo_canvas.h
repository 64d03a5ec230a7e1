// A canvas that renders through cairo and pango into a PNG image, an SVG
// document or a PDF file, so that painted lines can be opened and looked at.
//
// The surface starts white. Text is set with pango: each run is laid out by
// itself (its direction taken from its first strong character, right-to-left
// reading giving the direction of runs that have none), so glyphs are shaped
// (Arabic joining, marks) but never reordered across runs. The default font
// is DejaVu Sans, which covers Latin, Greek, Cyrillic, Hebrew and Arabic;
// fontconfig supplies fallbacks for other scripts.
//
// Creation returns nullptr when the surface or its file cannot be made. An
// SVG or PDF file is complete after Finish (or destruction): it is written
// beside its name and takes that name only then, and only when nothing
// failed, so an old file is never left half-written; PNG images are saved
// the same way. An in-memory SVG is read with SvgText after Finish. Drawing
// after Finish does nothing. Only image canvases copy regions into bitmaps;
// a bitmap drawn on an SVG or PDF canvas is embedded in it.
//
// A canvas can also borrow a cairo context that someone else owns, such as
// the one a window hands its drawing callback: it then paints over what is
// there, leaves the context's surface alone and gives the context back as
// it found it.
#pragma once

#include <memory>
#include <string>

#include "platform/Canvas.h"

typedef struct _cairo cairo_t;

namespace Platform {

class TCairoCanvas : public TCanvas {
 public:
  static std::unique_ptr<TCairoCanvas> CreateImage(int32_t width, int32_t height);
  static std::unique_ptr<TCairoCanvas> CreateSvgFile(const std::u16string& file_name, int32_t width,
                                                     int32_t height);
  static std::unique_ptr<TCairoCanvas> CreatePdfFile(const std::u16string& file_name, int32_t width,
                                                     int32_t height);
  static std::unique_ptr<TCairoCanvas> CreateSvgInMemory(int32_t width, int32_t height);
  // Draws through `context` with its current transformation and clip, saved
  // here and restored when the canvas goes; `width` and `height` are what
  // Width and Height report. Nullptr when the context is null, in an error
  // state, or a size is not positive. Requires: the context outlives the
  // canvas and nobody else draws through it meanwhile.
  static std::unique_ptr<TCairoCanvas> CreateOnContext(cairo_t* context, int32_t width,
                                                       int32_t height);
  ~TCairoCanvas() override;

  int32_t Width() const;
  int32_t Height() const;

  // Image canvases: writes the image as PNG; false for other canvases or
  // when the file cannot be written.
  bool SaveToPng(const std::u16string& file_name);
  // Completes the document; false when cairo reported an error at any time.
  bool Finish();
  // The SVG document of an in-memory SVG canvas, complete after Finish.
  const std::string& SvgText() const;

 protected:
  bool DeviceMeasure(std::u16string_view text, const TFont& font, TSize& size) override;
  void DeviceFill(const TRect& rect, TColor color) override;
  void DeviceText(const TTextRun& run) override;
  void DeviceLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor color,
                  int32_t width) override;
  void DeviceCheckFontStyle(TFontStyles style) override;
  void DeviceShape(const TShape& shape) override;
  void DeviceDraw(int32_t x, int32_t y, const TBitmap& bitmap) override;
  bool DeviceCopy(const TRect& rect, TBitmap& bitmap) override;
  void DeviceSetClip(const TRect* clip) override;

 private:
  struct Impl;
  explicit TCairoCanvas(std::unique_ptr<Impl> impl);
  static std::unique_ptr<TCairoCanvas> Wrap(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
