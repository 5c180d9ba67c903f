// The gallery's editing: the commands on the selection, and the mouse and keys on the design form.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gallery/DesignMarks.h"
#include "gallery/Gallery.h"
#include "gallery/MenuEditor.h"
#include "gallery/Transfer.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/FormFiles.h"
#include "platform/forms/Registry.h"
#include "platform/runtime/Exception.h"
#include "platform/windows/VirtualKeys.h"

namespace {

// Side of a square handle. ShowMarks centres it on its point: a point at 50, 20 gives a handle
// whose left is 47 and top 17.
constexpr int HandleSize = 6;
// A press moves the selection only once the pointer has gone this far: a click stays a click.
constexpr int DragThreshold = 3;
// A placed control that brings no size of its own.
constexpr int PlacedWidth = 120, PlacedHeight = 32;

TRect BoundsOf(const TControl* c) { return Rect(c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()); }

// Right and Bottom lie just outside a rectangle, so two that merely touch do not meet: 0 to 10 and
// 10 to 20 fail on 10 < 10.
bool Intersect(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

// ---- Editing -----------------------------------------------------------------------------------------

void TGalleryForm::Choose(const std::string& className) {
    // The choice waits here until a left press on the form takes it up in DesignMouseDown; while
    // it is empty, a press places nothing.
    FChosen = className;
    SetStatus(className.empty() ? "Click a component to select it; drag it to move it."
                                : "Click on the form to place a " + className + ".");
}

// A control becomes a child of the design form; any other component gets a marker at x, y to stand
// for it. When CreateComponent gives null, this throws with nothing listed or selected.
TComponent* TGalleryForm::Place(const std::string& className, int x, int y) {
    x = Snap(x, GridStep());
    y = Snap(y, GridStep());
    // FQuiet stays raised while the component still lacks its name, place and events. It is a
    // count, so a way out added below must lower it once, as the refusal does.
    ++FQuiet;
    TComponent* c = CreateComponent(className, FDesignForm);
    if (!c) {
        --FQuiet;
        throw Exception("Class " + className + " not found");
    }
    if (auto* control = dynamic_cast<TControl*>(c)) {
        control->SetName(UniqueName(className)); // its caption follows
        control->SetParent(FDesignForm);
        // A width or height of 0 counts as none of its own, each by itself: a control of 75 by 0
        // is placed as 75 by 32.
        control->SetBounds(x, y, control->Width() ? control->Width() : PlacedWidth,
                           control->Height() ? control->Height() : PlacedHeight);
    } else {
        c->SetName(UniqueName(className));
        AddMarker(c, x, y);
    }
    BindEvents(c);
    --FQuiet;
    // The list is filled before Select, which looks in it for the component's line.
    ListComponents();
    Select(c);
    Changed("Placed " + c->Name() + ".");
    return c;
}

void TGalleryForm::DeleteSelected() {
    // A copy, because Select(FDesignForm) below replaces FSelection. That call has to precede the
    // deletes, or FSelection and FSelected would keep pointers to deleted components.
    std::vector<TComponent*> doomed;
    for (TComponent* c : FSelection)
        if (c != FDesignForm)
            doomed.push_back(c);
    if (doomed.empty())
        return;
    Select(FDesignForm);
    std::string names;
    for (TComponent* gone : doomed) {
        // Nothing may keep pointing at it.
        for (int i = 0; i < FDesignForm->ComponentCount(); ++i) {
            TComponent* c = FDesignForm->Components(i);
            // A Reference property reads as the name of the component it points to, so the match
            // goes by name and has to be made while gone still exists.
            if (const TComponentClass* cls = ComponentClassOf(c))
                for (const TPropInfo& p : cls->Properties)
                    if (p.Kind == TPropKind::Reference && p.Get(c).Text == gone->Name())
                        p.Set(c, TextValue(""));
        }
        for (auto it = FMarkers.begin(); it != FMarkers.end(); ++it)
            if (it->second == gone) {
                // The marker is owned by the gallery form, not by its component, so deleting the
                // component would leave it standing. The erase ends the use of the iterator, hence
                // the break.
                delete it->first;
                FMarkers.erase(it);
                break;
            }
        names += (names.empty() ? "" : ", ") + gone->Name();
        delete gone;
    }
    ListComponents();
    Changed("Deleted " + names + ".");
}

void TGalleryForm::CopySelection() {
    std::vector<TComponent*> copied;
    for (TComponent* c : FSelection)
        if (c != FDesignForm)
            copied.push_back(c);
    if (copied.empty()) {
        SetStatus("Select the components to copy first.");
        return;
    }
    // A value still being typed in the inspector has to reach its component before the text is
    // made, or the copy would carry the old one.
    Grid->ApplyPending();
    Clipboard()->SetAsText(ComponentsText(FDesignForm, copied));
    SetStatus("Copied " + std::to_string(copied.size()) + (copied.size() == 1 ? " component." : " components."));
}

void TGalleryForm::CutSelection() {
    // Copying comes first, while the components still exist. With only the form selected, neither
    // call takes anything.
    CopySelection();
    DeleteSelected();
}

void TGalleryForm::Paste() {
    Grid->ApplyPending();
    // Pasting goes through the form's object tree: AddPasted adds the clipboard's objects to it
    // and returns their names, and the form is then rebuilt from the tree.
    TFormObject tree = WriteComponents(FDesignForm);
    const std::vector<std::string> names = AddPasted(tree, Clipboard()->AsText(), SnapStep);
    Rebuild(tree, names, true);
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    Changed("Pasted " + list + ".");
}

void TGalleryForm::Undo() { StepHistory(true); }
void TGalleryForm::Redo() { StepHistory(false); }

void TGalleryForm::StepHistory(bool back) {
    Grid->ApplyPending(); // a typed field is a step of its own
    // Asked only after ApplyPending, since a typed value that becomes a step makes Undo possible
    // and discards the steps Redo could have taken.
    if (back ? !FHistory.CanUndo() : !FHistory.CanRedo()) {
        SetStatus(back ? "Nothing to undo." : "Nothing to redo.");
        return;
    }
    Restore(back ? FHistory.Undo() : FHistory.Redo());
    UpdateCaption();
    SetStatus(back ? "Undone." : "Redone.");
}

void TGalleryForm::SelectAll() {
    // When there is no component to take, this leaves the form selected.
    Select(FDesignForm);
    bool first = true;
    for (int i = 0; i < FDesignForm->ComponentCount(); ++i) {
        // Menu items are owned by the form as well, so they turn up here beside the menus they
        // belong to.
        TComponent* c = FDesignForm->Components(i);
        if (dynamic_cast<TMenuItem*>(c))
            continue;
        Select(c, !first);
        first = false;
    }
}

// Gives what can be moved for the selection, in its order: the control itself, or the marker of
// any other component. A component with neither adds nothing, so the result can be shorter than
// FSelection. The order matters: a drag snaps by the first entry, and aligning goes by it too.
std::vector<TControl*> TGalleryForm::SelectedControls() const {
    std::vector<TControl*> controls;
    for (TComponent* c : FSelection) {
        if (c == FDesignForm)
            continue;
        if (auto* control = dynamic_cast<TControl*>(c))
            controls.push_back(control);
        else
            for (auto& [marker, component] : FMarkers)
                if (component == c)
                    controls.push_back(marker);
    }
    return controls;
}

// Names rather than pointers, because Restack works on the form's object tree, where objects are
// found by Name.
std::vector<std::string> TGalleryForm::SelectedNames() const {
    std::vector<std::string> names;
    for (TComponent* c : FSelection)
        if (c != FDesignForm)
            names.push_back(c->Name());
    return names;
}

void TGalleryForm::AlignSelection(TAlignment alignment) {
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.size() < 2) {
        SetStatus("Select two components or more: the others line up with the first.");
        return;
    }
    // Nothing on the form moves until Arrange has worked out all the rectangles. Index i means the
    // same control in both vectors, so neither may be filtered or reordered in between.
    std::vector<TRect> rects;
    for (TControl* c : controls)
        rects.push_back(BoundsOf(c));
    Arrange(rects, alignment);
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i]->SetBounds(rects[i].Left, rects[i].Top, rects[i].Width(), rects[i].Height());
    Changed(alignment == TAlignment::SameSize ? "Made the same size." : "Aligned.");
}

