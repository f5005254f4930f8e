// The message-queue calls (MQI) of the client library mqic32, over an embedded queue manager or a RabbitMQ broker.
//
// The calls, their argument order and the reason codes the link relies on are those of the published interface;
// the structures hold the fields the link sets, laid out in our own way (callers fill them by name, starting from
// the MQ*_DEFAULT initialisers). The environment chooses the back end at MQCONN: MQSERVER empty, the embedded
// queue manager over the spool folder MQDATA; MQSERVER "amqps://USER@HOST:PORT/VHOST" (TLS, the broker verified
// against MQSSLCAFILE's authorities or the system's) or "amqp://..." (the loopback only, unless MQPLAINREMOTE
// allows another host in so many words), the broker, whose password is read from the owner-only file MQCHLTAB
// names.
#pragma once

#include <stdint.h>

#define PLN_MQI_EXPORT __attribute__((visibility("default")))

typedef int32_t MQLONG;
typedef MQLONG* PMQLONG;
typedef MQLONG MQHCONN;
typedef MQHCONN* PMQHCONN;
typedef MQLONG MQHOBJ;
typedef MQHOBJ* PMQHOBJ;
typedef char MQCHAR;
typedef MQCHAR* PMQCHAR;
typedef unsigned char MQBYTE;
typedef MQBYTE MQBYTE24[24];
typedef void* PMQVOID;

#define MQ_Q_NAME_LENGTH 48
#define MQ_Q_MGR_NAME_LENGTH 48
#define MQ_USER_ID_LENGTH 12
#define MQ_FORMAT_LENGTH 8
#define MQ_MSG_ID_LENGTH 24
#define MQ_CORREL_ID_LENGTH 24

#define MQHC_UNUSABLE_HCONN (-1)
#define MQHO_UNUSABLE_HOBJ (-1)

// Completion codes
#define MQCC_OK 0
#define MQCC_WARNING 1
#define MQCC_FAILED 2

// Reasons. As published: none, already connected, connection broken, no message, truncated and accepted,
// truncated (the message stays), queue manager stopping, TLS failed, and the handle, option and name errors below.
#define MQRC_NONE 0
#define MQRC_ALREADY_CONNECTED 2002
#define MQRC_BUFFER_LENGTH_ERROR 2005
#define MQRC_CONNECTION_BROKEN 2009
#define MQRC_HCONN_ERROR 2018
#define MQRC_HOBJ_ERROR 2019
#define MQRC_NOT_AUTHORIZED 2035
#define MQRC_NOT_OPEN_FOR_BROWSE 2036
#define MQRC_NOT_OPEN_FOR_INPUT 2037
#define MQRC_NOT_OPEN_FOR_OUTPUT 2039
#define MQRC_NO_MSG_AVAILABLE 2033
#define MQRC_OPTIONS_ERROR 2046
#define MQRC_Q_MGR_NOT_AVAILABLE 2059
#define MQRC_TRUNCATED_MSG_ACCEPTED 2079
#define MQRC_TRUNCATED_MSG_FAILED 2080
#define MQRC_UNKNOWN_OBJECT_NAME 2085
#define MQRC_Q_MGR_STOPPING 2162
#define MQRC_SSL_INITIALIZATION_ERROR 2393
// Ours: the spool or the broker failed in a way the published codes do not name (a file or socket error, a
// refused publish); a setting that does not read (MQSERVER, the MQCHLTAB file); the message too long to keep.
#define MQRC_RESOURCE_PROBLEM 2102
#define MQRC_ENVIRONMENT_ERROR 2012
#define MQRC_SECURITY_ERROR 2063
#define MQRC_DATA_LENGTH_ERROR 2010
#define MQRC_MSG_TOO_BIG_FOR_Q 2030

// MQOPEN options
#define MQOO_INPUT_AS_Q_DEF 0x00000001
#define MQOO_INPUT_SHARED 0x00000002
#define MQOO_INPUT_EXCLUSIVE 0x00000004
#define MQOO_BROWSE 0x00000008
#define MQOO_OUTPUT 0x00000010
#define MQOO_ALTERNATE_USER_AUTHORITY 0x00001000
#define MQOO_FAIL_IF_QUIESCING 0x00002000

// MQCLOSE options
#define MQCO_NONE 0

// Message types, persistence, expiry, priority, encoding, formats
#define MQMT_REQUEST 1
#define MQMT_REPLY 2
#define MQMT_DATAGRAM 8
#define MQPER_NOT_PERSISTENT 0
#define MQPER_PERSISTENT 1
#define MQEI_UNLIMITED (-1)
#define MQPRI_PRIORITY_AS_Q_DEF (-1)
#define MQENC_NATIVE 546
#define MQFMT_NONE "        "
#define MQFMT_STRING "MQSTR   "

// MQPUT and MQPUT1 options
#define MQPMO_SYNCPOINT 0x00000002
#define MQPMO_NO_SYNCPOINT 0x00000004
#define MQPMO_ALTERNATE_USER_AUTHORITY 0x00001000
#define MQPMO_FAIL_IF_QUIESCING 0x00002000

