// The control library on a window: a 3D label and classic buttons in their looks, spin buttons, spin
// bars and faders.
// Each click shows in the label under the buttons; the lamp button switches its lamp.

#include <string>

#include "controls/Classic.h"
#include "controls/Label3d.h"
#include "demo/FaderDemo.h"
#include "demo/SpinBarDemo.h"
#include "demo/SpinDemo.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Exception.h"

// The constructor builds the whole window. Each label and button takes the form twice: as owner in
// its constructor and as parent through SetParent. Every button's click ends in Clicked, which
// writes to Status; Status is created after the buttons, which works because the handlers read the
// pointer only when a click arrives.
class TDemoForm : public TForm {
public:
    explicit TDemoForm(TComponent* owner) : TForm(owner) {
        SetCaption("Dovrane controls");
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        // The fader box starts at 340 and is 400 wide; the last 10 is the right margin, 750 in
        // all.
        SetClientWidth(340 + FaderDemoWidth + 10);
        SetClientHeight(404);

        Title = new TLabel3D(this);
        Title->SetParent(this);
        Title->SetBounds(10, 10, 310, 34);
        Title->Font()->SetName("Arial");
        Title->Font()->SetHeight(-20);
        Title->SetCaption("Classic buttons");

        PlainButton = Button(10, 56, "&Plain");
        LedButton = Button(170, 56, "&Lamp");
        LedButton->SetLed(true);
        LedButton->SetLedStatus(true);
        // Replaces the handler that Button installed, so it calls Clicked itself; without that
        // call the lamp would switch but Status would keep its old text.
        LedButton->OnClick = [this](TObject* sender) {
            LedButton->SetLedStatus(!LedButton->LedStatus());
            Clicked(sender);
        };
        EngravedButton = Button(10, 96, "Engraved");
        EngravedButton->SetStyle(stFont3D);
        DisabledButton = Button(170, 96, "&Disabled");
        DisabledButton->SetEnabled(false);

        Status = new TLabel3D(this);
        Status->SetParent(this);
        Status->SetBounds(10, 138, 310, 28);
        Status->SetBorder(true);
        Status->SetColor1(clWhite);
        Status->SetCaption("Click a button, or press Alt with its letter");

        // The spin box ends at 176 + 76 = 252; the bar box, 30 + 4 * 28 = 142 high, runs from 262
        // to 404, the client height.
        AddSpinDemo(this, 10, 176, 310);
        AddSpinBarDemo(this, 10, 262, 310);
        AddFaderDemo(this, 340, 10, FaderDemoWidth, 384);
        SetVisible(true);
    }

    TLabel3D* Title;
    TClassic* PlainButton;
    TClassic* LedButton;
    TClassic* EngravedButton;
    TClassic* DisabledButton;
    TLabel3D* Status;

private:
    static constexpr int FaderDemoWidth = 400;

    TClassic* Button(int left, int top, const char* caption) {
        auto* b = new TClassic(this);
        b->SetParent(this);
        b->SetBounds(left, top, 150, 30);
        b->SetCaption(caption);
        b->OnClick = [this](TObject* sender) { Clicked(sender); };
        return b;
    }
    void Clicked(TObject* sender) {
        // The cast is unchecked, so only TClassic buttons may use this as their handler.
        std::string name = static_cast<TClassic*>(sender)->Caption();
        // Drops every ampersand: "&Lamp" is reported as "Lamp".
        std::erase(name, '&');
        Status->SetCaption("Clicked: " + name);
    }
};

TDemoForm* DemoForm = nullptr;

int main(int argc, char** argv) {
    // Without a display the program ends with code 1 before an application object exists.
    if (!PrepareDisplay())
        return 1;
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->SetTitle("Dovrane controls");
        Application->CreateForm(DemoForm);
        // --dark: the desktop turns dark while the demo runs.
        if (argc > 1 && std::string(argv[1]) == "--dark")
            UseDarkDesktopPalette();
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
