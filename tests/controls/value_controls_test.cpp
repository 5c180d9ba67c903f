// What the fader, the spin bar and the spin button share, tested once for each of them: the keys stay
// with the control and step it without overflow at the ends of the integer range, a held press steps
// at once, after its delay and then every interval, every way a press can end without its release
// stops the repeat, and SetValue clamps to Max first, then to Min.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Gfader.h"
#include "controls/Gspin.h"
#include "controls/Gxhbar.h"
#include "platform/forms/Forms.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/FakeClock.h"
#include "testing/Fakes.h"
#include "testing/Input.h"
#include "tests/Pictures.h"

namespace {

// What differs between the three, as far as the shared behaviour goes.
template <class C> struct Traits;

// A horizontal fader; a press beside the head, right of it, pages toward higher values.
template <> struct Traits<TGFader> {
    static void Place(TGFader* c, int left, int top) { c->SetBounds(left, top, 200, 40); }
    static TPoint Up(const TGFader* c) { return Point(180, c->Height() - 10); }
    static constexpr int Start = 50;
    static constexpr unsigned Delay = 285, Interval = 20;
    static constexpr unsigned short StepUp = VK_RIGHT, StepDown = VK_LEFT, PageUp = VK_NEXT, PageDown = VK_PRIOR;
    static void SetPage(TGFader* c, int page) { c->SetLargeChange(std::uint16_t(page)); }
    static constexpr int MaxPage = 65535;
    // OnChange only for a change; with Min above Max every value ends at Min.
    static constexpr bool ReportsUnchanged = false;
    static constexpr bool MinAboveMaxKeepsMaxForHighValues = false;
    // Without the focus only the repeat ends; the press lasts until its release.
    static constexpr bool LosingTheFocusGivesUpTheMouse = false;
    // A press beside the head holds nothing the fader draws.
    static constexpr bool DrawsAPress = false;
    static bool ShowsHeld(TGFader*) { return false; }
};

// A press on the right arrow button steps up by one.
template <> struct Traits<TGXHBar> {
    static void Place(TGXHBar* c, int left, int top) { c->SetBounds(left, top, 200, 20); }
    static TPoint Up(const TGXHBar*) { return Point(190, 10); }
    static constexpr int Start = 10;
    static constexpr unsigned Delay = 285, Interval = 20;
    static constexpr unsigned short StepUp = VK_RIGHT, StepDown = VK_LEFT, PageUp = VK_NEXT, PageDown = VK_PRIOR;
    static void SetPage(TGXHBar* c, int page) { c->SetLargeChange(page); }
    static constexpr int MaxPage = INT_MAX;
    static constexpr bool ReportsUnchanged = false;
    static constexpr bool MinAboveMaxKeepsMaxForHighValues = false;
    static constexpr bool LosingTheFocusGivesUpTheMouse = true;
    // A raised button shows its light bevel at its top left; a held one is flat.
    static constexpr bool DrawsAPress = true;
    static bool ShowsHeld(TGXHBar* c) {
        const TBitmap pic = input::Capture(c);
        return pic.Canvas()->Pixels(1, 1) != Light || pic.Canvas()->Pixels(c->Width() - 3, 1) != Light;
    }
};

// A press on the upper half steps up by one.
template <> struct Traits<TGSpin> {
    static void Place(TGSpin* c, int left, int top) { c->SetBounds(left, top, 19, 25); }
    static TPoint Up(const TGSpin*) { return Point(9, 5); }
    static constexpr int Start = 0;
    static constexpr unsigned Delay = TGSpin::DefaultDelay, Interval = TGSpin::DefaultSpeed;
    static constexpr unsigned short StepUp = VK_UP, StepDown = VK_DOWN, PageUp = VK_PRIOR, PageDown = VK_NEXT;
    static void SetPage(TGSpin* c, int page) {
        c->SetLargeChanges(true);
        c->SetLargeChange(page);
    }
    static constexpr int MaxPage = INT_MAX;
    // OnChange after every SetValue; with Min above Max a value above both ends at Max.
    static constexpr bool ReportsUnchanged = true;
    static constexpr bool MinAboveMaxKeepsMaxForHighValues = true;
    static constexpr bool LosingTheFocusGivesUpTheMouse = false;
    // The held half's arrow lights in ColorOn.
    static constexpr bool DrawsAPress = true;
    static bool ShowsHeld(TGSpin* c) { return !PixelsOf(input::Capture(c), c->ColorOn()).empty(); }
};

template <class C> class ValueControlTest : public ::testing::Test {
protected:
    using T = Traits<C>;

    ValueControlTest() {
        UseClassicSystemColors();
        form->SetClientWidth(300);
        form->SetClientHeight(140);
        control = Add(form.get(), 10, 10);
        other = Add(form.get(), 10, 80);
        elsewhere = Add(secondForm.get(), 0, 0);
        secondForm->SetVisible(true);
        control->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, control);
            changes.push_back(control->Value());
        };
        form->SetVisible(true);
        form->AfterConstruction();
        input::Focus(other); // the window is active; a press may take the focus
    }

    C* Add(TForm* owner, int left, int top) {
        auto* c = new C(owner);
        c->SetParent(owner);
        T::Place(c, left, top);
        return c;
    }
    void Press() {
        const TPoint p = T::Up(control);
        input::MouseDown(control, p.X, p.Y);
    }
    void Release() {
        const TPoint p = T::Up(control);
        input::MouseUp(control, p.X, p.Y);
    }
    bool Repeating() const { return clock.RunningTimers() > 0; }

    FakeClock clock;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    std::unique_ptr<TForm> secondForm = std::make_unique<TForm>(nullptr);
    C* control;
    C* other;
    C* elsewhere; // on another window
    std::vector<int> changes;
};

