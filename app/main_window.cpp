#include "app/main_window.h"

#include "extraction/key_change_extraction.h"
#include "textfile/file_work.h"

TForm1* Form1 = nullptr;

namespace {

// The window's stored layout, in pixels at 96 pixels per inch.
const TFormLayout kForm1Layout{
    .Left = 235,
    .Top = 179,
    .Width = 870,
    .Height = 640,
    .Caption = "Form1",
    .Color = clBtnFace,
    .Font = {.Name = "MS Sans Serif",
             .Height = -11,
             .Color = clWindowText,
             .Charset = kDefaultCharset},
};

const TButtonLayout kButton1Layout{
    .Left = 224,
    .Top = 160,
    .Width = 75,
    .Height = 25,
    .Caption = "Button1",
    .TabOrder = 0,
};

}  // namespace

TForm1::TForm1() : TForm(kForm1Layout), Button1(kButton1Layout) {
  Button1.OnClick = [this](TObject* Sender) { Button1Click(Sender); };
  InsertControl(Button1);
}

// A failure leaves as EInOutError, for the application to show.
void TForm1::Button1Click(TObject* /*Sender*/) { textfile::DoFileWork(ExtractKeyChanges); }
