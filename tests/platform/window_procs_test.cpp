// Window procedures: the slot every sent or posted message passes through, subclassing, and posting.

#include <gtest/gtest.h>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Exception.h"
#include "platform/windows/WindowProcs.h"
#include "testing/Fakes.h"

namespace {

// A form that answers every message with a result of its own and remembers what it got.
class RecordingForm : public TForm {
public:
    RecordingForm() : TForm(nullptr) { AfterConstruction(); }
    // The base class is not called, so no default handling interferes. Adding 7000 to the message
    // number makes a result that shows both that this form answered and to which message:
    // WM_CLOSE, 16, gives 7016.
    void WindowProc(TMessage& message) override {
        Got.push_back(message);
        message.Result = 7000 + message.Msg;
    }
    std::vector<TMessage> Got;
};

TEST(WindowProcs, ANewWindowAnswersThroughItsControlsWindowProc) {
    RecordingForm form;
    HWND window = form.Handle();
    EXPECT_NE(GetWindowLongA(window, GWL_WNDPROC), 0);
    // The result and both parameters have to survive the way through the window's procedure,
    // including a negative LParam.
    EXPECT_EQ(SendMessageA(window, WM_USER + 5, 11, -12), 7000 + WM_USER + 5);
    ASSERT_EQ(form.Got.size(), 1u);
    EXPECT_EQ(form.Got[0].WParam, 11u);
    EXPECT_EQ(form.Got[0].LParam, -12);

    // Other indexes and handles of no window have nothing to give or take.
    EXPECT_EQ(GetWindowLongA(window, -21), 0);
    EXPECT_EQ(SetWindowLongA(window, -21, 1234), 0);
    EXPECT_EQ(GetWindowLongA(window + 4000, GWL_WNDPROC), 0);
    EXPECT_EQ(SendMessageA(window + 4000, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(window + 4000, WM_USER, 0, 0));
}

TEST(WindowProcs, ASubclassSeesMessagesFirstAndHandsThemOn) {
    RecordingForm form;
    HWND window = form.Handle();
    const LONG original = GetWindowLongA(window, GWL_WNDPROC);
    std::vector<UINT> seen;
    // Captured by reference because it is not known yet: the previous procedure is returned by the
    // call that installs the new one. No message may reach the subclass before it is assigned.
    WNDPROC before{};
    WNDPROC mine = MakeObjectInstance([&](TMessage& m) {
        seen.push_back(m.Msg);
        // WM_USER is answered here and stops. Everything else goes to the previous procedure,
        // whose result is passed back unchanged.
        m.Result = m.Msg == WM_USER ? 1 : CallWindowProcA(before, window, m.Msg, m.WParam, m.LParam);
    });
    before = WNDPROC(SetWindowLongA(window, GWL_WNDPROC, LONG(mine)));
    EXPECT_EQ(LONG(before), original);
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), LONG(mine));

    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 1);                // kept by the subclass
    EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 7000 + WM_CLOSE); // handed on
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_CLOSE}));
    // The form got WM_CLOSE alone, since the subclass kept WM_USER to itself.
    ASSERT_EQ(form.Got.size(), 1u);

    // The old procedure goes back before the subclass is freed. In the other order the window
    // would still point at a freed procedure.
    EXPECT_EQ(SetWindowLongA(window, GWL_WNDPROC, LONG(before)), LONG(mine));
    FreeObjectInstance(mine);
    EXPECT_EQ(CallWindowProcA(mine, window, WM_USER, 0, 0), 0); // freed: answers nothing
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 7000 + WM_USER);
    // Still two: after the restore the subclass no longer sees the window's messages.
    EXPECT_EQ(seen.size(), 2u);
}

TEST(WindowProcs, APostedMessageWaitsForTheEventLoop) {
    FakeMessageBoxes boxes;
    // Held by pointer so that the test can destroy the form while a message to it is still
    // waiting.
    auto form = std::make_unique<RecordingForm>();
    HWND window = form->Handle();
    ASSERT_TRUE(PostMessageA(window, WM_NULL, 0, 0));
    ASSERT_TRUE(PostMessageA(window, WM_USER, 3, 4));
    // Posting must return before the form has seen anything. The two messages are counted as
    // pending and then delivered in the order they were posted.
    EXPECT_TRUE(form->Got.empty());
    EXPECT_EQ(PendingPostedMessages(), 2);
    Application->ProcessMessages();
    ASSERT_EQ(form->Got.size(), 2u);
    EXPECT_EQ(form->Got[0].Msg, WM_NULL);
    EXPECT_EQ(form->Got[1].Msg, WM_USER);
    EXPECT_EQ(form->Got[1].LParam, 4);
    EXPECT_EQ(PendingPostedMessages(), 0);

    // A window gone before its message arrives gets nothing.
    PostMessageA(window, WM_USER, 0, 0);
    form.reset();
    Application->ProcessMessages();
    // The message to the vanished window is still taken off the count, so it does not stay pending
    // for good, and no error box reports it.
    EXPECT_EQ(PendingPostedMessages(), 0);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST(WindowProcs, AnErrorInAPostedMessageGoesToTheErrorBox) {
    FakeMessageBoxes boxes;
    RecordingForm form;
    HWND window = form.Handle();
    WNDPROC before{};
    // WM_USER fails and the rest is handed on, so the WM_NULL posted after it shows whether the
    // loop survives the exception.
    WNDPROC throwing = MakeObjectInstance([&](TMessage& m) {
        if (m.Msg == WM_USER)
            throw Exception("Menu failed");
        m.Result = CallWindowProcA(before, window, m.Msg, m.WParam, m.LParam);
    });
    before = WNDPROC(SetWindowLongA(window, GWL_WNDPROC, LONG(throwing)));
    PostMessageA(window, WM_USER, 0, 0);
    PostMessageA(window, WM_NULL, 0, 0);
    Application->ProcessMessages();
    ASSERT_EQ(boxes.Count(), 1);
    // The box adds the full stop that the exception's own message lacks.
    EXPECT_EQ(boxes.Boxes()[0].Text, "Menu failed.");
    ASSERT_EQ(form.Got.size(), 1u); // the loop went on with the next message
    EXPECT_EQ(form.Got[0].Msg, WM_NULL);
    SetWindowLongA(window, GWL_WNDPROC, LONG(before));
    FreeObjectInstance(throwing);
}

} // namespace
