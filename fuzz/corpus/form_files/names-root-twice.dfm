object Form1: TForm
  object Form1: TLabel3D
  end
end
