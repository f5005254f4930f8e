// The macro kernel: compiles report templates and texts with embedded macros into byte code and runs the code
// against a report. It is a data manager whose table is the report keyword table ("REPORT.TYP") and whose
// children are the template's variables and the document's data manager, so a name finds a keyword first, then
// a template variable, then the document's value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Buffer.h"
#include "DDataManager.h"
#include "DReport.h"
#include "TextClipBuffer.h"
#include "owl/except.h"

class DRec;
class DRecSet;
class DEmbeddedMacroParser;

// A stack of 4- and 8-byte items in one fixed block. Pointers take 8 bytes on this build. A push that does not
// fit calls Overflow (which must not return); a pop below the bottom gives 0.
class PLN_EXPORT DStack {
 public:
  explicit DStack(unsigned capacity);
  DStack(const DStack&) = delete;
  DStack& operator=(const DStack&) = delete;
  virtual ~DStack();

  virtual void Push(void* p);
  virtual void Push(double d);
  virtual void Push(int i);
  virtual int PopInt();
  virtual double PopDouble();
  virtual void* PopPtr();

  void Reset() { top = 0; }
  bool Empty() const { return top == 0; }
  int Top() const { return top; }
  unsigned Capacity() const { return capacity; }

 protected:
  [[noreturn]] virtual void Overflow();
  void Room(unsigned n) {
    if (static_cast<unsigned>(top) + n > capacity) Overflow();
  }

  char* buffer;
  int top = 0;
  unsigned capacity;
};

// Typed values: each value is its payload followed by an int tag.
enum MacroValueTag : int {
  kTagReference = 2,  // symbol, then data manager
  kTagEmpty = 4,
  kTagNumber = 6,
  kTagInteger = 7,
  kTagText = 8,      // a text the stack owns
  kTagObject = 9,    // a value object
  kTagLiteral = 11,  // a text in the byte code
};

class PLN_EXPORT DMacroStack : public DStack {
 public:
  DMacroStack(unsigned capacity, DDataManager* owner);
  ~DMacroStack() override;

  // Any value as a number.
  double PopDouble() override;
  // Any value as a text; a value that gives no text leaves the string unchanged.
  virtual void Pop(std::string& text);

  void PushNumber(double value);
  void PushInteger(int value);
  void PushEmpty();
  void PushReference(DSym* sym, DDataManager* holder);
  // A copy the stack owns.
  void PushText(const char* text, size_t length);
  void PushText(const std::string& text) { PushText(text.data(), text.size()); }
  void PushLiteral(const char* text);
  void PushObject(DDataObject* object);
  // The tag on top (4 on an empty stack).
  int PeekTag() const;
  // Pops a reference; any other value is dropped and false given.
  bool PopReference(DSym*& sym, DDataManager*& holder);
  // Drops the top value.
  void Drop();
  // Drops every value, freeing owned texts.
  void Clear();
  // The number text of a value: two decimals.
  static void NumberText(double value, std::string& out);
  // The leading decimal number of a text; 0 when it does not begin with one.
  static double LeadingNumber(const char* text);

 protected:
  [[noreturn]] void Overflow() override;
  int PopTag();

  DDataManager* owner;
  DTextClipBuffer scratch;
};

class PLN_EXPORT DMacroKernel : public DDataManager {
 public:
  // The run-time exception ("Kernel Exception" boxes). The message fills the text's "%s" with the string and
  // its "%d" with the integer.
  class PLN_EXPORT DXMacroKernel : public TXBase {
   public:
    explicit DXMacroKernel(const char* format = nullptr, const char* text = nullptr, int number = 0);
    ~DXMacroKernel() override;
    DXMacroKernel* Clone() const override;
    [[noreturn]] void Throw() override;
  };

  // Asked after each jump whether the abort key (space) is waiting. None installed: no key.
  typedef bool (*AbortKeyHook)();
  static void SetAbortKeyHook(AbortKeyHook hook);
  // The folder that INCLUDE, EXISTS and PLAY stay inside; relative names are taken from it. Empty: the
  // configured run path (or the current folder when none is configured).
  static void SetRunFolder(const std::string& folder);
  static std::string GetRunFolder();
  // The file a template names, inside the run folder; empty when the name leaves it.
  static std::string RunFolderPath(const std::string& name);

