#pragma once
// Kills in the middle of the program's saves. A child process (save_loop) saves a settings file in a
// loop as the program does, one update per save: the main window's five keys, then the options dialog's
// three, and so on. It is killed at random moments; after each kill the file must hold one whole save,
// and the next save must leave no temporary file beside it.

#include <string>
#include <vector>

#include "platform/runtime/Profile.h"

namespace savekills {

// Step 1, 3, 5 ... is the main window's save, step 2, 4, 6 ... the options dialog's; each writes the
// step's value into its keys. Values grow and shrink in length, so rewrites in place get shorter too.
inline const char* const MainKeys[] = {"LastDate", "LastStartTime", "LastHours", "Top", "Left"};
inline const char* const OptionsKeys[] = {"UsePay", "PayPerHour", "VarnelDate"};

inline std::string ValueOf(long step) {
    return std::to_string(step) + std::string(static_cast<std::size_t>(step % 5), 'x');
}

// One save, one replacement of the file, as the program's updates make it (a TIniFile update gathers
// its writes in a ProfileEdit). Used directly, so that the child, started hundreds of times, loads
// nothing else.
inline bool SaveStep(const std::string& file, long step) {
    ProfileEdit edit(file);
    const std::string value = ValueOf(step);
    bool ok = true;
    if (step % 2)
        for (const char* key : MainKeys)
            ok = ok && edit.Write("Config", key, value.c_str());
    else
        for (const char* key : OptionsKeys)
            ok = ok && edit.Write("Config", key, value.c_str());
    return ok && edit.Commit();
}

struct Options {
    int Trials = 300;
    // A folder that takes no new file (the child cannot create one there), so every save rewrites the
    // file in place.
    bool InPlace = false;
    // Where the trials run; empty: a fresh folder in memory (/dev/shm) where there is one, else in TMPDIR.
    std::string Folder;
    unsigned Seed = 1;
};

struct Tally {
    int Trials = 0;
    int LeftPrevious = 0;            // the save cut short had not reached the file: the one before it, whole
    int LeftNew = 0;                 // the save cut short had reached the file, whole
    int LeftTemporary = 0;           // a temporary file stood beside the file, and the next save removed it
    int LeftPadding = 0;             // in place: blank lines after the new text, not yet cut off
    int Bad = 0;                     // anything else
    std::vector<std::string> Faults; // the first few bad trials, described
    long Saves = 0;                  // saves the children completed in all
    double MicrosecondsPerSave = 0;  // timed before the trials; kill moments spread over three saves
};

Tally Run(const Options& options);

} // namespace savekills
