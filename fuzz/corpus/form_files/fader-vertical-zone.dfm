object Form1: TForm
  object F: TGFader
    Width = 200
    FaderKind = fkVertical
    EmptyXZone = 65535
  end
end
