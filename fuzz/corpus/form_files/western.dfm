object Form1: TForm
  object L: TLabel3D
    Caption = 'abÿécd €'
  end
end
