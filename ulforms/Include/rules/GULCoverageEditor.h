// The coverage rules of a universal-life proposal, without a window: what a change of one coverage field does to the
// others (the cost-of-insurance switch age and duration, the sum-insured and death-benefit options, the paid-up and
// multiple coverages, the no-decrease period, the riders' years and amounts, the waivers' minimums), the header's
// lives type, product choice and illustration concept, the base insureds a policy type allows and the coverages and
// riders a product takes away, the coverage defaults and limits, and the closing rules (the large amount at risk,
// enough insureds). The coverage pages show the fields and forward each change here; a script or a test drives the
// same rules over the document alone.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TJulian.h"
#include "win32.h"

class DContext;
class DRec;
class DRecSet;
class GULCoverageEditor;
class GULDocument;
class GULValidator;

// Where the rules read and write the fields: the document by symbol id, or a page's bound controls (which then
// show the new value). A message the advisor reads goes to Say; Refresh asks for every field to be shown
// again; Follow runs the base rules of a field that a rule changed (a page runs them where it shows the field).
class PLN_EXPORT GULCoverageFields {
 public:
  // The validator answers the fields the coverage rules have no answer for (none: every field shown).
  explicit GULCoverageFields(GULDocument& document, GULValidator* validator = nullptr)
      : m_document(document), m_validator(validator) {}
  virtual ~GULCoverageFields();

  virtual int PeekInt(int id) const;
  virtual double PeekDouble(int id) const;
  virtual TJulian PeekJulian(int id) const;
  virtual void PokeInt(int id, int value);
  virtual void PokeLong(int id, long value);
  virtual void PokeDouble(int id, double value);
  virtual void Say(const std::string& text);
  virtual void Refresh() {}
  virtual void Follow(GULCoverageEditor& editor, int symbol);
  // The participant being edited: the document's current one, or a page's working copy.
  virtual DRec* Participant() const;
  // The validator, and its availability answer for a field (0 without a validator).
  virtual GULValidator* Validator() const { return m_validator; }
  virtual int ValidatorAvailability(DContext& field);

  GULDocument& Document() const { return m_document; }
  // What Say was given, in order (the document's fields keep them; a page shows them at once).
  const std::vector<std::string>& Said() const { return m_said; }

 private:
  GULDocument& m_document;
  GULValidator* m_validator;
  std::vector<std::string> m_said;
};

class PLN_EXPORT GULCoverageEditor {
 public:
  // The fields of the document itself, or those of a page.
  explicit GULCoverageEditor(GULDocument& document);
  explicit GULCoverageEditor(GULCoverageFields& fields);
  ~GULCoverageEditor();
  GULCoverageEditor(const GULCoverageEditor&) = delete;
  GULCoverageEditor& operator=(const GULCoverageEditor&) = delete;

  // ---- defaults and limits
  // The unit amounts of the child and critical-illness child riders.
  static constexpr double kChildUnitAmount = 1000.0;
  static constexpr double kCIChildUnitAmount = 5000.0;
  // The highest age the cost-of-insurance switch may reach.
  static constexpr int kSwitchAgeLimit = 84;
  // A participant's coverage above this amount at risk is large.
  static constexpr double kLargeAmount = 5000000.0;

  // ---- what a change of one field does to the others
  // The base coverage's rules (every coverage dialog): the switch age and duration kept in step, the Shelter
  // Elevra, sum-insured, death-benefit, paid-up and multiple-coverage options, the no-decrease period.
  void BaseChange(int symbol);
  // The sheet's coverage page's rules for a changed field; false when the page has none of its own for it (the
  // base rules then apply). Only the fields change here: the page refreshes its list and sections after.
  bool PageChange(int symbol);
  // Whether the base rules follow the page's rule for the field (true where the page has none).
  static bool BaseFollows(int symbol);
  // The page's rule, then the base rule where it follows: what the sheet's coverage page does to the fields.
  void Change(int symbol);
  // The age of the participant being edited.
  int EditedAge() const;