namespace {
// Moves the named objects of the form's tree to its end (drawn last, over the others) or its start.
void Reorder(TFormObject& tree, const std::vector<std::string>& names, bool front) {
    auto named = [&](const TFormObject& o) { return std::find(names.begin(), names.end(), o.Name) != names.end(); };
    // The partition is stable, so both groups keep their own order. With children A, B, C, D and
    // the names B and D, front gives A, C, B, D and back gives B, D, A, C.
    std::stable_partition(tree.Children.begin(), tree.Children.end(),
                          [&](const TFormObject& o) { return front ? !named(o) : named(o); });
}
} // namespace

void TGalleryForm::BringSelectionToFront() { Restack(true); }
void TGalleryForm::SendSelectionToBack() { Restack(false); }

void TGalleryForm::Restack(bool front) {
    const std::vector<std::string> names = SelectedNames();
    if (names.empty())
        return;
    TFormObject tree = WriteComponents(FDesignForm);
    Reorder(tree, names, front);
    Rebuild(tree, names);
    Changed(front ? "Brought to the front." : "Sent to the back.");
}

void TGalleryForm::EditMenuItems() {
    // Only FSelected, the first of the selection, counts here; Select enables MenuItemsButton by
    // the same test.
    auto* menu = dynamic_cast<TPopupMenu*>(FSelected);
    if (!menu) {
        SetStatus("Select a pop-up menu to edit its items.");
        return;
    }
    bool changed = false;
    std::vector<std::string> order;
    {
        // The editor works on the live menu, so its edits are already made when ShowModal returns.
        // The new order of the items is read here by name, to be carried over to the tree written
        // below.
        TMenuEditor editor(nullptr, menu);
        editor.ShowModal();
        changed = editor.Changed();
        for (int i = 0; i < menu->Count(); ++i)
            order.push_back(menu->Items(i)->Name());
    }
    if (!changed)
        return;
    // The file keeps a menu's items in the order they stand in it.
    TFormObject tree = WriteComponents(FDesignForm);
    for (TFormObject& object : tree.Children)
        if (object.Name == menu->Name())
            std::stable_sort(object.Children.begin(), object.Children.end(), [&](const TFormObject& a, const TFormObject& b) {
                // Compares places in order: with order B, A the item B has place 0 and A place 1,
                // so B goes first. A name not found there gets the end place and goes after the
                // rest.
                return std::find(order.begin(), order.end(), a.Name) < std::find(order.begin(), order.end(), b.Name);
            });
    const std::string name = menu->Name();
    Rebuild(tree, {name});
    ListComponents();
    Changed("Edited the items of " + name + ".");
}

