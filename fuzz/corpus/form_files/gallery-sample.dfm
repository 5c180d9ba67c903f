object Form1: TForm
  Caption = 'Sample'
  ClientHeight = 300
  ClientWidth = 600
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  object Title: TLabel3D
    Left = 16
    Top = 12
    Width = 560
    Height = 40
    Caption = 'Dovrane controls'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -24
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    Color1 = clWhite
    Color2 = clNavy
    Border = True
  end
  object PlainButton: TClassic
    Left = 16
    Top = 72
    Width = 140
    Height = 32
    Caption = '&Plain'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    OnClick = PlainButtonClick
  end
  object LampButton: TClassic
    Left = 172
    Top = 72
    Width = 140
    Height = 32
    Caption = '&Lamp'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    Led = True
    LedStatus = True
  end
  object EngravedButton: TClassic
    Left = 16
    Top = 120
    Width = 140
    Height = 32
    Caption = 'Engraved'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clMaroon
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    Style = stFont3D
  end
  object ImprovedButton: TClassic
    Left = 172
    Top = 120
    Width = 140
    Height = 32
    Caption = '&Improved bevel'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    BvlStyle = bsImproved
  end
  object Spin: TGSpin
    Left = 336
    Top = 76
    Width = 19
    Height = 25
    OnChange = SpinChange
    Value = 250
    Max = 300
    Min = 200
  end
  object Bar: TGXHBar
    Left = 336
    Top = 120
    Width = 240
    Height = 32
    OnChange = BarChange
    Value = 60
    ColorOn = 14737632
  end
  object Fader: TGFader
    Left = 336
    Top = 168
    Width = 240
    Height = 44
    OnChange = FaderChange
    MarkType = mtRamp
    LabelMax = 'Loud'
    LabelMin = 'Quiet'
    Value = 70
  end
  object Status: TLabel3D
    Left = 16
    Top = 176
    Width = 296
    Height = 28
    Caption = 'An engraved label in a sunken frame'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    Color2 = clBlack
    Border = True
  end
  object TrayMenu: TPopupMenu
    object ShowItem: TMenuItem
      Caption = '&Show'
      Default = True
    end
    object CloseItem: TMenuItem
      Caption = '&Close'
    end
  end
  object Tray: TSysTray
    PopupMenu = TrayMenu
    TrayHint = 'Sample hint'
  end
end
