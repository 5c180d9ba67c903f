object Form1: TForm
  object S: TGSpin
    Value = 50
    Max = 10
    Min = 20
  end
end