  // The bounds of a template and of one run, far above any real report. A template larger than templateBytes is
  // not compiled; a run that makes more pages, takes more jumps (loop turns, calls and returns), makes a longer
  // text value or grows the process's memory by more than runBytes stops with the kernel's error and the code
  // position it reached. The defaults, or the main INI file's [Report] MaxPages, MaxLoopSteps, MaxTextKB, MaxRunMB
  // and MaxTemplateMB (read once, at the first use).
  struct Limits {
    long long pages = 20000;
    long long jumps = 500000000;
    size_t textBytes = size_t(16) << 20;
    size_t runBytes = size_t(4) << 30;
    size_t templateBytes = size_t(64) << 20;
  };
  static const Limits& GetLimits();
  static void SetLimits(const Limits& limits);
  // Refuses a template larger than the bound (DParser::DXParser, shown as a parser error).
  static void CheckTemplateSize(size_t bytes);

  // Set once at start-up: bitmapHO writes its head-office caption.
  static bool showBitmapHO;

  explicit DMacroKernel(DDataManager* dataManager);
  ~DMacroKernel() override;

  virtual int Compile(const char* text, unsigned length);
  virtual int Compile(const char* name);
  virtual int ContinueCompile(const char* text, unsigned length, const char* name);
  virtual int Run(long start);
  virtual int Run(DReport& report);
  virtual long GetCompilingPos();
  virtual void SetDC(HDC dc);
  virtual void SetPrintingFlag(int on);
  virtual void CheckParams(int opcode, int expected);
  virtual int IsEncrypted();
  virtual void Include(const char* fileName);
  virtual int OpCode(int op);
  virtual int ColReportStart(int totalAges, int totalYears, int keep, int byHeight, int withFirstYear);
  virtual int NumberColumn(int withStyle, const char* label, int byPage, int isDate);
  virtual int ColHeightFromPage(double height, int page);
  virtual int GetColInfo();

  int Column();
  const char* GetProfile() const { return profile.c_str(); }
  DGdi* GetGdi() { return report ? report->GetGdi() : nullptr; }
  // Pops a value into a clip buffer: a reference as its manager gives it, any other value as text.
  int PopClip(DDataObject& buffer);

  // For tests and tools.
  const DBuffer* GetCode() const { return code; }
  DRec* GetVariables() const { return variables; }
  const int* GetRows() const { return rows; }
  int GetRowsPerPage() const { return rowsPerPage; }
  int GetColumnPages() const { return columnPages; }
  const int* GetPageStarts() const { return pageStart; }
  int GetLastId() const { return lastId; }

  static constexpr int kRows = 302;
  static constexpr int kPages = 32;
  static constexpr unsigned kStackBytes = 1024;
  static constexpr int kReturnDepth = 256;

 protected:
  // Compiles text as embedded macros onto the code; gives the parser's result.
  int CompileText(const char* text, unsigned length, const char* sourceName);
  void ShowParserError(const char* text);
  void NewProgram();
  void ResetRun();
  int RunLoop();
  int32_t ReadWord();
  double ReadDouble();
  void Jump(int32_t target);
  void TestAbort();
  // Stops the run: "Report stopped: " what, its bound and the code position.
  [[noreturn]] void StopRun(const char* what, long long bound);

  // The symbol and holder of a name, through the kernel's deep lookup (cached for the run).
  DSym* Resolve(unsigned name, DDataManager*& holder);
  void SetTag(DSym* sym, DDataManager* holder);
  void ClearTag() {
    lastId = 0;
    lastIndex = 0;
  }
  int Keyword(int op);
  int ReportCommand(int op);
  int Function(int op);
  int BitmapHO();
  DRecSet* NestedRecSet();
  const char* Text(std::string& s);

  bool encrypted = false;
  HDC dc = nullptr;
  int rows[kRows];
  int rowsPerPage = 20;
  int columnPages = 1;
  int startAge = 0;
  int firstYear = 1;
  int pageStart[kPages];
  int keepGroups = 0;
  int lastId = 0;
  long lastIndex = 0;
  DMacroStack stack;
  DRec* variables = nullptr;
  DDataManager* dataManager;
  DBuffer* code = nullptr;
  std::string profile;
  int printing = 0;
  int currentOp = 0;
  DReport* report = nullptr;
  DEmbeddedMacroParser* keptParser = nullptr;

  // Return addresses of open @GOSUB calls.
  int32_t returns[kReturnDepth];
  int returnCount = 0;
  // Names resolved in this run, by name number.
  struct Resolved {
    uint32_t run;
    DSym* sym;
    DDataManager* holder;
  };
  std::vector<Resolved> resolved;
  uint32_t runStamp = 0;
  // The run's jumps so far and the process's allocated bytes when it began.
  long long jumpsTaken = 0;
  size_t memoryAtStart = 0;
  // Scratch texts reused by the run loop.
  std::string textA, textB, textC;
};
