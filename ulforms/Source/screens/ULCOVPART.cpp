// The advanced coverage page: the participants chosen for a joint or multi-life coverage, the per-person limit
// of the critical-illness riders and the fitting of the joint rider, the count and the cost-of-insurance
// switch of the multiple coverages, the availability and validation of one section at a time, the title.
#include <algorithm>
#include <cmath>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DLocale.h"
#include "DMemRecSet.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULCoverage.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "sharedforms/CProductValidation.h"

namespace {

constexpr double kCILimit = 2500000.0;
constexpr double kCIMinimum = 25000.0;
constexpr double kNoLimitYet = 9000000.0;

// The critical-illness riders with an amount, as (box, amount).
constexpr int kCIPairs[][2] = {{5835, 5836}, {6000, 6001}, {6651, 6647}, {6658, 6659},
                               {5837, 5838}, {6004, 6005}, {5841, 5842}, {6007, 6008}};
// Every critical-illness amount field and its box (6704, the joint amount, has none).
constexpr int kCIAmountBoxes[][2] = {{5836, 5835}, {5838, 5837}, {5840, 5839}, {5842, 5841}, {6001, 6000},
                                     {6005, 6004}, {6008, 6007}, {6014, 6013}, {6018, 6017}, {6021, 6020},
                                     {6647, 6651}, {6659, 6658}, {6704, 0}};

int BoxOfAmount(int amount) {
  for (const auto& p : kCIAmountBoxes)
    if (p[0] == amount) return p[1];
  return -1;
}

bool IsCIBox(int symbol) {
  switch (symbol) {
    case 5835: case 5837: case 5839: case 5841: case 6000: case 6004: case 6007: case 6013: case 6017: case 6020:
    case 6651: case 6658:
      return true;
    default:
      return false;
  }
}

}  // namespace

const std::vector<int>& GULCoverageDialogEx::SectionGroup(int section) {
  static const std::vector<int> header = {6320, 6338, 6321, 6322, 5035, 6540, 6331, 6323, 6324,
                                          6325, 6326, 6327, 6333, 6334, 6335, 6583, 6670, 6671};
  static const std::vector<int> base = {6352, 4438, 4449, 4385, 4384, 4361, 4019, 4362, 4477, 6359, 4392, 6343,
                                        6357, 5097, 6345, 5095, 5090, 4538, 4502, 6220, 6347, 6348, 6349, 6350,
                                        6351, 5056, 4393, 6346, 5686, 4944, 4356, 4476, 4448, 4362};
  static const std::vector<int> multiple = {5050, 6358, 5045, 5038, 5080, 6353, 5041, 6354, 5089, 6356, 5044, 6355};
  static const std::vector<int> term = {4140, 4181, 4157, 6430, 4141, 4182, 4158, 6431};
  static const std::vector<int> ci = {6400, 6000, 6001, 6003, 6403, 6004, 6005, 6404, 6658, 6659, 6664, 6007, 6008,
                                      6405, 6401, 6013, 6014, 6016, 6406, 6017, 6018, 6407, 6020, 6021, 6408, 6402,
                                      5835, 5836, 5904, 6409, 6651, 6647, 6665, 5837, 5838, 6410, 5839, 5840, 6411,
                                      5841, 5842, 6412, 6700, 6701, 6702, 6703, 6704, 6705, 6706, 6707, 6708, 6750,
                                      6751, 6752, 6753, 6754, 6755, 6756, 6757, 6758, 6759, 6760};
  static const std::vector<int> child = {6100, 6101, 6103, 6105, 6371, 6106, 6107, 6763, 6764, 6372, 4120,
                                         4040, 4039, 4149, 4199, 6373, 4556, 4202, 6370, 6102, 6104};
  static const std::vector<int> other = {4115, 4160, 6450, 4123, 4167, 6451, 5769, 6440, 5770,
                                         6441, 5773, 5774, 5775, 6442, 5776, 5777, 6443};
  switch (section) {
    case 0: case 7: case 8: return base;
    case 1: return multiple;
    case 2: return term;
    case 3: return ci;
    case 4: return child;
    case 6: return other;
    default: return header;
  }
}

// ---- the selected participants

void GULCoverageDialogEx::ClearParticipantList() {
  m_iParticipantCount = 255;
  std::fill(std::begin(m_aiParticipants), std::end(m_aiParticipants), -1);
}