  // The paid-up option may stay: none chosen, an express proposal, a single-life policy (code 21), or the
  // paid-up duration reaching 100.
  bool PaidupMature() const;
  // The joint cost-of-insurance switch: the age a duration reaches from the joint age, and the duration that
  // reaches an age (the inverse, at least 2; 84 the highest age).
  static int JointSwitchAge(int duration, int jointAge);
  static int JointSwitchDuration(int age, int jointAge);
  // The smoker status a client record keeps for an express class (1 non-smoker for 3 to 5, 2 smoker for 6
  // and 7, else 0).
  static int SmokerOfClass(int riskClass);
  // The product type of each product choice (1 to 7), and back (0 for none).
  static int TypeOfChoice(int choice);
  static int ChoiceOfType(int type);
  // The product code of a lives type: 21 single life (1), 23 for type 2, else 22.
  static int ProductCodeOfLivesType(int livesType);
  // The minimum amount of a waiver by premium frequency (the death-and-disability waiver ten times the other).
  static double WaiverMinimum(int frequency, bool deathAndDisability);
  // Raises the waiver's amount (5774 of 5773, 5777 of 5776) to its minimum; true when it did.
  bool RaiseWaiver(int waiver);

  // ---- the coverage page's header: lives type, product and concept
  // The lives type changed: the document's lives kind, the product code of the type, and paid-up on first
  // death at the installation's default for type 3 (none otherwise).
  void LivesTypeChange();
  // The cost-of-insurance switch back at duration 2, at the age that reaches from the base insured's rated age
  // (single life) or the joint equal age.
  void SwitchReset();
  // The section a product choice opens: 7 for choice 1, 8 for choice 2; any other leaves it.
  void SectionOfChoice();
  // More insureds than any product takes: over five adults or four children.
  bool TooManyInsureds() const;
  // The product chosen (and accepted): its product type, then what choice 1 (chosen reports 1, section 7, no
  // shared ownership, premium option 9 back to 2) and choice 2 (reports 284, section 8, no income option,
  // vuvedezavidu 3) set.
  void ProductChosen(int choice);
  // Without a base insured yet, the product's default sum insured.
  void DefaultSumInsured(int choice);
  // The illustration concept changed: the concept's defaults and chosen reports; what the page does next (the
  // concept's editor, and for the investment-loan programs then the reports and riders of the product).
  enum class ConceptNext { Nothing, EditConcept, EditConceptThenReports };
  ConceptNext ConceptChange();
  void ConceptReportsAndRiders();

  // ---- the participants' coverages
  // The participants as the page walks them: each copied into the document's individual record, changed there
  // and stored back (and the record's id set to the participant's).
  static void LoadParticipant(DRecSet& participants, DRec& edited);
  static void StoreParticipant(DRec& edited, DRecSet& participants);
  void ForEachParticipant(const std::function<void(DRec& edited)>& change);
  // The riders and benefits a product choice does not allow, taken from every participant (the joint CI rider
  // too on choices 2 and 4).
  void RemoveRidersOfChoice(int productChoice);
  // Every coverage but the base one taken away (choice 2, the RCA product): no paid-up or multiple Lumivest, the
  // owners' marginal tax rate at the shown rate of 50%.
  void RemoveOtherCoverages();
  // One coverage taken from a participant (a joint CI rider from every participant who holds it).
  void RemoveCoverage(int participant, int symbol);
  // The base coverage back at its defaults: 100,000, indexed at 5% to 100, the Shelter Elevra settings of the
  // installation (or the standard ones); the multi-life option off.
  void BaseCoverageDefaults();
  // No base insured left: every base insured becomes another insured.
  void UnmarkBaseInsureds();
  // The base insureds a policy type allows (1 single life: one; 2 multi-life: five; 3 joint: two, of 18 to 80)
  // marked among the insureds, in order, the others other insureds; answers those marked.
  std::vector<int> MarkDefaultBaseInsureds();
  // The participants chosen for a joint or multi-life base coverage marked (within the type's quota), the
  // others other insureds; refused with its message and caption ids for fewer than two or more than the type
  // takes (five multi-life, two joint).
  struct Refusal;
  Refusal MarkChosenBaseInsureds(const std::vector<int>& chosen);
  // A single-life base coverage: the participant edited is the base insured, every other insured another
  // insured (when the one edited is insured).
  void MarkSingleBaseInsured(int edited);

  // ---- closing
  // A participant's base sum insured, multiple coverage and term riders above the large amount, when the sum
  // insured is not solved for (the participants' position kept).
  bool LargeAmountAtRisk() const;
  // Why the coverage may not close: the message and caption ids (0 when it may). With enough insureds the
  // duration vector is made; a single-life policy (code 21) closes without them.
  struct Refusal {
    int text = 0;
    int caption = 0;
    explicit operator bool() const { return text != 0; }
  };
  Refusal CloseRefusal();

 private:
  DRec* Edited() const;
  int ExpressAge() const;
  void RecalcLifeExpectancy();

  GULCoverageFields* m_owned = nullptr;
  GULCoverageFields& m_fields;
  GULDocument& m_doc;
};
