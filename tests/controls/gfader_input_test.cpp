// The fader in the user's hands: dragging, the fine drag, paging with auto-repeat under the fake
// clock, the keys, the double-click reset, focus, and the writers' rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <climits>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"
#include "tests/controls/FaderFixture.h"

namespace {

// Puts the fader under a clock that moves when a test advances it, and records the Value seen at
// each OnChange. The list shows the order of the changes as well as any raised twice. Unless a
// test says otherwise, the fader is horizontal with Value 50 in a range of 0 to 100, a page of 10
// and a step of 1.
class FaderInputTest : public FaderTest {
protected:
    FaderInputTest() {
        fader->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, fader);
            changes.push_back(fader->Value());
        };
        // The focus starts elsewhere, so a test can tell whether a press brought it to the fader.
        input::Focus(other);
    }
    // A row inside the band the head travels along, and the picture's head place for a value.
    int BandY() const { return fader->Height() - 4 - 6; }
    // The second press of a double click, without its release.
    void SecondPress(int x, int y) {
        // Built by hand because input::DoubleClick also releases the button, and a test needs to
        // drag while the second press is held.
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(x, y),
                          fader->Widget()->mapToGlobal(QPointF(x, y)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(fader->Widget(), &event);
    }

    FakeClock clock;
    std::vector<int> changes;
};

// ---- Paging with auto-repeat -----------------------------------------------------------------------

// No paint happens between the ticks here, as in a hidden or busy window: each tick still takes the
// head where the present Value puts it, and the press point counts though no move came before it.
TEST_F(FaderInputTest, APressBesideTheHeadPagesAtOnceThenRepeatsUntilTheHeadReachesThePointer) {
    input::MouseDown(fader, 130, BandY());
    EXPECT_EQ(changes, std::vector<int>{60}) << "the first page at once";
    EXPECT_TRUE(fader->Focused());
    // At 60 the head covers 107 to 126, so x = 130 is still to its right and one more page is due.
    // Stopping one millisecond early proves the length of the delay.
    clock.Advance(284);
    EXPECT_EQ(fader->Value(), 60);
    clock.Advance(1);
    EXPECT_EQ(fader->Value(), 70) << "the first repeat after 285 ms";
    clock.Advance(2000);
    EXPECT_EQ(fader->Value(), 70) << "the head (124 to 143) covers the pointer at x = 130";
    EXPECT_EQ(clock.RunningTimers(), 1) << "the timer goes on while held";

    input::MouseMove(fader, 180, BandY(), ssLeft);
    // The timer already runs at its short interval, so the new pointer place takes effect within
    // one tick without a new press.
    clock.Advance(20);
    EXPECT_EQ(fader->Value(), 80) << "then every 20 ms";
    // Two ticks: at 90 the head ends at 177, short of the pointer, and at 100 it covers 176 to
    // 195.
    clock.Advance(40);
    EXPECT_EQ(fader->Value(), 100);
    clock.Advance(100);
    // The ticks after the head arrived raise no OnChange, so each value is listed once.
    EXPECT_EQ(changes, (std::vector<int>{60, 70, 80, 90, 100}));

    input::MouseUp(fader, 180, BandY());
    EXPECT_EQ(clock.RunningTimers(), 0);
    EXPECT_EQ(fader->ComponentCount(), 0) << "the repeat is no component of the fader";
}

