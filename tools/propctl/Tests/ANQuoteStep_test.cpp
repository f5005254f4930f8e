// propctl's quote step lines over annuity proposals, the file roads (no back office): a submit to a chosen file
// and its reading back into a new document that becomes the current one; the file dialog's cancel on each road;
// the submit's dialog lines and a refusal's box in each language.
#include <filesystem>

#include "PropctlFixture.h"
#include "TempFolders.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;

class ANQuoteStep : public Propctl {
 protected:
  Result An(const std::string& arguments) {
    return Run(std::string("env PLENORA_TODAY=2026-03-10T09:30:00 ") + PLN_PROPCTL, "--family annuity " + arguments);
  }
  // A new proposal named and referenced, then the lines.
  Result Lines(const std::string& options, const std::string& name, const std::string& lines) {
    return An("new --type 9 " + options + " " +
              Script(name + ".anq", "[proposal]\n1196 = \"Quoted\"\n1192 = \"Jeanne Roy\"\n1343 = \"123456-ABCDEF\"\n" + lines));
  }
  static bool Has(const Result& r, const std::string& line) { return r.out.find(line + "\n") != std::string::npos; }
};

TEST_F(ANQuoteStep, ASubmittedFileOpensIntoTheCurrentDocument) {
  const std::string file = path_ + "/q001.anp";
  const std::string submit = "quote choose " + file + "\nquote step submitProposal - 1\n";
  Result r = Lines("", "plain", submit);
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_TRUE(Has(r, "step.submitProposal=1")) << r.out;
  EXPECT_TRUE(std::filesystem::exists(file));
  // With --admin or without (the step manager's mode gates nothing), the file fills a new document, and the lines
  // after act on it.
  for (const char* options : {"", "--admin"}) {
    r = Lines(options, "open", "[proposal]\n1196 = \"Other\"\nquote choose " + file + "\nquote step openQuotation x 1\n"
                               "print 1196 1343\n");
    ASSERT_EQ(r.status, 0) << Err();
    EXPECT_TRUE(Has(r, "step.openQuotation=1")) << options << r.out;
    EXPECT_TRUE(Has(r, "lastError=")) << r.out;
    EXPECT_TRUE(Has(r, "1196=Quoted")) << r.out;
    EXPECT_TRUE(Has(r, "1343=123456-ABCDEF")) << r.out;
  }
}

TEST_F(ANQuoteStep, ACancelledFileDialogWritesAndOpensNothing) {
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {{"quote step submitProposal - 1", "step.submitProposal=0"},
               {"quote step openQuotation x 1", "step.openQuotation=1"},
               {"quote step saveQuotation 123456789-01 1", "step.saveQuotation=0"}};
  for (const auto& c : cases) {
    const Result r = Lines("--admin", "cancel", std::string("quote choose \"\"\n") + c.line + "\nprint 1196\n");
    ASSERT_EQ(r.status, 0) << c.line << Err();
    EXPECT_TRUE(Has(r, c.answer)) << c.line << "\n" << r.out;
    EXPECT_TRUE(Has(r, "1196=Quoted")) << c.line;
  }
  // Nothing was written anywhere in the installation, the default file of the save included.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
    EXPECT_NE(entry.path().extension(), ".anp") << entry.path();
  // A save to a chosen file writes it.
  const Result saved = Lines("--admin", "save", "quote choose " + path_ + "/q003.anp\nquote step saveQuotation 123456789-01 1\n");
  EXPECT_TRUE(Has(saved, "step.saveQuotation=1")) << saved.out << Err();
  EXPECT_TRUE(std::filesystem::exists(path_ + "/q003.anp"));
}

TEST_F(ANQuoteStep, TheSubmitsLinesAndTheBoxesInEachLanguage) {
  const std::string file = path_ + "/q001.anp", tampered = path_ + "/tampered.anp";
  const std::string lines = "quote choose " + file + "\nquote step submitProposal - 1\n";
  const struct {
    const char* language;
    const char* sent;
    const char* box;
  } cases[] = {{"0", "sent successfully ", "box=Data manager Error|"},  // the result word whole in its column
               {"1", "envoi r\xe9ussi ", "box=Erreur du gestionnaire de donn"}};
  for (const auto& c : cases) {
    std::filesystem::remove(file);
    const Result r = Lines(std::string("--language ") + c.language, "lines", lines);
    ASSERT_EQ(r.status, 0) << Err();
    const size_t result = r.out.find("line.526=");
    ASSERT_NE(result, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.sent, result), std::string::npos) << r.out;
    EXPECT_LT(r.out.find("line.525="), result);
    // A quotation whose USER segment was changed on its way opens nothing and says so in a box.
    std::string bytes = pln::test::ReadFile(file);
    const size_t at = bytes.find("01196=");
    ASSERT_NE(at, std::string::npos);
    pln::test::WriteFile(tampered, bytes.replace(at, 6, "01196#"));
    const Result opened = Lines(std::string("--admin --language ") + c.language, "tampered",
                                "quote choose " + tampered + "\nquote step openQuotation x 1\n");
    EXPECT_TRUE(Has(opened, "step.openQuotation=0")) << opened.out;
    EXPECT_NE(opened.out.find(c.box), std::string::npos) << opened.out;
  }
}

TEST_F(ANQuoteStep, LinesThatDoNotReadStopTheRun) {
  for (const char* line : {"quote step", "quote step nosuch", "quote step killProposal x", "quote step logOn 1",
                           "quote step openQuotation x 2"})
    EXPECT_EQ(Lines("", "bad", std::string(line) + "\n").status, 1) << line;
  // The list's operations on an empty list.
  const Result r = Lines("", "list", "quote step registerProposalToSubmit -\nquote step killProposal 0\n"
                                     "quote step killProposal 0\nquote step killAllProposal\n");
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_NE(r.out.find("step.registerProposalToSubmit=1\nlastError=\nstep.killProposal=1\nlastError=\n"
                       "step.killProposal=0\nlastError=\nstep.killAllProposal=1\n"),
            std::string::npos)
      << r.out;
}

// A box takes the answer the script gave before it: a quotation closing answered No keeps its window without a
// save (7), where its default button (Yes) tries the save, which without a desktop fails and cancels (2).
TEST_F(ANQuoteStep, AnAnswerLineAnswersTheNextBox) {
  const Result r = Lines("", "answer", "[proposal]\n13532 = 1\ncall view.ExecCanClose\nanswer no\ncall view.ExecCanClose\n");
  ASSERT_EQ(r.status, 0) << Err();
  const size_t first = r.out.find("call=2\n");
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("call=7\n", first), std::string::npos) << r.out;
}

}  // namespace
