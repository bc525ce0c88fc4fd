#pragma once
// The numbers the game plays its effects by (AudioManger::playEffect), each
// named once; AudioManger::effectSounds maps them to files. A tower kind's
// shot is its kind code (kind × 100) and has no name of its own.

namespace sound_id {

constexpr int kSkeletonChange = 950;  // a poison shot bursts into fragments

constexpr int kBuild = 2000;  // a tower appears, built or placed
constexpr int kUpgrade = 2100;
constexpr int kSell = 2200;
constexpr int kCrazy = 2300;  // a tower takes its crazy form
constexpr int kSpawn = 3000;  // a monster comes through a door
constexpr int kLifeLost = 4000;
constexpr int kMenuOpen = 5000;  // the build menu opens; a level is started or bought
constexpr int kFaint = 6000;  // a stun takes hold
constexpr int kCallWave = 7000;  // the next wave is called early
// Each prop's voice when its button fires, in the props' order.
constexpr int kPowerProp = 12001;
constexpr int kLivesProp = 12002;
constexpr int kRocketProp = 12003;
constexpr int kThiefProp = 12004;
constexpr int kCountdown = 13000;
constexpr int kGo = 13001;
constexpr int kTarget = 14000;     // a unit is marked as every tower's target
constexpr int kForbidden = 14001;  // a tap where nothing can be built
constexpr int kPanelOpen = 14002;  // a panel or dialog opens
constexpr int kPanelClose = 14003;  // a close, OK, Yes or No button is pressed
constexpr int kPress = 14004;       // a button that leaves the screen
constexpr int kEconomyAppear = 15000;  // the economy bar shows
constexpr int kEconomyFill = 15001;
constexpr int kLastWave = 15002;
constexpr int kCollect = 16000;  // an energy orb is collected
constexpr int kObstacleDestroyed = 16001;
constexpr int kHiddenTower = 16002;  // a destroyed obstacle reveals a tower
constexpr int kStars = 17000;        // a won level's stars appear
constexpr int kNoStars = 17002;
constexpr int kCrazyVoice = 18000;
constexpr int kMonsterDeath = 19000;
constexpr int kBossTick = 20000;  // the boss clock's last seconds
constexpr int kCharm = 21000;
constexpr int kSummon = 21001;

}  // namespace sound_id
