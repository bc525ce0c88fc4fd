// Diamonds and crazy items owned, the battle's in-memory gold and crazy
// items, and the check values that guard all four against memory editing.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>

#include "game/data/user_manger.h"

namespace {

// Adds without wrapping around and keeps the result within [low, high].
int boundedAdd(int value, int delta, int low, int high) {
  int64_t sum = int64_t{value} + delta;
  return static_cast<int>(std::clamp<int64_t>(sum, low, high));
}

// Any scramble that a plain write to one counter breaks will do; the salt is
// drawn per process so the check values cannot be precomputed.
int checkValue(int a, int b, unsigned salt) {
  uint32_t x = static_cast<uint32_t>(a) ^ salt;
  uint32_t y = static_cast<uint32_t>(b) * 0x9E3779B1u;
  return static_cast<int>(((x << 7) | (x >> 25)) + (y ^ (salt >> 3)));
}

unsigned freshSalt() {
  std::random_device device;
  return device();
}

}  // namespace

void UserManger::initlocationMoneyAndCrazyItem(int newMoney, int newLocCrazyItem) {
  money = newMoney;
  locCrazyItem = newLocCrazyItem;
  battleCheck = battleCheckOf();
}

void UserManger::updateMoney(int delta) {
  money = boundedAdd(money, delta, INT_MIN, INT_MAX);
  battleCheck = battleCheckOf();
}

void UserManger::updateLoctaionCrazyItem(int delta) {
  locCrazyItem = boundedAdd(locCrazyItem, delta, INT_MIN, INT_MAX);
  battleCheck = battleCheckOf();
}

void UserManger::updateDiamond(int delta) {
  diamond = boundedAdd(diamond, delta, 0, INT_MAX);
  walletCheck = walletCheckOf();
  setKeyValueInt("diamond", diamond);
}

void UserManger::updateCrazyItem(int delta) {
  crazyItem = boundedAdd(crazyItem, delta, 0, kMaxCrazyItems);
  walletCheck = walletCheckOf();
  setKeyValueInt("crazyItem", crazyItem);
}

int UserManger::getItemCountByID(int id) {
  switch (id) {
    case 0: return getKeyValueInt("diamond", 0);
    case 1: return getKeyValueInt("crazyItem", 0);
    default: return 10000;
  }
}

bool UserManger::checkGameUserInfoErr() {
  return walletCheck != walletCheckOf() || battleCheck != battleCheckOf();
}

void UserManger::recomputeChecks() {
  if (checkSalt == 0) checkSalt = freshSalt() | 1u;
  walletCheck = walletCheckOf();
  battleCheck = battleCheckOf();
}

int UserManger::walletCheckOf() const { return checkValue(diamond, crazyItem, checkSalt); }

int UserManger::battleCheckOf() const { return checkValue(money, locCrazyItem, checkSalt); }
