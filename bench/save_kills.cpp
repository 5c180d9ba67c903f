// The long run of the save-kill trials that the tests run a few hundred of: a child saves the settings
// file in a loop and is killed at random moments, and every kill must leave one whole save and the
// next save no temporary file. Prints what the kills left; exits 1 when any trial went wrong.
//
// Usage: bench_save_kills [TRIALS] [--in-place] [--folder DIR] [--seed N]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/kill/SaveKills.h"

int main(int argc, char** argv) {
    savekills::Options options;
    options.Trials = 10000;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--in-place")) {
            options.InPlace = true;
        } else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
            options.Folder = argv[++i];
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            options.Seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::atoi(argv[i]) > 0) {
            options.Trials = std::atoi(argv[i]);
        } else {
            std::fprintf(stderr, "usage: bench_save_kills [TRIALS] [--in-place] [--folder DIR] [--seed N]\n");
            return 2;
        }
    }
    const savekills::Tally tally = savekills::Run(options);
    std::printf("%s, %d kills at random moments of %ld saves (one save: %.0f us):\n",
                options.InPlace ? "In place" : "Replacing the file", tally.Trials, tally.Saves,
                tally.MicrosecondsPerSave);
    std::printf("  %6d left the save before the one cut short, whole\n", tally.LeftPrevious);
    std::printf("  %6d left the save cut short, whole (it had reached the file)\n", tally.LeftNew);
    std::printf("  %6d left a temporary file beside it, removed by the next save\n", tally.LeftTemporary);
    std::printf("  %6d left blank lines after the new text, not yet cut off\n", tally.LeftPadding);
    std::printf("  %6d anything else\n", tally.Bad);
    for (const std::string& fault : tally.Faults)
        std::printf("  fault: %s\n", fault.c_str());
    return tally.Bad == 0 ? 0 : 1;
}
