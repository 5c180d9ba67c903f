object Form1: TForm
  object TLabel3D
  end
end
