/*
 * Drives a TGSpin with simulated mouse, keys and time, and compares its picture, read as letters,
 * and its events, read as a text log, with written expectations. The pictures are joined from an
 * upper and a lower half, so a test expresses a held half or an emptied arrow by swapping a half
 * or recolouring its inside. The fixture puts the control beside a second one that starts with the
 * focus and stamps events with a fake clock. A typical test sets up a state, calls Take to drop
 * what that logged, presses, advances the clock and takes the log again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Gspin.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Registry.h"
#include "platform/runtime/Clock.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/FakeClock.h"
#include "testing/Input.h"
#include "testing/Palette.h"
#include "tests/Pictures.h"

namespace {

// ---- Pictures, one letter a pixel ------------------------------------------------------------------

constexpr TColor Off = 0x800000, On = 0xFF0000;
// WithArrow finds the inside of an arrow by looking for 'o' and 'n', so the two arrow colours need
// letters that no outline or bevel colour shares.
const Legend SpinLegend = {{Face, '.'}, {clBlack, '#'}, {Grey, 'g'}, {Light, 'l'}, {Off, 'o'}, {On, 'n'}};

char Letter(TColor c) {
    return LetterOf(c, SpinLegend);
}

using Picture = std::vector<std::string>;

// Each picture is an upper half (rows 0 to 11), the divider's row and a lower half (rows 13 to 24).
Picture Join(const Picture& upper, const Picture& lower) {
    // Twelve rows, the divider and twelve more make 25, the height ExpectPicture compares with.
    // The divider lands at index 12 and leaves columns 0 and 18 in the face colour; those are the
    // notches.
    Picture p = upper;
    p.push_back(".#################.");
    p.insert(p.end(), lower.begin(), lower.end());
    return p;
}

// Nobody holds a half and the focus is elsewhere: a black outline with bevelled corners and a notch
// at each end of the divider, each half raised (light top and left, grey bottom and right), the
// arrows engraved (the up arrow with grey sides over a light base, the down arrow under a grey top
// with light sides) and filled with ColorOff.
const Picture Idle = Join(
    {
        "..###############..",
        ".##lllllllllllll##.",
        "##lllllllllllll..##",
        "#lll.....g.......g#",
        "#ll.....gog.....gg#",
        "#ll....gooog....gg#",
        "#ll...gooooog...gg#",
        "#ll..gooooooog..gg#",
        "#ll.gooooooooog.gg#",
        "#ll.lllllllllll.gg#",
        "#l..gggggggggggggg#",
        "#.gggggggggggggggg#",
    },
    {
        "#llllllllllllllll.#",
        "#lllllllllllllll.g#",
        "#ll.ggggggggggg.gg#",
        "#ll.loooooooool.gg#",
        "#ll..loooooool..gg#",
        "#ll...loooool...gg#",
        "#ll....loool....gg#",
        "#ll.....lol.....gg#",
        "#l.......l.....ggg#",
        "##..ggggggggggggg##",
        ".##ggggggggggggg##.",
        "..###############..",
    });

// With the focus: a black ring one pixel inside the outline.
const Picture FocusedUpper = {
    "..###############..",
    ".#################.",
    "###llllllllllll.###",
    "##ll.....g.......##",
    "##l.....gog.....g##",
    "##l....gooog....g##",
    "##l...gooooog...g##",
    "##l..gooooooog..g##",
    "##l.gooooooooog.g##",
    "##l.lllllllllll.g##",
    "##..ggggggggggggg##",
    "##ggggggggggggggg##",
};
const Picture FocusedLower = {
    "##lllllllllllllll##",
    "##llllllllllllll.##",
    "##l.ggggggggggg.g##",
    "##l.loooooooool.g##",
    "##l..loooooool..g##",
    "##l...loooool...g##",
    "##l....loool....g##",
    "##l.....lol.....g##",
    "##.......l.....gg##",
    "###.gggggggggggg###",
    ".#################.",
    "..###############..",
};

// A held half, focused: sunken (black where it was light, grey inside its edge), its arrow lit in
// ColorOn.
const Picture HeldUpper = {
    "..###############..",
    ".#################.",
    "####ggggggggggg####",
    "###g.....g.....g###",
    "##g.....gng.....g##",
    "##g....gnnng....g##",
    "##g...gnnnnng...g##",
    "##g..gnnnnnnng..g##",
    "##g.gnnnnnnnnng.g##",
    "##g.lllllllllll.g##",
    "###ggggggggggggg###",
    "###################",
};
const Picture HeldLower = {
    "###################",
    "###ggggggggggggg###",
    "##g.ggggggggggg.g##",
    "##g.lnnnnnnnnnl.g##",
    "##g..lnnnnnnnl..g##",
    "##g...lnnnnnl...g##",
    "##g....lnnnl....g##",
    "##g.....lnl.....g##",
    "###g.....l.....g###",
    "####ggggggggggg####",
    ".#################.",
    "..###############..",
};

// Namespace-scope objects of one source file are initialised from top to bottom, so the halves
// have to stay above the pictures joined from them.
const Picture Focused = Join(FocusedUpper, FocusedLower);
const Picture UpperHeld = Join(HeldUpper, FocusedLower);
const Picture LowerHeld = Join(FocusedUpper, HeldLower);

// The picture with the inside of an arrow (the ColorOff or ColorOn pixels of its half) in another
// letter.
Picture WithArrow(Picture p, bool lower, char letter) {
    // The lower half starts at row 13, so the divider's row 12 is never touched. An arrow has 1 +
    // 3 + 5 + 7 + 9 = 25 inner pixels. Recolouring the same half twice works only while the first
    // letter was 'o' or 'n'; the nested calls below therefore name different halves.
    for (int y = lower ? 13 : 0; y < (lower ? 25 : 12); ++y)
        for (char& c : p[y])
            if (c == 'o' || c == 'n')
                c = letter;
    return p;
}

// A failed ASSERT leaves this helper, not the calling test, and it has to come first: the loop
// below indexes both pictures up to BodyHeight. Rows are compared singly so that a failure names
// the row that differs.
void ExpectPicture(const TBitmap& actual, const Picture& expected) {
    ASSERT_EQ(actual.Width(), TGSpin::BodyWidth);
    ASSERT_EQ(actual.Height(), TGSpin::BodyHeight);
    const Picture got = Letters(actual, SpinLegend);
    for (int y = 0; y < TGSpin::BodyHeight; ++y)
        EXPECT_EQ(got[y], expected[y]) << "row " << y;
}

// ---- The fixture: a spin button and a second focusable control on a window --------------------------

constexpr int UpperY = 5, LowerY = 18, X = 9;

// The forms are passed to the controls as their owners, so the tests keep plain pointers and
// delete nothing. Members are built in the order of declaration and destroyed in reverse, so the
// clock exists before the forms and outlives them.
class GspinTest : public ::testing::Test {
protected:
    GspinTest() {
        form->SetClientWidth(100);
        form->SetClientHeight(50);
        spin = new TGSpin(form.get());
        spin->SetParent(form.get());
        spin->SetBounds(10, 10, 19, 25);
        other = new TGSpin(form.get());
        other->SetParent(form.get());
        other->SetBounds(50, 10, 19, 25);
        elsewhere = new TGSpin(secondForm.get());
        elsewhere->SetParent(secondForm.get());
        secondForm->SetVisible(true);
        spin->OnUpClick = [this](TObject* sender) { Log("U", sender); };
        spin->OnDownClick = [this](TObject* sender) { Log("D", sender); };
        spin->OnChange = [this](TObject* sender) { Log("C", sender); };
        form->SetVisible(true);
        form->AfterConstruction();
        input::Focus(other); // the window is active; a press may take the focus
        start = Now();
    }

    // Each event as "<ms since the start>:<U, D or C><Value>".
    void Log(const char* event, TObject* sender) {
        EXPECT_EQ(sender, spin);
        // A TDateTime counts days, so 280 ms is about 0.00000324; multiplying by MSecsPerDay and
        // rounding gives back the whole number 280 despite the fraction's error.
        const long long ms = std::llround((Now() - start) * MSecsPerDay);
        // Value is read inside the handler, so an entry shows what the handler saw. That is how
        // U101 followed by C100 proves a clamp between the two events.
        log += (log.empty() ? "" : " ") + std::to_string(ms) + ":" + event + std::to_string(spin->Value());
    }
    // Reading also empties the log, so two calls split a test into phases; a call whose result is
    // dropped discards what the setup logged.
    std::string Take() { return std::exchange(log, {}); }

    // Column 9 is the middle of the 19; rows 5 and 18 lie well inside the upper half (0 to 11) and
    // the lower one (13 to 24).
    void Press(int y, TMouseButton button = mbLeft) { input::MouseDown(spin, X, y, button); }
    void Release(int y, TMouseButton button = mbLeft) { input::MouseUp(spin, X, y, button); }
    void Wait(int ms) { clock.Advance(ms); }
    // The repeat still runs: a timer is counting.
    bool Repeating() const { return clock.RunningTimers() > 0; }

    FakeClock clock;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TGSpin* spin;
    TGSpin* other;
    std::unique_ptr<TForm> secondForm = std::make_unique<TForm>(nullptr);
    TGSpin* elsewhere; // on another window
    TDateTime start;
    std::string log;
};

// ---- Construction, size and registration ------------------------------------------------------------

TEST_F(GspinTest, StartsAtItsDeclaredDefaultsAlwaysNineteenByTwentyFive) {
    TGSpin fresh(nullptr);
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_EQ(fresh.Delay(), TGSpin::DefaultDelay);
    EXPECT_EQ(fresh.Speed(), TGSpin::DefaultSpeed);
    EXPECT_EQ(fresh.Value(), TGSpin::DefaultValue);
    EXPECT_EQ(fresh.Max(), TGSpin::DefaultMax);
    EXPECT_EQ(fresh.Min(), TGSpin::DefaultMin);
    EXPECT_EQ(fresh.Limited(), TGSpin::DefaultLimited);
    EXPECT_EQ(fresh.TabStop(), TGSpin::DefaultTabStop);
    EXPECT_EQ(fresh.Ctl3D(), TGSpin::DefaultCtl3D);
    EXPECT_EQ(fresh.ParentCtl3D(), TGSpin::DefaultParentCtl3D);
    EXPECT_EQ(fresh.AutoDisable(), TGSpin::DefaultAutoDisable);
    EXPECT_EQ(fresh.ColorOff(), TGSpin::DefaultColorOff);
    EXPECT_EQ(fresh.ColorOn(), TGSpin::DefaultColorOn);
    EXPECT_EQ(fresh.LargeChanges(), TGSpin::DefaultLargeChanges);
    EXPECT_EQ(fresh.LargeChange(), TGSpin::DefaultLargeChange);
    // The mask includes csDoubleClicks but the expected value does not, so this also demands that
    // the flag is absent; the control takes a double click as two presses.
    EXPECT_EQ(fresh.ControlStyle() & (csOpaque | csFixedWidth | csFixedHeight | csFramed | csDoubleClicks),
              TControlStyle(csOpaque | csFixedWidth | csFixedHeight | csFramed));
    EXPECT_EQ(fresh.Width(), 19);
    EXPECT_EQ(fresh.Height(), 25);

    spin->SetBounds(3, 4, 40, 60);
    EXPECT_EQ(spin->Left(), 3);
    EXPECT_EQ(spin->Top(), 4);
    EXPECT_EQ(spin->Width(), 19);
    EXPECT_EQ(spin->Height(), 25);
    spin->SetWidth(5);
    spin->SetHeight(100);
    EXPECT_EQ(spin->Width(), 19);
    EXPECT_EQ(spin->Height(), 25);
}

TEST(GspinRegister, OffersTheSpinButtonOnCustomComponents) {
    // An entry is put on the page before Register runs; finding both, in that order, shows that
    // Register adds after existing entries instead of replacing them.
    const CustomComponents palette = RegisterOnCustomComponents<TGSpin>("TGSpin", [] {
        RegisterComponents("Custom components", {ComponentClass<TGSpin>("TEarlier")});
        Gspin::Register();
    });
    EXPECT_EQ(palette.Page, (std::vector<std::string>{"TEarlier", "TGSpin"}));
    EXPECT_TRUE(palette.Makes);
}

// ---- Painting --------------------------------------------------------------------------------------

TEST_F(GspinTest, PaintsTheBodyItsHeldHalfAndItsFocus) {
    ExpectPicture(input::Capture(spin), Idle);

    input::Focus(spin);
    ExpectPicture(input::Capture(spin), Focused);

    Press(UpperY);
    ExpectPicture(input::Capture(spin), UpperHeld);
    Release(UpperY);
    ExpectPicture(input::Capture(spin), Focused);

    Press(LowerY);
    ExpectPicture(input::Capture(spin), LowerHeld);
    Release(LowerY);

    // Both keys held: the upper half is drawn last and its arrow is the lit one.
    spin->SetValue(50);
    // The two presses above took the value to 1 and back to 0, where the Down key does nothing;
    // that is why it was moved to 50, with room for both keys.
    input::KeyDown(spin, VK_DOWN);
    ExpectPicture(input::Capture(spin), LowerHeld);
    input::KeyDown(spin, VK_UP);
    ExpectPicture(input::Capture(spin), WithArrow(Join(HeldUpper, HeldLower), true, 'o'));
    input::KeyUp(spin, VK_UP);
    input::KeyUp(spin, VK_DOWN);
    ExpectPicture(input::Capture(spin), Focused);
}

TEST_F(GspinTest, EmptiesTheArrowsOfReachedLimitsAndWhenDisabled) {
    struct Case {
        const char* name;
        bool autoDisable, enabled;
        int value;
        char upper, lower;
    };
    // The disabled case has AutoDisable off and a value between the limits, so only being disabled
    // can empty its arrows. The case at Min without AutoDisable shows that reaching a limit is not
    // enough by itself.
    const Case cases[] = {
        {"between the limits", true, true, 50, 'o', 'o'},
        {"at Max", true, true, 100, '.', 'o'},
        {"at Min", true, true, 0, 'o', '.'},
        {"at Min without AutoDisable", false, true, 0, 'o', 'o'},
        {"disabled", false, false, 50, '.', '.'},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        spin->SetAutoDisable(k.autoDisable);
        spin->SetEnabled(k.enabled);
        spin->SetValue(k.value);
        ExpectPicture(input::Capture(spin), WithArrow(WithArrow(Idle, false, k.upper), true, k.lower));
    }
    // Min above Max: both limits reached at once.
    spin->SetEnabled(true);
    // Whatever SetValue(7) makes of the value within 5 to 10, it is at or above Max (5) and at or
    // below Min (10), so both arrows empty.
    spin->SetAutoDisable(true);
    spin->SetMin(10);
    spin->SetMax(5);
    spin->SetValue(7);
    ExpectPicture(input::Capture(spin), WithArrow(WithArrow(Idle, false, '.'), true, '.'));
}

TEST_F(GspinTest, ArrowColoursThatMatchTheOutlineLeaveTheOutlineAlone) {
    // A fill that followed the colour of the arrow's inside would run into a grey or light outline.
    for (TColor colour : {TColor(clGray), TColor(Light), TColor(clBlack), Face}) {
        SCOPED_TRACE(colour);
        spin->SetColorOff(colour);
        spin->SetColorOn(On);
        input::Focus(spin);
        Press(UpperY);
        ExpectPicture(input::Capture(spin), WithArrow(UpperHeld, true, Letter(colour)));
        Release(UpperY);
        spin->SetAutoDisable(true);
        spin->SetValue(spin->Max());
        ExpectPicture(input::Capture(spin), WithArrow(WithArrow(Focused, true, Letter(colour)), false, '.'));
        // With AutoDisable on and the value at Max the upper half takes no step, so both are put
        // back before the next colour presses it.
        spin->SetAutoDisable(false);
        spin->SetValue(0);
    }
}

// ---- The mouse and the repeat -----------------------------------------------------------------------

TEST_F(GspinTest, AHeldHalfStepsAtThePressThenAfterDelayThenEverySpeed) {
    input::Focus(other);
    Press(UpperY);
    EXPECT_TRUE(spin->Focused()) << "the press takes the focus";
    // With the default times the repeats come at 280, 320 and 360 ms; the next would come at 400,
    // so 399 is the last moment with four steps.
    Wait(399);
    Release(UpperY);
    EXPECT_EQ(Take(), "0:U1 0:C1 280:U2 280:C2 320:U3 320:C3 360:U4 360:C4");
    EXPECT_FALSE(Repeating());
    Wait(1000);
    EXPECT_EQ(Take(), "");

    // The clock stands at 399 + 1000 = 1399 when the next press comes. A delay of 100 and a speed
    // of 10 put repeats at 1499, 1509 and 1519; the last falls exactly on the end of the 120 ms
    // wait and still counts.
    spin->SetDelay(100);
    spin->SetSpeed(10);
    spin->SetValue(10);
    Take();
    Press(LowerY);
    Wait(120);
    Release(LowerY);
    EXPECT_EQ(Take(), "1399:D9 1399:C9 1499:D8 1499:C8 1509:D7 1509:C7 1519:D6 1519:C6");

    // No time, or less, between repeats: no further repeat.
    spin->SetSpeed(-1);
    // Speed governs only the repeats after the first: -1 still lets the one at Delay come (1519 +
    // 100 = 1619) and then ends. With Delay 0 not even that one comes, so the press at 2519 steps
    // once.
    Press(UpperY);
    Wait(1000);
    Release(UpperY);
    spin->SetDelay(0);
    Press(UpperY);
    Wait(1000);
    Release(UpperY);
    EXPECT_EQ(Take(), "1519:U7 1519:C7 1619:U8 1619:C8 2519:U9 2519:C9");
}

TEST_F(GspinTest, RepeatsAtTheLimits) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        int y, holdMs;
        std::string log;
        bool repeating; // the timer still counts before the release
    };
    // With the mouse the half's event comes before the clamp, hence U101 before C100. Limited
    // stops the timer when a repeat ends at a limit, not when the press does: from 98 the press
    // gives 99 and the repeat to 100 stops it, while from 100 the press clamps and one more repeat
    // is due. Row 12 counts as the upper half for a press but is not covered by AutoDisable; row
    // 13 is covered, as part of the lower half.
    const Case cases[] = {
        {"Limited: the repeat stops at Max", [&] { spin->SetValue(98); }, UpperY, 1000,
         "0:U99 0:C99 280:U100 280:C100", false},
        // Reached at the press, the limit still lets the first repeat step and clamp once more.
        {"Limited: the repeat stops at Min", [&] { spin->SetValue(1); }, LowerY, 1000,
         "0:D0 0:C0 280:D-1 280:C0", false},
        // The press steps and clamps; the first repeat does so once more and ends it.
        {"a click at Max", [&] { spin->SetValue(100); }, UpperY, 1000, "0:U101 0:C100 280:U101 280:C100", false},
        {"not Limited: it ticks on at Max, each click seeing the step past it",
         [&] {
             spin->SetLimited(false);
             spin->SetValue(100);
         },
         UpperY, 330, "0:U101 0:C100 280:U101 280:C100 320:U101 320:C100", true},
        {"AutoDisable at Max: the upper half does nothing",
         [&] {
             spin->SetAutoDisable(true);
             spin->SetValue(100);
         },
         UpperY, 1000, "", false},
        {"AutoDisable at Max: the lower half works",
         [&] {
             spin->SetAutoDisable(true);
             spin->SetValue(100);
         },
         LowerY, 300, "0:D99 0:C99 280:D98 280:C98", true},
        {"AutoDisable at Max: the divider's row still steps, and comes back",
         [&] {
             spin->SetAutoDisable(true);
             spin->SetValue(100);
         },
         12, 0, "0:U101 0:C100", true},
        {"AutoDisable at Min: the lower half does nothing",
         [&] {
             spin->SetAutoDisable(true);
             spin->SetValue(0);
         },
         13, 1000, "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        spin->SetLimited(true);
        spin->SetAutoDisable(false);
        // Setup runs after the two switches are restored, since some cases change them. Time and
        // log restart only after it, so its own events are left out and the press falls at 0.
        k.setup();
        input::Focus(other);
        clock.Advance(0);
        start = Now();
        Take();
        Press(k.y);
        Wait(k.holdMs);
        EXPECT_EQ(Take(), k.log);
        EXPECT_EQ(Repeating(), k.repeating);
        EXPECT_TRUE(spin->Focused()) << "every accepted button takes the focus";
        Release(k.y);
        EXPECT_FALSE(Repeating());
    }
}

TEST_F(GspinTest, OtherButtonsStepByLargeChangeOnlyWithLargeChanges) {
    spin->SetLargeChange(10);
    Press(UpperY, mbRight);
    Wait(1000);
    Release(UpperY, mbRight);
    EXPECT_EQ(Take(), "");
    EXPECT_FALSE(spin->Focused()) << "an ignored press leaves the focus alone";

    spin->SetLargeChanges(true);
    Press(UpperY, mbRight);
    EXPECT_TRUE(spin->MouseCapture());
    Wait(330);
    Release(UpperY, mbRight);
    EXPECT_FALSE(spin->MouseCapture());
    // The ignored press used up the first 1000 ms. The accepted one then repeats at the same pace
    // as the left button, after 280 ms and then 40, in steps of 10.
    EXPECT_EQ(Take(), "1000:U10 1000:C10 1280:U20 1280:C20 1320:U30 1320:C30");
    Press(LowerY, mbMiddle);
    Release(LowerY, mbMiddle);
    EXPECT_EQ(Take(), "1330:D20 1330:C20");
    EXPECT_FALSE(Repeating());
}

TEST_F(GspinTest, APressWhileAHalfIsHeldIsIgnoredAndADoubleClickIsTwoPresses) {
    Press(UpperY);
    Press(LowerY);
    Release(UpperY);
    EXPECT_EQ(Take(), "0:U1 0:C1");
    input::DoubleClick(spin, X, UpperY);
    EXPECT_EQ(Take(), "0:U2 0:C2 0:U3 0:C3");
}

// ---- How a repeat ends ------------------------------------------------------------------------------

// The right button's press (the ends every value control shares are tested with them).
TEST_F(GspinTest, TheRightButtonsRepeatEndsWithItsReleaseFocusLossOrCaptureLoss) {
    struct Case {
        const char* name;
        TMouseButton button;
        std::function<void()> end;
        bool releaseFollows; // the button is still held on the control and its release will come
    };
    // The cases that switch LargeChanges off do it while the button is down: a new press of it
    // would now be ignored, yet its release must still end the hold and free the capture.
    const Case cases[] = {
        {"the right button's release", mbRight, [&] { Release(UpperY, mbRight); }, false},
        {"the right button's release after LargeChanges was switched off", mbRight,
         [&] {
             spin->SetLargeChanges(false);
             Release(UpperY, mbRight);
         },
         false},
        {"focus loss", mbRight, [&] { input::Focus(other); }, true},
        {"focus loss, then LargeChanges switched off", mbRight,
         [&] {
             input::Focus(other);
             spin->SetLargeChanges(false);
         },
         true},
        {"disabling the window", mbRight, [&] { form->SetEnabled(false); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        form->SetEnabled(true);
        spin->SetEnabled(true);
        spin->SetVisible(true);
        spin->SetLargeChange(1);
        spin->SetLargeChanges(true);
        spin->SetValue(0);
        input::Focus(other);
        Take();
        Press(UpperY, k.button);
        // At 300 ms one repeat has come (280) and the next is due at 320, so the end under test
        // meets a timer that is really running.
        Wait(300);
        k.end();
        EXPECT_FALSE(Repeating());
        const int value = spin->Value();
        Wait(1000);
        EXPECT_EQ(spin->Value(), value) << "nothing steps after the end";
        if (k.releaseFollows)
            Release(UpperY, k.button);
        EXPECT_FALSE(spin->MouseCapture());
        spin->SetEnabled(true);
        spin->SetVisible(true);
        const Picture shown = Letters(input::Capture(spin), SpinLegend);
        EXPECT_TRUE(shown == Idle || shown == Focused) << "neither half is drawn held";
    }
}

// ---- Keys ------------------------------------------------------------------------------------------

TEST_F(GspinTest, KeysStepClampAndJumpButNeverRepeat) {
    struct Case {
        const char* name;
        int value;
        bool largeChanges;
        unsigned short key;
        std::string log;
    };
    // Keys clamp before the half's event, so Page Up from 95 by 10 logs U100 where a press would
    // log U105. At the limit the arrow keys log nothing, while Home and End jump to Max and Min
    // with OnChange alone, and Home does so even when the value is Max already.
    const Case cases[] = {
        {"Up", 5, false, VK_UP, "0:U6 0:C6"},
        {"Up at Max", 100, false, VK_UP, ""},
        {"Down", 5, false, VK_DOWN, "0:D4 0:C4"},
        {"Down at Min", 0, false, VK_DOWN, ""},
        {"Page Up clamps before its events", 95, true, VK_PRIOR, "0:U100 0:C100"},
        {"Page Down", 50, true, VK_NEXT, "0:D40 0:C40"},
        {"Page Down clamps", 5, true, VK_NEXT, "0:D0 0:C0"},
        {"Page Up without LargeChanges", 5, false, VK_PRIOR, ""},
        {"Home", 5, false, VK_HOME, "0:C100"},
        {"Home at Max still changes", 100, false, VK_HOME, "0:C100"},
        {"End", 5, false, VK_END, "0:C0"},
        {"Left", 5, true, VK_LEFT, ""},
        {"Right", 5, true, VK_RIGHT, ""},
    };
    spin->SetLargeChange(10);
    input::Focus(spin);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        spin->SetLargeChanges(k.largeChanges);
        spin->SetValue(k.value);
        Take();
        input::KeyDown(spin, k.key);
        Wait(0);
        EXPECT_EQ(Take(), k.log);
        EXPECT_FALSE(Repeating());
        input::KeyUp(spin, k.key);
        ExpectPicture(input::Capture(spin), Focused);
    }
}

// ---- Values ----------------------------------------------------------------------------------------

TEST_F(GspinTest, LargeStepsAtTheEndsOfTheRangeNeverWrapRound) {
    struct Case {
        const char* name;
        int min, max, value, largeChange;
        int y;
        std::string log;
    };
    const std::string top = std::to_string(INT_MAX), bottom = std::to_string(INT_MIN);
    // A step past the integer range stops at its end. INT_MAX - 1 plus INT_MAX gives INT_MAX; 0
    // minus INT_MIN would be 2147483648, one more than INT_MAX, and so also gives INT_MAX. The
    // last case shows both stages: 5 plus INT_MAX is held at INT_MAX for the half's event, then
    // clamped to Max, 5, for OnChange.
    const Case cases[] = {
        {"up to the largest value", 0, INT_MAX, INT_MAX - 1, INT_MAX, UpperY,
         "0:U" + top + " 0:C" + top + " 280:U" + top + " 280:C" + top},
        {"down to the smallest value", INT_MIN, 0, INT_MIN + 1, INT_MAX, LowerY,
         "0:D" + bottom + " 0:C" + bottom + " 280:D" + bottom + " 280:C" + bottom},
        {"down by the smallest step", INT_MIN, INT_MAX, 0, INT_MIN, LowerY,
         "0:D" + top + " 0:C" + top + " 280:D" + top + " 280:C" + top},
        {"up from Max below the largest value", -5, 5, 5, INT_MAX, UpperY,
         "0:U" + top + " 0:C5 280:U" + top + " 280:C5"},
    };
    spin->SetLimited(false);
    spin->SetLargeChanges(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        spin->SetMin(k.min);
        spin->SetMax(k.max);
        spin->SetLargeChange(k.largeChange);
        spin->SetValue(k.value);
        start = Now();
        Take();
        Press(k.y, mbRight);
        // 300 ms covers the press and the repeat at 280 but not the one at 320, which gives the
        // two pairs of events.
        Wait(300);
        Release(k.y, mbRight);
        EXPECT_EQ(Take(), k.log);
    }

    // The keys take the same care, and the half's event sees the value at the limit.
    input::Focus(spin);
    spin->SetMin(0);
    spin->SetMax(INT_MAX);
    spin->SetLargeChange(INT_MAX);
    spin->SetValue(INT_MAX - 2);
    start = Now();
    Take();
    input::PressKey(spin, VK_PRIOR);
    EXPECT_EQ(Take(), "0:U" + top + " 0:C" + top);
}

} // namespace
