/*
 * Routes messages through a table of procedures keyed by 32-bit numbers. A send takes the window's
 * slot, or the shared class procedure when the slot is 0, and calls that table entry; a post
 * queues the same send on Qt's event loop. SetWindowLongA hands back the previous number, which a
 * subclassing procedure passes to CallWindowProcA to continue the chain.
 */
#include "platform/windows/WindowProcs.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <unordered_map>

#include "platform/windows/WindowHandles.h"

namespace {

using Procedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct Procedures {
    std::uint32_t Last = 0x10000;
    std::unordered_map<std::uint32_t, Procedure> Table;
    std::uint32_t Class = 0;
    int Pending = 0;
};

Procedures& All() {
    static Procedures procedures;
    return procedures;
}

std::uint32_t Add(Procedure procedure) {
    Procedures& p = All();
    // The first procedure gets 0x10010 and the next 0x10020. Freeing one does not step the counter
    // back, so its number is not handed straight to a newcomer.
    p.Last += 16;
    p.Table.emplace(p.Last, std::move(procedure));
    return p.Last;
}

// The procedure of every window's class: the control answers through its WindowProc.
std::uint32_t ClassProcedure() {
    Procedures& p = All();
    // Made on first use; one entry serves every window because the handle arrives as an argument.
    if (!p.Class)
        p.Class = Add([](HWND window, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            IWindow* target = WindowOf(window);
            if (!target)
                return 0;
            TMessage message{msg, wParam, lParam, 0};
            target->ClassWindowProc(message);
            return message.Result;
        });
    return p.Class;
}

// Turns an untouched slot into a real table number, so what GetWindowLongA returns can be passed
// to CallWindowProcA.
std::uint32_t CurrentProcedure(HWND window) {
    std::uint32_t slot = WindowProcedureSlot(window);
    return slot ? slot : ClassProcedure();
}

} // namespace

WNDPROC MakeObjectInstance(TWndMethod method) {
    return WNDPROC(Add([method = std::move(method)](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
        TMessage message{msg, wParam, lParam, 0};
        method(message);
        return message.Result;
    }));
}

void FreeObjectInstance(WNDPROC instance) {
    // Class would keep naming the erased entry, and every window that is not subclassed would then
    // answer 0 to all messages.
    if (std::uint32_t(instance) != All().Class)
        All().Table.erase(std::uint32_t(instance));
}

LONG GetWindowLongA(HWND window, int index) {
    if (index != GWL_WNDPROC || !IsWindow(window))
        return 0;
    return LONG(CurrentProcedure(window));
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
    if (index != GWL_WNDPROC || !IsWindow(window))
        return 0;
    LONG before = LONG(CurrentProcedure(window));
    // The value is not checked against the table: one that names no procedure makes later sends
    // return 0, while 0 itself brings the class procedure back.
    SetWindowProcedureSlot(window, std::uint32_t(value));
    return before;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = All().Table.find(std::uint32_t(proc));
    if (it == All().Table.end())
        return 0;
    // A copy: the procedure may free itself, or make others, while it runs.
    Procedure procedure = it->second;
    return procedure(window, msg, wParam, lParam);
}

LRESULT SendMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window))
        return 0;
    return CallWindowProcA(WNDPROC(CurrentProcedure(window)), window, msg, wParam, lParam);
}

bool PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    QCoreApplication* loop = QCoreApplication::instance();
    if (!loop || !IsWindow(window))
        return false;
    ++All().Pending;
    // Each message is an event of its own, so nested loops (a menu, a modal form) deliver it too.
    QMetaObject::invokeMethod(
        loop,
        [=] {
            // Counted off before delivery, so a handler that asks for the pending count sees just
            // the messages still waiting, not its own.
            --All().Pending;
            if (IWindow* target = WindowOf(window))
                target->DeliverFromEventLoop([=] { SendMessageA(window, msg, wParam, lParam); });
        },
        Qt::QueuedConnection);
    return true;
}

int PendingPostedMessages() {
    return All().Pending;
}