void GULCoverageDialogEx::RefillParticipantList() {
  if (!m_pIndivs) return;
  const int r = CurrentId();
  const int capacity = std::clamp(m_iParticipantCount, 0, 255);
  int taken = 0;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && taken < capacity; more = m_pIndivs->Skip(1))
    if (m_pIndivs->PeekInt(4124) != 0) m_aiParticipants[taken++] = static_cast<int>(m_pIndivs->GetIndex());
  m_iParticipantCount = taken;
  sincIndiv(r);
}

bool GULCoverageDialogEx::IsParticipantListEmpty() const { return m_aiParticipants[0] == -1; }

bool GULCoverageDialogEx::IsFoundInParticipantList(int participant) const {
  const int n = std::clamp(m_iParticipantCount, 0, 255);
  return std::find(m_aiParticipants, m_aiParticipants + n, participant) != m_aiParticipants + n;
}

bool GULCoverageDialogEx::IsMinParticipantSelected() const { return m_iParticipantCount >= 2; }

bool GULCoverageDialogEx::IsMaxParticipantSelected() const {
  return m_iParticipantCount > (PolicyType() == 2 ? 5 : 2);
}

bool GULCoverageDialogEx::IsAnyPartMatchProductCriteria() {
  if (!m_pIndivs) return false;
  const int r = CurrentId();
  bool any = false;
  const int product = PeekInt(6338), province = PeekInt(4193);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1))
    if (CProductValidation::valideProduct(product, province, m_pIndivs->PeekInt(4146))) any = true;
  sincIndiv(r);
  return any;
}

double GULCoverageDialogEx::getRatedAge(int ratingType) {
  if (!m_pIndiv) return 0.0;
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);
  DBlobClipBuffer block(1, 1);
  if (!m_pIndiv->Request(4145, block)) return 0.0;
  block.Reset();
  if (block.GetBytesUsed() == 0 || !rows.GetAllFromClipBuffer(block)) return 0.0;
  // A participant keeps one rating row per type; the row of the type answers, wherever it stands.
  for (bool more = rows.Rewind() && rows.Skip(1); more; more = rows.Skip(1))
    if (rows.PeekLong(4518) == ratingType) return rows.PeekDouble(4511);
  return 0.0;
}

// ---- critical-illness checks

void GULCoverageDialogEx::SayEx(int text) { ::MessageBoxA(HWindow, Text(text).c_str(), "", 0); }

double GULCoverageDialogEx::CIRidersTotal(int skip) const {
  // The joint amount counts once: not beside itself when it is the amount entered.
  const bool joint = skip != 6704 && (PeekInt(6722) != 0 || PeekInt(6710) != 0);
  double total = joint ? PeekDouble(6704) : 0.0;
  for (const auto& p : kCIPairs)
    if (p[0] != skip && p[1] != skip && PeekInt(p[0]) != 0) total += PeekDouble(p[1]);
  return total;
}

void GULCoverageDialogEx::ValidateMultipleCI(int symbol) {
  if (const int box = BoxOfAmount(symbol); box >= 0) {
    const double room = kCILimit - CIRidersTotal(symbol);
    if (PeekDouble(symbol) <= room) return;
    SayEx(35129);
    if (room > 0.0) {
      PokeDouble(symbol, room);
      return;
    }
    PokeDouble(symbol, kCIMinimum);
    if (box) PokeInt(box, 0);
    return;
  }
  if (!IsCIBox(symbol)) return;
  const double total = CIRidersTotal(symbol);
  if (total >= kCILimit) {
    SayEx(35130);
    PokeInt(symbol, 0);
  } else {
    const double room = kCILimit - total;
    if (room < kCIMinimum) {
      SayEx(35131);
      PokeInt(symbol, 0);
    } else {
      for (const auto& p : kCIPairs)
        if (p[0] == symbol) PokeDouble(p[1], std::min(room, PeekDouble(p[1])));
    }
  }
  const int age = m_pIndiv ? m_pIndiv->PeekInt(4146) : 0;
  if (symbol == 5835) PokeInt(5904, 75 - age);
  if (symbol == 6000) PokeInt(6003, 75 - age);
  if (symbol == 6013) PokeInt(6016, 75 - age);
}