TEST_F(FaderInputTest, TheRepeatFollowsThePointerAcrossTheHeadAndPausesOutsideTheBand) {
    input::MouseDown(fader, 180, BandY());
    // The press pages to 60 and the first repeat to 70, which puts the head at 124.
    clock.Advance(285);
    ASSERT_EQ(fader->Value(), 70);
    input::MouseMove(fader, 20, BandY(), ssLeft); // left of the head
    clock.Advance(20);
    EXPECT_EQ(fader->Value(), 60);
    // Leaving the band pauses the paging but keeps the timer, so coming back needs just one tick
    // of 20 ms to go on.
    input::MouseMove(fader, 20, 2, ssLeft); // above the band
    clock.Advance(200);
    EXPECT_EQ(fader->Value(), 60);
    input::MouseMove(fader, 20, BandY(), ssLeft);
    clock.Advance(20);
    EXPECT_EQ(fader->Value(), 50);
    // Fifty ticks, of which five change something. At 10 the head begins at 21, just right of the
    // pointer, so one more page leads to 0, where it covers 4 to 23.
    clock.Advance(1000);
    EXPECT_EQ(fader->Value(), 0) << "down to where the head covers x = 20";
    input::MouseUp(fader, 20, BandY());

    // Vertical: below the head lower values, above it higher.
    fader->SetFaderKind(fkVertical);
    fader->SetHeight(150);
    fader->SetValue(50);
    const int x = fader->Width() - 4 - 7;
    input::MouseDown(fader, x, 140);
    EXPECT_EQ(fader->Value(), 40);
    // Moved before the first repeat is due. The repeat goes by where the pointer is at the tick,
    // not by the direction of the press, so the value returns from 40 to 50.
    input::MouseMove(fader, x, 10, ssLeft);
    clock.Advance(285);
    EXPECT_EQ(fader->Value(), 50);
    input::MouseUp(fader, x, 10);
}

TEST_F(FaderInputTest, TheRightButtonStepsByOneWithTheMouseCaptured) {
    for (bool allowAbs : {false, true}) {
        SCOPED_TRACE(allowAbs);
        // AllowAbs concerns a right press on the head; beside it both settings must step alike.
        fader->SetAllowAbs(allowAbs);
        fader->SetValue(50);
        input::MouseDown(fader, 180, BandY(), mbRight);
        EXPECT_EQ(fader->Value(), 51);
        EXPECT_TRUE(fader->MouseCapture());
        // One step at the press, one after 285 ms and one 20 ms later give 51, 52 and 53.
        clock.Advance(285 + 20);
        EXPECT_EQ(fader->Value(), 53);
        input::MouseUp(fader, 180, BandY(), mbRight);
        EXPECT_FALSE(fader->MouseCapture());
        clock.Advance(1000);
        EXPECT_EQ(fader->Value(), 53);
    }

    // A press while another repeats takes over its timer and waits the whole delay again.
    fader->SetValue(50);
    input::MouseDown(fader, 180, BandY());
    clock.Advance(200);
    // Both buttons are down now. The left press went to 60 and this one adds a single step; had
    // the old timer run on, its repeat would come 85 ms from here.
    input::MouseDown(fader, 180, BandY(), mbRight, ssLeft);
    EXPECT_EQ(fader->Value(), 61);
    clock.Advance(284);
    EXPECT_EQ(fader->Value(), 61);
    clock.Advance(1);
    EXPECT_EQ(fader->Value(), 62);
    input::MouseUp(fader, 180, BandY(), mbRight, ssLeft);
    input::MouseUp(fader, 180, BandY());
}

TEST_F(FaderInputTest, TheMiddleButtonPagesAndDragsAsTheLeftOneDoesWithoutTheCapture) {
    input::MouseDown(fader, 180, BandY(), mbMiddle);
    EXPECT_EQ(fader->Value(), 60);
    EXPECT_FALSE(fader->MouseCapture());
    input::MouseUp(fader, 180, BandY(), mbMiddle);
    const TPoint p = OnHead();
    input::MouseDown(fader, p.X, p.Y, mbMiddle);
    // The head of value 60 starts at 107. Moved by 40 it gives (107 + 40 - 4) / 1.72 = 83.1,
    // truncated to 83, whichever point of the head was grabbed.
    input::MouseMove(fader, p.X + 40, p.Y, ssMiddle);
    EXPECT_EQ(fader->Value(), 83);
    input::MouseMove(fader, 400, p.Y, ssMiddle); // outside: it does not reach the fader
    EXPECT_EQ(fader->Value(), 83);
    input::MouseUp(fader, 400, p.Y, mbMiddle);
}

