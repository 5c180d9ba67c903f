object Form1: TForm
  object F: TGFader
    Width = 200
    MarksPos = 65535
  end
end
