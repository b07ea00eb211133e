#include "frame/text_fit.h"

#include "platform/graphics.h"

std::string FitToWidth(const std::string& text, double maxWidth, double scale, bool keepEnd) {
    auto width = [scale](const std::string& s) { return platform::TextWidth(s) * scale; };
    if (width(text) <= maxWidth) return text;
    const std::string dots = "...";
    // Drop one character at a time: names are short, and each width is a sum of
    // advances from the font's table.
    for (size_t keep = text.size(); keep-- > 0;) {
        std::string shortened = keepEnd ? dots + text.substr(text.size() - keep) : text.substr(0, keep) + dots;
        if (width(shortened) <= maxWidth) return shortened;
    }
    return width(dots) <= maxWidth ? dots : "";
}
