#pragma once

class ArtRegistry;

// Pictures of the level map that the board's art does not have, drawn in code like the rest.
//
//   "map/chapter/complete"  a finished chapter's card: gold, a star badge on the right 4.8 x 1.1
//   "map/level/row"         a playable level button's pill, white with a soft shadow  4.4 x 0.6
//   "map/level/row/locked"  a locked level's pill, translucent, a lock on the right   4.4 x 0.6
//   "map/play"              the play button of an open level: orange, white triangle 0.5 x 0.5
//   "map/play/passed"       the play button of a passed level: gold, white replay    0.5 x 0.5
//   "map/header"            the map's title band: a dark translucent strip           5.4 x 1
class MapArt {
public:
    static void AddTo(ArtRegistry& art);
};
