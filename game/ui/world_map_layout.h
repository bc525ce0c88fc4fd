#pragma once
// Where everything on the world map stands. Positions are in the map
// painting's own pixels, measured from its top-left corner (the painting is
// drawn at double density), so the painter that draws the road between the
// nodes and the screen that places them read the same table.
// CharacterSence::transformPos turns one into a container position.

#include <array>

namespace world_map {

struct MapPoint {
  float x;
  float y;
};

inline constexpr int kLevelCount = 43;
inline constexpr int kBoxCount = 23;
// The painting is five pictures side by side.
inline constexpr int kPictureCount = 5;
inline constexpr int kPictureWidth = 960;
inline constexpr int kPictureHeight = 720;

// Level nodes 0 to 42, in the order the road runs.
inline constexpr std::array<MapPoint, kLevelCount> kNodePositions = {{
    {617, 596},  {782, 637},  {964, 591},  {951, 456},  {902, 323},  {1002, 238}, {1178, 294}, {1159, 444},
    {1256, 572}, {1425, 608}, {1579, 562}, {1565, 409}, {1660, 294}, {1838, 259}, {1992, 323}, {1864, 412},
    {1751, 510}, {1865, 610}, {2052, 613}, {2242, 589}, {2391, 537}, {2449, 384}, {2499, 254}, {2653, 244},
    {2727, 344}, {2701, 473}, {2745, 590}, {2887, 625}, {3003, 542}, {3038, 408}, {3184, 408}, {3226, 548},
    {3378, 578}, {3544, 594}, {3686, 555}, {3677, 424}, {3683, 302}, {3837, 311}, {3993, 365}, {4124, 293},
    {4269, 260}, {4361, 371}, {4408, 494},
}};

// Gift boxes 0 to 22, each beside the node of its level.
inline constexpr std::array<MapPoint, kBoxCount> kBoxPositions = {{
    {782, 604},  {951, 423},  {1002, 205}, {1178, 261}, {1579, 529}, {1565, 376}, {1992, 290}, {1864, 379},
    {2052, 580}, {2242, 556}, {2449, 351}, {2653, 211}, {2745, 557}, {3038, 375}, {3184, 375}, {3378, 545},
    {3544, 561}, {3678, 391}, {3993, 332}, {4408, 461}, {964, 558},  {1159, 411}, {1425, 570},
}};

// One animation of the scenery: its file, the armature in it, where it
// stands and how large it is drawn.
struct Scenery {
  const char* file;
  const char* armature;
  MapPoint position;
  float scale;
};

inline constexpr const char* kButterflyFile = "ccseffect/map_butterfly1/map_butterfly1.ExportJson";

// In the order they are added, so later ones draw over earlier ones.
inline constexpr std::array<Scenery, 15> kScenery = {{
    {"ccseffect/map_working/map_working.ExportJson", "map_working", {4580, 384}, 1},
    {"ccseffect/map_traffic/map_traffic.ExportJson", "map_traffic", {770, 448}, 1},
    {"ccseffect/map_bee/map_bee.ExportJson", "map_bee", {3923, 183}, 1},
    {"ccseffect/map_snow/map_snow.ExportJson", "map_snow", {2000, 384}, 1},
    {"ccseffect/map_robot/map_robot.ExportJson", "map_robot", {2903, 252}, 1},
    {"ccseffect/map_tv/map_tv.ExportJson", "map_tv", {3870, 478}, 1},
    {"ccseffect/map_pad/map_pad.ExportJson", "map_pad", {4285, 449}, 1},
    {"ccseffect/map_penguin/map_penguin.ExportJson", "map_penguin", {2004, 462}, 1},
    {"ccseffect/map_star/map_star.ExportJson", "map_star", {3323, 314}, 1},
    {"ccseffect/map_butterfly3/map_butterfly3.ExportJson", "map_butterfly3", {540, 340}, 2},
    {"ccseffect/map_butterfly2/map_butterfly2.ExportJson", "map_butterfly2", {790, 380}, 1},
    {kButterflyFile, "map_butterfly1", {1120, 400}, 1},
    {kButterflyFile, "map_butterfly3", {1268, 454}, 1},
    {kButterflyFile, "map_butterfly2", {1190, 600}, 1},
    {"ccseffect/map_meteor/map_meteor.ExportJson", "map_meteor", {4123, 183}, 1},
}};

// The armature of each kind of gift box the map shows, with the movements
// it plays shut: while its requirement is unmet, and once it can be opened.
struct BoxLook {
  int kind;
  const char* file;
  const char* armature;
  const char* closed;
  const char* ready;
};

inline constexpr std::array<BoxLook, 3> kBoxLooks = {{
    {-1, "ccseffect/box/box.ExportJson", "box", "box_1", "box_2"},
    {1, "ccseffect/box_gold/box_gold.ExportJson", "box_gold", "box_gold1", "box_gold2"},
    {2, "ccseffect/box_silver/box_silver.ExportJson", "box_silver", "box_silver1", "box_silver2"},
}};

}  // namespace world_map
