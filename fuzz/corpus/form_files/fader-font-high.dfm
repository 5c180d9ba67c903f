object Form1: TForm
  object F: TGFader
    Width = 200
    LabelsFont.Height = 32767
  end
end
