// The coverage rules' fields on a coverage page: read from the document, written through the page's bound
// controls (which then show the new value), messages in a box, the base rules of a followed field run where the
// page shows it.
#pragma once

#include "GULCoverage.h"
#include "GULCoverageEditor.h"

class ULCoverageFields : public GULCoverageFields {
 public:
  ULCoverageFields(GULCoverageDialog& page, GULDocument& document) : GULCoverageFields(document), m_page(page) {}

  int PeekInt(int id) const override { return m_page.PeekInt(id); }
  double PeekDouble(int id) const override { return m_page.PeekDouble(id); }
  TJulian PeekJulian(int id) const override { return m_page.PeekJulian(id); }
  void PokeInt(int id, int value) override { m_page.PokeInt(id, value); }
  void PokeLong(int id, long value) override { m_page.PokeLong(id, value); }
  void PokeDouble(int id, double value) override { m_page.PokeDouble(id, value); }
  void Say(const std::string& text) override;
  void Refresh() override { m_page.TransferAllToControls(); }
  void Follow(GULCoverageEditor& editor, int symbol) override;

 private:
  GULCoverageDialog& m_page;
};

// The advanced coverage page's fields: its working copy of the participant and the dialog's own validator
// answer (the page passes its dialog contexts).
class ULCoverageExFields : public ULCoverageFields {
 public:
  ULCoverageExFields(GULCoverageDialogEx& page, GULDocument& document)
      : ULCoverageFields(page, document), m_ex(page) {}

  DRec* Participant() const override;
  GULValidator* Validator() const override;
  int ValidatorAvailability(DContext& field) override;

 private:
  GULCoverageDialogEx& m_ex;
};
