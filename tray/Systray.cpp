#include "tray/Systray.h"

#include "platform/forms/Forms.h"

TSysTray::TSysTray(TComponent* owner) : TComponent(owner) {}

TSysTray::~TSysTray() = default;

void TSysTray::AddIcon() {
    if (auto* form = dynamic_cast<TForm*>(Owner()))
        form->ShowMinimized();
}

void TSysTray::ModifyIcon() {}

void TSysTray::RemoveIcon() {}
