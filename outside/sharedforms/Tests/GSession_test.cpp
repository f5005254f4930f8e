/*
 * Writes, lists, reads, copies, deletes, exports and imports proposals through GSession and checks
 * what stays in the data folder. A proposal is stored in two places, a record in its family's
 * table and an entry in the shared list, and both must appear and vanish together. NewProposal
 * prepares a record with id -1, and WriteProposal gives it its number. Several tests close one
 * session and open another over the same folder, so that they check the stored files and not what
 * a session has in memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Clock.h"
#include "SessionFixture.h"
#include "allsym.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"

namespace {

// The type is the value stored in field 1197 and the key for GetFamilySet, while line is what the
// read, write and copy calls take; the two must belong to the same family.
struct Family {
  const char* proposal;
  const char* person;
  int line;
  int type;
  int personField;
};
const Family kFamilies[] = {{"ULPROP", "ULPERSON", GSession::LineUL, 4, 4321},
                            {"LFPROP", "LFPERSON", GSession::LineLF, 5, 17110},
                            {"ANPROP", "ANPERSON", GSession::LineAN, 8, 13310},
                            {"RFPROP", "RFPERSON", GSession::LineRF, 13, 20060}};

class Proposals : public DataFolder {};

TEST_F(Proposals, EveryFamilyIsWrittenListedReadCopiedAndDeleted) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.proposal);
    long id = -1, copyId = -1;
    {
      auto session = Open();
      GProposalRec rec(f.proposal, f.person, nullptr);
      ASSERT_NE(session->NewProposal(&rec, session->GetProposals()), 0);
      // A record has no number until it is written; -1 is what makes the next write add an entry
      // instead of replacing one.
      EXPECT_EQ(rec.GetId(), -1);
      rec.PokeString(1196, "Smith");
      rec.PokeInt(1197, f.type);
      // The field belongs to the person's record but is set through the proposal; the read further
      // down takes it from GetPersonRec to show that it arrived there.
      rec.PokeString(f.personField, "Ann Smith");
      ASSERT_NE(session->WriteProposal(&rec, session->GetProposals(), f.line), 0);
      id = rec.GetId();
      ASSERT_GE(id, 0);
      // Written again in place: no second entry.
      rec.PokeString(1196, "Smith 2");
      ASSERT_NE(session->WriteProposal(&rec, session->GetProposals(), f.line), 0);
      EXPECT_EQ(rec.GetId(), id);

      GProposalRec copy(f.proposal, f.person, nullptr);
      // The copy brings the contents but not the id, so writing it adds a second proposal and
      // leaves the first alone.
      ASSERT_NE(session->CopyProposal(id, &copy, session->GetProposals(), f.line), 0);
      EXPECT_EQ(copy.GetId(), -1);
      EXPECT_EQ(copy.PeekString(f.personField), "Ann Smith");
      ASSERT_NE(session->WriteProposal(&copy, session->GetProposals(), f.line), 0);
      copyId = copy.GetId();
      EXPECT_NE(copyId, id);
    }
    // A new session over the same folder lists and reads both.
    auto session = Open();
    DRecSet* list = session->GetProposals();
    ASSERT_TRUE(list->Goto(id));
    EXPECT_EQ(list->PeekString(1196), "Smith 2");
    EXPECT_EQ(list->PeekInt(1197), f.type);
    GProposalRec back(f.proposal, f.person, nullptr);
    ASSERT_NE(session->ReadProposal(id, &back, list, f.line), 0);
    EXPECT_EQ(back.GetId(), id);
    EXPECT_EQ(back.PeekString(1196), "Smith 2");
    EXPECT_EQ(back.GetPersonRec()->PeekString(f.personField), "Ann Smith");

    ASSERT_TRUE(session->DeleteProposal(id));
    // A deleted number reads as 0, while the copy, a proposal of its own, can still be read.
    EXPECT_EQ(session->ReadProposal(id, &back, list, f.line), 0);
    EXPECT_NE(session->ReadProposal(copyId, &back, list, f.line), 0);
    ASSERT_TRUE(session->DeleteProposal(copyId));
    EXPECT_EQ(list->GetRecordCount(), 0);
    // Deleting must take the family's record as well as the list entry; an empty list alone would
    // not show a record left behind.
    EXPECT_EQ(session->GetFamilySet(f.type)->GetRecordCount(), 0);
  }
}

// A proposal's number is never handed out twice: not after the last proposal is deleted, nor in a later
// session, so a batch list or a QA file that names a deleted proposal never names another.
TEST_F(Proposals, ANumberIsNeverGivenAgainAfterDeletionsAndRestarts) {
  // Writes one new proposal and returns its number. The check is an EXPECT because a fatal
  // assertion cannot stand in a lambda that returns a value.
  auto write = [](GSession& session) {
    GProposalRec rec("ULPROP", "ULPERSON", nullptr);
    session.NewProposal(&rec, session.GetProposals());
    rec.PokeInt(1197, 4);
    EXPECT_NE(session.WriteProposal(&rec, session.GetProposals(), GSession::LineUL), 0);
    return rec.GetId();
  };
  std::vector<long> given;
  {
    auto session = Open();
    given.push_back(write(*session));
    given.push_back(write(*session));
    ASSERT_TRUE(session->DeleteProposal(given.back()));
    given.push_back(write(*session));
    ASSERT_TRUE(session->DeleteProposal(given.back()));
  }
  {
    auto session = Open();
    given.push_back(write(*session));
    ASSERT_TRUE(session->DeleteProposal(given.back()));
    // Nothing is left in the store now, so the next session cannot work out a fresh number from
    // the proposals that remain.
    ASSERT_TRUE(session->DeleteProposal(given.front()));
  }
  auto session = Open();
  EXPECT_EQ(session->GetProposals()->GetRecordCount(), 0);
  given.push_back(write(*session));
  // Five numbers over three sessions, each greater than the one before, so none can have been
  // given twice.
  for (size_t i = 1; i < given.size(); ++i) EXPECT_GT(given[i], given[i - 1]) << i;
}

// The list keeps the day a proposal was made and last saved beside its own header fields; the producer's and
// the client's last names (texts of the header) are not dates of the list.
TEST_F(Proposals, TheListDatesAndTheHeaderNamesAreKeptApart) {
  long id = -1;
  // Each call sets the clock and uses a session of its own. The first creates the proposal, as id
  // is still negative; the second reads it back and saves it again. A fatal assertion in here
  // leaves only the lambda, not the test.
  const auto saveOn = [&](int day, int month) {
    pln::SetClock(pln::LocalInstant(2027, month, day, 10, 0, 0), false);
    auto session = Open();
    GProposalRec rec("ULPROP", "ULPERSON", nullptr);
    if (id < 0) {
      session->NewProposal(&rec, session->GetProposals());
    } else {
      ASSERT_NE(session->ReadProposal(id, &rec, session->GetProposals(), GSession::LineUL), 0);
    }
    rec.PokeInt(1197, 4);
    rec.PokeString(1191, "Dupont");
    rec.PokeString(1194, "Smith");
    ASSERT_NE(session->WriteProposal(&rec, session->GetProposals(), GSession::LineUL), 0);
    id = rec.GetId();
  };
  saveOn(15, 3);
  saveOn(2, 4);
  // The clock is shared by the whole process and must be put back, or later tests would run with
  // the day set here.
  pln::ResetClock();
  auto session = Open();
  DRecSet* list = session->GetProposals();
  ASSERT_TRUE(list->Goto(id));
  // The second save moves only the saved day: the creation day is still that of the first call.
  EXPECT_EQ(static_cast<LONG>(list->PeekJulian(allsym::CreatedOn)), DateToJulian(15, 3, 2027));
  EXPECT_EQ(static_cast<LONG>(list->PeekJulian(allsym::LastSavedOn)), DateToJulian(2, 4, 2027));
  GProposalRec back("ULPROP", "ULPERSON", nullptr);
  ASSERT_NE(session->ReadProposal(id, &back, list, GSession::LineUL), 0);
  EXPECT_EQ(back.PeekString(1191), "Dupont");
  EXPECT_EQ(back.PeekString(1194), "Smith");
}

TEST_F(Proposals, AProposalOfAnotherFamilyOrWithoutItsLineBlockIsNotWritten) {
  auto session = Open();
  GProposalRec rec("ULPROP", "ULPERSON", nullptr);
  session->NewProposal(&rec, session->GetProposals());
  // The record was built from the universal-life tables and is offered as an annuity. The write
  // answers 0 and lists nothing, and reading id 0 from the empty list answers 0 too.
  EXPECT_EQ(session->WriteProposal(&rec, session->GetProposals(), GSession::LineAN), 0);
  EXPECT_EQ(session->GetProposals()->GetRecordCount(), 0);
  EXPECT_EQ(session->ReadProposal(0, &rec, session->GetProposals(), GSession::LineUL), 0);
}

TEST_F(Proposals, AnExportedProposalImportsFieldForField) {
  auto session = Open();
  GProposalRec rec("ULPROP", "ULPERSON", nullptr);
  session->NewProposal(&rec, session->GetProposals());
  rec.PokeString(1196, "Lee");
  rec.PokeInt(1197, 4);
  rec.PokeDouble(4400, 250000.5);
  rec.PokeLong(4337, 3);
  rec.GetPersonRec()->PokeString(4321, "Kim Lee");
  rec.GetPersonRec()->PokeInt(4322, 44);
  rec.GetPersonRec()->PokeJulian(4323, TJulian(2440000));
  // A table of two rows packed into blob field 4319, so that the export has to carry nested rows
  // as well as plain fields.
  DMemRecSet people(LoadSymTable("ULINDIV"), nullptr);
  for (const char* name : {"Kim", "Joe"}) {
    ASSERT_TRUE(people.Append());
    people.PokeString(4330, name);
    people.PokeInt(4331, 40);
    ASSERT_TRUE(people.Flush());
  }
  DBlobClipBuffer block;
  ASSERT_TRUE(people.PutAllInClipBuffer(block));
  ASSERT_TRUE(rec.Poke(4319, block));
  ASSERT_NE(session->WriteProposal(&rec, session->GetProposals(), GSession::LineUL), 0);

  const std::string file = session->GetExportFileName("Lee", path_);
  EXPECT_EQ(file, path_ + "/Lee.xml");
  // The export takes the stored proposal by its id, so the write above has to come first.
  ASSERT_TRUE(session->ExportProposal(rec.GetId(), file));

  GProposalRec back("ULPROP", "ULPERSON", nullptr);
  session->NewProposal(&back, session->GetProposals());
  ASSERT_NE(session->ImportProposal(&back, session->GetProposals(), GSession::LineUL, file.c_str()), 0);
  // An import fills the record without storing it: the id stays -1 until a write, and m_iImported
  // marks where the contents came from.
  EXPECT_EQ(back.GetId(), -1);
  EXPECT_EQ(back.m_iImported, 1);
  DBinaryClipBuffer a, b;
  ASSERT_TRUE(rec.PutInClipBuffer(a));
  ASSERT_TRUE(back.PutInClipBuffer(b));
  // The sizes are compared first, and fatally, because the strings below are built from these
  // lengths. They need explicit lengths since the packed record may contain zero bytes.
  ASSERT_EQ(a.GetBytesUsed(), b.GetBytesUsed());
  EXPECT_EQ(std::string(static_cast<char*>(a.SeeData()), a.GetBytesUsed()),
            std::string(static_cast<char*>(b.SeeData()), b.GetBytesUsed()));
  EXPECT_EQ(back.GetPersonRec()->PeekString(4321), "Kim Lee");
  EXPECT_EQ(back.GetPersonRec()->PeekInt(4322), 44);
  EXPECT_EQ(static_cast<long>(back.GetPersonRec()->PeekJulian(4323)), 2440000);

  // The copy is the record member by member.
  GProposalRec copy("ULPROP", "ULPERSON", nullptr);
  // Assignment takes over the id too, unlike CopyProposal, which leaves it at -1.
  copy = rec;
  EXPECT_EQ(copy.GetId(), rec.GetId());
  EXPECT_EQ(copy.GetPersonRec()->PeekString(4321), "Kim Lee");
  EXPECT_DOUBLE_EQ(copy.PeekDouble(4400), 250000.5);

  // The name is taken now: the next export gets "(1)".
  EXPECT_EQ(session->GetExportFileName("Lee", path_), path_ + "/Lee(1).xml");
  // Without a configured export folder the exports start in the data folder.
  EXPECT_EQ(session->GetExportFileName(), Data() + "Export.txt");
  // The default name follows the language of the session info, which is read at the call: the same
  // open session answers in French after this change.
  info.m_iLanguage = 1;
  EXPECT_EQ(session->GetExportFileName(), Data() + "Exportation.txt");
}

TEST_F(Proposals, ADamagedImportChangesNothing) {
  auto session = Open();
  GProposalRec rec("ULPROP", "ULPERSON", nullptr);
  session->NewProposal(&rec, session->GetProposals());
  rec.PokeString(1196, "Kept");
  // An empty text, one cut off in the middle, one that is no XML, and one that is well formed but
  // holds "abc" as the ULFACE value. The last fails only at a field, so the record must not have
  // been touched by then.
  for (const char* text : {"", "<Plenora version=\"34.00\"><SHPROPKS>", "not xml at all",
                           "<Plenora version=\"34.00\"><SHPROPKS></SHPROPKS><ULPROP><ULFACE>abc</ULFACE></ULPROP></Plenora>"}) {
    SCOPED_TRACE(text);
    Write("bad.xml", text);
    EXPECT_EQ(session->ImportProposal(&rec, session->GetProposals(), GSession::LineUL, File("bad.xml").c_str()), 0);
    EXPECT_EQ(rec.PeekString(1196), "Kept");
    EXPECT_EQ(rec.m_iImported, 0);
  }
}

TEST_F(Proposals, AProposalIsStoredWholeOrNotAtAll) {
  // A proposal list whose file is damaged stores nothing: the family record written first is taken back.
  Write("data/SHPROPKS.db", std::string("\x05\x00\x00\x00garbage", 11));
  {
    auto session = Open();
    GProposalRec rec("ULPROP", "ULPERSON", nullptr);
    session->NewProposal(&rec, session->GetProposals());
    rec.PokeString(1196, "Lost");
    EXPECT_EQ(session->WriteProposal(&rec, session->GetProposals(), GSession::LineUL), 0);
    // The number is taken back together with the family's record, so the proposal counts as never
    // written.
    EXPECT_EQ(rec.GetId(), -1);
    EXPECT_EQ(session->GetFamilySet(4)->GetRecordCount(), 0);
  }
  // A second session shows that the family's record is gone from the folder too, not just from the
  // memory of the first.
  auto session = Open();
  EXPECT_EQ(session->GetFamilySet(4)->GetRecordCount(), 0);
  // The length 11 is four bytes and the seven letters of "garbage"; without it the string would
  // end at the first zero byte. The failed write must leave the damaged file as it was.
  EXPECT_EQ(Read("data/SHPROPKS.db"), std::string("\x05\x00\x00\x00garbage", 11));
}

TEST_F(Proposals, ASessionWithoutFactoryUsesTheOneFileStore) {
  {
    // Neither an info nor a factory is given. The session is closed at the end of this block,
    // before the files are looked for.
    GSession session(Data().c_str(), nullptr, nullptr);
    GProposalRec rec("LFPROP", "LFPERSON", nullptr);
    session.NewProposal(&rec, session.GetProposals());
    ASSERT_NE(session.WriteProposal(&rec, session.GetProposals(), GSession::LineLF), 0);
    EXPECT_EQ(session.GetProductVersion(), session.GetAppVersion());
    EXPECT_FALSE(session.IsHeadOffice());
  }
  EXPECT_TRUE(std::filesystem::exists(Data() + "LFPROP.db"));
  EXPECT_TRUE(std::filesystem::exists(Data() + "SHPROPKS.db"));
}

// PlainFileName is static and needs no folder, hence a plain TEST.
TEST(ExportNames, ProposalNamesBecomePlainFileNames) {
  // Separators, control characters and wildcards are dropped, and dots and blanks at the ends are
  // trimmed. If nothing is left, the name is "Proposal". Windows device names get an underscore in
  // front, whatever their case and even with an extension; "Console" only begins like one and
  // stays.
  const std::pair<const char*, const char*> cases[] = {
      {"Smith", "Smith"},         {"../../etc/passwd", "etcpasswd"}, {"C:\\temp\\x", "Ctempx"},
      {"..", "Proposal"},         {"a\tb\nc", "abc"},               {"  .hidden. ", "hidden"},
      {"what?*<>|\"", "what"},    {"", "Proposal"},                 {"con", "_con"},
      {"Lpt1.old", "_Lpt1.old"}, {"Console", "Console"}};
  for (const auto& [name, plain] : cases) EXPECT_EQ(GSession::PlainFileName(name), plain) << name;
}

}  // namespace
