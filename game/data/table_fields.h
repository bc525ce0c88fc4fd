#pragma once
// Where each table keeps its fields: the position of every element a row of
// config/<table>.dat holds, and of the lists nested in it. The game, its
// tests and the asset tool's campaign checks all read rows through these
// names, so a table's layout is written down once, here.
//
// Element positions the code does not read are left out.

// config/level.dat, one row per level.
namespace level_field {
constexpr int kType = 1;  // 0 a plain level, 1 a boss level, above that the UFO's monster id
constexpr int kGold = 2;
constexpr int kWaveCount = 3;
constexpr int kBuildKinds = 4;     // tower kinds and assembly ids of the build menu
constexpr int kWaves = 5;          // a list per wave of groups (wave_group_field)
constexpr int kPlacements = 6;     // towers and gift balls on the map from the start (placement_field)
constexpr int kHiddenTowers = 7;   // towers under obstacles (hidden_tower_field)
constexpr int kTaskIds = 8;        // the level's three task.dat ids
constexpr int kBossSeconds = 9;    // a boss level's clock
constexpr int kStarsNeeded = 10;   // stars the campaign must hold to open the level
constexpr int kGoalStyle = 11;
constexpr int kBackground = 12;
constexpr int kGoalFlipped = 13;
}  // namespace level_field

// A level's kType values below the UFO ids.
namespace level_type {
constexpr int kPlain = 0;
constexpr int kBoss = 1;
}  // namespace level_type

// A group of monsters in a wave of a level row.
namespace wave_group_field {
constexpr int kWait = 0;  // seconds before the group's first monster
constexpr int kMonsterId = 1;
constexpr int kCount = 2;
constexpr int kHpFactor = 3;  // in 1/10000 of the monster's hit points
constexpr int kInterval = 4;  // seconds between its monsters
constexpr int kDoor = 5;
}  // namespace wave_group_field

// A starting placement of a level row: a tower kind, an assembly or a gift ball.
namespace placement_field {
constexpr int kId = 0;
constexpr int kColumn = 1;
constexpr int kRow = 2;
}  // namespace placement_field

// A tower hidden under an obstacle of a level row.
namespace hidden_tower_field {
constexpr int kObstacleType = 0;
constexpr int kColumn = 1;
constexpr int kRow = 2;
constexpr int kAssemblyId = 3;
constexpr int kChance = 4;  // in 1/10000
}  // namespace hidden_tower_field

// Ids shared by the level rows' build menus and placements.
namespace table_ids {
// Build-menu entries and placements from here up are assemblies.
constexpr int kFirstAssemblyId = 9000;
// Placements from here up are gift balls.
constexpr int kFirstGiftBallId = 10000;
}  // namespace table_ids

// config/monster.dat, one row per monster id.
namespace monster_field {
constexpr int kKind = 0;
constexpr int kHitPoints = 1;
constexpr int kSpeed = 2;
constexpr int kGold = 3;
constexpr int kDropItemA = 4;
constexpr int kDropChanceA = 5;
constexpr int kDropItemB = 6;
constexpr int kDropChanceB = 7;
constexpr int kSkill = 8;
constexpr int kSkillParam1 = 10;
constexpr int kSkillParam2 = 11;
constexpr int kFrames = 12;  // the sprite-frame prefix
constexpr int kLifeCost = 13;
constexpr int kSkillParam3 = 14;
constexpr int kSkillParam4 = 15;
constexpr int kSkillParam5 = 16;
}  // namespace monster_field

// config/tower.dat, one row per tower kind × 100 + level, and per crazy form.
namespace tower_field {
constexpr int kKind = 1;
constexpr int kLevel = 3;
constexpr int kPrice = 4;  // to build at level 0, to upgrade to it above
constexpr int kSellValue = 5;
constexpr int kRange = 6;
constexpr int kInterval = 7;
constexpr int kBulletSpeed = 8;
constexpr int kDamage = 9;
constexpr int kEffect = 10;
constexpr int kFirstBulletParam = 11;
constexpr int kLastBulletParam = 14;
constexpr int kCrazySeconds = 15;
constexpr int kCrazyRecord = 16;  // the crazy form's row, -1 for none
}  // namespace tower_field

// config/block.dat, one row per obstacle type.
namespace block_field {
constexpr int kHitPoints = 1;
constexpr int kGold = 2;
constexpr int kDropItemA = 3;
constexpr int kDropChanceA = 4;
constexpr int kDropItemB = 5;
constexpr int kDropChanceB = 6;
}  // namespace block_field

