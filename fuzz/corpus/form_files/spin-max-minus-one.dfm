object Form1: TForm
  object S: TGSpin
    Max = -1
  end
end
