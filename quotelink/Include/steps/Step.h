// The base of the quotation steps: the quotation's header values as fixed-size texts, its three segments and MAC
// items loaded from the data manager over the bus, and the records a Q001 or Q003 carries (the 30-byte header,
// the quotation record) and that Q1xx replies bring back (the reply block, the quotation record of a Q102).
#pragma once

#include "MessageMngr.h"
#include "VoskModel.h"

class PLN_EXPORT CStep : public CVoskModel {
 public:
  // The record widths: the reply block, the shortest one a reply step takes, the quotation record's fixed part.
  static constexpr int kReplyBlockLength = 142;
  static constexpr int kShortestReplyBlock = 119;
  static constexpr int kRecordFixedLength = 145;
  static constexpr int kHeaderLength = 30;
  static constexpr int kMacItemWidth = 10;
  static constexpr int kMostMacItems = 99;
  static constexpr int kLongestSegment = 99999;

  ~CStep() override;
  CStep(const CStep&) = delete;
  CStep& operator=(const CStep&) = delete;

  // Loading from the data manager (every request to that model, the step as sender).
  virtual bool loadSegments(CVoskModel* dataManager);
  virtual bool loadQuotationFields(CVoskModel* dataManager);
  // New buffers the caller frees (delete[]); {0, null} when the values do not fit the record.
  virtual LONGVOID buildQuotationRecord();
  virtual LONGVOID buildHeaderRecord();
  // What the steps do; false in the base.
  virtual bool logon(int how);
  virtual bool logoff(int how);
  virtual bool spare1(int);
  virtual bool submit(bool toFile, char* path);
  virtual bool sendUpdate(bool toFile, char* path);
  virtual bool receiveReply(bool fromFile, char* path);
  virtual bool setViewMode(bool viewOnly);
  virtual bool sendSelect(bool toFile);
  virtual bool spare2(int);
  virtual bool spare3(int);
  virtual bool notifySubmitted();
  virtual bool notifySubmittedAlt();
  // Every text empty, the segments and MAC items dropped.
  virtual void initFields();
  virtual int getStepCode() = 0;
  virtual bool isStepCode(int code) = 0;
  virtual const char* getSubmitReference();

  // A received reply block cut into its fields (each its width, what is left when the text ends earlier; blanks
  // kept), never read past length.
  void readReplyBlock(const char* block, int length);
  // A received quotation record (the second block of a Q102, or a message file's block): its fixed part, MAC
  // items and segments; false, the fields left empty, when it is shorter than the lengths it declares, or a count
  // or length is not a number.
  bool readQuotationRecord(const char* block, int length);

  char appId[9];
  char appVersion[5];
  char refNum[16];
  char refNumExternal[16];
  char quotenum[16];
  char producerLob[3];
  char productCode[3];
  char producerId[7];
  char submittedDate[18];
  char validationDate[18];
  char lastUpdateDate[18];
  char replyCode[7];
  char replyText[61];
  char quotationType[2];
  char macRateCode[17];
  char rbgFlag[2];
  char rbgReplyDate[18];
  char confirmFlag[2];
  char aqiLengthText[6];
  char rbgLengthText[6];
  char userLengthText[6];
  char macCode[17];
  char macItemCountText[3];
  char* macItems = nullptr;
  char* aqiSegment = nullptr;
  char* rbgSegment = nullptr;
  char* userSegment = nullptr;
  int aqiLength = 0;
  int rbgLength = 0;
  int userLength = 0;
  int messageId = 0;

 protected:
  // Not a participant of the bus: only its own sends and their replies reach it.
  CStep();
  void dropSegments();
  // An outgoing message of the code made with the message manager (messageId), the header record and this step's
  // quotation record registered, then sent to XOV or written to path: whether it went out.
  bool sendRecords(const char* code, bool toFile, const char* path);
  // The message released (89).
  void releaseMessage();
  // Releases the message and leaves a reply held until its release on its queue.
  void putBackMessage();
  // A reply of one block: a message made for the code (75), received from XOV by the id, or read from the file
  // when one is given (105), its header texts kept; its block, or null with the message released. A back office
  // that refused the request's logon token answers an S103 in place of the reply: null too, with refusedToken
  // set and the header texts (the refused request's reference) kept.
  const LONGVOID* receiveSingleBlock(const char* code, int receiveId, char* path);
  bool refusedToken = false;
  // The received message's application id, version and reference (98-100), each kept when it fits its field;
  // false when one is missing.
  bool readHeaderTexts(CVoskModel* messages);
};