using ValueControls = ::testing::Types<TGFader, TGXHBar, TGSpin>;
TYPED_TEST_SUITE(ValueControlTest, ValueControls);

// ---- Keys ------------------------------------------------------------------------------------------

TYPED_TEST(ValueControlTest, TheArrowAndPageKeysStayWithTheControl) {
    const struct {
        const char* name;
        unsigned short key;
    } keys[] = {{"Left", VK_LEFT}, {"Right", VK_RIGHT},     {"Up", VK_UP},    {"Down", VK_DOWN},
                {"Home", VK_HOME}, {"End", VK_END},         {"Page Up", VK_PRIOR}, {"Page Down", VK_NEXT}};
    input::Focus(this->control);
    for (const auto& k : keys) {
        input::PressKey(this->control, k.key);
        EXPECT_TRUE(this->control->Focused()) << k.name << ": the key steps, it does not move the focus";
    }
}

TYPED_TEST(ValueControlTest, KeysStepToTheEndsOfTheIntegerRangeWithoutOverflow) {
    using T = typename TestFixture::T;
    auto* c = this->control;
    c->SetMin(INT_MIN);
    c->SetMax(INT_MAX);
    T::SetPage(c, T::MaxPage);
    input::Focus(c);
    const struct {
        const char* name;
        int start;
        unsigned short key;
        int result;
    } cases[] = {
        {"a page up to the top", INT_MAX - 5, T::PageUp, INT_MAX},
        {"a step up at the top", INT_MAX, T::StepUp, INT_MAX},
        {"a page down to the bottom", INT_MIN + 3, T::PageDown, INT_MIN},
        {"a step down at the bottom", INT_MIN, T::StepDown, INT_MIN},
    };
    for (const auto& k : cases) {
        c->SetValue(k.start);
        input::PressKey(c, k.key);
        EXPECT_EQ(c->Value(), k.result) << k.name;
    }
}

// ---- The repeat ------------------------------------------------------------------------------------

TYPED_TEST(ValueControlTest, AHeldPressStepsAtOnceThenAfterTheDelayThenEveryInterval) {
    using T = typename TestFixture::T;
    this->control->SetValue(T::Start);
    this->changes.clear();
    this->Press();
    EXPECT_TRUE(this->control->Focused()) << "the press takes the focus";
    std::vector<std::size_t> seen{this->changes.size()};
    for (unsigned ms : {T::Delay - 1, 1u, T::Interval - 1, 1u}) {
        this->clock.Advance(ms);
        seen.push_back(this->changes.size());
    }
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 1, 2, 2, 3}));
    for (std::size_t i = 1; i < this->changes.size(); ++i)
        EXPECT_GT(this->changes[i], this->changes[i - 1]) << "each step goes up";
    EXPECT_EQ(T::ShowsHeld(this->control), T::DrawsAPress) << "held while the button is down";
    this->Release();
    EXPECT_FALSE(this->Repeating());
    EXPECT_FALSE(this->control->MouseCapture());
    this->clock.Advance(1000);
    EXPECT_EQ(this->changes.size(), 3u) << "nothing steps after the release";
    EXPECT_EQ(this->control->ComponentCount(), 0) << "the repeat is no component of the control";
}

