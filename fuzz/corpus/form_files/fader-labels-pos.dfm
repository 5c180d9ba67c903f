object Form1: TForm
  object F: TGFader
    Width = 200
    LabelsPos = 32740
  end
end
