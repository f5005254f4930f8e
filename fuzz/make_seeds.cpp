// Writes the seed inputs of the harnesses with the project's own writers: fuzz_seeds <seeds folder>. Each
// harness's seeds go to <seeds folder>/<harness>/; files the tools make are copied there by the build.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <cstring>

#include "SpoolFile.h"
#include "Wire.h"
#include "ClipBuffer.h"
#include "DBaseFlatFile.h"
#include "DDrawingRect.h"
#include "DLineGraphRect.h"
#include "DRectArray.h"
#include "DFlatFileFactory.h"
#include "DMemRecSet.h"
#include "DRec.h"
#include "DRecSet.h"
#include "DParser.h"
#include "Dates.h"
#include "DumpXML.h"
#include "RecordKit.h"
#include "TJulian.h"
#include "Vector.h"
#include "XlClipBuffer.h"
#include "msxml/msxml.h"
#include "sharedcore/Base64.h"
#include "sharedcore/DataCompress.h"
#include "sharedcore/DataFileReader.h"

namespace fs = std::filesystem;

namespace {

// Set once in main before the first writer runs; Put builds each path from it.
fs::path g_root;

// Creates the harness's folder when needed and replaces an older seed of the same name. A failed
// open also leaves the stream in a failed state, so the one test after the write covers both, and
// a failure ends the whole tool with code 1.
void Put(const std::string& harness, const std::string& name, const void* data, size_t size) {
  const fs::path dir = g_root / harness;
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", (dir / name).c_str());
    std::exit(1);
  }
}
void Put(const std::string& harness, const std::string& name, const std::string& bytes) {
  Put(harness, name, bytes.data(), bytes.size());
}

// ---- Vectors

std::string ImageOf(HVector v) {
  // The size is asked first because the image is written into a buffer of exactly that many bytes.
  std::string b(static_cast<size_t>(VecGetImageSize(v)), '\0');
  VecWriteImage(v, reinterpret_cast<BYTE*>(b.data()), static_cast<INT>(b.size()));
  return b;
}

// A few vectors of each kind, as the writers make them.
std::vector<HVector> SampleVectors() {
  // The caller owns the handles and must destroy each one. The order matters: RecordSeeds takes
  // the second vector by its index.
  std::vector<HVector> out;
  const LONG base = DateToJulian(1, 1, 2020);
  HVector yearly = VecCreate(2, 0, 0);
  VecLLSetBaseDate(yearly, base);
  for (int i = 0; i < 5; ++i) VecLLSetValI(yearly, i, 100.0 * (i + 1));
  VecSetHeading(yearly, "Premium");
  out.push_back(yearly);

  HVector monthly = VecLLAlloc(VEC_PERIODIC, 4, 24, 1.0, base, 0, 0, 2, 0, 2, 0, 1, "Rate", 0);
  for (int i = 0; i < 24; ++i) {
    // Value and code change together at index 12, from 1.0 with code 0 to 2.5 with code 2, so the
    // compressed copy made below has two runs of equal entries to represent.
    VecLLSetValI(monthly, i, i < 12 ? 1.0 : 2.5);
    VecLLSetCodeI(monthly, i, i < 12 ? 0 : 2);
  }
  VecSetExtraKey(monthly, 1, 'Q', "Quarterly", 5, 2);
  out.push_back(monthly);

  // The conversion works on the handle it is given, so it is done on a copy and the periodic
  // vector stays in the list as it was.
  HVector compressed = VecCopy(monthly);
  VecLLConvert(compressed, VEC_COMPRESSED, 4, base);
  out.push_back(compressed);

  HVector dated = VecLLAlloc(VEC_DATED, 1, 3, VEC_NO_VALUE, base, 0, 1, 0, 0, 2, 0, 0, nullptr, 0);
  // The dates go in ascending order and fill the three entries asked for in the allocation.
  VecSetValD(dated, base, 5.0, 0);
  VecSetValD(dated, DateToJulian(20, 9, 2021), 6.0, 0);
  VecSetValD(dated, DateToJulian(20, 9, 2022), 7.0, 0);
  out.push_back(dated);

  HVector daily = VecLLAlloc(VEC_PERIODIC, 8, 40, 0.0, base, 0, 1, 0, 3, 4, 1, 0, nullptr, 0);
  // The values run from 0 to 6 over and over, so no two neighbours are equal, unlike in the
  // monthly vector.
  for (int i = 0; i < 40; ++i) VecLLSetValI(daily, i, i % 7);
  out.push_back(daily);

  out.push_back(VecCreate(0, 0, 0));  // empty
  return out;
}