// ---- The head --------------------------------------------------------------------------------------

TEST_F(FaderInputTest, ARightPressOnTheHeadDoesNothingUnlessAllowAbsThenNudgesAUnitAPixel) {
    int downs = 0;
    fader->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    const TPoint p = OnHead();
    // Without AllowAbs this press is dropped before the fader raises OnMouseDown or takes the
    // focus.
    input::MouseDown(fader, p.X, p.Y, mbRight);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(fader->Focused());
    input::MouseMove(fader, p.X + 9, p.Y, ssRight);
    input::MouseUp(fader, p.X + 9, p.Y, mbRight);
    EXPECT_EQ(fader->Value(), 50);

    fader->SetAllowAbs(true);
    input::MouseDown(fader, p.X, p.Y, mbRight);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(fader->MouseCapture());
    input::MouseMove(fader, p.X + 3, p.Y, ssRight);
    EXPECT_EQ(fader->Value(), 53);
    // Each move counts from the pointer's last place. From 3 right to 2 left of the press is 5
    // back, so 53 becomes 48, and the change in y plays no part.
    input::MouseMove(fader, p.X - 2, p.Y + 7, ssRight);
    EXPECT_EQ(fader->Value(), 48);
    input::MouseMove(fader, p.X + 60, p.Y, ssRight);
    EXPECT_EQ(fader->Value(), 100) << "clamped";
    // The move before would have led to 110 and was held at 100. The last place is still kept as
    // p.X + 60, so one pixel back lowers the value at once instead of first using up the excess.
    input::MouseMove(fader, p.X + 59, p.Y, ssRight);
    EXPECT_EQ(fader->Value(), 99) << "the anchor moved on all the same";
    input::MouseUp(fader, p.X + 59, p.Y, mbRight);

    fader->SetFaderKind(fkVertical);
    fader->SetHeight(150);
    fader->SetValue(20);
    // The kind, size and value have changed, so the place of the head has to be asked for again.
    const TPoint v = OnHead();
    input::MouseDown(fader, v.X, v.Y, mbRight);
    input::MouseMove(fader, v.X, v.Y - 4, ssRight);
    EXPECT_EQ(fader->Value(), 24) << "upward increases";
    input::MouseMove(fader, v.X, v.Y + 1, ssRight);
    EXPECT_EQ(fader->Value(), 19);
    input::MouseUp(fader, v.X, v.Y + 1, mbRight);
}

TEST_F(FaderInputTest, ALeftDragKeepsTheGrabbedPointUnderThePointer) {
    // The offset from the head's left edge to the pointer, held for the whole drag, so the head
    // does not jump to centre itself on the press.
    const int grab = 7, y = BandY();
    const int x0 = fader->GetHeadX() + grab;
    input::MouseDown(fader, x0, y);
    EXPECT_TRUE(changes.empty()) << "the press alone changes nothing";
    // Value = Min + trunc((x - grab - EX) / (172 / 100)).
    const struct {
        // The left end EX is 4 here, and the head at 50 starts at 90, so x0 is 97. Then 98 gives
        // 87 / 1.72 = 50.6 and stays at 50, while 99 gives 51.2 and moves to 51. Results beyond
        // either end are clamped.
        int x, value;
    } moves[] = {{x0, 50}, {x0 + 1, 50}, {x0 + 2, 51}, {60, 28}, {11, 0}, {0, 0}, {183, 100}, {400, 100}};
    for (const auto& m : moves) {
        input::MouseMove(fader, m.x, y, ssLeft);
        EXPECT_EQ(fader->Value(), m.value) << m.x;
    }
    input::MouseMove(fader, 100, y, ssLeft);
    EXPECT_EQ(fader->Value(), 51);
    EXPECT_EQ(fader->GetHeadX() + grab, 98) << "both ways truncated, the grab point lags by two at most";
    input::MouseUp(fader, 100, y);
    input::MouseMove(fader, 150, y);
    EXPECT_EQ(fader->Value(), 51) << "no drag after the release";

    // Vertical: up to Max at the top.
    fader->SetFaderKind(fkVertical);
    fader->SetHeight(150);
    fader->SetValue(50);
    const TPoint p = OnHead();
    // The scale runs the other way round here: a smaller y means a higher value. Both moves go to
    // or past the end of the fader and clamp.
    input::MouseDown(fader, p.X, p.Y);
    input::MouseMove(fader, p.X, 0, ssLeft);
    EXPECT_EQ(fader->Value(), 100);
    input::MouseMove(fader, p.X, 300, ssLeft);
    EXPECT_EQ(fader->Value(), 0);
    input::MouseUp(fader, p.X, 300);
}

