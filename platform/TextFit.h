#pragma once

#include "platform/ITextMeasure.h"

#include <string>
#include <string_view>

// Fits a text into a box width: as it stands when it fits, else wrapped onto at most two
// lines (at spaces, or between letters of scripts written without them), else at the
// largest smaller size at which two lines fit, down to half the size. A text given more
// lines (a definition's senses) wraps onto those before it shrinks.
class TextFit {
public:
    static constexpr int kMaxLines = 2;
    static constexpr float kMinScale = 0.5f;

    struct Result {
        std::string text; // with the '\n' of its lines
        float scale = 1;  // of the font size
        float width = 0;  // of the widest line, in pixels at the fitted size
        int lines = 1;
    };
    static Result Fit(std::string_view text, float fontPixels, float boxPixels,
                      ITextMeasure& measure, int maxLines = kMaxLines);
};