void VectorSeeds() {
  int n = 0;
  for (HVector v : SampleVectors()) {
    Put("vector", "vector-" + std::to_string(n++), ImageOf(v));
    VecDestroy(v);
  }
}

// ---- sharedcore

void Base64Seeds() {
  // Lengths 0 to 3 reach each case of Base64 padding: one byte ends in two equals signs, two bytes
  // in one, three bytes in none. The binary sample needs its length of 10 spelled out because it
  // begins with a zero byte, where a plain literal would end.
  const std::string samples[] = {"", "a", "ab", "abc", std::string("\0\x01\xFF binary", 10), std::string(300, 'x')};
  int n = 0;
  for (const std::string& b : samples) Put("base64", "text-" + std::to_string(n++), base64_encode(b.data(), b.size()));
}

// A seed is one byte of compression type, four bytes of plain length, low byte first, then the
// compressed bytes. A text that does not compress is skipped without using up a number, so the
// file names have no gaps.
void UncompressSeeds() {
  const std::string plain[] = {std::string(2000, 'a') + "text that repeats, text that repeats", "short", ""};
  int n = 0;
  for (const std::string& p : plain) {
    LONG length = 0;
    char* stored = nullptr;
    ECompressionType type = eCompressDeflate;
    // The type is passed by address, and the value it holds after the call is the one stored in
    // the seed.
    if (!CDataCompress::Compress(static_cast<LONG>(p.size()), p.data(), &length, &stored, &type)) continue;
    std::string seed(1, static_cast<char>(type));
    // The length is that of the plain text, not of the stored block. The first sample has 2036
    // characters, which gives F4 07 00 00.
    for (int i = 0; i < 4; ++i) seed += static_cast<char>(static_cast<uint32_t>(p.size()) >> (8 * i));
    seed.append(stored, static_cast<size_t>(length));
    delete[] stored;
    Put("uncompress", "block-" + std::to_string(n++), seed);
  }
}

void DataFileSeeds() {
  CDataFileWriter w;
  // The last row separates its values with a space instead of a comma, so the seed holds both
  // spellings.
  w.AddText("Rates", "// age, rate\n18, 0.5\n19, 0.55\n20 0.6\n");
  w.AddText("Settings", "Currency = CAD\nRound = 2\n// note\nOffice = \"Main\"\n");
  // The bytes include a zero, a line end and a value above 127, which a text section would not
  // normally hold.
  const unsigned char bytes[] = {0, 1, 2, 255, '\n', '#'};
  w.AddBytes("Logo", bytes, sizeof bytes);
  Put("datafile", "sections.df", w.Image());
  // A writer with no section added gives the image of an empty file.
  CDataFileWriter empty;
  Put("datafile", "empty.df", empty.Image());
}

// ---- Report pages and pictures

