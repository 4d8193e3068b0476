#pragma once

#include "ui/UIItem.h"

#include <vector>

// A list of screen items the UI manager rescales when the screen's shape changes.
class UIScaler {
public:
    std::vector<UIItem> UIItems;
};