// Passes over from itself, the form, and components that lack a property of this name and kind;
// equal names alone are not enough, since the value is handed over as it is.
void TGalleryForm::ShareWithSelection(TComponent* from, const std::string& property) {
    const TComponentClass* cls = ComponentClassOf(from);
    const TPropInfo* info = cls ? FindProperty(*cls, property) : nullptr;
    if (!info)
        return;
    for (TComponent* other : FSelection) {
        const TComponentClass* otherClass = other == from ? nullptr : ComponentClassOf(other);
        const TPropInfo* same = otherClass ? FindProperty(*otherClass, property) : nullptr;
        if (!same || same->Kind != info->Kind || other == FDesignForm)
            continue;
        // One Dispatch for each component, so when one refuses the value its error is shown and
        // the loop goes on with the next.
        TApplication::Dispatch([&] {
            same->Set(other, info->Get(from));
            if (same->Kind == TPropKind::Event)
                BindEvents(other);
        });
    }
}

// The arrow keys move by single pixels, without the grid. A size stops at 1: width 1 with dx -1
// gives 0, which is raised to 1. Markers are nudged like controls.
void TGalleryForm::Nudge(int dx, int dy, bool resize) {
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.empty())
        return;
    for (TControl* c : controls)
        if (resize)
            c->SetBounds(c->Left(), c->Top(), std::max(1, c->Width() + dx), std::max(1, c->Height() + dy));
        else
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    Changed(resize ? "Resized." : "Moved.");
}