// MQGET options and wait interval
#define MQGMO_NO_WAIT 0x00000000
#define MQGMO_WAIT 0x00000001
#define MQGMO_SYNCPOINT 0x00000002
#define MQGMO_NO_SYNCPOINT 0x00000004
#define MQGMO_BROWSE_FIRST 0x00000010
#define MQGMO_BROWSE_NEXT 0x00000020
#define MQGMO_ACCEPT_TRUNCATED_MSG 0x00000040
#define MQGMO_FAIL_IF_QUIESCING 0x00002000
#define MQGMO_CONVERT 0x00004000
#define MQWI_UNLIMITED (-1)

// Object descriptor: the queue and the user the call acts for.
typedef struct tagMQOD {
  MQCHAR ObjectName[MQ_Q_NAME_LENGTH];          // blank- or NUL-padded queue name
  MQCHAR ObjectQMgrName[MQ_Q_MGR_NAME_LENGTH];  // not used
  MQCHAR AlternateUserId[MQ_USER_ID_LENGTH];    // recorded with each message put (no right is checked)
} MQOD;
typedef MQOD* PMQOD;
#define MQOD_DEFAULT {{0}, {0}, {0}}

// Message descriptor: set by the caller of a put, filled by a get (MsgId and CorrelId also select a get when they
// are not zero).
typedef struct tagMQMD {
  MQLONG MsgType;      // MQMT_*
  MQLONG Expiry;       // tenths of a second, or MQEI_UNLIMITED; a get answers what is left
  MQLONG Encoding;     // kept and handed back
  MQLONG CodedCharSetId;
  MQCHAR Format[MQ_FORMAT_LENGTH];
  MQLONG Priority;     // 0 to 9, or MQPRI_PRIORITY_AS_Q_DEF (0)
  MQLONG Persistence;  // MQPER_*
  MQBYTE24 MsgId;      // a put answers the id it assigned (when zero on entry)
  MQBYTE24 CorrelId;
  MQCHAR ReplyToQ[MQ_Q_NAME_LENGTH];
  MQCHAR ReplyToQMgr[MQ_Q_MGR_NAME_LENGTH];
  MQCHAR UserIdentifier[MQ_USER_ID_LENGTH];  // a get answers the putter's alternate user id
} MQMD;
typedef MQMD* PMQMD;
#define MQMD_DEFAULT {MQMT_DATAGRAM, MQEI_UNLIMITED, MQENC_NATIVE, 0, {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, \
                      MQPRI_PRIORITY_AS_Q_DEF, MQPER_NOT_PERSISTENT, {0}, {0}, {0}, {0}, {0}}

typedef struct tagMQPMO {
  MQLONG Options;  // MQPMO_*
} MQPMO;
typedef MQPMO* PMQPMO;
#define MQPMO_DEFAULT {MQPMO_NO_SYNCPOINT}

typedef struct tagMQGMO {
  MQLONG Options;       // MQGMO_*
  MQLONG WaitInterval;  // milliseconds, or MQWI_UNLIMITED, with MQGMO_WAIT
} MQGMO;
typedef MQGMO* PMQGMO;
#define MQGMO_DEFAULT {MQGMO_NO_WAIT, 0}

#ifdef __cplusplus
extern "C" {
#endif

PLN_MQI_EXPORT void MQCONN(PMQCHAR QMgrName, PMQHCONN Hconn, PMQLONG CompCode, PMQLONG Reason);
PLN_MQI_EXPORT void MQDISC(PMQHCONN Hconn, PMQLONG CompCode, PMQLONG Reason);
PLN_MQI_EXPORT void MQOPEN(MQHCONN Hconn, PMQVOID ObjDesc, MQLONG Options, PMQHOBJ Hobj, PMQLONG CompCode,
                           PMQLONG Reason);
PLN_MQI_EXPORT void MQCLOSE(MQHCONN Hconn, PMQHOBJ Hobj, MQLONG Options, PMQLONG CompCode, PMQLONG Reason);
PLN_MQI_EXPORT void MQPUT(MQHCONN Hconn, MQHOBJ Hobj, PMQVOID MsgDesc, PMQVOID PutMsgOpts, MQLONG BufferLength,
                          PMQVOID Buffer, PMQLONG CompCode, PMQLONG Reason);
PLN_MQI_EXPORT void MQPUT1(MQHCONN Hconn, PMQVOID ObjDesc, PMQVOID MsgDesc, PMQVOID PutMsgOpts,
                           MQLONG BufferLength, PMQVOID Buffer, PMQLONG CompCode, PMQLONG Reason);
PLN_MQI_EXPORT void MQGET(MQHCONN Hconn, MQHOBJ Hobj, PMQVOID MsgDesc, PMQVOID GetMsgOpts, MQLONG BufferLength,
                          PMQVOID Buffer, PMQLONG DataLength, PMQLONG CompCode, PMQLONG Reason);
PLN_MQI_EXPORT void MQCMIT(MQHCONN Hconn, PMQLONG CompCode, PMQLONG Reason);
PLN_MQI_EXPORT void MQBACK(MQHCONN Hconn, PMQLONG CompCode, PMQLONG Reason);

#ifdef __cplusplus
}
#endif
