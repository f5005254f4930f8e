// The start-up routines of illusdesk: the environment, the checks of the installation, the back-office
// platform code and the symbol and type databases. Each check shows its own message; the application object
// runs some of them again.
#pragma once

#include <string>

// The language of the start-up texts: 1 French, anything else English.
int StartupLanguage();

void SetupEnvironment();
// Rate files, rates of the day and branch codes in the rates folder.
bool CheckDataFiles();
// The profile folder and its PROFILE.INI.
bool CheckProfile();
// The data version; when it is not valid the user is told how to convert the data and the process ends.
bool CheckDataVersion();
// The data folder.
bool CheckDataPath();
// The rates folder; when it is not configured or missing the process ends.
void CheckRatesPath();
// The back-office platform code of the configured link: 2 MSM, 1 MQS, 3 INT, -1 none.
int XovPlatformCode();
// 0 when the configured link is exactly "MQS", else non-zero.
int TestMQS();
// The five symbol databases and the six type databases of the run folder.
void LoadDatabases();
// The installed version in the registry; failures are ignored.
void RegisterVersion();

class CGenericObject;

// The back-office services of the start-up and shutdown: the platform, the trace, the session of the messaging
// kit, the bus managers and the quotation exchange's MAC table.
void SetXovPlatform(int code);
void SetXovTrace(int level);
void OpenXovSession();
void CloseXovSession();
void CreateBusManagers();
// Deletes the managers in the order they were made (step, message, data, window); going, when given, is told
// of each just before it is deleted.
void DeleteBusManagers(void (*going)(CGenericObject* manager) = nullptr);
void FillMacCodes();