void TGalleryForm::SetSnap(bool snap) {
    FSnap = snap;
    ShowGrid();
    SnapItem->SetChecked(snap);
    MainMenu->Rebuild();
    SetStatus(snap ? "Moving and resizing snap to a grid of " + std::to_string(SnapStep) + " pixels."
                   : "Moving and resizing go by the pixel.");
}

void TGalleryForm::SetTrying(bool trying) {
    // Stored first, since ShowGrid and ShowMarks read it: while trying, both the dots and the
    // handles are hidden.
    FTrying = trying;
    FWatch->KeepMoves = !trying;
    ShowGrid();
    TryItem->SetChecked(trying);
    MainMenu->Rebuild();
    ShowMarks();
    SetStatus(trying ? "The controls work as in a program; Ctrl+T goes back to editing."
                     : "The mouse and the keys edit the form.");
}

// ---- Mouse and keys on the design form ---------------------------------------------------------------

void TGalleryForm::DesignMouseDown(TControl* target, TMouseButton button, TShiftState shift, int x, int y,
                                   bool& handled) {
    // Comes before the test of FTrying, so a chosen class is placed in either mode. The name is
    // copied because Choose("") empties FChosen, which makes one choice good for one component.
    if (button == mbLeft && !FChosen.empty()) {
        const std::string cls = FChosen;
        handled = true;
        Choose("");
        Place(cls, x, y);
        return;
    }
    // While trying, a press still selects, but handled is left as it came.
    if (FTrying) {
        if (TComponent* c = ComponentAt(target))
            Select(c);
        return;
    }
    handled = true; // editing: the controls never see the mouse
    // Nothing of an earlier drag may remain: Rects is appended to below, and a Moved still set
    // would skip the threshold in DesignMouseMove.
    FDrag = {};
    FDrag.Start = {x, y};
    FDrag.Shift = (shift & ssShift) != 0;
    // Tested before ComponentAt: a handle is owned by the gallery form and lies on the design
    // form, so ComponentAt would answer with the form. A marker's handle has a Target that is no
    // TControl, so it starts no resize.
    if (auto* grab = dynamic_cast<TGrabHandle*>(target)) {
        if (button != mbLeft)
            return;
        if (auto* control = dynamic_cast<TControl*>(grab->Target)) {
            FDrag.Kind = TDrag::Resize;
            FDrag.Handle = grab->Which;
            FDrag.Rects = {{control, BoundsOf(control)}};
        }
        return;
    }
    TComponent* c = ComponentAt(target);
    if (!c || c == FDesignForm) {
        if (!FDrag.Shift)
            Select(FDesignForm);
        if (button == mbLeft)
            FDrag.Kind = TDrag::Band;
        return;
    }
    // Noted before Select changes it. With Shift, Select takes a selected component out again, and
    // the press then drags nothing.
    const bool selected = std::find(FSelection.begin(), FSelection.end(), c) != FSelection.end();
    if (FDrag.Shift)
        Select(c, true);
    else if (!selected)
        Select(c);
    else
        FDrag.Pressed = c; // the selection may be dragged together, or a click selects it alone
    if (button != mbLeft || (FDrag.Shift && selected))
        return; // taken away from the selection: nothing to drag
    FDrag.Kind = TDrag::Move;
    // DesignMouseMove reckons from these bounds at the press, not from where the last move left
    // the control, so the effects of snapping do not add up.
    for (TControl* control : SelectedControls())
        FDrag.Rects.push_back({control, BoundsOf(control)});
}

