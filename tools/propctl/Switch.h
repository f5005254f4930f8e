// The exchange and product-family switch lines of a universal-life or life proposal:
//   exchange FILE   the proposal's exchange text written to FILE
//   switch TYPE     the proposal carried into a new proposal of the other family and the product type TYPE,
//                   through its exchange file (written, read back, converted, removed); the script's later lines
//                   act on the new proposal
#pragma once

#include <memory>
#include <string>

#include "Family.h"

namespace propctl {

void WriteExchange(Proposal& proposal, const std::string& file);
// The new proposal; family becomes the other family. Throws Failure for a proposal of neither family, a type
// of neither, or a switch that does not go through.
std::unique_ptr<Proposal> SwitchFamily(Proposal& proposal, const Family*& family, GSession& session,
                                       const Options& options, const std::string& typeWord);

}  // namespace propctl
