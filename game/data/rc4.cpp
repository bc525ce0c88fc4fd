/*
 * The key shuffles the 256-entry table m, which then yields one keystream byte per data byte and
 * keeps changing as it is read.
 */
#include "game/data/rc4.h"

#include <utility>

void rc4_setup(rc4_state* state, const unsigned char* key, int keyLength) {
  state->x = 0;
  state->y = 0;
  for (int i = 0; i < 256; ++i) state->m[i] = i;
  if (keyLength <= 0) return;
  int j = 0;
  for (int i = 0; i < 256; ++i) {
    // A short key is repeated: 16 bytes are gone through 16 times in the 256 steps. The mask keeps
    // j inside the table.
    j = (j + state->m[i] + key[i % keyLength]) & 0xFF;
    std::swap(state->m[i], state->m[j]);
  }
}

void rc4_crypt(rc4_state* state, unsigned char* data, int length) {
  int x = state->x;
  int y = state->y;
  int* m = state->m;
  for (int i = 0; i < length; ++i) {
    x = (x + 1) & 0xFF;
    y = (y + m[x]) & 0xFF;
    std::swap(m[x], m[y]);
    data[i] ^= static_cast<unsigned char>(m[(m[x] + m[y]) & 0xFF]);
  }
  // Saving both positions lets the next call carry on where this one stopped.
  state->x = x;
  state->y = y;
}

void rc4_encrypt(const unsigned char* key, unsigned char* data, int keyLength, int dataLength) {
  rc4_state state;
  rc4_setup(&state, key, keyLength);
  rc4_crypt(&state, data, dataLength);
}

void rc4_decrypt(const unsigned char* key, unsigned char* data, int keyLength, int dataLength) {
  rc4_encrypt(key, data, keyLength, dataLength);
}
