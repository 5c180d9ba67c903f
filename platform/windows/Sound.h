#pragma once
// Sounds of the window system.

class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void Beep(unsigned type) = 0;
};

SoundService& CurrentSound();
// nullptr puts the real sound back.
SoundService* InstallSound(SoundService* sound); // returns the one installed before

constexpr unsigned MB_OK = 0;
constexpr unsigned MB_ICONHAND = 0x10;

// Plays the system sound of the given type; 0 is the default sound.
bool MessageBeep(unsigned type);
