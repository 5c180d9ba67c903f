object Form1: TForm
  object L: TLabel3D
    Left = 1
    Left = 2
    Font.Style = [fsBold, fsBold]
  end
end