void TGalleryForm::DesignMouseMove(int x, int y) {
    const int dx = x - FDrag.Start.X, dy = y - FDrag.Start.Y;
    // Both distances have to stay below the threshold: 2 and 2 do nothing, 3 and 0 start the drag.
    // Once Moved is set, coming back near the start still counts.
    if (!FDrag.Moved && std::abs(dx) < DragThreshold && std::abs(dy) < DragThreshold)
        return;
    switch (FDrag.Kind) {
    case TDrag::None: return;
    case TDrag::Move: {
        FDrag.Moved = true;
        // The first control lands on the grid; the others keep their places beside it.
        const TRect first = FDrag.Rects.front().second;
        // One snapped shift serves all: if the first control stood at 10 and Snap puts it at 16,
        // sx is 6, and another at 50 goes to 56.
        const int sx = Snap(first.Left + dx, GridStep()) - first.Left, sy = Snap(first.Top + dy, GridStep()) - first.Top;
        for (auto& [control, r] : FDrag.Rects)
            control->SetBounds(r.Left + sx, r.Top + sy, r.Width(), r.Height());
        break;
    }
    case TDrag::Resize: {
        FDrag.Moved = true;
        auto& [control, r] = FDrag.Rects.front();
        const TRect n = DragHandle(r, FDrag.Handle, dx, dy, GridStep());
        control->SetBounds(n.Left, n.Top, n.Width(), n.Height());
        break;
    }
    case TDrag::Band:
        FDrag.Moved = true;
        // The pointer may go either way from the start, so the corners are sorted; the 1 takes in
        // the far pixel. From 10, 10 to 30, 4 the band is 10, 4, 31, 11.
        ShowBand(Rect(std::min(x, FDrag.Start.X), std::min(y, FDrag.Start.Y), std::max(x, FDrag.Start.X) + 1,
                      std::max(y, FDrag.Start.Y) + 1));
        return;
    }
    ShowMarks();
    Grid->Refresh(); // the inspector follows the mouse
}

void TGalleryForm::DesignMouseUp(int x, int y) {
    // The drag is over before anything below is called; the rest works on the copy.
    const Drag drag = std::exchange(FDrag, Drag{});
    if (!drag.Moved) {
        // A press on an already selected component that never became a drag selects it alone.
        if (drag.Pressed)
            Select(drag.Pressed);
        return;
    }
    switch (drag.Kind) {
    case TDrag::None: return;
    case TDrag::Move: Changed("Moved."); return;
    case TDrag::Resize: Changed("Resized."); return;
    case TDrag::Band: {
        ShowBand({});
        const TRect band = Rect(std::min(x, drag.Start.X), std::min(y, drag.Start.Y), std::max(x, drag.Start.X) + 1,
                                std::max(y, drag.Start.Y) + 1);
        std::vector<TComponent*> caught;
        for (int i = 0; i < FDesignForm->ControlCount(); ++i) {
            TControl* control = FDesignForm->Controls(i);
            TComponent* c = ComponentAt(control);
            // Grab handles are children of the design form too; ComponentAt answers with the form
            // for them, which drops them here.
            if (c && c != FDesignForm && Intersect(BoundsOf(control), band) &&
                std::find(caught.begin(), caught.end(), c) == caught.end())
                caught.push_back(c);
        }
        if (!drag.Shift && !caught.empty())
            Select(FDesignForm);
        bool first = !drag.Shift;
        for (TComponent* c : caught) {
            // Select with add takes out a component that is already in, so with Shift those are
            // passed over. Without Shift the first one caught replaces the selection and the
            // others join it.
            if (!(drag.Shift && std::find(FSelection.begin(), FSelection.end(), c) != FSelection.end()))
                Select(c, !first);
            first = false;
        }
        SetStatus(std::to_string(caught.size()) + (caught.size() == 1 ? " component selected." : " components selected."));
        return;
    }
    }
}

