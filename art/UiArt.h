#pragma once

class ArtRegistry;

// Pictures of the popups that the board's art does not have, drawn in code like the rest.
//
//   "guide/drag-to-spell"   a wheel with C, A, T linked by the finger's path, CAT above 3.8 x 3
//   "guide/bonus-coins"     a bonus word's gold panel paying coins into the counter   3.8 x 3
//   "guide/hint-costs"      a hint revealing a letter in the grid for a coin price    3.6 x 3
//   "guide/shuffle"         the wheel with the shuffle button turning its letters     3.6 x 3
//   "guide/dot"             a page dot                                               0.16 x 0.16
//   "guide/dot/current"     the current page's dot, orange with a white rim          0.26 x 0.26
//   "icon/spinner"          eight dots fading round a circle, white for tinting      0.9 x 0.9
class UiArt {
public:
    static void AddTo(ArtRegistry& art);
};
