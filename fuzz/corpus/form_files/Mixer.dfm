object MixerForm: TForm
  Caption = 'Mixer'
  ClientHeight = 168
  ClientWidth = 360
  object Volume: TGFader
    Left = 12
    Top = 12
    Width = 240
    Height = 44
    OnChange = VolumeChange
    LabelMax = 'Loud'
    LabelMin = 'Quiet'
    Value = 70
  end
  object Balance: TGXHBar
    Left = 12
    Top = 68
    Width = 240
    Height = 28
    OnChange = BalanceChange
    Max = 10
    Min = -10
    Value = 0
    Style = stMidZone
    Mid = 0
  end
  object Channel: TGSpin
    Left = 268
    Top = 68
    Width = 19
    Height = 25
    OnChange = ChannelChange
    Value = 1
    Max = 16
    Min = 1
  end
  object Reset: TClassic
    Left = 268
    Top = 16
    Width = 80
    Height = 32
    Caption = '&Reset'
    OnClick = ResetClick
  end
  object Readout: TLabel3D
    Left = 12
    Top = 112
    Width = 336
    Height = 40
    Caption = ''
    Color1 = clNavy
    Color2 = clWhite
    Border = True
  end
end
