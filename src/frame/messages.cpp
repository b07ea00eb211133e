#include "frame/messages.h"

#include <algorithm>

#include "frame/draw_helpers.h"
#include "platform/graphics.h"
#include "shared/assets.h"
#include "shared/surface.h"

std::vector<Comment> Comments;

void AddComment(const std::string& txt, int c) {
    Comment comment;
    comment.txt = txt;
    comment.c = c;
    Comments.push_back(comment);
}

// Messages stand 14 apart from 16 above the bottom edge, for a font 16 high. The
// small font is taller on small displays: the first line then stands a whole line
// above the edge and the lines step by the font's height less 2, as they do for 16,
// so that no message is cut by the edge or runs into the next.
void DrawComments() {
    platform::SetScale(1, 1);
    UseFont(Fonts[kSmallFont]);
    const int line = platform::TextHeight("");
    const int step = std::max(14, line - 2);
    int y = ScreenHeight - std::max(16, line);
    for (size_t i = 0; i < Comments.size();) {
        Comment& comment = Comments[i];
        ++comment.tick;
        bool fresh = comment.tick < 60;
        // The new message is highlighted yellow with black text for its first second.
        if (fresh) SetDrawColour(255, 255, 0, 0.7);
        else SetDrawColour(0, 0, 0, 0.7);
        platform::DrawRect(0, y, platform::TextWidth(comment.txt), platform::TextHeight(comment.txt));
        if (fresh) SetDrawColour(0, 0, 0, 1);
        else SetDrawColour(255, 255, 255, 1);
        DrawTextAligned(0, y, comment.txt, 0, 0);
        y -= step;
        if (comment.tick == 180) {
            Comments.erase(Comments.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}