TEST_F(FaderInputTest, APressOutsideTheHeadAndTheBandOnlyTakesTheFocus) {
    // Row 2 lies above the band, so there is neither a head to drag nor a side to page to.
    input::MouseDown(fader, 100, 2);
    EXPECT_TRUE(fader->Focused());
    EXPECT_EQ(clock.RunningTimers(), 0);
    input::MouseMove(fader, 150, 2, ssLeft);
    input::MouseUp(fader, 150, 2);
    EXPECT_TRUE(changes.empty());
}

// ---- The double-click reset ------------------------------------------------------------------------

TEST_F(FaderInputTest, ADoubleClickOnTheHeadResetsToMidValueAndItsPressDoesNotUndoIt) {
    fader->SetMidValue(30);
    fader->SetValue(80);
    // SetValue raises OnChange as well, so the list is emptied before the input under test.
    changes.clear();
    const TPoint p = OnHead();
    input::DoubleClick(fader, p.X, p.Y);
    // A single entry also shows that the second press did not page. After the reset the head
    // covers 55 to 74 and the pointer, around 150, is right of it; an ordinary press there would
    // go on to 40.
    EXPECT_EQ(changes, std::vector<int>{30});

    // The second press lands where the head was; dragging on from there leaves the reset alone.
    fader->SetValue(80);
    changes.clear();
    input::Click(fader, p.X, p.Y);
    SecondPress(p.X, p.Y);
    input::MouseMove(fader, p.X + 5, p.Y, ssLeft);
    // Long enough for the first repeat and many more, had the second press started the timer.
    clock.Advance(1000);
    input::MouseUp(fader, p.X + 5, p.Y);
    EXPECT_EQ(changes, std::vector<int>{30});

    fader->SetDblClkResets(false);
    fader->SetValue(80);
    changes.clear();
    input::DoubleClick(fader, OnHead().X, OnHead().Y);
    EXPECT_TRUE(changes.empty());

    fader->SetDblClkResets(true);
    // The value is still 80, and x = 20 is left of the head, so each of the two presses pages down
    // once.
    input::DoubleClick(fader, 20, BandY());
    EXPECT_EQ(changes, (std::vector<int>{70, 60})) << "in the band: two pages, no reset";
}

// ---- Keys ------------------------------------------------------------------------------------------

