/*
 * Drives forms and controls with messages and simulated input, and compares what they report with
 * an expected list. A recording control appends a line to a shared log for each event, hook or
 * message it notes, so one comparison checks both what arrived and in which order. Setup writes to
 * the log too, so tests clear it before the step they examine. Most controls belong to a form that
 * frees them, and the log is declared ahead of the form so that it outlives them. The last tests
 * paint small controls into bitmaps and read the pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Graphics.h"
#include "platform/windows/VirtualKeys.h"
#include "testing/Input.h"

namespace {

using Log = std::vector<std::string>;

// A windowed control that writes down what reaches it: hooks, messages and events.
class Recorder : public TCustomControl {
public:
    // The log is held by reference and must outlive the control. The handlers capture this, so
    // they are valid just as long as the control itself.
    Recorder(TComponent* owner, Log& log, std::string name) : TCustomControl(owner), FLog(log), FName(name) {
        OnClick = [this](TObject*) { Note("click"); };
        OnDblClick = [this](TObject*) { Note("OnDblClick"); };
        OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
            // A second press of a double click carries ssDouble and reads "left double 5,5"
            // instead of "left 5,5".
            Note("OnMouseDown " + Button(b) + (s & ssDouble ? " double " : " ") + Where(x, y));
        };
        OnMouseMove = [this](TObject*, TShiftState, int x, int y) { Note("OnMouseMove " + Where(x, y)); };
        OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int x, int y) {
            Note("OnMouseUp " + Button(b) + " " + Where(x, y));
        };
        OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) {
            Note("OnKeyDown " + std::to_string(key));
        };
        OnKeyUp = [this](TObject*, unsigned short& key, TShiftState) {
            Note("OnKeyUp " + std::to_string(key));
        };
        OnEnter = [this](TObject*) { Note("OnEnter"); };
        OnExit = [this](TObject*) { Note("OnExit"); };
    }
    // Returned as the answer to WM_GETDLGCODE. With 0 the control claims neither arrows nor
    // characters, so both are free to serve the form.
    LRESULT DialogCode = 0;
    unsigned Accelerator = 0; // the character this control answers CM_DIALOGCHAR for
    bool Quiet = false;       // write down nothing but messages

protected:
    // The first three messages are answered here and go no further. The others are noted and then
    // passed on, so the inherited class still reacts to them.
    void Dispatch(TMessage& m) override {
        switch (m.Msg) {
        case WM_SIZE:
            // The width is in the low 16 bits and the height above them: 1310760 is 20 * 65536 +
            // 40 and reads as 40x20.
            Note("WM_SIZE " + std::to_string(m.LParam & 0xFFFF) + "x" + std::to_string(m.LParam >> 16));
            return;
        case WM_GETDLGCODE:
            m.Result = DialogCode;
            return;
        case CM_DIALOGCHAR:
            Note(std::string("CM_DIALOGCHAR ") + char(m.WParam));
            // A result of 1 says the character is taken, which ends the form's search. The
            // comparison is exact, so 'k' does not match 'K'.
            m.Result = m.WParam == Accelerator ? 1 : 0;
            return;
        case CM_TEXTCHANGED:
            Note("CM_TEXTCHANGED");
            break;
        case CM_FONTCHANGED:
            Note("CM_FONTCHANGED");
            break;
        case CM_COLORCHANGED:
            Note("CM_COLORCHANGED");
            break;
        case CM_ENABLEDCHANGED:
            Note("CM_ENABLEDCHANGED");
            break;
        case WM_CAPTURECHANGED:
            Note("WM_CAPTURECHANGED");
            break;
        default:
            break;
        }
        TCustomControl::Dispatch(m);
    }
    void Loaded() override {
        // Noted before the inherited call, because that call clears csLoading and the entry would
        // otherwise read "Loaded" each time.
        Note(ComponentState() & csLoading ? "Loaded while loading" : "Loaded");
        TCustomControl::Loaded();
    }

private:
    static std::string Button(TMouseButton b) {
        return b == mbLeft ? "left" : b == mbRight ? "right" : "middle";
    }
    static std::string Where(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void Note(const std::string& what) {
        // rfind with position 0 tests whether the text starts with the prefix. Quiet thus drops
        // clicks, keys, focus changes and Loaded, and keeps entries named after a message.
        if (!Quiet || what.rfind("WM_", 0) == 0 || what.rfind("CM_", 0) == 0)
            FLog.push_back(FName + ": " + what);
    }
    Log& FLog;
    std::string FName;
};

// ---- Messages --------------------------------------------------------------------------------------

TEST(ControlMessages, PropertyChangesArriveThroughTheMessageMap) {
    // Setting a property to the value it already has sends nothing, which is why the repeated
    // caption, colour and enabled calls leave no second entry. Moving without resizing sends no
    // WM_SIZE either.
    Log log;
    Recorder r(nullptr, log, "r");
    r.SetBounds(0, 0, 40, 20);
    r.SetBounds(5, 5, 40, 20); // moved, not resized
    r.SetWidth(41);
    r.SetCaption("Go");
    r.SetCaption("Go");
    r.Font()->SetHeight(-20);
    r.SetColor(clRed);
    r.SetColor(clRed);
    r.SetEnabled(false);
    r.SetEnabled(false);
    EXPECT_EQ(log, (Log{"r: WM_SIZE 40x20", "r: WM_SIZE 41x20", "r: CM_TEXTCHANGED", "r: CM_FONTCHANGED",
                        "r: CM_COLORCHANGED", "r: CM_ENABLEDCHANGED"}));
    EXPECT_EQ(r.Perform(WM_USER + 7, 1, 2), 0) << "an unknown message ends in the default handler";
}

TEST(ControlMessages, AFormOffersACharacterToItsControlsUntilOneTakesIt) {
    Log log;
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* a = new Recorder(&form, log, "a");
    a->SetParent(panel); // inside a panel: reached all the same
    auto* b = new Recorder(&form, log, "b");
    b->SetParent(&form);
    auto* c = new Recorder(&form, log, "c");
    c->SetParent(&form);
    b->Accelerator = 'x';
    for (Recorder* r : {a, b, c})
        r->Quiet = true;
    // The search goes a, b, c. Since b takes 'x', c is not asked and the result is 1; 'y' is
    // refused by all three and gives 0.
    EXPECT_EQ(form.Perform(CM_DIALOGCHAR, 'x', 0), 1);
    EXPECT_EQ(form.Perform(CM_DIALOGCHAR, 'y', 0), 0);
    EXPECT_EQ(log, (Log{"a: CM_DIALOGCHAR x", "b: CM_DIALOGCHAR x", "a: CM_DIALOGCHAR y",
                        "b: CM_DIALOGCHAR y", "c: CM_DIALOGCHAR y"}));
}

TEST(ControlMessages, IsAccelTakesTheCharacterAfterTheFirstSingleAmpersand) {
    // Letter case does not matter. A doubled ampersand is skipped as text, so "A&&&Cb" has the
    // accelerator c; a second mark, as in "O&n &Off", does not count, and an ampersand at the end
    // marks nothing.
    const struct {
        unsigned ch;
        const char* caption;
        bool accel;
    } cases[] = {{'g', "&Go", true},    {'G', "&Go", true},      {'o', "&Go", false},
                 {'g', "Go", false},    {'&', "A&&B", false},    {'b', "A&&B", false},
                 {'c', "A&&&Cb", true}, {'n', "O&n &Off", true}, {'o', "O&n &Off", false},
                 {'x', "Box&", false}};
    for (const auto& k : cases)
        EXPECT_EQ(IsAccel(k.ch, k.caption), k.accel) << char(k.ch) << " in " << k.caption;
}

TEST(ControlMessages, ANewControlTakesItsNameAsCaptionUntilTheCaptionIsItsOwn) {
    Log log;
    Recorder r(nullptr, log, "r");
    r.SetName("Classic1");
    EXPECT_EQ(r.Caption(), "Classic1");
    // The caption follows the name as long as it equals the old name. Once set to "&OK" it differs
    // from "OkButton", so the next renaming leaves it alone.
    r.SetName("OkButton");
    EXPECT_EQ(r.Caption(), "OkButton") << "it still was the name";
    r.SetCaption("&OK");
    r.SetName("Other");
    EXPECT_EQ(r.Caption(), "&OK");

    Recorder plain(nullptr, log, "plain");
    // Without csSetCaption the name is not copied, even when the caption is empty.
    plain.SetControlStyle(plain.ControlStyle() & ~csSetCaption);
    plain.SetName("Plain1");
    EXPECT_EQ(plain.Caption(), "");
}

// ---- The mouse -------------------------------------------------------------------------------------

struct MouseCase {
    const char* name;
    // Style flags switched on and off for the case. The removal is applied last, so a flag named
    // in both would end up off.
    TControlStyle add, remove;
    std::vector<std::function<void(TControl*)>> steps;
    Log expected;
};

TEST(ControlMouse, FollowsThePlatformsOrder) {
    // These helpers return closures that run later, after the helper has returned, so they capture
    // the coordinates by value.
    auto down = [](int x, int y, TMouseButton b = mbLeft) {
        return [=](TControl* c) { input::MouseDown(c, x, y, b); };
    };
    auto up = [](int x, int y, TMouseButton b = mbLeft) {
        return [=](TControl* c) { input::MouseUp(c, x, y, b); };
    };
    auto move = [](int x, int y, TShiftState held) {
        return [=](TControl* c) { input::MouseMove(c, x, y, held); };
    };
    auto doubleClick = [](int x, int y) { return [=](TControl* c) { input::DoubleClick(c, x, y); }; };
    // The control is 40 by 20, so its last pixel is (39, 19) and x = 40 is outside. A click is
    // reported before OnMouseUp and needs the release inside. In a double click OnDblClick comes
    // before the second press, and the second release makes no further click. Recorders also note
    // WM_CAPTURECHANGED here, so its absence from the lists shows that a normal release does not
    // send it.
    const MouseCase cases[] = {
        {"click",
         0,
         0,
         {down(5, 5), up(6, 6)},
         {"r: OnMouseDown left 5,5", "r: click", "r: OnMouseUp left 6,6"}},
        {"a left press keeps the mouse; released outside it clicks nothing",
         0,
         0,
         {down(5, 5), move(60, 5, ssLeft), up(60, 5)},
         {"r: OnMouseDown left 5,5", "r: OnMouseMove 60,5", "r: OnMouseUp left 60,5"}},
        {"released on the last column still clicks, one further does not",
         0,
         0,
         {down(5, 5), up(39, 19), down(5, 5), up(40, 19)},
         {"r: OnMouseDown left 5,5", "r: click", "r: OnMouseUp left 39,19", "r: OnMouseDown left 5,5",
          "r: OnMouseUp left 40,19"}},
        {"a right press takes no capture: moves outside go elsewhere",
         0,
         0,
         {down(5, 5, mbRight), move(60, 5, ssRight), move(7, 5, ssRight), up(7, 5, mbRight)},
         {"r: OnMouseDown right 5,5", "r: OnMouseMove 7,5", "r: OnMouseUp right 7,5"}},
        {"double click",
         0,
         0,
         {doubleClick(5, 5)},
         {"r: OnMouseDown left 5,5", "r: click", "r: OnMouseUp left 5,5", "r: OnDblClick",
          "r: OnMouseDown left double 5,5", "r: OnMouseUp left 5,5"}},
        {"without double clicks, two clicks",
         0,
         csDoubleClicks,
         {doubleClick(5, 5)},
         {"r: OnMouseDown left 5,5", "r: click", "r: OnMouseUp left 5,5", "r: OnMouseDown left 5,5",
          "r: click", "r: OnMouseUp left 5,5"}},
        {"no standard events: the click stays",
         csNoStdEvents,
         0,
         {down(5, 5), move(6, 6, ssLeft), up(5, 5)},
         {"r: click"}},
        {"no click events",
         0,
         csClickEvents,
         {down(5, 5), up(5, 5)},
         {"r: OnMouseDown left 5,5", "r: OnMouseUp left 5,5"}},
    };
    for (const MouseCase& k : cases) {
        Log log;
        // A fresh control per case keeps capture and pending clicks from leaking into the next
        // one, while the steps inside a case build on each other.
        Recorder r(nullptr, log, "r");
        r.SetBounds(0, 0, 40, 20);
        r.SetControlStyle((r.ControlStyle() | k.add) & ~k.remove);
        // Drops the WM_SIZE entry that SetBounds has just written.
        log.clear();
        for (const auto& step : k.steps)
            step(&r);
        EXPECT_EQ(log, k.expected) << k.name;
        EXPECT_FALSE(r.MouseCapture()) << k.name << ": the release gives the mouse back";
    }
}

// ---- Focus and keys --------------------------------------------------------------------------------

class FocusTest : public ::testing::Test {
protected:
    // Puts three tab stops side by side at x = 10, 60 and 110, each 40 wide, on a visible form.
    // The size of the vector is read before push_back, so it serves as the index of the new
    // control. AfterConstruction comes last because it ends loading for the form and the controls
    // made so far.
    FocusTest() {
        form->SetClientWidth(300);
        form->SetClientHeight(100);
        for (const char* name : {"a", "b", "c"}) {
            auto* r = new Recorder(form.get(), log, name);
            r->SetParent(form.get());
            r->SetBounds(10 + 50 * int(controls.size()), 10, 40, 20);
            r->SetTabStop(true);
            controls.push_back(r);
        }
        form->SetVisible(true);
        form->AfterConstruction();
    }
    // Hands over the entries so far and leaves the log empty, so each call sees just what happened
    // since the one before.
    Log Take() { return std::exchange(log, {}); }
    // Members are destroyed in reverse order, so the form and the recorders it owns go before the
    // log they write to. The vector of controls holds plain pointers and owns nothing.
    Log log;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    std::vector<Recorder*> controls;
};

TEST_F(FocusTest, TheFocusComesFromTheProgramNotFromAClickAlone) {
    Recorder* a = controls[0];
    Take();
    input::Click(a, 5, 5);
    EXPECT_FALSE(a->Focused());
    Take();
    a->SetFocus();
    // Lets queued Qt events run, so that the focus change is complete before it is checked.
    QApplication::processEvents();
    EXPECT_TRUE(a->Focused());
    EXPECT_EQ(Take(), (Log{"a: OnEnter"}));
    controls[1]->SetFocus();
    // The control losing the focus reports before the one gaining it.
    EXPECT_EQ(Take(), (Log{"a: OnExit", "b: OnEnter"}));
}

TEST_F(FocusTest, TabFollowsTabStopAndArrowsMoveUnlessTheControlKeepsThem) {
    Recorder *a = controls[0], *b = controls[1], *c = controls[2];
    b->SetTabStop(false);
    input::Focus(a);
    input::PressKey(a, VK_TAB);
    EXPECT_TRUE(c->Focused()) << "b is not a tab stop";
    EXPECT_TRUE(b->CanFocus()) << "but the program may still focus it";

    for (Recorder* r : controls)
        r->Quiet = true;
    // The arrow goes from c to a, so b is passed over here as well while it is no tab stop.
    input::PressKey(c, VK_LEFT);
    EXPECT_TRUE(a->Focused()) << "an arrow the control does not keep moves the focus back";
    Take();
    // Now the control claims the arrows: the focus stays, and the key arrives as an ordinary press
    // and release. VK_RIGHT is 39.
    a->DialogCode = DLGC_WANTARROWS;
    a->Quiet = false;
    input::PressKey(a, VK_RIGHT);
    EXPECT_TRUE(a->Focused());
    EXPECT_EQ(Take(), (Log{"a: OnKeyDown 39", "a: OnKeyUp 39"}));
}

TEST_F(FocusTest, DisablingOrHidingTakesTheFocusAwayAndCanFocusFollowsTheParents) {
    Recorder *a = controls[0], *b = controls[1];
    input::Focus(a);
    a->SetEnabled(false);
    EXPECT_FALSE(a->Focused());
    EXPECT_FALSE(a->CanFocus());
    // Enabling makes the control focusable again; nothing here expects it to regain the focus by
    // itself.
    a->SetEnabled(true);
    EXPECT_TRUE(a->CanFocus());

    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    b->SetParent(panel);
    panel->SetEnabled(false);
    EXPECT_FALSE(b->CanFocus());
    // Enabled again first, so that the following check depends on visibility alone.
    panel->SetEnabled(true);
    panel->SetVisible(false);
    EXPECT_FALSE(b->CanFocus());
}

// The release of a press that another window, a disabled or a hidden control takes away never comes:
// the control hears of it instead.
TEST_F(FocusTest, APressLostWithoutItsReleaseEndsTheCapture) {
    Recorder* a = controls[0];
    TForm second(nullptr);
    second.SetVisible(true);
    struct Case {
        const char* name;
        bool press, release;
        std::function<void()> lose;
        // How many WM_CAPTURECHANGED entries the loss must leave: one if a press was still held,
        // none if there was no press or its release had already come.
        int heard;
    };
    // The closures hold references to the second form and to a, so both are declared before the
    // table.
    const Case cases[] = {
        {"another window becomes the active one", true, false, [&] { input::Focus(&second); }, 1},
        {"the control is disabled", true, false, [&] { a->SetEnabled(false); }, 1},
        {"its window is disabled", true, false, [&] { form->SetEnabled(false); }, 1},
        {"the control is hidden", true, false, [&] { a->SetVisible(false); }, 1},
        {"nothing was held", false, false, [&] { input::Focus(&second); }, 0},
        {"the release came first", true, true, [&] { input::Focus(&second); }, 0},
    };
    for (const Case& k : cases) {
        // Brings the focus, and with it the first window, back after a case that activated the
        // second one.
        input::Focus(a);
        a->Quiet = true;
        if (k.press)
            input::MouseDown(a, 5, 5);
        if (k.release)
            input::MouseUp(a, 5, 5);
        // Press, release and the restoring calls of the previous case have written to the log, and
        // the count must start from nothing.
        Take();
        k.lose();
        EXPECT_EQ(std::count(log.begin(), log.end(), "a: WM_CAPTURECHANGED"), k.heard) << k.name;
        EXPECT_FALSE(a->MouseCapture()) << k.name;
        // Repeating the cause finds no capture left to lose, so the count must not grow.
        k.lose(); // heard once only
        EXPECT_EQ(std::count(log.begin(), log.end(), "a: WM_CAPTURECHANGED"), k.heard) << k.name;
        // Undoes whatever the case switched off, since the cases share one form.
        form->SetEnabled(true);
        a->SetEnabled(true);
        a->SetVisible(true);
    }
}

// A character typed on a control that keeps no characters, or with Alt anywhere, goes to the form.
TEST_F(FocusTest, TypedCharactersAreOfferedAsAccelerators) {
    Recorder *a = controls[0], *c = controls[2];
    for (Recorder* r : controls)
        r->Quiet = true;
    c->Accelerator = 'k';
    input::Focus(a);
    Take();
    input::Type(a, "k");
    // The typing control is asked like the others and comes first here because it was created
    // first. The last of the three takes the character.
    EXPECT_EQ(Take(), (Log{"a: CM_DIALOGCHAR k", "b: CM_DIALOGCHAR k", "c: CM_DIALOGCHAR k"}));

    a->DialogCode = DLGC_WANTCHARS;
    input::Type(a, "k");
    // The recorders are quiet but still note messages, so an empty log means that the form offered
    // the character to none of them.
    EXPECT_TRUE(Take().empty()) << "a control that keeps characters gets them";
    input::PressKey(a, 'K', ssAlt);
    // Just the number of entries is checked, so it does not matter whether the character arrives
    // as k or K.
    EXPECT_EQ(Take().size(), 3u) << "Alt offers them all the same";

    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(200, 60, 60, 25);
    input::Focus(button);
    Take();
    input::PressKey(button, 'K', ssAlt);
    // The button is no recorder and leaves no line of its own, so the three entries come from a, b
    // and c.
    EXPECT_EQ(Take().size(), 3u) << "from a native control too";
}

TEST_F(FocusTest, AHeldKeyRepeatsItsPressButNotItsRelease) {
    Recorder* a = controls[0];
    input::Focus(a);
    Take();
    input::KeyDown(a, VK_SPACE);
    // Two repeats after the first press make three OnKeyDown entries, with a single OnKeyUp at the
    // end.
    input::KeyRepeat(a, VK_SPACE, 2);
    input::KeyUp(a, VK_SPACE);
    input::PressKey(a, VK_CLEAR); // keypad 5 without Num Lock
    Log keys;
    // Keeps the key events alone. A space may also be offered to the form as an accelerator, and
    // such entries contain no "Key".
    for (const std::string& entry : Take())
        if (entry.find("Key") != std::string::npos)
            keys.push_back(entry);
    EXPECT_EQ(keys, (Log{"a: OnKeyDown 32", "a: OnKeyDown 32", "a: OnKeyDown 32", "a: OnKeyUp 32",
                         "a: OnKeyDown 12", "a: OnKeyUp 12"}));
}

// ---- Loading ---------------------------------------------------------------------------------------

TEST(ControlLoading, ControlsMadeWhileTheirOwnerLoadsEndLoadingWithIt) {
    Log log;
    auto form = std::make_unique<TForm>(nullptr); // a form loads until AfterConstruction
    // The control joins an owner that is still loading and is marked as loading at once, without
    // being read from anywhere.
    auto* a = new Recorder(form.get(), log, "a");
    auto* b = new Recorder(form.get(), log, "b");
    EXPECT_TRUE(a->ComponentState() & csLoading);
    form->AfterConstruction();
    EXPECT_EQ(log, (Log{"a: Loaded while loading", "b: Loaded while loading"}));
    EXPECT_FALSE(a->ComponentState() & csLoading) << "the inherited Loaded ended it";
    EXPECT_FALSE(b->ComponentState() & csLoading);
    // Its owner has finished loading, so this one never enters that state and would wait for no
    // Loaded call.
    auto* later = new Recorder(form.get(), log, "later");
    EXPECT_FALSE(later->ComponentState() & csLoading);
}

// ---- Graphic controls ------------------------------------------------------------------------------

// Paints a dot in the middle and keeps what its canvas held before.
class Dot : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TBitmap Beneath;

protected:
    void Paint() override {
        // The copy is taken before the dot is set, so it holds just what the parent supplied as
        // background.
        Beneath.Assign(Canvas()->Bitmap());
        Canvas()->SetPixels(Width() / 2, Height() / 2, clRed);
    }
};

// Paints columns of colours, so each place on it can be told apart.
class Stripes : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        for (int x = 0; x < Width(); ++x) {
            // Red rises and green falls with x, so a pixel's colour tells which column it came
            // from. This holds for up to 256 columns; the test uses 100.
            Canvas()->Pen()->SetColor(RGB(x, 255 - x, 7));
            // LineTo leaves out its end point, so ending at Height() fills rows 0 to Height() - 1.
            Canvas()->MoveTo(x, 0);
            Canvas()->LineTo(x, Height());
        }
    }
};

TEST(GraphicControl, PaintsOnWhatItsParentShowsAndFollowsItsColour) {
    TForm form(nullptr);
    form.SetColor(clTeal);
    auto* dot = new Dot(&form);
    dot->SetParent(&form);
    dot->SetBounds(10, 10, 5, 3);
    EXPECT_EQ(dot->Color(), clTeal) << "the colour follows the parent's";
    form.SetColor(clOlive);
    EXPECT_EQ(dot->Color(), clOlive);

    TBitmap pic;
    dot->PaintTo(pic);
    EXPECT_EQ(pic.Canvas()->Pixels(0, 0), clOlive);
    // In a 5 by 3 control the middle is (5 / 2, 3 / 2) = (2, 1) in whole numbers.
    EXPECT_EQ(pic.Canvas()->Pixels(2, 1), clRed);

    auto* stripes = new Stripes(&form);
    stripes->SetParent(&form);
    stripes->SetBounds(0, 0, 100, 30);
    dot->SetParent(stripes);
    dot->SetBounds(40, 20, 5, 3);
    dot->PaintTo(pic);
    // The dot's column x lies over column 40 + x of the stripes, so it must show RGB(40 + x, 255 -
    // (40 + x), 7). For x = 2 that is RGB(42, 213, 7); a background taken from the parent's corner
    // would give RGB(2, 253, 7).
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(dot->Beneath.Canvas()->Pixels(x, 0), RGB(40 + x, 215 - x, 7)) << x;

    dot->SetColor(clBlue);
    form.SetColor(clNavy);
    EXPECT_EQ(dot->Color(), clBlue) << "a colour of its own stays";
    // The step through TControl makes the cast ask what the object really is: a graphic control is
    // no windowed one.
    EXPECT_FALSE(dynamic_cast<TWinControl*>(static_cast<TControl*>(dot)));
}

TEST(GraphicControl, HearsNoSizeMessagesAndTakesTheMouse) {
    Log log;
    class Watch : public TGraphicControl {
    public:
        Watch(Log& log) : TGraphicControl(nullptr), FLog(log) {}

    protected:
        void Dispatch(TMessage& m) override {
            // Notes each message that comes through Dispatch by its number, so an unexpected one
            // shows up whatever it is.
            FLog.push_back(std::to_string(m.Msg));
            TGraphicControl::Dispatch(m);
        }
        void MouseDown(TMouseButton, TShiftState, int x, int y) override {
            FLog.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        }

    private:
        Log& FLog;
    } watch(log);
    watch.SetBounds(0, 0, 30, 30);
    input::MouseDown(&watch, 3, 4);
    input::MouseUp(&watch, 3, 4);
    // SetBounds sent no message, and the press reached MouseDown without passing through Dispatch.
    // The release is silent because MouseUp is not overridden here.
    EXPECT_EQ(log, (Log{"down 3,4"}));
}

} // namespace
