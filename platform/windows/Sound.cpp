#include "platform/windows/Sound.h"

#include <QApplication>
#include <utility>
#include <QByteArray>
#include <cstdint>
#include <dlfcn.h>

namespace {

// The desktop's event sounds from its sound theme, through libcanberra. The library is loaded when
// first needed, so the program runs where it is missing; once a sound cannot be played (no library,
// no sound device, no such sound in the theme) the bell stands in for the rest of the run, which
// spares a failing attempt, and its complaints, every second.
class ThemeSounds {
public:
    bool Play(const char* eventId) {
        if (FBroken)
            return false;
        const char* const end = nullptr;
        if ((FContext || Open()) &&
            FPlay(FContext, 0, "event.id", eventId, "event.description", "Working time is over", end) == 0)
            return true;
        FBroken = true;
        return false;
    }

private:
    using Create = int (*)(void** context);
    using ChangeProps = int (*)(void* context, ...);
    using PlaySound = int (*)(void* context, std::uint32_t id, ...);

    bool Open() {
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
        auto create = reinterpret_cast<Create>(dlsym(library, "ca_context_create"));
        auto change = reinterpret_cast<ChangeProps>(dlsym(library, "ca_context_change_props"));
        FPlay = reinterpret_cast<PlaySound>(dlsym(library, "ca_context_play"));
        if (!create || !change || !FPlay || create(&FContext) != 0 || !FContext)
            return false; // the library stays loaded: unloading it buys nothing
        const QByteArray name = QApplication::applicationName().toUtf8();
        const char* const end = nullptr;
        change(FContext, "application.name", name.constData(), end);
        return true;
    }

    void* FContext = nullptr;
    PlaySound FPlay = nullptr;
    bool FBroken = false;
};

class SystemSound : public SoundService {
public:
    // The desktop's "bell" event sound; the X bell where there is none.
    void Beep(unsigned) override {
        if (!FTheme.Play("bell"))
            QApplication::beep();
    }

private:
    ThemeSounds FTheme;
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
