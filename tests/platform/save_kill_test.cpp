// Saves killed at random moments: a child process saves in a loop as the program does and is killed
// with SIGKILL; every kill must leave one whole save, and the next save no temporary file.

#include <gtest/gtest.h>

#include "tests/kill/SaveKills.h"

namespace {

void Report(const savekills::Tally& tally) {
    std::printf("%d kills: %d left the save before, %d the save in progress, %d a temporary file (removed "
                "by the next save), %d blank lines not yet cut off; %d bad. %ld saves completed by the "
                "children; one save takes %.0f us here\n",
                tally.Trials, tally.LeftPrevious, tally.LeftNew, tally.LeftTemporary, tally.LeftPadding,
                tally.Bad, tally.Saves, tally.MicrosecondsPerSave);
    for (const std::string& fault : tally.Faults)
        ADD_FAILURE() << fault;
}

TEST(SaveKills, EveryKillLeavesOneWholeSaveAndTheNextSaveNoTemporaryFile) {
    savekills::Options options;
    options.Trials = 300;
    options.Seed = 20240416;
    const savekills::Tally tally = savekills::Run(options);
    Report(tally);
    EXPECT_EQ(tally.Bad, 0);
    EXPECT_EQ(tally.LeftPrevious + tally.LeftNew, 300);
}

// A folder that takes no new file: the file is rewritten in place, and a kill leaves no old bytes
// after the new text.
TEST(SaveKills, InPlaceEveryKillLeavesOneWholeSave) {
    savekills::Options options;
    options.Trials = 100;
    options.InPlace = true;
    options.Seed = 7;
    const savekills::Tally tally = savekills::Run(options);
    Report(tally);
    EXPECT_EQ(tally.Bad, 0);
    EXPECT_EQ(tally.LeftPrevious + tally.LeftNew, 100);
    EXPECT_EQ(tally.LeftTemporary, 0);
}

} // namespace