void ReportItemSeeds() {
  DPageRect page;
  page.Add(new DRectRect(0, 0, 1440, -720, nullptr, nullptr, 7));
  // The pointer is kept because the end point is added through the line's own type before the page
  // takes it; the arrow head below is done the same way.
  auto* line = new DLineRect(100, -100, nullptr, 0);
  line->AddEndPoint(2000, -900);
  page.Add(line);
  auto* arrow = new DArrowRect(0, -1000, nullptr, 0);
  arrow->AddArrowHead(1000, -1000);
  page.Add(arrow);
  // The diamond lies within the cell's bounds and is added to the cell, not to the page, so the
  // image has an item nested in another.
  auto* cell = new DCellRect(0, -2000, 3000, -3000, nullptr, nullptr, 3, 5);
  cell->Add(new DDiamondRect(100, -2100, 900, -2900, nullptr, nullptr, 0));
  page.Add(cell);
  page.Add(new DLegendRect(0, -4000, 0, "a", nullptr, "b", nullptr, "c", nullptr));
  page.Add(new DLineGraphRect(0, -5000, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  DBinaryClipBuffer out;
  page.PutInClipBuffer(out);
  Put("reportitems", "page.clip", out.GetHead(), out.GetBytesUsed());
}

void ReportImageSeeds() {
  // Both helpers append the low byte first, as bitmap files need, whatever the byte order of the
  // machine.
  auto u16 = [](std::string& s, unsigned v) { s += char(v & 255), s += char((v >> 8) & 255); };
  auto u32 = [&](std::string& s, unsigned v) { u16(s, v & 0xFFFF), u16(s, v >> 16); };
  for (unsigned depth : {24u, 8u}) {
    // Bitmap rows are padded to a multiple of four bytes. Four pixels of 24 bits are 96 bits, so
    // 12 bytes; four of 8 bits are 32 bits, so 4 bytes. Only the 8-bit picture has a colour table,
    // with 16 entries of four bytes.
    unsigned colours = depth == 8 ? 16 : 0, w = 4, h = 3, stride = (w * depth + 31) / 32 * 4;
    std::string bmp = "BM";
    // The file size and the pixel offset both count the 14-byte file header, the 40-byte info
    // header and the colour table. The 24-bit picture has 90 bytes with pixels from byte 54, the
    // 8-bit one 130 bytes with pixels from byte 118.
    u32(bmp, 14 + 40 + colours * 4 + stride * h), u32(bmp, 0), u32(bmp, 14 + 40 + colours * 4);
    u32(bmp, 40), u32(bmp, w), u32(bmp, h), u16(bmp, 1), u16(bmp, depth), u32(bmp, 0), u32(bmp, stride * h);
    u32(bmp, 2835), u32(bmp, 2835), u32(bmp, colours), u32(bmp, 0);
    for (unsigned i = 0; i < colours * 4; ++i) bmp += char(i * 16);
    for (unsigned i = 0; i < stride * h; ++i) bmp += char(i * 7);
    Put("reportimages", "picture" + std::to_string(depth) + ".bmp", bmp.data(), bmp.size());
  }
  // A placeable metafile: its header, then the window, a rectangle and the end record.
  std::vector<uint16_t> w = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 1440, 0, 0, 0};
  // The header's eleventh word is the exclusive or of the ten before it, here 0x52B1. It has to be
  // worked out again whenever one of those words changes.
  uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= w[i];
  w[10] = sum;
  // The sizes count 16-bit words: 29 is the nine-word header plus records of 5, 5, 7 and 3 words,
  // and 7 is the longest record. Both must follow when a record is added or changed.
  const std::vector<uint16_t> body = {1, 9, 0x300, 29, 0, 0, 7, 0, 0,  5, 0, 0x020B, 0, 0,  5, 0, 0x020C, 100, 100,
                                      7, 0, 0x041B, 90, 90, 10, 10,  3, 0, 0};
  w.insert(w.end(), body.begin(), body.end());
  Put("reportimages", "picture.wmf", w.data(), w.size() * 2);
}

// ---- Records

// A product record with a value in every field the records carry.
void Fill(DRec& product) {
  // The accented byte, the angle brackets, the ampersand and the quotes make the XML writer escape
  // or convert text.
  product.PokeString(10, "Ren\xE9 <&> \"Q\"");
  product.PokeJulian(11, TJulian(730120));
  HVector rates = VecCreate(2, 0, 0);
  VecLLSetBaseDate(rates, 730120);
  VecLLSetValI(rates, 0, 1.0);
  VecLLSetValI(rates, 1, 2.5);
  product.PokeVector(13, rates);
  VecDestroy(rates);
  product.PokeInt(15, 2);
  product.PokeDouble(19, 1234.125);
  product.PokeDouble(20, 0.1);
  product.PokeLong(21, -7L);
  DRec person(LoadSymTable("ULPERSON"), nullptr, 0);
  person.PokeString(1, "Ann");
  person.PokeInt(2, 41);
  // The person is a whole record stored as a blob in one field of the product; the list below is
  // stored likewise as the image of a full table.
  DBlobClipBuffer personImage;
  person.PutInClipBuffer(personImage);
  product.Poke(4320, personImage);
  DMemRecSet list(LoadSymTable("ULLIST"), nullptr);
  for (const char* item : {"one", "two"}) {
    list.Append();
    list.PokeString(1, item);
    list.PokeDouble(2, 10.5);
    list.Flush();
  }
  DBlobClipBuffer listImage;
  list.PutAllInClipBuffer(listImage);
  product.Poke(4479, listImage);
  // This field is reached as a live table rather than as an image. When it gives no record set the
  // cast yields null and the row is left out.
  if (auto* rows = dynamic_cast<DRecSet*>(product.PeekDataManager(16))) {
    rows->Append();
    rows->PokeString(1, "row");
    rows->PokeDouble(2, 99.0);
    rows->Flush();
  }
}

// A buffer without data gives an empty string, because a string must not be built from a null
// pointer.
std::string BytesOf(DClipboardBuffer& b) {
  const auto* p = reinterpret_cast<const char*>(b.DataPtr());
  return p ? std::string(p, b.GetBytesUsed()) : std::string();
}

void RecordSeeds() {
  recordkit::Init();
  fuzzkit::RunFolder dir;
  DRec shared(LoadSymTable("SHPROPKS"), nullptr, 0);
  shared.PokeInt(1, 5);
  shared.PokeString(2, "ab");
  shared.PokeDouble(3, 1.5);
  DRec product(LoadSymTable("ULPROP"), nullptr, 0);
  Fill(product);

  // Proposal XML, and the same documents for the XML harness (first byte: from a file, white space dropped).
  CDumpXML dump;
  dump.SetIndent(1);
  dump.DumpProp(dir / "P.XML", "34.00", &shared, &product);
  Put("proposalxml", "proposal.xml", dir.Read("P.XML"));
  Put("msxml", "proposal.xml", "\x01" + dir.Read("P.XML"));
  CDumpXML plain;
  plain.DumpTable(dir / "S.XML", "34.00", &shared);
  Put("proposalxml", "shared.xml", dir.Read("S.XML"));
  // The first byte 2 has bit 0 clear and bit 1 set: the harness loads from the text and keeps
  // white space.
  Put("msxml", "shared.xml", std::string("\x02") + dir.Read("S.XML"));
  // The byte E9 is valid under the declared windows-1252 but is not UTF-8 in this place, so
  // loading depends on the declaration being followed. The first byte 1 selects the load from a
  // file, where it is looked at.
  Put("msxml", "declared.xml",
      "\x01<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<!-- a note -->\n<A b=\"1\"><B>t\xE9xt</B>"
      "<![CDATA[<raw>]]><C/></A>\n");

  // The record image as .PS3 file, clip buffers (first byte: format and target) and table pages.
  {
    // The path gives the folder, while the saved file is read back below under the table's name.
    // The inner block ends the record's life before that read.
    DPersistantRec rec((dir / "x").c_str(), LoadSymTable("ULPROP"), nullptr, 0);
    Fill(rec);
    rec.Save();
  }
  Put("ps3", "ULPROP.PS3", dir.Read("ULPROP.PS3"));
  DBinaryClipBuffer image;
  product.PutInClipBuffer(image);
  Put("clipbuffer", "record-binary", "\x00" + BytesOf(image));
  Put("clipbuffer", "record-blob", "\x01" + BytesOf(image));
  DMemRecSet list(LoadSymTable("ULLIST"), nullptr);
  for (const char* item : {"one", "two", "three"}) {
    list.Append();
    list.PokeString(1, item);
    list.PokeDouble(2, 3.25);
    list.Flush();
  }
  DBinaryClipBuffer all;
  list.PutAllInClipBuffer(all);
  Put("clipbuffer", "list", "\x02" + BytesOf(all));
  std::vector<HVector> vectors = SampleVectors();
  DBinaryClipBuffer vector;
  // The second sample is the periodic one with codes, a heading and an extra key. The vectors are
  // destroyed only after it has been put in the buffer.
  vector.PutVector(vectors[1]);
  for (HVector v : vectors) VecDestroy(v);
  Put("clipbuffer", "vector", "\x04" + BytesOf(vector));
  DBlobClipBuffer values;
  values.Put(123456);
  values.Put("ids");
  values.Put(2.5);
  Put("clipbuffer", "values", "\x07" + BytesOf(values));

  // Two rows of three cells: exactly six values are put before Finish, as text, fractions and
  // whole numbers.
  DXlClipBuffer table(2, 3);
  table.Put("Name");
  table.Put(1.5);
  table.Put(7);
  table.Put("x");
  table.Put(-2.0);
  table.Put(static_cast<long>(9));
  table.Finish();
  Put("xltable", "table", BytesOf(table));

  // Flat-file tables: first byte 0 a .db table; 1 a pair, then the .id3 part's length.
  for (int pair = 0; pair < 2; ++pair) {
    // Each pass has a folder of its own, so the two table formats, both named T, never meet.
    fuzzkit::RunFolder tables;
    const std::string folder = tables.path().string() + "/";
    std::unique_ptr<DFlatFileFactory> factory;
    if (pair) factory = std::make_unique<DFlatFileFactoryOld>();
    else factory = std::make_unique<DFlatFileFactory2>();
    {
      std::unique_ptr<DBaseFlatFile> store(factory->CreateInstance("T", folder.c_str()));
      for (int i = 0; i < 4; ++i) {
        const long id = store->GetNewId();
        // The new id is registered before its record is written and taken off the list afterwards,
        // so each write happens while the id counts as new.
        store->GetNewRecordList().RegisterNewRecId(id);
        DBinaryClipBuffer in;
        // The third record is 5000 equal bytes and differs in size from the others; the rest are
        // the product image with their index added, so no two are alike.
        const std::string bytes = i == 2 ? std::string(5000, 'z') : BytesOf(image) + std::to_string(i);
        in.PutBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
        store->Write(in, id);
        store->GetNewRecordList().UnRegisterNewRecId(id);
      }
      // The store is flushed and then destroyed at the end of this block, before its files are
      // read into the seed.
      store->Flush();
    }
    std::string seed(1, static_cast<char>(pair));
    if (pair) {
      const std::string id3 = tables.Read("T.id3");
      // The length of the first part, low byte first, tells the reader where the second part
      // begins. A .db seed is a single file and needs none.
      for (int i = 0; i < 4; ++i) seed += static_cast<char>(static_cast<uint32_t>(id3.size()) >> (8 * i));
      seed += id3 + tables.Read("T.ik3");
    } else {
      seed += tables.Read("T.db");
    }
    Put("flatfile", pair ? "pair" : "db", seed);
  }
}

// ---- Definition files (first byte: 0 symbol database, 1 type database, 2 one table)

void DefinitionSeeds() {
  Put("deffile", "symbols.ctl", std::string("\x00") + recordkit::kDefinitions);
  Put("deffile", "types.tcc",
      "\x01#define SEXCODES\nSEX_MALE 1 \"Male\" \"Homme\"\nSEX_FEMALE 2 \"Female\" \"Femme\"\n#end\n"
      "#define SMOKER\nNONSMOKER 0 \"Non-smoker\"\nSMOKER 1 \"Smoker\"\n#end\n");
  // One table's body alone: it has no define line before its entries but still ends with the end
  // mark.
  Put("deffile", "table.ctl",
      "\x02UL_FACE 4001 // CURRENCY \"Face amount\" \"Montant nominal\"\nUL_SEX 4002 CODECOMBO \"SEXCODES. Sex\"\n#end\n");
  // The length is given because the first byte, the selector, is zero. The 1 after it marks the
  // text as scrambled; neither byte is scrambled itself, only the definitions that follow.
  std::string scrambled("\x00\x01", 2);
  for (const char* p = "#define SCR\n#define A 1 DATE\n#end\n"; *p; ++p)
    scrambled += static_cast<char>(*p ^ DParser::ScrambleKey);
  Put("deffile", "scrambled.ctl", scrambled);
}

// Message files of the embedded queue manager: a small request and an empty persistent reply.
void SpoolFileSeeds() {
  pln::mqi::SpoolMessage request;
  request.md.MsgType = MQMT_REQUEST;
  request.md.MsgId[0] = 1;
  // Copies the nine characters without a terminator; the rest of the fixed-size field keeps what
  // the message was created with.
  std::memcpy(request.md.ReplyToQ, "XOV.REPLY", 9);
  request.data = "XOV  advisor1Q001";
  Put("spoolfile", "request.msg", pln::mqi::EncodeSpoolMessage(request));
  pln::mqi::SpoolMessage reply;
  // The reply sets persistence, priority and an expiry, which the request leaves at their
  // defaults, and has no data.
  reply.md.MsgType = MQMT_REPLY;
  reply.md.Persistence = MQPER_PERSISTENT;
  reply.md.Priority = 9;
  reply.expiresAtMs = 1700000000000;
  Put("spoolfile", "reply.msg", pln::mqi::EncodeSpoolMessage(reply));
}

// Requests to the back office: a logon and a quotation of two blocks, written by the simulator's writer.
void BackOfficeSeeds() {
  pln::backoffice::WireMessage m;
  m.token = std::string(8, ' ') + "11111111" "22222222" "advisor1";
  m.header = "XOV  advisor1XOV\0\0\0\0\01.00S001REF-1          NNNL20300101 10:00:00";
  m.header.resize(82, ' ');
  m.blocks.push_back({'B', "", "11111111" "22222222" "advisor1        N        secret                  "});
  Put("backoffice_request", "logon.msg", pln::backoffice::WriteWire(m));
  // At logon the first eight characters of the token are blanks. The session token replaces
  // exactly those eight, so the fields after it keep their positions.
  m.token.replace(0, 8, "TOKEN001");
  m.header.replace(25, 4, "Q001");
  // The logon's block is replaced, not added to; of the two new ones only the file block carries a
  // name.
  m.blocks = {{'B', "", "AQI segment"}, {'F', "QUOTE.TXT", "a file block"}};
  Put("backoffice_request", "quote.msg", pln::backoffice::WriteWire(m));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <seeds folder>\n");
    return 2;
  }
  // Made absolute at the start, so a later change of the working folder cannot move the place the
  // seeds go to.
  g_root = fs::absolute(argv[1]);
  VectorSeeds();
  Base64Seeds();
  UncompressSeeds();
  DataFileSeeds();
  DefinitionSeeds();
  RecordSeeds();
  ReportItemSeeds();
  ReportImageSeeds();
  SpoolFileSeeds();
  BackOfficeSeeds();
  return 0;
}
