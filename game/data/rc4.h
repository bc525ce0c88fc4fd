#pragma once
// The RC4 stream cipher (the published ARCFOUR algorithm): key schedule over
// the key bytes, then the keystream XORed over the data. No keystream bytes
// are dropped and there is no initialisation vector, so one key always gives
// the same stream; the configuration files and the profile rely on that.

struct rc4_state {
  int x;
  int y;
  int m[256];
};

// Fresh state from the key. A key length of 0 or less leaves the permutation
// unscheduled (the identity) instead of dividing by zero.
void rc4_setup(rc4_state* state, const unsigned char* key, int keyLength);
// XORs `length` bytes in place with the keystream; consecutive calls continue
// one stream.
void rc4_crypt(rc4_state* state, unsigned char* data, int length);
// One-shot forms with a fresh state. The cipher is its own inverse, so the
// two are the same operation.
void rc4_encrypt(const unsigned char* key, unsigned char* data, int keyLength, int dataLength);
void rc4_decrypt(const unsigned char* key, unsigned char* data, int keyLength, int dataLength);