void GULCoverageDialogEx::ValidateCIJoint() {
  if (!m_pIndivs) return;
  double a = PeekDouble(6704);
  if (a < kCIMinimum) {
    SayEx(35128);
    PokeDouble(6704, kCIMinimum);
    a = kCIMinimum;
  }
  double low = kNoLimitYet;
  const long s = m_pIndivs->GetIndex();
  DRecSet* p = m_pIndivs;
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    if (p->PeekInt(6710) == 0 && p->PeekInt(6722) == 0) continue;
    double total = 0.0;
    for (const auto& pair : kCIPairs)
      if (p->PeekInt(pair[0]) != 0) total += p->PeekDouble(pair[1]);
    if (total >= kCILimit) {
      SayEx(35130);
      low = 0.0;
    } else if (kCILimit - total < kCIMinimum) {
      SayEx(35131);
      low = 0.0;
    } else {
      low = std::min(low, std::min(a, kCILimit - total));
    }
  }
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    bool changed = false;
    for (const auto& rider : {std::array<int, 2>{6710, 6711}, std::array<int, 2>{6722, 6723}}) {
      if (p->PeekInt(rider[0]) == 0) continue;
      if (low == 0.0) {
        p->PokeInt(rider[0], 0);
        p->PokeDouble(rider[1], kCIMinimum);
      } else {
        p->PokeDouble(rider[1], low);
      }
      changed = true;
    }
    if (changed) p->Flush();
  }
  if (low == 0.0) {
    PokeInt(6700, 0);
    PokeDouble(6704, kCIMinimum);
  } else if (PeekInt(6700) != 0) {
    PokeDouble(6704, low);
  }
  p->Rewind();
  p->Goto(s);
}

// ---- multiple coverages

void GULCoverageDialogEx::recalcMultLumivest() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs) return;
  const int s = static_cast<int>(m_pIndivs->GetIndex());
  int count = 0;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1))
    if (m_pIndivs->PeekInt(5050) != 0) ++count;
  doc->PokeInt(5111, count);
  sincIndiv(s);
}

void GULCoverageDialogEx::recalcMultLumivestMaxDurAge() {
  if (!m_pIndiv) return;
  constexpr int m = GULDocument::m_ciMAXSWITCH_AGE;
  const int a = CalcAgeNearestBirthday(static_cast<LONG>(m_pIndiv->PeekJulian(4159)),
                                       static_cast<LONG>(PeekJulian(4341))) +
                static_cast<int>(std::trunc(getRatedAge(PeekInt(5036))));
  const int e = PeekInt(5089);
  const int d = e - a + 1;
  int duration = 2;
  if (d > 2 && e > a + 1) duration = d >= m - a + 1 || e >= m ? m - a + 1 : d;
  const int t = a + duration - 1;
  int age = a + 1;
  if (duration > 2 && t > a + 1) age = duration >= m - a + 1 || t >= m ? m : t;
  PokeInt(5089, age);
  PokeInt(5044, duration);
}

// ---- sections

void GULCoverageDialogEx::TestAvailability(int section) {
  GULDocument* doc = GetULDocument();
  if (doc) doc->EnableCache();
  for (int id : SectionGroup(section)) HideTest(id);
  if (doc) doc->DisableCache();
}

bool GULCoverageDialogEx::ValidateSection(int section) {
  bool ok = true;
  for (int id : SectionGroup(section)) {
    if (!ok) break;
    if (DDialogContext* c = GetContext(id)) {
      DDialogContext copy = *c;
      ok = Validate(copy);
    }
  }
  return ok;
}

bool GULCoverageDialogEx::ValidateAll() {
  if (m_bCloseAccepted) return true;
  return ValidateSection(PeekInt(6323));
}

void GULCoverageDialogEx::HideTestAll() {
  if (!availabilityEnabled || !HWindow) return;
  TestAvailability(65535);
  TestAvailability(m_iPreviousSection);
  if (m_iCurrentSection != m_iPreviousSection) TestAvailability(m_iCurrentSection);
  ShowSectionBlocks();
}

void GULCoverageDialogEx::refreshTitle() {
  std::string title;
  switch (PeekInt(1197)) {
    case 4: title = Text(5825); break;
    case 15: title = Text(5830); break;
    default: break;
  }
  title += " " + PeekString(4470) + " " + Text(5826) + " [" +
           GetDLocale()->JulianToString(static_cast<LONG>(PeekJulian(4394)), nullptr) + "]";
  if (HWND active = TWindow::GetActiveWindow()) ::SetWindowTextA(active, title.c_str());
}
