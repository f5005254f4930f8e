// The product-family switch's conversions: a proposal read back from its exchange text into a temporary
// document of its own family, then copied into the new document of the other family by the fixed field maps,
// with the rules the maps cannot say (rating codes, coverage kinds, insured limits, sum-insured limits, the
// return-of-premium choices). An instance lives only while the new proposal is being built.
#pragma once

#include <optional>
#include <string>

#include "famswitch/ExchangeTables.h"

class DDataManager;
class GLFDocument;
class GSession;
class GULDocument;

namespace famswitch {

class PNyxel {
 public:
  virtual ~PNyxel() = default;

  // The target's proposal record has just been made. Each answers false, with error saying why and the target's
  // participants left as they were made, when the exchange text does not read whole.
  // The target takes the product type it is made for before its sum insured is checked against its limits.
  bool ConvertToLife(GSession* session, GLFDocument* target, int productType, const std::string& exchangeText,
                     std::string& error);
  bool ConvertToUniversalLife(GULDocument* target, GSession* session, int productType,
                              const std::string& exchangeText, std::string& error);

  // The converted proposal made ready to be edited: its product type, the comprehensive form and, for life, the
  // plan and coverage type its product asks for, the document's kept copies of its kind, line and plan, and its
  // critical-illness limits. The producer the maps carried over stays the proposal's.
  static void FinishUniversalLife(GULDocument* target, int productType);
  static void FinishLife(GLFDocument* target, int productType);

  // Each entry of the map: the source's value of its source id given to the target's id, by its kind (a
  // percent copied as a double).
  static void CopyFields(const FieldMap& map, bool towardsLife, const DDataManager& source, DDataManager& target);
  // A rating code of the other family: the first pair of the code table whose code of the source family matches.
  static std::optional<int> LifeCodeOf(int universalLifeCode);
  static std::optional<int> UniversalLifeCodeOf(int lifeCode);
};

}  // namespace famswitch