TEST_F(FaderInputTest, KeysStepAsTheOrientationReadsThem) {
    // The results start from 50. Page and end keys swap their sense with the orientation, since a
    // vertical fader has its maximum at the top, and the arrow keys across the axis leave the
    // value alone.
    const struct {
        const char* name;
        unsigned short key;
        int horizontal, vertical;
    } cases[] = {
        {"Page Up", VK_PRIOR, 40, 60}, {"Page Down", VK_NEXT, 60, 40}, {"End", VK_END, 100, 0},
        {"Home", VK_HOME, 0, 100},     {"Left", VK_LEFT, 49, 50},      {"Up", VK_UP, 50, 51},
        {"Right", VK_RIGHT, 51, 50},   {"Down", VK_DOWN, 50, 49},      {"Clear", VK_CLEAR, 30, 30},
        {"a letter", 'A', 50, 50},
    };
    fader->SetMidValue(30);
    input::Focus(fader);
    for (TFaderKind kind : {fkHorizontal, fkVertical}) {
        fader->SetFaderKind(kind);
        for (const auto& k : cases) {
            // Set anew for each key, so no result depends on the key before it.
            fader->SetValue(50);
            input::PressKey(fader, k.key);
            EXPECT_EQ(fader->Value(), kind == fkHorizontal ? k.horizontal : k.vertical)
                << k.name << (kind == fkHorizontal ? ", horizontal" : ", vertical");
        }
    }

    fader->SetDblClkResets(false);
    fader->SetValue(50);
    input::PressKey(fader, VK_CLEAR);
    EXPECT_EQ(fader->Value(), 50) << "Clear resets only with DblClkResets";

    fader->SetFaderKind(fkHorizontal);
    input::KeyDown(fader, VK_RIGHT);
    // One step for the press and three for the repeats make 54; the release adds none.
    input::KeyRepeat(fader, VK_RIGHT, 3);
    input::KeyUp(fader, VK_RIGHT);
    EXPECT_EQ(fader->Value(), 54) << "a held key repeats its step";
}

// ---- Value and the writers -------------------------------------------------------------------------

TEST_F(FaderInputTest, TheWritersKeepTheirRules) {
    fader->SetNumMarks(0);
    EXPECT_EQ(fader->NumMarks(), 1);
    // The long marks are never shorter than the short ones: a smaller long length pulls the short
    // one down with it, and a larger short length pulls the long one up.
    fader->SetLongMarksLen(1);
    EXPECT_EQ(fader->ShortMarksLen(), 1);
    fader->SetShortMarksLen(7);
    EXPECT_EQ(fader->LongMarksLen(), 7);
    // The marks keep the position given, whether it is large or small for the size of the fader.
    for (TFaderSize size : {fsBigSize, fsSmallest}) {
        fader->SetFaderSize(size);
        fader->SetMarksPos(40);
        EXPECT_EQ(fader->MarksPos(), 40);
        fader->SetMarksPos(1);
        EXPECT_EQ(fader->MarksPos(), 1);
    }
    fader->SetFont3D(false);
    fader->SetFont3D(true);
    // Nothing is compared here. Drawing after the font style was switched off and on just has to
    // run through.
    input::Capture(fader);
}

