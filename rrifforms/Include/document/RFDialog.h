// What the document's defaults and rate operations ask of a page that shows the fields they set: the page's
// dialog implements it (screens), so that the document itself uses no window.
#pragma once

#include "TJulian.h"

class DDataManager;

class IRFDialog {
 public:
  virtual ~IRFDialog() = default;
  // The value goes through the field's control and is shown (or into the page's document without one).
  virtual bool PokeInt(int id, int value) = 0;
  virtual bool PokeDouble(int id, double value) = 0;
  virtual bool PokeJulian(int id, TJulian value) = 0;
  // The control of the field shows what the data holds.
  virtual bool TransferToControl(int id) = 0;
  virtual void TransferAllToControls() = 0;
  // The data the page edits (its document).
  virtual DDataManager* GetDialogData() = 0;
};
