// make_image_lists: renders the suite's icons (data/icons/icons.tsv: number,
// command name, symbolic icon name of the Adwaita theme) at each of the nine
// image sizes with librsvg and writes ImageListMain<size>.res for each, the
// icons in table order. With --sheets, a PNG per size showing every icon on
// a light and a dark band is written too, for looking at.
//
// usage: make_image_lists ICONS.TSV THEME_FOLDER OUT_FOLDER [--sheets]
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/Image_dimensions.h"
#include "platform/Bitmap.h"
#include "platform/Image_list.h"
#include "platform/Unicode_strings.h"

namespace {

struct TIcon {
  int number = 0;
  std::string command, name, file;
};

// The table's rows in order; numbers must run 0, 1, 2, ...
bool ReadTable(const std::string& table, const std::string& theme, std::vector<TIcon>& icons) {
  std::ifstream in(table);
  if (!in) {
    std::fprintf(stderr, "make_image_lists: cannot read %s\n", table.c_str());
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    TIcon icon;
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) {
      std::fprintf(stderr, "make_image_lists: bad row \"%s\"\n", line.c_str());
      return false;
    }
    icon.number = std::atoi(line.substr(0, a).c_str());
    icon.command = line.substr(a + 1, b - a - 1);
    icon.name = line.substr(b + 1);
    for (const auto& context : std::filesystem::directory_iterator(theme + "/scalable")) {
      const auto file = context.path() / (icon.name + "-symbolic.svg");
      if (std::filesystem::exists(file)) icon.file = file.string();
    }
    if (icon.number != static_cast<int>(icons.size()) || icon.file.empty()) {
      std::fprintf(stderr, "make_image_lists: icon %d (%s) is out of order or not in the theme\n",
                   icon.number, icon.name.c_str());
      return false;
    }
    icons.push_back(icon);
  }
  return !icons.empty();
}

// The SVG drawn to fill side x side, as straight-alpha pixels.
bool Render(const std::string& file, int side, Platform::TBitmap& image) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (handle == nullptr) {
    std::fprintf(stderr, "make_image_lists: %s: %s\n", file.c_str(), error->message);
    g_error_free(error);
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(side), static_cast<double>(side)};
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  if (!ok) {
    std::fprintf(stderr, "make_image_lists: %s: %s\n", file.c_str(), error->message);
    g_error_free(error);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  image.SetSize(side, side);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < side; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < side; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      auto straight = [a](uint32_t c) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
      image.SetPixel(x, y,
                     (a << 24) | straight((p >> 16) & 0xFF) << 16 | straight((p >> 8) & 0xFF) << 8 |
                         straight(p & 0xFF));
    }
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return ok;
}

// Every icon of a list on a light band and, below, a dark one.
Platform::TBitmap Sheet(const Platform::TImageList& list) {
  constexpr int kPerRow = 16;
  const int cell = list.Width() + 4;
  const int rows = (list.Count() + kPerRow - 1) / kPerRow;
  Platform::TBitmap sheet(kPerRow * cell, 2 * rows * cell);
  sheet.Fill(0, 0, sheet.Width(), rows * cell, 0xFFFFFFFF);
  sheet.Fill(0, rows * cell, sheet.Width(), sheet.Height(), 0xFF303030);
  for (int band = 0; band < 2; ++band) {
    for (int i = 0; i < list.Count(); ++i) {
      const int left = i % kPerRow * cell + 2, top = (band * rows + i / kPerRow) * cell + 2;
      for (int y = 0; y < list.Height(); ++y) {
        for (int x = 0; x < list.Width(); ++x) {
          const uint32_t p = list.Image(i).Pixel(x, y), a = p >> 24;
          const uint32_t under = sheet.Pixel(left + x, top + y);
          auto mix = [&](int shift) {
            return (((p >> shift) & 0xFF) * a + ((under >> shift) & 0xFF) * (255 - a)) / 255;
          };
          sheet.SetPixel(left + x, top + y, 0xFF000000 | mix(16) << 16 | mix(8) << 8 | mix(0));
        }
      }
    }
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_image_lists ICONS.TSV THEME_FOLDER OUT_FOLDER [--sheets]\n");
    return 2;
  }
  const bool sheets = argc > 4 && std::string(argv[4]) == "--sheets";
  std::vector<TIcon> icons;
  if (!ReadTable(argv[1], argv[2], icons)) return 1;
  for (int side : Image_dimensions::ImageDimensionSizes) {
    Platform::TImageList list(side, side);
    for (const TIcon& icon : icons) {
      Platform::TBitmap image;
      if (!Render(icon.file, side, image)) return 1;
      list.Add(image);
    }
    const std::string out = std::string(argv[3]) + "/ImageListMain" + std::to_string(side);
    if (!list.SaveToResFile(Platform::FromUtf8(out + ".res"))) {
      std::fprintf(stderr, "make_image_lists: cannot write %s.res\n", out.c_str());
      return 1;
    }
    if (sheets && !Sheet(list).SaveToPngFile(Platform::FromUtf8(out + ".png"))) return 1;
  }
  return 0;
}

// librsvg and the libraries under it keep type registrations and font
// configuration for the life of the process; leak checkers are told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:librsvg-2.so\nleak:libfontconfig.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}