TEST_F(FaderInputTest, FocusRaisesOnEnterAndOnExit) {
    // One list for both handlers, so the order is checked as well as the number.
    std::vector<std::string> events;
    fader->OnEnter = [&](TObject*) { events.push_back("enter"); };
    fader->OnExit = [&](TObject*) { events.push_back("exit"); };
    input::Focus(fader);
    input::Focus(other);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

// ---- The repeat ends with the press ----------------------------------------------------------------

// A failing OnChange shows the error box, which takes the mouse: the press ends there.
TEST_F(FaderInputTest, AFailingOnChangeEndsTheRepeat) {
    FakeMessageBoxes boxes;
    fader->SetValue(50);
    fader->OnChange = [](TObject*) { throw Exception("No further"); };
    input::MouseDown(fader, 180, BandY());
    // Time enough for many repeats, each of which would throw and show another box.
    clock.Advance(1000);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(clock.RunningTimers(), 0);
    input::MouseUp(fader, 180, BandY());
    fader->OnChange = nullptr;
    input::MouseDown(fader, 180, BandY());
    clock.Advance(285 + 20);
    // The failed press had already stored 60 before its handler threw. From there the new press
    // gives 70 and the two ticks 80 and 90.
    EXPECT_EQ(fader->Value(), 90) << "a new press repeats again";
    input::MouseUp(fader, 180, BandY());
}

// ---- Ranges without room ---------------------------------------------------------------------------

TEST_F(FaderInputTest, AnEmptyRangeKeepsEveryWayToChangeTheValueAtMin) {
    // With Min equal to Max there are no units to divide the travel into. Keys, dragging and
    // paging must each cope with that and raise no OnChange.
    fader->SetMin(7);
    fader->SetMax(7);
    fader->SetValue(7);
    changes.clear();
    input::Focus(fader);
    for (unsigned short key : {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_RIGHT, VK_CLEAR})
        input::PressKey(fader, key);
    const TPoint p = OnHead();
    input::MouseDown(fader, p.X, p.Y);
    input::MouseMove(fader, p.X + 50, p.Y, ssLeft);
    input::MouseUp(fader, p.X + 50, p.Y);
    input::MouseDown(fader, 150, BandY());
    clock.Advance(1000);
    input::MouseUp(fader, 150, BandY());
    EXPECT_EQ(fader->Value(), 7);
    EXPECT_TRUE(changes.empty());
}

TEST_F(FaderInputTest, ExtremeValuesClampWithoutOverflow) {
    // The span from INT_MIN to INT_MAX does not fit into an int, so a difference of two values has
    // to be computed in a wider type.
    fader->SetMin(INT_MIN);
    fader->SetMax(INT_MAX);
    fader->SetLargeChange(65535);

    // Paging beside the head at the top of the range.
    fader->SetValue(INT_MAX - 1);
    input::MouseDown(fader, 2, BandY()); // left of the head: down
    input::MouseUp(fader, 2, BandY());
    EXPECT_EQ(fader->Value(), INT_MAX - 1 - 65535);

    // Dragging to either end.
    fader->SetValue(0);
    const TPoint p = OnHead();
    input::MouseDown(fader, p.X, p.Y);
    // The pointer is far past the end, so the result must be exactly the limit, with no rounding
    // left over from scaling such a large range.
    input::MouseMove(fader, 500, p.Y, ssLeft);
    EXPECT_EQ(fader->Value(), INT_MAX);
    input::MouseMove(fader, -500, p.Y, ssLeft);
    EXPECT_EQ(fader->Value(), INT_MIN);
    input::MouseUp(fader, -500, p.Y);

    // Nudging far past the end.
    fader->SetAllowAbs(true);
    fader->SetValue(INT_MAX - 2);
    const TPoint q = OnHead();
    input::MouseDown(fader, q.X, q.Y, mbRight);
    // Adding 30000 units to INT_MAX - 2 would overflow an int; the sum has to be clamped before it
    // is stored.
    input::MouseMove(fader, q.X + 30000, q.Y, ssRight);
    EXPECT_EQ(fader->Value(), INT_MAX);
    input::MouseUp(fader, q.X + 30000, q.Y, mbRight);
}

// ---- Loading ---------------------------------------------------------------------------------------

TEST(FaderLoading, PropertiesReadWhileLoadingRaiseNothingAndLoadedFitsTheSize) {
    TForm form(nullptr); // loads until AfterConstruction
    auto* f = new TGFader(&form);
    f->SetParent(&form);
    int changes = 0;
    f->OnChange = [&](TObject*) { ++changes; };
    f->SetBounds(5, 5, 60, 300); // as a form file gives them, before the kind
    f->SetFaderKind(fkVertical);
    f->SetFaderSize(fsBigSize);
    // The maximum comes before the value, as 400 would not fit into the initial range.
    f->SetMax(500);
    f->SetValue(400);
    f->SetLabels(false);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(f->ComponentState() & csLoading);
    // Ends the loading of the form and its controls. The fader now fits its width to the parts it
    // shows, while the length given before the kind was known stays at 300.
    form.AfterConstruction();
    EXPECT_FALSE(f->ComponentState() & csLoading);
    EXPECT_EQ(f->Width(), 5 + 3 + 15 + 8) << "fitted once loaded";
    EXPECT_EQ(f->Height(), 300);
    EXPECT_EQ(f->HeadHeight(), 20);
    EXPECT_EQ(f->Value(), 400);
    // The same writer that was silent during loading now raises OnChange, once.
    f->SetValue(401);
    EXPECT_EQ(changes, 1);
}

} // namespace
