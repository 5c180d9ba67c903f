object Form1: TForm
  object end: TLabel3D
  end
end
