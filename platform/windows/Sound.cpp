#include "platform/windows/Sound.h"

#include <QApplication>
#include <utility>

namespace {

class SystemSound : public SoundService {
public:
    void Beep(unsigned) override { QApplication::beep(); }
};

SoundService* Installed = nullptr;

} // namespace

SoundService& CurrentSound() {
    static SystemSound real;
    return Installed ? *Installed : real;
}

SoundService* InstallSound(SoundService* sound) {
    return std::exchange(Installed, sound);
}

bool MessageBeep(unsigned type) {
    CurrentSound().Beep(type);
    return true;
}
