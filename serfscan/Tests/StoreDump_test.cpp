// serfscan over a dump that the keyword store itself writes (its DIDU text writer, named form) over the sample
// bank, in the sample installation's regional date form.
#include <cstdlib>

#include "Dates.h"
#include "Didu.h"
#include "SerfTest.h"
#include "Vector.h"

using namespace serf;
using serf::test::SerfTest;

class StoreDump : public SerfTest {};

TEST_F(StoreDump, TheWritersLayoutReadsBack) {
  setenv("PLENORA_WINDIR", SERF_SAMPLE_WINDOWS, 1);  // month first: M/d/yyyy
  SetDateForm(DateFormOfWinIni());
  const LONG start = DateToJulian(1, 1, 2024);
  HDIDU store = DIDU_Initialize(nullptr, start, SERF_SAMPLE "/rates/SERFDUMP.KWF");
  ASSERT_TRUE(store);
  HSCINSTANCE plan = SERFIO_NewSCInstance(store, 1);
  ASSERT_TRUE(plan);
  DIDU_UserIDSet(plan, 1);
  SERFIO_PutString(plan, 101, "Level \"COI\"");
  SERFIO_PutJulian(plan, 103, start);
  SERFIO_PutRealNum(plan, 107, 250000.0);
  // A summing vector: one date per element; a negative value and a code after it.
  HVector premiums = VecCreate(0, 1, 0);
  VecSetValD(premiums, start, 1200.0, 0);
  VecSetValD(premiums, DateToJulian(1, 1, 2025), -300.0, 7);
  SERFIO_PutVector(plan, 108, premiums);
  HSCINSTANCE person = SERFIO_NewSCInstance(store, 2);
  DIDU_UserIDSet(person, 3);
  SERFIO_PutJulian(person, 116, DateToJulian(14, 5, 1979));
  std::string path = Path("LUMIVEST.SRF");
  DIDU_CreateDIDUFile(store, path.c_str(), 3);
  DIDU_Terminate(store);
  VecDestroy(premiums);

  auto d = ReadDump(path.c_str());
  ASSERT_TRUE(d);
  std::string v;
  EXPECT_TRUE(d->GetPathValue("PLAN.1.PLANNAME", v));
  EXPECT_EQ(v, "Level \"COI\"");
  EXPECT_TRUE(d->GetPathValue("PLAN.X.SCENARIOSTART", v));
  EXPECT_EQ(v, "01/01/2024");
  auto* vec = dynamic_cast<CDiduObjectVector*>(d->FindPathObject("PLAN.1.PREMIUM"));
  ASSERT_TRUE(vec);
  ASSERT_EQ(vec->GetElementCount(), 2);
  EXPECT_EQ(vec->GetFromDate(1), "01/01/2024");
  EXPECT_EQ(vec->GetToDate(1), "99/99/9999");
  EXPECT_EQ(vec->GetValue(1), "1200.000");
  EXPECT_EQ(vec->GetFromDate(2), "01/01/2025");
  EXPECT_EQ(vec->GetValue(2), "-300.000");
  EXPECT_EQ(vec->GetSecondValue(2), "7");
  // A keyword without a vector is written with the bank's no-value word.
  EXPECT_FALSE(d->GetPathValue("PLAN.1.FACE", v));
  std::string out;
  EXPECT_TRUE(d->EvalFINDAGE("FINDAGE(PLAN.X.SCENARIOSTART,PERSON.3.DATEOFBIRTH)", out));
  EXPECT_EQ(out, "45");
}
