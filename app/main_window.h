#pragma once

#include "ui/button.h"
#include "ui/form.h"
#include "ui/object.h"

// The program's only window: one button that runs the key-change
// extraction.
class TForm1 : public TForm {
 public:
  TForm1();

  TButton Button1;

  void Button1Click(TObject* Sender);
};

extern TForm1* Form1;