// A key that was acted on is set to 0; others are left as they came. Shift makes the arrows resize
// and Tab go backwards.
void TGalleryForm::DesignKeyDown(unsigned short& key, TShiftState shift) {
    const bool resize = (shift & ssShift) != 0;
    if (FTrying) {
        if (key == VK_TAB && TabAmongControls(resize))
            key = 0;
        return;
    }
    switch (key) {
    case VK_LEFT: Nudge(-1, 0, resize); break;
    case VK_RIGHT: Nudge(1, 0, resize); break;
    case VK_UP: Nudge(0, -1, resize); break;
    case VK_DOWN: Nudge(0, 1, resize); break;
    case VK_DELETE: DeleteSelected(); break;
    case VK_ESCAPE: Select(FDesignForm); break;
    case VK_TAB: {
        // From component to component in their order, the form among them.
        std::vector<TComponent*> order{FDesignForm};
        for (int i = 0; i < FDesignForm->ComponentCount(); ++i)
            order.push_back(FDesignForm->Components(i));
        const auto at = std::find(order.begin(), order.end(), FSelected) - order.begin();
        const int n = int(order.size());
        // Adding n - 1 is a step back that never goes below 0: from place 0 of 4, (0 + 3) % 4 is
        // 3, the last. Forward from 3, (3 + 1) % 4 is 0.
        Select(order[(at + (resize ? n - 1 : 1)) % n]);
        break;
    }
    default: return;
    }
    key = 0;
}

