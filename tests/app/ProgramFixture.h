#pragma once
// The program with the fakes it runs under in tests: a fake clock, beeps and boxes, and a fresh folder
// for its settings file; the forms made as the program makes them, and everything put back after.

#include <gtest/gtest.h>
#include <string>

#include "app/Main.h"
#include "app/Options.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/DateTimeText.h"
#include "platform/runtime/FormatSettings.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"

class ProgramTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeSound sound;
    FakeMessageBoxes boxes;
    TestDirectory directory;
    std::string ini = directory.File("Dovrane.ini");

    // Starts the program with whatever settings file the test has put there.
    void Start() {
        Application->CreateForm(MainForm);
        Application->CreateForm(OptionsForm);
    }
    // Starts the program at the given time on a day that began at 08:00 with 8.60 hours to work (it
    // ends at 16:36).
    void Start(TDateTime now) {
        clock.Set(now);
        WriteFile(ini, "[Config]\nLastDate=" + DateToStr(now) +
                           "\nLastStartTime=" + TimeToStr(EncodeTime(8, 0, 0, 0)) + "\nLastHours=08.60\n");
        Start();
    }

    void TearDown() override {
        delete OptionsForm;
        OptionsForm = nullptr;
        delete MainForm;
        FormatSettings = FSavedSettings;
        ResetWorkDayState();
    }

private:
    TFormatSettings FSavedSettings = FormatSettings;
};
