// Object groups, objects and the properties of maps, layers and objects.

#include <gtest/gtest.h>

#include "tests/engine/tmx/tmx_test_support.h"

namespace {

using engine::TmxObject;
using engine::TmxShape;

// Loads one map afresh for each test. logic_ points into map_, so a test must not reassign map_ or
// change its list of object groups while using logic_.
class TmxObjects : public testing::Test {
 protected:
  void SetUp() override {
    map_ = tmx_test::loadFixture("map_base64.tmx");
    // A fatal failure in SetUp keeps the test body from running, which is why the tests use map_
    // and logic_ without checking them again.
    ASSERT_TRUE(map_);
    ASSERT_EQ(map_->objectGroups.size(), 1u);
    logic_ = &map_->objectGroups[0];
  }
  std::optional<engine::TmxMap> map_;
  const engine::TmxObjectGroup* logic_ = nullptr;
};

// One expected object. There is no id field because the id follows from the position in the list.
struct ObjectCase {
  const char* name;
  const char* type;
  double x, y, width, height;
  TmxShape shape;
};

TEST_F(TmxObjects, KeepsFileOrderPositionsAndShapesAsWritten) {
  EXPECT_EQ(logic_->name, "logic");
  const ObjectCase expected[] = {
      {"start1", "", 0, 16, 16, 16, TmxShape::Rectangle},
      {"end", "", 48, 32, 16, 16, TmxShape::Rectangle},
      {"", "corner", 32, 16, 16, 16, TmxShape::Rectangle},
      {"none", "", 16, 0, 32, 16, TmxShape::Rectangle},
      {"spot", "", 8.5, 40.25, 0, 0, TmxShape::Point},
      {"ring", "", 0, 0, 8, 8, TmxShape::Ellipse},
      {"zone", "", 10, 10, 0, 0, TmxShape::Polygon},
  };
  // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
  ASSERT_EQ(logic_->objects.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const TmxObject& object = logic_->objects[i];
    const ObjectCase& want = expected[i];
    // Ids in this map count up from 1 in file order, so index 0 has id 1 and a reordered list
    // fails here.
    EXPECT_EQ(object.id, int(i) + 1);
    EXPECT_EQ(object.name, want.name) << i;
    EXPECT_EQ(object.type, want.type) << i;
    EXPECT_DOUBLE_EQ(object.x, want.x) << i;
    EXPECT_DOUBLE_EQ(object.y, want.y) << i;
    EXPECT_DOUBLE_EQ(object.width, want.width) << i;
    EXPECT_DOUBLE_EQ(object.height, want.height) << i;
    EXPECT_EQ(object.shape, want.shape) << i;
  }
  // Index 6 is the zone entry, the last row of the table above.
  const TmxObject& zone = logic_->objects[6];
  ASSERT_EQ(zone.points.size(), 3u);
  EXPECT_DOUBLE_EQ(zone.points[1].x, 6);
  EXPECT_DOUBLE_EQ(zone.points[2].y, 4);
}

TEST_F(TmxObjects, PropertiesOfEveryTypeReadAsText) {
  const TmxObject* spot = map_->findObject("logic", "spot");
  ASSERT_TRUE(spot);
  // The whole set is compared, so an extra property fails as well as a missing one. Booleans,
  // numbers and colours keep their written form: the speed is the text 1.5, not a number.
  engine::TmxProperties expected = {
      {"boss", "true"}, {"label", "hello world"}, {"speed", "1.5"}, {"tint", "#ff00ff00"}};
  EXPECT_EQ(spot->properties, expected);

  const TmxObject* start = map_->findObject("logic", "start1");
  ASSERT_TRUE(start);
  // property gives a pointer that is null for an unknown name, so it is checked before the next
  // line reads through it.
  ASSERT_TRUE(start->property("next"));
  EXPECT_EQ(*start->property("next"), "3");
  EXPECT_EQ(start->property("missing"), nullptr);
  // The third object has an empty name, so it is reached by its index instead of through
  // findObject.
  EXPECT_EQ(*logic_->objects[2].property("next"), "2");
}

TEST_F(TmxObjects, MapAndLayerPropertiesAndLayerOpacity) {
  engine::TmxProperties mapProperties = {{"music", "battle1"}, {"waves", "12"}};
  EXPECT_EQ(map_->properties, mapProperties);
  EXPECT_EQ(map_->layer("path")->properties.at("walkable"), "true");
  EXPECT_TRUE(map_->layer("block")->visible);
  EXPECT_FLOAT_EQ(map_->layer("block")->opacity, 0.75f);
  EXPECT_FLOAT_EQ(map_->layer("path")->opacity, 1.0f);
}

TEST_F(TmxObjects, MissingObjectsAndGroupsAreNull) {
  // The two ways to miss are kept apart: first an existing group without that object, then an
  // existing object name asked of a group that is not there.
  EXPECT_EQ(map_->findObject("logic", "start2"), nullptr);
  EXPECT_EQ(map_->findObject("nothing", "start1"), nullptr);
  EXPECT_EQ(map_->objectGroup("nothing"), nullptr);
}

// Newer editors write the object's class in "class"; group layers nest
// layers; multi-line strings are the property's text.
TEST(TmxObjectsInline, ClassAttributeGroupLayersAndMultiLineProperties) {
  // The line break inside the note property is part of the expected value, so indenting the raw
  // string's second line would break the test.
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8" infinite="0">
 <group id="1" name="outer" opacity="0.5" visible="0">
  <layer id="2" name="ground" width="2" height="1" opacity="0.5"><data encoding="csv">1,2</data></layer>
  <objectgroup id="3" name="logic">
   <object id="1" name="end" class="exit" x="4" y="2" width="8" height="8" rotation="90">
    <properties><property name="note">first line
second line</property></properties>
   </object>
   <object id="2" name="line" x="1" y="1"><polyline points="0,0 -2.5,3"/></object>
  </objectgroup>
 </group>
</map>)";
  // No reader for other files is passed. This map names no external tileset, so nothing has to be
  // fetched.
  std::optional<engine::TmxMap> map = engine::parseTmx(text, "inline.tmx", nullptr);
  ASSERT_TRUE(map);
  ASSERT_TRUE(map->layer("ground"));
  // The layer has no visible attribute of its own; it is hidden because the group around it is.
  EXPECT_FALSE(map->layer("ground")->visible);
  // Opacities multiply down the nesting: 0.5 of the group times 0.5 of the layer is 0.25.
  EXPECT_FLOAT_EQ(map->layer("ground")->opacity, 0.25f);
  EXPECT_EQ(map->layer("ground")->gids, (std::vector<uint32_t>{1, 2}));
  const TmxObject* end = map->findObject("logic", "end");
  ASSERT_TRUE(end);
  EXPECT_EQ(end->type, "exit");
  EXPECT_DOUBLE_EQ(end->rotation, 90);
  EXPECT_EQ(end->properties.at("note"), "first line\nsecond line");
  const TmxObject* line = map->findObject("logic", "line");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->shape, TmxShape::Polyline);
  ASSERT_EQ(line->points.size(), 2u);
  // Points stay relative to their object. The line sits at x = 1, yet the second point reads -2.5
  // as written, not -1.5.
  EXPECT_DOUBLE_EQ(line->points[1].x, -2.5);
}

}  // namespace
