object Form1: TForm
  object F: TGFader
    Width = 200
    EmptyXZone = 65535
    EmptyYZone = 65535
  end
end