bool TGalleryForm::TabAmongControls(bool back) {
    // The design form's own Tab order, round and round: the focus never leaves for the grid.
    std::vector<TWinControl*> stops;
    // The test of the owner keeps out the markers, which are panels on the design form but owned
    // by the gallery form.
    for (int i = 0; i < FDesignForm->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(FDesignForm->Controls(i));
            w && w->TabStop() && w->CanFocus() && w->Owner() == FDesignForm)
            stops.push_back(w);
    if (stops.empty())
        return false;
    std::stable_sort(stops.begin(), stops.end(), [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    const auto at = std::find_if(stops.begin(), stops.end(), [](TWinControl* w) { return w->Focused(); });
    const int n = int(stops.size());
    // With no stop focused, the start is chosen so that the step lands on an end: forward from n -
    // 1 gives 0, back from 0 gives n - 1.
    const int from = at == stops.end() ? (back ? 0 : n - 1) : int(at - stops.begin());
    stops[(from + (back ? n - 1 : 1)) % n]->SetFocus();
    return true;
}

// Climbs through the parents to the first control that stands for something: the form, a marker,
// or a control the form owns. A part inside a compound control, not owned by the form, thus leads
// to that control. Null when the climb ends without meeting any of them.
TComponent* TGalleryForm::ComponentAt(TControl* target) const {
    for (TControl* c = target; c; c = c->Parent()) {
        if (c == FDesignForm)
            return FDesignForm;
        if (auto it = FMarkers.find(c); it != FMarkers.end())
            return it->second;
        if (c->Owner() == FDesignForm)
            return c;
    }
    return nullptr;
}

// Keeps three rules: FSelection is not left empty, the form is not selected together with others,
// and the front entry is the one the inspector shows. With add, a component already selected is
// taken out, and the form steps in when none remains. Null changes nothing.
void TGalleryForm::Select(TComponent* component, bool add) {
    if (!component)
        return;
    if (add && component != FDesignForm) {
        std::erase(FSelection, FDesignForm);
        if (auto it = std::find(FSelection.begin(), FSelection.end(), component); it != FSelection.end())
            FSelection.erase(it);
        else
            FSelection.push_back(component);
        if (FSelection.empty())
            FSelection.push_back(FDesignForm);
    } else {
        FSelection = {component};
    }
    ShowMarks();
    // The marks follow every change, but the inspector and the list only a change of the first
    // component.
    if (FSelection.front() == FSelected)
        return;
    FSelected = FSelection.front();
    Grid->ShowProperties(FSelected);
    MenuItemsButton->SetEnabled(dynamic_cast<TPopupMenu*>(FSelected) != nullptr);
    const std::string name = FSelected->Name();
    // The colon keeps Button1 from matching the line of Button10.
    for (int i = 0; i < ComponentList->Items()->Count(); ++i)
        if (ComponentList->Items()->Strings(i).starts_with(name + ":"))
            ComponentList->SetItemIndex(i);
}

// A hidden handle keeps the Target of its last use, so Visible is part of the test.
TControl* TGalleryForm::Handle(TComponent* component, THandle handle) const {
    for (TGrabHandle* h : FHandles)
        if (h->Target == component && h->Which == handle && h->Visible())
            return h;
    return nullptr;
}

// FHandles is a pool: it grows when a larger selection needs more, and those left over are hidden
// for later use. While trying, used stays 0 and all are hidden. Handles do not follow their
// component by themselves, so a move has to be followed by this call.
void TGalleryForm::ShowMarks() {
    std::size_t used = 0;
    if (!FTrying)
        for (TComponent* c : FSelection) {
            if (c == FDesignForm)
                continue;
            TControl* control = dynamic_cast<TControl*>(c);
            if (!control)
                for (auto& [marker, component] : FMarkers)
                    if (component == c)
                        control = marker;
            if (!control)
                continue;
            const TRect r = BoundsOf(control);
            for (int i = 0; i < HandleCount; ++i, ++used) {
                if (used == FHandles.size())
                    FHandles.push_back(new TGrabHandle(this));
                TGrabHandle* h = FHandles[used];
                h->Target = c;
                h->Which = THandle(i);
                h->Primary = c == FSelection.front();
                const TPoint p = HandlePoint(r, h->Which);
                h->SetParent(FDesignForm);
                h->SetBounds(p.X - HandleSize / 2, p.Y - HandleSize / 2, HandleSize, HandleSize);
                h->SetVisible(true);
                h->Invalidate();
                h->BringToFront();
            }
        }
    for (; used < FHandles.size(); ++used)
        FHandles[used]->SetVisible(false);
}

void TGalleryForm::ShowBand(const TRect& band) { FBand->SetBoundsRect(band); }

void TGalleryForm::ShowGrid() {
    // Behind everything; while trying, the bare form takes the mouse itself.
    FDots->SetVisible(FSnap && !FTrying);
    FDots->SetBounds(0, 0, FDesignForm->ClientWidth(), FDesignForm->ClientHeight());
    FDots->SendToBack();
}

// Owned by the gallery form, so the loops over the design form's components do not meet it;
// FMarkers is the link back to the component. The component needs its name first, for the caption.
void TGalleryForm::AddMarker(TComponent* component, int x, int y) {
    auto* marker = new TPanel(this);
    marker->SetParent(FDesignForm);
    marker->SetBounds(x, y, 80, 22);
    marker->SetCaption(component->Name());
    marker->SetColor(clInfoBk); // a stand-in, not a control of the form
    FMarkers[marker] = component;
}

void TGalleryForm::ListComponents() {
    std::vector<std::string> entries{FDesignForm->Name() + ": TForm"};
    for (int i = 0; i < FDesignForm->ComponentCount(); ++i) {
        TComponent* c = FDesignForm->Components(i);
        const TComponentClass* cls = ComponentClassOf(c);
        entries.push_back(c->Name() + ": " + (cls ? cls->Name : "?"));
    }
    ComponentList->Items()->Assign(entries);
    for (auto& [marker, component] : FMarkers)
        marker->SetCaption(component->Name());
    // With nothing selected, the line break matches no entry.
    const std::string selected = FSelected ? FSelected->Name() + ":" : std::string("\n");
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[i].starts_with(selected))
            ComponentList->SetItemIndex(i);
}

// A name counts as taken when FindOwnedComponent gives a component for it, that is, when the
// pointer is not null.
std::string TGalleryForm::UniqueName(const std::string& className) const {
    return FreshName(className, [this](const std::string& name) { return FindOwnedComponent(FDesignForm, name); });
}
