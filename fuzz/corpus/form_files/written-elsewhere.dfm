object Form1: TForm1
  Left = 192
  Top = 107
  Width = 400
  Height = 300
  Caption = 'Mixer'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Label3D1: TLabel3D
    Left = 8
    Top = 8
    Width = 120
    Height = 24
    Caption = 'Level'
  end
  object Classic1: TClassic
    Left = 8
    Top = 40
    Width = 75
    Height = 25
    Caption = 'Mute'
    Led = True
  end
  object GFader1: TGFader
    Left = 8
    Top = 72
    Width = 200
    Height = 45
    Value = 70
  end
  object GXHBar1: TGXHBar
    Left = 8
    Top = 130
    Width = 150
    Height = 21
  end
  object GSpin1: TGSpin
    Left = 170
    Top = 130
    Width = 19
    Height = 25
    Value = 3
  end
end
