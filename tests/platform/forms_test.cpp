// Components, forms, the dispatch point, timers and the dialog keys.

#include <gtest/gtest.h>
#include <memory>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Exception.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"
#include "testing/Input.h"

namespace {

// The last character alone decides: one that sorts after '.' gets a full stop, while '.' or
// anything before it does not. The choice is made on the message, not on the shown text. The last
// row proves it: its shown form ends in the digit 0, which sorts after '.', yet no stop is added
// for the NUL behind it.
TEST(ErrorBox, AppendsAFullStopAfterCharactersThatSortAfterIt) {
    struct {
        std::string message;
        std::string shown;
    } cases[] = {
        {"Unable to write", "Unable to write."},
        {"Done.", "Done."},
        {"Why?", "Why?."},   // '?' sorts after '.'
        {"Stop!", "Stop!"},  // '!' sorts before it
        {"1 - 2", "1 - 2."}, // digits sort after it
        {"", ""},
        // A NUL is shown, not taken for the end of the text.
        {std::string("12\0x", 4), "12\\0x."},
        {std::string("end\0", 4), "end\\0"}, // NUL sorts before '.'
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

// Dispatch returns true when the handler ran to its end and false when an exception cut it short.
// The box text goes through the full stop rule, so a stop follows the file name here.
TEST(Dispatch, AnExceptionEndsTheHandlerAndShowsTheBox) {
    FakeMessageBoxes boxes;
    bool after = false;
    EXPECT_FALSE(TApplication::Dispatch([&] {
        throw Exception("Unable to write to /x/Dovrane.ini");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].Title, "Varnel");
    EXPECT_EQ(boxes.Boxes()[0].Text, "Unable to write to /x/Dovrane.ini.");

    // Exceptions from the standard library are caught and shown in the same way as the platform's
    // own.
    EXPECT_FALSE(TApplication::Dispatch([] { throw std::runtime_error("plain"); }));
    EXPECT_EQ(boxes.Boxes()[1].Text, "plain.");
    EXPECT_TRUE(TApplication::Dispatch([] {}));
    EXPECT_EQ(boxes.Count(), 2);
}

TEST(Components, AnOwnerFreesWhatItOwnsAndForgetsWhatWasFreedBefore) {
    struct Probe : TComponent {
        Probe(TComponent* owner, int& freed) : TComponent(owner), freed(freed) {}
        ~Probe() override { ++freed; }
        // Refers to a counter outside the probe, so it can still be read after the probe is gone.
        int& freed;
    };
    int freed = 0;
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* a = new Probe(owner.get(), freed);
    new Probe(owner.get(), freed);
    ASSERT_EQ(owner->ComponentCount(), 2);
    // Freeing a component directly must take it off its owner's list. Otherwise the owner's reset
    // would free it a second time; the final count of 2 is one for each probe.
    delete a;
    EXPECT_EQ(owner->ComponentCount(), 1);
    owner.reset();
    EXPECT_EQ(freed, 2);
}

// A new timer is already enabled with an interval of 1000 ms: nothing at 999, then three ticks by
// 3000. A single Advance across several intervals gives a tick for each. At 100 ms, a further 250
// adds two, making five.
TEST(Timer, TicksEveryIntervalUntilStopped) {
    FakeClock clock;
    TComponent owner(nullptr);
    auto* timer = new TTimer(&owner);
    int ticks = 0;
    timer->OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, timer);
        ++ticks;
    };
    clock.Advance(999);
    EXPECT_EQ(ticks, 0);
    clock.Advance(2001);
    EXPECT_EQ(ticks, 3);
    timer->SetEnabled(false);
    clock.Advance(5000);
    EXPECT_EQ(ticks, 3);
    timer->SetInterval(100);
    timer->SetEnabled(true);
    clock.Advance(250);
    EXPECT_EQ(ticks, 5);
}

// Setting the same interval and enabled state at 200 ms does not restart the count, so the tick
// still comes at 300. Restart does: 200 ms into the next interval it starts over, and the tick
// needs another full 300.
TEST(Timer, RestartCountsTheIntervalAfreshWhereSameSettingsDoNot) {
    FakeClock clock;
    TComponent owner(nullptr);
    auto* timer = new TTimer(&owner);
    timer->SetInterval(300);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    clock.Advance(200);
    timer->SetInterval(300);
    timer->SetEnabled(true);
    clock.Advance(100);
    EXPECT_EQ(ticks, 1) << "the same settings leave the count running";
    clock.Advance(200);
    timer->Restart();
    clock.Advance(299);
    EXPECT_EQ(ticks, 1);
    clock.Advance(1);
    EXPECT_EQ(ticks, 2);
    timer->SetEnabled(false);
    timer->Restart();
    clock.Advance(1000);
    EXPECT_EQ(ticks, 2) << "a disabled timer stays stopped";
}

TEST(Timer, ATimerMayBeFreedFromItsTick) {
    FakeClock clock;
    TComponent owner(nullptr);
    auto* timer = new TTimer(&owner);
    int ticks = 0;
    // The shared pointer is state held by the handler itself. Reading it after the timer is
    // deleted works only if the running handler is kept alive apart from the timer's own OnTimer
    // field.
    timer->OnTimer = [&, alive = std::make_shared<int>()](TObject*) {
        ++ticks;
        delete timer;
        EXPECT_EQ(*alive, 0) << "the handler's own state outlives the timer";
    };
    clock.Advance(5000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

// The exception from the first tick ends in a message box and does not reach the clock, so the
// other two ticks still come: three ticks, one box.
TEST(Timer, ATickThatFailsDoesNotStopTheTimer) {
    FakeClock clock;
    FakeMessageBoxes boxes;
    TComponent owner(nullptr);
    auto* timer = new TTimer(&owner);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        if (++ticks == 1)
            throw Exception("first");
    };
    clock.Advance(3000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(boxes.Count(), 1);
}

// Disabling from inside the handler must hold once the handler returns; if the tick then armed the
// timer again, five seconds would give more than one tick.
TEST(Timer, ATimerMayStopItselfFromItsTick) {
    FakeClock clock;
    TComponent owner(nullptr);
    auto* timer = new TTimer(&owner);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        ++ticks;
        timer->SetEnabled(false);
    };
    clock.Advance(5000);
    EXPECT_EQ(ticks, 1);
}

class FormTest : public ::testing::Test {
protected:
    // Declared before the form, so the fake boxes are in place when the form is created and
    // outlive it.
    FakeMessageBoxes boxes;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);

    // The form is both owner and parent, so it frees the button; tests must not delete it.
    TButton* AddButton(const char* caption, int left) {
        auto* b = new TButton(form.get());
        b->SetParent(form.get());
        b->SetBounds(left, 5, 60, 25);
        b->SetCaption(caption);
        return b;
    }
    // Sizes the form and shows it for the first time. A test that wants to see this first OnShow
    // has to set its handler before calling this.
    void Build() {
        form->SetClientWidth(300);
        form->SetClientHeight(100);
        form->SetVisible(true);
        form->AfterConstruction();
    }
};

TEST_F(FormTest, ShowingRunsOnShowOnlyWhenHidden) {
    int shows = 0;
    form->OnShow = [&](TObject*) { ++shows; };
    Build();
    EXPECT_EQ(shows, 1);
    form->Show();
    EXPECT_EQ(shows, 1);
    form->Hide();
    form->Show();
    EXPECT_EQ(shows, 2);
}

// Three ways through Close: a handler that throws leaves the form open and shows a box, one that
// sets caNone leaves it open quietly, and with no handler the form is hidden.
TEST_F(FormTest, ACloseThatFailsOrIsRefusedKeepsTheFormOpen) {
    Build();
    form->OnClose = [](TObject*, TCloseAction&) { throw Exception("Unable to write to x"); };
    form->Close();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(boxes.Count(), 1);

    form->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    form->Close();
    EXPECT_TRUE(form->Visible());

    form->OnClose = nullptr;
    form->Close();
    EXPECT_FALSE(form->Visible());
}

TEST_F(FormTest, EnterPressesTheFocusedButtonOrTheDefaultEscTheFirstCancelButton) {
    std::vector<std::string> pressed;
    auto* first = AddButton("First", 5);
    auto* def = AddButton("Default", 70);
    auto* cancel = AddButton("Cancel", 135);
    auto* laterCancel = AddButton("Later", 200);
    for (TButton* b : {first, def, cancel, laterCancel})
        b->OnClick = [&pressed, b](TObject*) { pressed.push_back(b->Caption()); };
    def->SetDefault(true);
    cancel->SetCancel(true);
    laterCancel->SetCancel(true);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    Build();

    // No button has the focus yet, so Enter goes to the default button. Once First is focused, it
    // takes Enter ahead of the default, while Esc still goes to Cancel, the earlier of the two
    // cancel buttons.
    input::PressKey(form.get(), VK_RETURN);
    input::PressKey(form.get(), VK_ESCAPE);
    input::Focus(first);
    input::PressKey(first, VK_RETURN);
    input::PressKey(first, VK_ESCAPE);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Default", "Cancel", "First", "Cancel"}));

    // A disabled default button is not pressed.
    for (TButton* b : {first, def, cancel, laterCancel})
        b->SetEnabled(false);
    pressed.clear();
    input::PressKey(form.get(), VK_RETURN);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(FormTest, ShowModalRunsUntilAResultIsSet) {
    auto* ok = AddButton("OK", 5);
    ok->SetModalResult(mrOk);
    Build();
    form->Hide();
    // Stands in for the user while ShowModal is running. Clicking a button that has a modal result
    // ends the loop with that result and hides the form.
    boxes.ModalAction = [&](TForm* f) {
        EXPECT_TRUE(f->Visible());
        input::Click(ok, 5, 5);
    };
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(form->Visible());

    // Closing the form without choosing a result counts as mrCancel.
    boxes.ModalAction = [](TForm* f) { f->Close(); };
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

} // namespace

#include "platform/forms/Registry.h"

namespace {

TEST(Palette, PagesListTheirClassesInOrderAndCreateThemByName) {
    ClearPalette();
    RegisterComponents("Custom components",
                       {ComponentClass<TPanel>("TPanel"), ComponentClass<TButton>("TButton")});
    // Registering a class again on the same page must not list it twice.
    RegisterComponents("Custom components", {ComponentClass<TPanel>("TPanel")});
    RegisterComponents("System", {ComponentClass<TTimer>("TTimer")});
    EXPECT_EQ(PalettePages(), (std::vector<std::string>{"Custom components", "System"}));
    EXPECT_EQ(PaletteClasses("Custom components"), (std::vector<std::string>{"TPanel", "TButton"}));
    EXPECT_TRUE(PaletteClasses("Nowhere").empty());

    TComponent owner(nullptr);
    EXPECT_NE(dynamic_cast<TButton*>(CreateComponent("TButton", &owner)), nullptr);
    // An unknown class gives null and adds nothing to the owner, which is why the count below is
    // 1, for the button alone.
    EXPECT_EQ(CreateComponent("TUnknown", &owner), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);
    ClearPalette();
}

} // namespace

TEST_F(FormTest, ALabelGrowsToACaptionWiderThanItButNeverShrinks) {
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    label->SetBounds(5, 5, 20, 16);
    label->SetCaption("A caption much wider than twenty pixels :");
    EXPECT_GT(label->Width(), 20);
    // Sets the width to 200 by hand, so the short caption that follows would show any shrinking.
    label->SetBounds(5, 5, 200, 16);
    label->SetCaption("A");
    EXPECT_EQ(label->Width(), 200);
}
