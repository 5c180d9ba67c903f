object Form1: TForm
  object L: TLabel3D
    Left = --1
  end
end
