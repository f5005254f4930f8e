// Fields of the control document as a product document's own: a data manager whose table holds the chosen
// ids of the settings table ("SHCONFIG") and whose every read and write goes to the session's control
// document, so that each reader through the document sees what the control document holds.
#pragma once

#include <initializer_list>

#include "DDataManager.h"

class GSession;

class PLN_EXPORT GControlFields : public DDataManager {
 public:
  // An id the settings table lacks is still named (an integer field without a name).
  GControlFields(GSession* session, std::initializer_list<int> ids, DDataManager* owner = nullptr);
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Request(DSym* sym, DDataObject& target) const override;
  bool Poke(DSym* sym, DDataObject& source) override;

 private:
  DDataManager* Control() const;
  GSession* m_session;
};
