// The document's engine: made, freed and run here, so that the document itself knows no adaptor.
#include "AppConfig.h"
#include "GRFEngineAdaptor.h"
#include "RFDOCUM.h"

bool GRFDocument::LoadEngine() {
  UnloadEngine();
  CAppConfig* config = CAppConfig::GetInstance();
  m_pEngine = new GRFEngineAdaptor(this, config ? config->GetAppPath(CAppConfig::RATES) : "");
  return true;
}

void GRFDocument::UnloadEngine() {
  delete m_pEngine;
  m_pEngine = nullptr;
  GDocument::UnloadEngine();
}

bool GRFDocument::Calculate() {
  if (!m_pEngine) LoadEngine();
  return m_pEngine->Calculate();
}
