// The fonts by role (the Fonts table's entries) and by family (FontGrid): which
// face each one uses and at what size.
#pragma once
#include <string>

// Loads the font of a role (FontRole, 1..13) from the current folder at its base
// size times the scale for its role: scale for most, smallScale for kPanelFont and
// kSmallFont, none for the fancy family. 0 for other roles or a missing file.
int LoadFontRole(int role, double scale, double smallScale);
// Loads a FontGrid family (FontFamily, 1..3) at a pixel size from the current folder.
int LoadFontFamily(int family, int size);
