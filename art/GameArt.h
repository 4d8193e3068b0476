#pragma once

// art/ holds the game's own look: every picture, drawn in code with the run time's canvas
// (ArtCanvas, ArtRegistry), the palette the art and the layout share, and the house adverts'
// views. The run time in platform/ knows none of it; app/ registers the art and hands the
// views to the ad SDK.

class ArtRegistry;

// The game's art, drawn in code. Every image name a Sprite may carry, with its natural size
// in world units (what the art is drawn for; any other size works). The node's colour tints
// the picture: white keeps its own colours, alpha fades it. Rounded corners keep their
// radius when a box is stretched, so every picture behaves as a stretchable one.
//
// Surfaces
//   "background"            teal-to-indigo gradient filling the box            5.4 x 9.6
//   "rect"                  plain white rectangle, for tinting (fades, bars)    1 x 1
//   "roundrect"             plain white rounded rectangle                      1 x 1
//   "circle"                plain white disc                                   1 x 1
//   "dim"                   black at 55%, behind a popup                       5.4 x 9.6
//   "popup/panel"           white card with a soft shadow                      4.6 x 5
//   "popup/header"          orange ribbon for a popup's title                  3.6 x 0.8
//   "tip"                   dark rounded banner behind a tip's text            4.6 x 0.7
//   "banner"                the advert strip's backing                         3.2 x 0.5
// Board
//   "wheel/disc"            white disc at 85% behind the wheel's tiles         3.4 x 3.4
//   "tile"                  round letter face, white; tint it for a selection  1 x 1
//   "tile/selected"         round letter face in the accent orange             1 x 1
//   "tile/square"           rounded-square letter face of a revealed cell      1 x 1
//   "tile/glass"            a faint round face of white glass, for a letter    1 x 1
//                           standing on a coloured panel (the preview)
//   "cell"                  empty answer cell, translucent white               1 x 1
//   "cell/coin"             empty cell of the bonus-coin word, gold coin in its corner
//   "line"                  a link-line segment: an orange bar along the box's x axis,
//                           as thick as the box is tall                         2 x 0.14
//   "panel/preview/0".."4"  the preview panel by state: 0 wrong (red, cross), 1 correct
//                           (green, check), 2 already found (blue, repeat arrow), 3 bonus
//                           (gold, star), 4 while a word forms (orange). A pill whose
//                           ends keep their shape as its width changes           1.68 x 0.62
//   "praise/0".."praise/4"  praise words, rising: NICE! GREAT! AWESOME! AMAZING!
//                           BRILLIANT!                                          4 x 1
//   "praise/bg/0".."4"      the dark pill behind a praise word, rimmed in its colour 4.4 x 2.2
//   "rays"                  a warm glow with rays, behind the win popup's star  4.4 x 2.2
//   "jar"                   the bonus-word jar: glass and lid                   0.8 x 0.9
//   "jar/fill"              its gold liquid, stretched to the level found       0.6 x 0.5
//   "focus/ring"            the keyboard's focus: a 3 px accent ring, round ends 1 x 1
//   "focus/ring/card"       the same with a quarter-round corner, for cards     4 x 1
//   "sparkle"               a four-pointed white sparkle                        0.4 x 0.4
// Buttons (round ones have their icon drawn in)
//   "button/round"          white round button                                 0.8 x 0.8
//   "button/round/accent"   orange round button                                0.8 x 0.8
//   "button/shuffle", "button/hint", "button/coins" (free coins: coin and plus),
//   "button/settings", "button/map", "button/stats" (the record)               0.8 x 0.8
//   "button/pill"           orange pill button for a text                      2.4 x 0.8
//   "button/pill/green"     green pill                                         2.4 x 0.8
//   "button/pill/light"     white pill with a grey rim, for a secondary choice 2.4 x 0.8
//   "button/close"          small round close button (white cross on grey)     0.6 x 0.6
// Icons: ink on nothing, in the largest centred square of the box             0.6 x 0.6
//   "icon/shuffle", "icon/hint", "icon/coins" (a gold coin), "icon/settings", "icon/map",
//   "icon/close", "icon/check", "icon/cross", "icon/repeat", "icon/star" (gold),
//   "icon/plus", "icon/back", "icon/play", "icon/lock", "icon/sound", "icon/sound/off",
//   "icon/music", "icon/music/off", "icon/language", "icon/video", "icon/stats" (rising
//   bars)
// Coins and rewards
//   "coin"                  gold coin with a rim                               0.5 x 0.5
//   "coin/counter"          the dark pill behind the coin counter              1.6 x 0.56
//   "star", "star/empty"    a gold star, and its grey slot                     0.8 x 0.8
// Level map
//   "map/chapter"           a chapter row's card                               4.8 x 1.1
//   "map/chapter/locked"    a locked chapter's card, faded, with a lock        4.8 x 1.1
//   "map/level"             an open level's round button                       0.8 x 0.8
//   "map/level/passed"      a passed level's button, gold                      0.8 x 0.8
//   "map/level/locked"      a locked level's button, grey with a lock          0.8 x 0.8
//   "map/marker"            a chapter row's marker of a level not yet passed   0.2 x 0.2
//   "map/marker/passed"     the marker of a passed level                       0.2 x 0.2
//   and the complete chapter's card, level pills and play buttons (listed in MapArt.h)
// Popups: the guide's pages and dots, the spinner (listed in UiArt.h)
// Special
//   "clip"                  draws nothing; clips the node's children to its box
//   any other name          a neutral grey rounded panel, so it is seen and fixed
class GameArt {
public:
    static void AddTo(ArtRegistry& art);

    // Words of the praise pictures, in order.
    static constexpr int kPraiseCount = 5;
    static constexpr const char* kPraiseWords[kPraiseCount] = {"NICE!", "GREAT!", "AWESOME!",
                                                               "AMAZING!", "BRILLIANT!"};
};