// A repeat runs only while the press that started it lasts: its release, the focus going elsewhere,
// the control or its window disabled, the control hidden, or the mouse taken away (another window
// comes to the front, or a modal window opens from OnChange) end it.
TYPED_TEST(ValueControlTest, EveryEndOfThePressEndsTheRepeat) {
    using T = typename TestFixture::T;
    auto* c = this->control;
    FakeMessageBoxes boxes;
    // A modal window becomes the active one, as it does on a desktop, until it is cancelled.
    boxes.ModalAction = [](TForm* dialog) {
        input::Focus(dialog);
        dialog->SetModalResult(mrCancel);
    };
    const struct {
        const char* name;
        std::function<void()> end;      // run during the first repeat's interval
        std::function<void()> onChange; // run at the first repeat
        bool takesTheMouse;             // the mouse is given back at once
    } cases[] = {
        {"the release", [&] { this->Release(); }, {}, true},
        {"the focus goes elsewhere", [&] { input::Focus(this->other); }, {}, T::LosingTheFocusGivesUpTheMouse},
        {"the control is disabled", [&] { c->SetEnabled(false); }, {}, true},
        {"its window is disabled", [&] { this->form->SetEnabled(false); }, {}, true},
        {"the control is hidden", [&] { c->SetVisible(false); }, {}, true},
        {"another window takes the mouse", [&] { input::Focus(this->elsewhere); }, {}, true},
        {"a modal window opens", {}, [] { TForm(nullptr).ShowModal(); }, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c->OnChange = nullptr;
        this->form->SetEnabled(true);
        c->SetEnabled(true);
        c->SetVisible(true);
        c->SetValue(T::Start);
        input::Focus(this->other);
        this->changes.clear();
        c->OnChange = [&](TObject*) {
            this->changes.push_back(c->Value());
            if (k.onChange && this->changes.size() == 2)
                k.onChange();
        };
        this->Press();
        this->clock.Advance(T::Delay + T::Interval / 2);
        if (k.end)
            k.end();
        EXPECT_FALSE(this->Repeating());
        EXPECT_EQ(this->changes.size(), 2u) << "the press and the first repeat";
        const int value = c->Value();
        this->clock.Advance(1000);
        EXPECT_EQ(c->Value(), value) << "nothing steps after the end";
        if (k.takesTheMouse) {
            EXPECT_FALSE(c->MouseCapture()) << "before the release";
        }
        this->Release(); // the release may still come; it changes nothing
        EXPECT_EQ(c->Value(), value);
        EXPECT_FALSE(c->MouseCapture());
        this->form->SetEnabled(true);
        c->SetEnabled(true);
        c->SetVisible(true);
        EXPECT_FALSE(T::ShowsHeld(c)) << "nothing is drawn held";
    }
    c->OnChange = nullptr;
    EXPECT_EQ(boxes.ModalLoops(), 1);
}

// An OnChange handler may end the press from inside the repeat's own tick.
TYPED_TEST(ValueControlTest, AHandlerThatEndsThePressFromTheTickStopsTheRepeatThere) {
    using T = typename TestFixture::T;
    auto* c = this->control;
    const struct {
        const char* name;
        std::function<void()> handler;
    } cases[] = {
        {"moving the focus", [&] { input::Focus(this->other); }},
        {"disabling", [&] { c->SetEnabled(false); }},
        // The release that another window took never comes: its window stops being the active one.
        {"another window", [&] { input::Focus(this->elsewhere); }},
    };
    int steps = 0, ended = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c->OnChange = nullptr;
        c->SetEnabled(true);
        c->SetValue(T::Start);
        steps = 0;
        c->OnChange = [&](TObject*) {
            if (++steps != 3)
                return;
            ended = c->Value();
            k.handler();
            EXPECT_FALSE(this->Repeating()) << "stopped at once";
        };
        this->Press();
        this->clock.Advance(5000);
        EXPECT_EQ(steps, 3) << "the press and two repeats";
        EXPECT_EQ(c->Value(), ended);
        this->Release();
    }
    c->OnChange = nullptr;
}

// ---- Values ----------------------------------------------------------------------------------------

TYPED_TEST(ValueControlTest, SetValueClampsToMaxFirstThenToMin) {
    using T = typename TestFixture::T;
    auto* c = this->control;
    const struct {
        int min, max, value, result;
    } cases[] = {
        {0, 100, 50, 50},
        {0, 100, 101, 100},
        {0, 100, -1, 0},
        {10, 5, 7, 10}, // Min above Max: an in-between value goes to Min
        {10, 5, 3, 10},
        {10, 5, 20, T::MinAboveMaxKeepsMaxForHighValues ? 5 : 10},
        {INT_MIN, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MAX, INT_MIN, INT_MIN},
    };
    for (const auto& k : cases) {
        c->SetMin(k.min);
        c->SetMax(k.max);
        const int before = c->Value();
        this->changes.clear();
        c->SetValue(k.value);
        EXPECT_EQ(c->Value(), k.result) << "Min " << k.min << ", Max " << k.max << ", value " << k.value;
        const bool reported = T::ReportsUnchanged || k.result != before;
        EXPECT_EQ(this->changes, reported ? std::vector<int>{k.result} : std::vector<int>{})
            << "Min " << k.min << ", Max " << k.max << ", value " << k.value;
    }

    c->SetMin(0);
    c->SetMax(100);
    c->SetValue(0);
    this->changes.clear();
    for (int v : {30, 30, 500, -500, 0})
        c->SetValue(v);
    EXPECT_EQ(this->changes, T::ReportsUnchanged ? (std::vector<int>{30, 30, 100, 0, 0})
                                                 : (std::vector<int>{30, 100, 0}));

    c->SetValue(90);
    c->SetMax(40);
    EXPECT_EQ(c->Value(), 90) << "a new range leaves Value until the next SetValue";
    c->SetValue(70);
    EXPECT_EQ(c->Value(), 40);

    // A control being loaded takes its value quietly.
    c->SetMax(100);
    this->changes.clear();
    c->BeginLoading();
    c->SetValue(70);
    c->EndLoading();
    EXPECT_EQ(c->Value(), 70);
    EXPECT_TRUE(this->changes.empty());
}

} // namespace
