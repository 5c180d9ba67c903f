object Form1: TForm
  object C: TClassic
    Led = True
    OffLed = 2147483647
    Border = 2
  end
end
