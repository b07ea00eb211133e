// Texts of the player's own (names) drawn within the room a screen gives them.
#pragma once
#include <string>

// The text as it fits in maxWidth pixels of the current font at the given scale:
// whole when it fits, otherwise cut and ended with "..." (or, with keepEnd, begun
// with "..." and keeping its end, for a name being typed). Only the drawing is
// shortened; the text itself stays whole.
std::string FitToWidth(const std::string& text, double maxWidth, double scale = 1.0, bool keepEnd = false);
