// Rate files read once per engine: a second calculation on the same engine reads nothing from them and gives the
// same results; a rate file whose size or modification time changed is opened and read again, the others not.
#include <map>

#include "EngineFixture.h"

namespace {

using namespace ultest;
namespace fs = std::filesystem;

// RATEIO, counting opens and reads by file; the engine may keep what it reads.
struct CountedReads {
  static CountedReads& Get() {
    static CountedReads c;
    return c;
  }
  std::map<std::string, int> opens, reads;
  std::map<HRATEFILE, std::string> names;
  static const RateReader& Reader() {
    static const RateReader reader = {&Open, &Read, &Close, true};
    return reader;
  }

 private:
  static HRATEFILE Open(LPCSTR folder, LPCSTR name, LPCSTR password, INT mode) {
    HRATEFILE f = RATEIO_Initialize(folder, name, password, mode);
    ++Get().opens[name];
    if (f) Get().names[f] = name;
    return f;
  }
  static INT Read(HRATEFILE f, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT g1, INT g2, INT g3, INT g4,
                  INT g5, INT g6, INT count, LPVOID out) {
    ++Get().reads[Get().names[f]];
    return RATEIO_Read_Table(f, kind, table, age, sex, risk, g1, g2, g3, g4, g5, g6, count, out);
  }
  static void Close(HRATEFILE f) {
    Get().names.erase(f);
    RATEIO_Terminate(f);
  }
};

void Age(const std::string& path, int minutes) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
}

class RateFilesOnce : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A rates folder of the test's own, so that its files can change.
    rates_ = Path("rates");
    fs::create_directory(rates_);
    // Installed some time ago: a file written just now is opened again at every calculation.
    for (const auto& e : fs::directory_iterator(SampleRates())) {
      const std::string to = rates_ + "/" + e.path().filename().string();
      fs::copy(e.path(), to);
      Age(to, 60);
    }
    WriteMainIni("Rates=" + rates_ + "/\n");
    CountedReads::Get() = CountedReads{};
  }
  // The sample solve on the engine; its account values of result set 1.
  std::vector<double> Solve() {
    Store st;
    AddPolicy(st);
    SERFIO_PutString(st.Case(), kw::kProductText, ("DIDU=" + SampleData() + "ULSOLVE.SRF").c_str());
    const ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
    std::vector<double> out;
    HVector v = SERFIO_GetVector(st.At(kw::kResultSC), 102);
    for (INT i = 0; i < VecLLGetPhyCountUsed(v); ++i) out.push_back(VecLLGetValI(v, i));
    ModEntry<25>(m)(m.handle, st.s);
    return out;
  }
  int Reads() const {
    int n = 0;
    for (const auto& [file, count] : CountedReads::Get().reads) n += count;
    return n;
  }
  std::string rates_;
};

TEST_F(RateFilesOnce, ASecondCalculationReadsNoRateFile) {
  Engine(21, &CountedReads::Reader());
  const std::vector<double> first = Solve();
  ASSERT_FALSE(first.empty());
  EXPECT_GT(Reads(), 0);
  CountedReads::Get().reads.clear();
  EXPECT_EQ(Solve(), first);
  EXPECT_EQ(Reads(), 0);
  EXPECT_EQ(CountedReads::Get().opens["COSTVKUL.ERF"], 1);
  for (const std::string& box : Boxes()) ADD_FAILURE() << box;
}

// Each way a file changes on disk: a new modification time, a new size (same time), a new file put in its place.
TEST_F(RateFilesOnce, AChangedRateFileIsReadAgain) {
  Engine(21, &CountedReads::Reader());
  const std::vector<double> first = Solve();
  const std::string cost = rates_ + "/COSTVKUL.ERF";
  const std::function<void()> changes[] = {
      [&] { Age(cost, 50); },
      [&] {
        const auto time = fs::last_write_time(cost);
        std::ofstream(cost, std::ios::app | std::ios::binary) << '\0';
        fs::last_write_time(cost, time);
      },
      [&] {
        fs::copy_file(cost, cost + ".new");
        Age(cost + ".new", 40);
        fs::rename(cost + ".new", cost);
      },
  };
  int opens = 1;
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    CountedReads::Get().reads.clear();
    EXPECT_EQ(Solve(), first);
    EXPECT_EQ(CountedReads::Get().opens["COSTVKUL.ERF"], ++opens);
    EXPECT_EQ(CountedReads::Get().opens["COMBVKUL.ERF"], 1);
    EXPECT_GT(CountedReads::Get().reads["COSTVKUL.ERF"], 0);
    EXPECT_EQ(Reads(), CountedReads::Get().reads["COSTVKUL.ERF"]) << "only the changed file is read";
  }
  for (const std::string& box : Boxes()) ADD_FAILURE() << box;
}

// The exempt-test grids, which no proposal changes, are read once and again after their file changed.
TEST_F(RateFilesOnce, TheExemptGridsAreReadAgainAfterTheirFileChanged) {
  Engine(21, &CountedReads::Reader());
  const std::vector<double> first = Solve();
  const int gridReads = 105 * 4;  // every issue age, by sex and smoking
  EXPECT_GE(CountedReads::Get().reads["ETPVKUL.ERF"], gridReads);
  CountedReads::Get().reads.clear();
  Age(rates_ + "/ETPVKUL.ERF", 30);
  EXPECT_EQ(Solve(), first);
  EXPECT_GE(CountedReads::Get().reads["ETPVKUL.ERF"], gridReads);
  CountedReads::Get().reads.clear();
  EXPECT_EQ(Solve(), first);
  EXPECT_EQ(Reads(), 0);
}

// A file written just now is opened again at every calculation until its time has settled.
TEST_F(RateFilesOnce, AFileWrittenJustNowIsOpenedAgainEveryTime) {
  const std::string cost = rates_ + "/COSTVKUL.ERF";
  fs::last_write_time(cost, fs::file_time_type::clock::now());
  Engine(21, &CountedReads::Reader());
  const std::vector<double> first = Solve();
  EXPECT_EQ(Solve(), first);
  EXPECT_EQ(CountedReads::Get().opens["COSTVKUL.ERF"], 3);
  EXPECT_EQ(CountedReads::Get().opens["COMBVKUL.ERF"], 1);
}

// New rates in a changed file reach the next calculation without a new engine.
TEST_F(RateFilesOnce, NewRatesReachTheNextCalculation) {
  Engine(21, &CountedReads::Reader());
  const std::vector<double> first = Solve();
  // Another rate file in the cost file's place: it has none of the cost tables, so those reads fail and the
  // values change.
  const std::string cost = rates_ + "/COSTVKUL.ERF";
  fs::copy_file(rates_ + "/MTAVKUL.ERF", cost, fs::copy_options::overwrite_existing);
  Age(cost, 50);
  pln::HeadlessBoxes().Clear();
  EXPECT_NE(Solve(), first);
  // The file back: the first values again.
  fs::copy_file(SampleRates() + "COSTVKUL.ERF", cost, fs::copy_options::overwrite_existing);
  Age(cost, 40);
  pln::HeadlessBoxes().Clear();
  EXPECT_EQ(Solve(), first);
}

}  // namespace