// config/assembly.dat: towers that come as a group.
namespace assembly_field {
constexpr int kMembers = 1;  // tower kinds
constexpr int kWeights = 2;  // the draw's weight of each member
constexpr int kPlaces = 3;   // where around the cell each member stands
// What a gift ball's row pays besides its member when it is opened.
constexpr int kGiftGold = 4;
constexpr int kGiftDropItem = 5;
}  // namespace assembly_field

// config/callMonster.dat: what a summoning monster calls.
namespace call_monster_field {
constexpr int kGroups = 1;  // a list of summon_field entries
constexpr int kHpPercent = 2;  // in 1/10000
constexpr int kWeight = 3;     // the row's chance when a summon draws one
}  // namespace call_monster_field

// A group of a callMonster row.
namespace summon_field {
constexpr int kMonsterId = 0;
constexpr int kCount = 1;
constexpr int kInterval = 2;  // seconds
}  // namespace summon_field

// config/task.dat, one row per task.
namespace task_field {
constexpr int kId = 0;
constexpr int kKind = 1;
constexpr int kParamA = 2;
constexpr int kParamB = 3;
constexpr int kParamC = 4;
constexpr int kReward = 5;  // [_, diamonds]
constexpr int kRewardDiamonds = 1;  // in kReward
constexpr int kDescription = 6;     // a language.dat key
// Sprite frames of the task's row, "-1" for none.
constexpr int kFirstPicture = 7;
constexpr int kSecondPicture = 8;
constexpr int kBadge = 9;
}  // namespace task_field

// config/achievement.dat, one row per achievement.
namespace achievement_field {
constexpr int kId = 0;
constexpr int kName = 1;
constexpr int kIcon = 2;
constexpr int kSequence = 3;
constexpr int kKind = 4;
constexpr int kParamA = 5;
constexpr int kParamB = 6;
constexpr int kParamC = 7;
constexpr int kPoints = 8;
constexpr int kDescription = 9;
constexpr int kPicture = 10;
}  // namespace achievement_field

// config/shop.dat, one row per item.
namespace shop_field {
constexpr int kId = 0;
constexpr int kName = 1;
constexpr int kPage = 2;
constexpr int kCurrency = 3;
constexpr int kAmount = 4;
constexpr int kDescription = 5;
constexpr int kPrice = 6;
constexpr int kIcon = 7;
constexpr int kCellPicture = 8;
constexpr int kPanelPicture = 9;
}  // namespace shop_field

// config/Tips.dat, one row per loading-screen tip.
namespace tip_field {
constexpr int kText = 1;  // a language.dat key
}  // namespace tip_field

// The props, by their row in the prop table and their place in the HUD.
namespace prop_id {
constexpr int kPower = 0, kLives = 1, kRocket = 2, kThief = 3;
constexpr int kCount = 4;
}  // namespace prop_id

// config/prop.dat, one row per prop.
namespace prop_field {
constexpr int kEffectValue = 2;  // the power's percent, the rocket's damage
constexpr int kBoostSeconds = 3;
constexpr int kCooldownSeconds = 4;
constexpr int kPriceDiamonds = 5;  // a use beyond the free ones
constexpr int kOpensAtLevel = 7;
}  // namespace prop_field

// config/levelReward.dat, one row per gift box of the world map.
namespace level_reward_field {
constexpr int kName = 1;      // a language.dat key
constexpr int kLevel = 2;     // the level that must be reached
constexpr int kKind = 3;      // what the box counts
constexpr int kRequired = 4;  // how much of it opens the box
constexpr int kPrize = 6;     // a box_prize_field list
constexpr int kPrizePicture = 7;
}  // namespace level_reward_field

// The prize of a levelReward row.
namespace box_prize_field {
constexpr int kType = 0;
constexpr int kAmount = 1;
}  // namespace box_prize_field

// config/dailyReward.dat, one row per day of the streak.
namespace daily_reward_field {
constexpr int kIsProp = 2;  // non-zero: kWhich is a prop whose free uses grow
constexpr int kWhich = 3;   // otherwise 0 for diamonds, any other for crazy items
constexpr int kAmount = 4;
}  // namespace daily_reward_field

// config/guidePet.dat, one row per new pet's card.
namespace guide_pet_field {
constexpr int kName = 2;
constexpr int kDescription = 3;
constexpr int kPicture = 4;
}  // namespace guide_pet_field

// config/guideProp.dat, one row per new prop's card.
namespace guide_prop_field {
constexpr int kDescription = 2;
constexpr int kPicture = 3;
}  // namespace guide_prop_field

// config/guideTip.dat, one row per teaching page.
namespace guide_tip_field {
constexpr int kText = 1;
constexpr int kPicture = 2;
}  // namespace guide_tip_field
