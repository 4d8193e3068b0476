#pragma once

#include "platform/Node.h"

#include <array>
#include <string>
#include <vector>

// The first-run guide: picture pages with a line of text each, a row of page dots and
// previous and next controls. The page shown is kept between openings.
class GuidePopup {
public:
    int index = 0;
    std::vector<Sprite> tuts;          // the pages, in order
    std::vector<std::string> captions; // a line of text per page
    std::array<Sprite, 2> nodeSprites; // ordinary dot, current page's dot
    std::vector<Node*> nodes;          // the dots, in page order
    Node* icon = nullptr;              // shows the current page
    Node* caption = nullptr;           // shows the current page's line
    Node* previous = nullptr;
    Node* next = nullptr;

    void OnStart();
    void Click(int i);
    void UpdateButton();
    void SetNode(int idx);
};
