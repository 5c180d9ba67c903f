object Form1: TForm
  object B: TGXHBar
    Width = 80
    ButtonsSize = 2147483647
  end
end
