// The engine adaptor: the data manager that joins a proposal document to its calculation engine, in three
// steps that derived adaptors fill in (write the proposal for the engine, calculate, read the results back).
#pragma once

#include "DDataManager.h"

class PLN_EXPORT IEngineAdaptor : public DDataManager {
 public:
  // Registers with the owner (when given).
  IEngineAdaptor(DSymTable* table, DDataManager* owner);
  // The data-manager part only.
  IEngineAdaptor(const IEngineAdaptor& other) = default;
  IEngineAdaptor& operator=(const IEngineAdaptor& other) = default;
  ~IEngineAdaptor() override;

  // Each answers true here.
  virtual bool Calculate();
  virtual bool DoPreCalcProcessing();
  virtual bool DoPostCalcProcessing();
};
