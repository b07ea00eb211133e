// The program's icon for desktop menus: a W letter tile on a blue square with the
// title screen's diagonal stripes, and the logo's red thread running behind the
// tile. Each size is drawn at its own resolution, so small icons stay sharp.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "art.h"
#include "shapes.h"

namespace {

// The thread's centre line across the icon, in units of a 256-pixel icon.
double ThreadY(double x) { return 178 - 16 * std::sin((x - 30) * 2 * M_PI / 200.0); }

Sdf ThreadShape(double u, double x0, double x1, double halfWidth) {
  return [=](double x, double y) {
    double ux = x / u;
    double slope = 16 * 2 * M_PI / 200.0 * std::cos((ux - 30) * 2 * M_PI / 200.0);
    double d = std::fabs(y - u * ThreadY(ux)) / std::sqrt(1 + slope * slope);
    return std::max(d - halfWidth * u, std::max(u * x0 - x, x - u * x1));
  };
}

void DrawThread(Canvas& c, double u, double x0, double x1) {
  Fill(c, ThreadShape(u, x0, x1, 9), Rgb(96, 22, 34));
  Fill(c, ThreadShape(u, x0, x1, 6.5), [=](double, double y) {
    return Mix(Rgb(255, 128, 96), Rgb(214, 52, 64), std::clamp((y / u - 160) / 40.0, 0.0, 1.0));
  });
  Fill(c, ThreadShape(u, x0, x1, 1.8), Rgb(255, 190, 160, 0.5));
}

Canvas AppIcon(int size) {
  const double u = size / 256.0;
  Canvas c = MakeCanvas(size, size);
  Sdf square = RoundBox(10 * u, 10 * u, 236 * u, 236 * u, 46 * u);
  DropShadow(c, RoundBox(12 * u, 16 * u, 232 * u, 232 * u, 46 * u), Rgb(0, 0, 0, 0.5),
             std::max(1, static_cast<int>(std::lround(3 * u))));
  Fill(c, square, [=](double x, double y) {
    return Mix(Rgb(20, 30, 96), Rgb(52, 92, 204), std::clamp((x + y) / (512.0 * u), 0.0, 1.0));
  });
  // Lighter diagonal bands, as the title screen's stripes run.
  Fill(c, Intersect(square, [=](double x, double y) {
         double band = std::fmod((x + y) / u + 1000.0, 64.0);
         return (std::fabs(band - 32) - 12) * u;
       }),
       Rgb(255, 255, 255, 0.07));
  // The thread runs behind the tile, so the letter and its value stay clear.
  const int tile = static_cast<int>(std::lround(168 * u));
  const int left = static_cast<int>(std::lround(44 * u)), top = static_cast<int>(std::lround(30 * u));
  DrawThread(c, u, 14, 242);
  Composite(c, LetterTile(tile, "W", 4), left, top);
  return c;
}

}  // namespace

bool MakeAppIcons(const std::string& dir) {
  bool ok = true;
  for (int size : {48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::string folder = dir + "/hicolor/" + name + "/apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ok = SavePng(AppIcon(size), folder + "/wordloom.png") && ok;
  }
  return ok;
}
