object Form1: TForm
  object F: TGFader
    Width = 200
    LongMarksLen = 65535
  end
end
