object MixerForm: TForm
  Caption = 'Mixer'
  ClientHeight = 168
  ClientWidth = 360
  object Volume: TGFader
    Left = 12
    Top = 13
    Width = 240
 MarkAccent= 4    Height = 25
    OnChange = ChannelChange
    Value = 1
    Max = 16
    Min = 2
  end
  object Resout: TLabel3D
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
