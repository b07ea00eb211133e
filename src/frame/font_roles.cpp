/*
 * Maps each font role to a family, a base size and the scale that applies, and builds each
 * family's .ttf file name, loading through platform::LoadFont. LoadFontRole looks up the role and
 * hands its scaled size to LoadFontFamily, which checks the family range before FamilyFile indexes
 * the name table.
 */
#include "frame/font_roles.h"

#include "platform/graphics.h"
#include "shared/assets.h"

namespace {

// A family's file is its name followed by ".ttf"; a name that already ends in
// ".ttf" is the file name itself.
const char* const kFamilyNames[4] = {nullptr, "SVBasicManual", "Blue Highway", "Acknowledge TT Quon.ttf"};

std::string FamilyFile(int family) {
    // Entry 0 is null, so this is only reached with families 1..3, as LoadFontFamily checks.
    std::string file = kFamilyNames[family];
    // "SVBasicManual" becomes "SVBasicManual.ttf"; "Acknowledge TT Quon.ttf" stays as it is.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ttf") != 0) file += ".ttf";
    return file;
}

enum Scaling { kUnscaled, kScaled, kSmallScaled };

struct Role {
    int family;
    int base;
    Scaling scaling;
};

// Entry 0 is a placeholder, so the index equals the role number.
const Role kRoles[kLastFontRole + 1] = {
    {0, 0, kUnscaled},
    {kPlainFamily, 24, kScaled},      {kPlainFamily, 16, kSmallScaled}, {kPlainFamily, 16, kSmallScaled},
    {kPlainFamily, 20, kScaled},      {kDisplayFamily, 96, kScaled},    {kDisplayFamily, 72, kScaled},
    {kDisplayFamily, 32, kScaled},    {kPlainFamily, 32, kScaled},      {kPlainFamily, 14, kScaled},
    {kFancyFamily, 112, kUnscaled},   {kFancyFamily, 96, kUnscaled},    {kFancyFamily, 32, kUnscaled},
    {kFancyFamily, 20, kUnscaled},
};

}  // namespace

int LoadFontFamily(int family, int size) {
    if (family < kPlainFamily || family > kFancyFamily) return 0;
    return platform::LoadFont(FamilyFile(family), size, true);
}

int LoadFontRole(int role, double scale, double smallScale) {
    if (role < 1 || role > kLastFontRole) return 0;
    const Role& r = kRoles[role];
    const double multiplier = r.scaling == kScaled ? scale : (r.scaling == kSmallScaled ? smallScale : 1.0);
    // The size is truncated: base 16 at smallScale 0.9 gives 14.
    return LoadFontFamily(r.family, static_cast<int>(r.base * multiplier));
}
