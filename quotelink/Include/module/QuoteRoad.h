// The quotation road as the desktop calls it: plain functions that only send bus messages (receiver and sender
// null) to the step, window, data and message managers and answer from the reply. The dialog-driven ones answer
// the window manager's result: below 0x7ffffe0b success, from it up an error.
#pragma once

#include "plnexport.h"

class GANDocument;

extern "C" {
PLN_EXPORT bool Logon();
PLN_EXPORT bool RegisterAndSubmitProposal(char* reference, GANDocument* document);
PLN_EXPORT bool RegisterAndSubmitProposalToFile(char* reference, GANDocument* document);
#ifdef PLN_QUOTE_TEST_ROAD
// The Q001 of the message file "Regis01.Anp" of the current folder sent as it stands (test builds only).
PLN_EXPORT bool SubmitProposalTest();
#endif
PLN_EXPORT bool isReceiveSubmitQuotationReply();
PLN_EXPORT int ReceiveSubmitQuotationReply();
PLN_EXPORT int OpenQuotation(unsigned char viewOnly);
PLN_EXPORT int OpenQuotationToFile(unsigned char viewOnly);
PLN_EXPORT int SaveQuotation(GANDocument* document);
PLN_EXPORT int SaveQuotationToFile(GANDocument* document);
// The step manager's last error text; never null (an empty text without an answer).
PLN_EXPORT char* getLastReplyError();
}
