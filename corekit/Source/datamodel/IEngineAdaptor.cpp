/*
 * The base steps of an engine adaptor succeed without doing anything, so a derived adaptor
 * overrides those it needs.
 */
#include "IEngineAdaptor.h"

IEngineAdaptor::IEngineAdaptor(DSymTable* table, DDataManager* owner) : DDataManager(table, owner) {}

IEngineAdaptor::~IEngineAdaptor() = default;

bool IEngineAdaptor::Calculate() { return true; }
bool IEngineAdaptor::DoPreCalcProcessing() { return true; }
bool IEngineAdaptor::DoPostCalcProcessing() { return true; }
