#pragma once

namespace tallomere {

// Whether caps lock and num lock are on, read from the keyboard's indicator
// lamps (/sys/class/leds/*::capslock and *::numlock); false where the system
// shows no such lamp.
struct LockKeyState {
  bool capsLock = false;
  bool numLock = false;
};

LockKeyState ReadLockKeyState();

}  // namespace tallomere
