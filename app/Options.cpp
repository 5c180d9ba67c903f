/*
 * Builds the options dialog in code and carries three settings between its controls and the
 * settings file. The constructor creates the controls once and ties the handlers to them; FormShow
 * then refills them at each showing, and CloseButtonClick stores them. The form keeps no other
 * copy of the values.
 */
#include "app/Options.h"

#include "app/Main.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IniFiles.h"

TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm(TComponent* owner) : TForm(owner) { BuildDesign(); }

void TOptionsForm::BuildDesign() {
    SetCaption("Options");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetClientWidth(320);
    SetClientHeight(176);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-13);
    OnShow = [this](TObject* s) { FormShow(s); };

    // The constructor argument makes the form the owner, which frees the control; SetParent
    // separately chooses the container its bounds count from.
    CloseButton = new TButton(this);
    CloseButton->SetParent(this);
    CloseButton->SetBounds(240, 150, 75, 25);
    CloseButton->SetCaption("OK - Esc");
    // Esc clicks this button too, so it saves the entries rather than dropping them.
    CloseButton->SetCancel(true);
    CloseButton->SetTabOrder(0);
    CloseButton->OnClick = [this](TObject* s) { CloseButtonClick(s); };

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetParent(this);
    GroupBox1->SetBounds(5, 5, 311, 111);
    GroupBox1->SetCaption("Configuration");
    GroupBox1->SetTabOrder(1);

    UsePayCheckBox = new TCheckBox(this);
    UsePayCheckBox->SetParent(GroupBox1);
    UsePayCheckBox->SetBounds(5, 20, 106, 17);
    UsePayCheckBox->SetCaption("Pay Per Hour :");
    UsePayCheckBox->SetTabOrder(1);

    PayPerHourEdit = new TMaskEdit(this);
    PayPerHourEdit->SetParent(GroupBox1);
    PayPerHourEdit->SetBounds(115, 15, 56, 24);
    // Three places, the point and three more make the 7 characters of the length limit below; the
    // 1 keeps the point in the text, so it is stored as well.
    PayPerHourEdit->SetEditMask("!900.000;1;_");
    PayPerHourEdit->SetMaxLength(7);
    PayPerHourEdit->SetText("   .   ");
    // Tab order counts within the parent: rate, check box, then date.
    PayPerHourEdit->SetTabOrder(0);

    Label1 = new TLabel(this);
    Label1->SetParent(GroupBox1);
    Label1->SetBounds(5, 55, 63, 16);
    Label1->SetCaption("Varnel date :");

    VarnelDatePicker = new TDateTimePicker(this);
    VarnelDatePicker->SetParent(GroupBox1);
    VarnelDatePicker->SetBounds(75, 50, 101, 24);
    VarnelDatePicker->SetKind(TDateTimeKind::dtkDate);
    VarnelDatePicker->SetTabOrder(2);
    Label1->SetFocusControl(VarnelDatePicker); // names it for a screen reader

    Label12 = new TLabel(this);
    Label12->SetParent(this);
    Label12->SetBounds(5, 125, 290, 16);
    Label12->SetCaption("Dovrane: every working day, counted down.");
}

void TOptionsForm::FormShow(TObject*) {
    TIniFile ini(SettingsFileName());
    // A missing key yields the last argument: unchecked, 00.00 or today.
    UsePayCheckBox->SetChecked(ini.ReadBool(SettingsSection, "UsePay", false));
    PayPerHourEdit->SetText(ini.ReadString(SettingsSection, "PayPerHour", "00.00"));
    VarnelDatePicker->SetDate(ini.ReadDate(SettingsSection, "VarnelDate", Date()));
}

void TOptionsForm::CloseButtonClick(TObject*) {
    TIniFile ini(SettingsFileName());
    // All three keys reach the file together or none does.
    ini.BeginUpdate();
    ini.WriteBool(SettingsSection, "UsePay", UsePayCheckBox->Checked());
    ini.WriteString(SettingsSection, "PayPerHour", PayPerHourEdit->Text());
    ini.WriteDate(SettingsSection, "VarnelDate", VarnelDatePicker->Date());
    ini.EndUpdate();
    // Closing comes last, so code that runs afterwards can read the new values from the file.
    Close();
}
