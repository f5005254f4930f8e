// utilkit's export table: every plain export with the ordinal other deliverables bind it by. Ordinals the
// interface fixes are kept; exports without one get theirs here, once, in the ranges noted per group.
#include "plnexport.h"

#include "Dates.h"
#include "Helpers.h"
#include "Log.h"
#include "Regional.h"
#include "Times.h"

// ---- Log writer and failure reporting (1000-1019)
PLN_ORDINAL(1000, Debug);
// An importer bound by ordinal holds the number and not the name, so a number that moves to
// another function sends that importer to the wrong code without a load error. New rows therefore
// take unused numbers of their group, here 1002 to 1019.
PLN_ORDINAL(1001, _VoskUnhandledExceptionFilter);

// ---- Julian dates, ages and payment-mode periods (1020-1099)
PLN_ORDINAL(1020, DateToJulian);
PLN_ORDINAL(1021, TDateToJulian);
PLN_ORDINAL(1022, JulianToTDate);
PLN_ORDINAL(1023, IsValidTDate);
PLN_ORDINAL(1024, IsTDateNull);
PLN_ORDINAL(1025, SetTDateToNull);
PLN_ORDINAL(1026, GetDayFromJulian);
PLN_ORDINAL(1027, GetMonthNumFromJulian);
PLN_ORDINAL(1028, GetYearFromJulian);
PLN_ORDINAL(1029, GetWeekdayNumFromJulian);
PLN_ORDINAL(1030, GetDaysInMonth);
PLN_ORDINAL(1031, GetDaysInYear);
PLN_ORDINAL(1032, IsLeapYear);
PLN_ORDINAL(1033, IsLeapDay);
PLN_ORDINAL(1034, NumLeapDaysBetweenJulians);
PLN_ORDINAL(1035, GetSystemJulian);
PLN_ORDINAL(1036, GetSystemTDate);
PLN_ORDINAL(1040, PeriodsPerMode);
// The count may be negative: VectorText.cpp passes -1 to get the period before the next change
// point. Counting from a fixed origin differs from stepping: two monthly periods from 31 January
// reach 31 March, but one period from 28 February reaches 28 March.
PLN_ORDINAL(1041, AdjustJulianByModPeriods);
// The count can be negative, and by itself it does not show that the second date falls on a period
// boundary. NextPeriodDate in VectorText.cpp therefore rejects counts below 0 and adds the count
// back to the origin to see whether the same date returns.
PLN_ORDINAL(1042, CalcModPeriodsBetweenJulians);
PLN_ORDINAL(1043, CalcDurBetweenJulians);
PLN_ORDINAL(1044, CalcAgeLastBirthday);
PLN_ORDINAL(1045, CalcAgeNearestBirthday);
PLN_ORDINAL(1046, CalcBirthdayNearestAge);
PLN_ORDINAL(1050, TDateToShortDate);
// Callers must be ready for null or empty text: appendDate in VectorText.cpp writes its no-date
// word for both. The style passed here has to be the one later passed to ShortDateToJulian, 74 for
// the named form and 41 for the numbered one, or written dates may not read back.
PLN_ORDINAL(1051, JulianToShortDate);
PLN_ORDINAL(1052, TDateToLongDate);
PLN_ORDINAL(1053, JulianToLongDate);
PLN_ORDINAL(1054, ShortDateToTDate);
// A result of 0 means success, and the date comes back through the pointer. readDate in
// VectorText.cpp turns any other result into VEC_NO_DATE.
PLN_ORDINAL(1055, ShortDateToJulian);
PLN_ORDINAL(1056, LongDateToTDate);
PLN_ORDINAL(1057, LongDateToJulian);
PLN_ORDINAL(1058, MonthNumToMonth);
PLN_ORDINAL(1059, MonthToMonthNum);
PLN_ORDINAL(1060, WeekdayNumToWeekday);
PLN_ORDINAL(1061, CreateShortDateSample);
PLN_ORDINAL(1062, CreateLongDateSample);
PLN_ORDINAL(1063, GetShortDateOrder);
PLN_ORDINAL(1064, GetShortDateStyle);
PLN_ORDINAL(1065, GetLongDateOrder);
PLN_ORDINAL(1066, GetLongDateStyle);
PLN_ORDINAL(1067, GetMaxShortDateLength);
PLN_ORDINAL(1068, GetMaxMonthLength);
PLN_ORDINAL(1069, GetMaxWeekdayLength);
PLN_ORDINAL(1070, GetMaxLongDateLength);

// ---- Regional settings, number and currency text (1100-1139)
PLN_ORDINAL(1100, GetWinIniCountryInt);
PLN_ORDINAL(1101, GetWinIniLanguageInt);
PLN_ORDINAL(1102, GetMeasurementSystem);
PLN_ORDINAL(1103, GetListSeparator);
PLN_ORDINAL(1104, StringToDouble);
PLN_ORDINAL(1105, StringToDoubleRR);
PLN_ORDINAL(1106, CurrencyToDouble);
PLN_ORDINAL(1107, CurrencyToDoubleRR);
PLN_ORDINAL(1108, DoubleToString);
PLN_ORDINAL(1109, DoubleToCurrency);
PLN_ORDINAL(1110, CreateNumberSample);
PLN_ORDINAL(1111, RoundReal);

// ---- Numeric and string helpers, text ring (1140-1219)
PLN_ORDINAL(1140, vsGetOne);
PLN_ORDINAL(1141, Strip);
PLN_ORDINAL(1142, ExpPower);
PLN_ORDINAL(1143, ExpPowerRR);
PLN_ORDINAL(1144, FutVal);
PLN_ORDINAL(1145, FutValRR);
PLN_ORDINAL(1146, FutValAnn);
PLN_ORDINAL(1147, FutValAnnRR);
PLN_ORDINAL(1148, DoubleMax);
PLN_ORDINAL(1149, DoubleMaxRR);
PLN_ORDINAL(1150, DoubleMin);
PLN_ORDINAL(1151, DoubleMinRR);
PLN_ORDINAL(1152, IntMax);
// PLN_ORDINAL_AS exports a function under a second name, so LongIntMax has its own ordinal but
// runs IntMax. A change to IntMax's parameters or result changes both exports.
PLN_ORDINAL_AS(1153, "LongIntMax", IntMax);
PLN_ORDINAL(1154, IntMin);
PLN_ORDINAL_AS(1155, "LongIntMin", IntMin);
PLN_ORDINAL(1156, WordMax);
PLN_ORDINAL(1157, WordMin);
PLN_ORDINAL(1158, ByteMax);
PLN_ORDINAL(1159, ByteMin);
PLN_ORDINAL(1160, ShortIntMax);
PLN_ORDINAL(1161, ShortIntMin);
PLN_ORDINAL(1162, DoubleIff);
PLN_ORDINAL(1163, DoubleIffRR);
PLN_ORDINAL(1164, IntIff);
PLN_ORDINAL_AS(1165, "LongIntIff", IntIff);
// One body serves five names: IntIff, LongIntIff, PointerIff, StrIff and WordIff. Changing the
// width of IntIff's parameters or result changes the pointer and string forms as well.
PLN_ORDINAL_AS(1166, "PointerIff", IntIff);
PLN_ORDINAL_AS(1167, "StrIff", IntIff);
PLN_ORDINAL_AS(1168, "WordIff", IntIff);
PLN_ORDINAL(1169, ByteIff);
PLN_ORDINAL_AS(1170, "ShortIntIff", ByteIff);
PLN_ORDINAL(1171, SwapDouble);
PLN_ORDINAL(1172, SwapInt);
PLN_ORDINAL_AS(1173, "SwapLongInt", SwapInt);
PLN_ORDINAL_AS(1174, "SwapWord", SwapInt);
PLN_ORDINAL(1175, SwapPointer);
PLN_ORDINAL(1176, SwapByte);
PLN_ORDINAL(1177, RecordComp);
PLN_ORDINAL(1178, RunAProgram);
PLN_ORDINAL(1179, ExtractVersionInfo);
PLN_ORDINAL(1180, vsCopy);
PLN_ORDINAL(1181, vsCat);
PLN_ORDINAL(1182, vsPasStr);
PLN_ORDINAL(1183, vsLoadStr);
PLN_ORDINAL(1184, vsLoadStrEx);
PLN_ORDINAL(1185, vsPrintf1);
PLN_ORDINAL(1186, vsPrintf2);
PLN_ORDINAL(1187, vsPrintf3);
PLN_ORDINAL(1188, vsPrintf4);
PLN_ORDINAL(1189, vsPrintf5);
PLN_ORDINAL(1190, StrIt);
PLN_ORDINAL(1191, StrItB);
PLN_ORDINAL(1192, StrItZ);
PLN_ORDINAL(1193, Trim);

// ---- Times and time stamps (1220-1259)
PLN_ORDINAL(1220, GetSystemTTime);
PLN_ORDINAL(1221, SetTTimeToNull);
PLN_ORDINAL(1222, IsTTimeNull);
PLN_ORDINAL(1223, IsValidTTime);
PLN_ORDINAL(1224, TTimeToSeconds);
PLN_ORDINAL(1225, SecondsToTTime);
PLN_ORDINAL(1226, TDateTTimeToIsdTStamp);
PLN_ORDINAL(1227, IsdTStampToTDateTTime);
PLN_ORDINAL(1228, TimeToTTime);
PLN_ORDINAL(1229, TTimeToTime);
PLN_ORDINAL(1230, CreateTimeSample);
PLN_ORDINAL(1231, GetMaxTimeLength);

// ---- Text buffers (1260-1299)

// ---- Rate files, engine messages, tax layers, product rules (1600-1699; RULE_PMRenderVector 410, fixed)
#include "ZT1RATE.h"
PLN_ORDINAL(1600, RATEIO_Initialize);
PLN_ORDINAL(1601, RATEIO_Read_Table);
PLN_ORDINAL(1602, RATEIO_Terminate);
#include "TaxLayers.h"
// The tax layer rows run without a gap from 1610 to 1639, while 1603 to 1609 are unused after the
// rate file rows, so a further rate function can take 1603 and leave every existing number in
// place.
PLN_ORDINAL(1610, ZT_LAWC_Initialize);
PLN_ORDINAL(1611, ZT_LAWC_Terminate);
PLN_ORDINAL(1612, ZT_LAWC_AddCoverage);
PLN_ORDINAL(1613, ZT_LAWC_DeleteCoverage);
PLN_ORDINAL(1614, ZT_LAWC_DeleteAllCoverages);
PLN_ORDINAL(1615, ZT_LAWC_SetNCPIFactors);
PLN_ORDINAL(1616, ZT_LAWC_GrabNCPI);
PLN_ORDINAL(1617, ZT_LAWC_SetExemptFactors);
PLN_ORDINAL(1618, ZT_LAWC_AddLayer);
PLN_ORDINAL(1619, ZT_LAWC_ResetLayers);
PLN_ORDINAL(1620, ZT_LAWC_ReduceLayers);
PLN_ORDINAL(1621, ZT_LAWC_ReduceLayer1);
PLN_ORDINAL(1622, ZT_LAWC_FlushLayers);
PLN_ORDINAL(1623, ZT_LAWC_ExemptLimit);
PLN_ORDINAL(1624, ZT_LAWC_RiderExemptLimit);
PLN_ORDINAL(1625, ZT_LAWC_250PercentLimit);
PLN_ORDINAL(1626, ZT_LAWC_ACBAdd);
PLN_ORDINAL(1627, ZT_LAWC_ACBReduce);
PLN_ORDINAL(1628, ZT_LAWC_FlushACB);
PLN_ORDINAL(1629, ZT_LAWC_GrabACB);
PLN_ORDINAL(1630, ZT_LAWC_AdjustSetBackPct);
PLN_ORDINAL(1631, ZT_LAWC_TaxPortion_With);
PLN_ORDINAL(1632, ZT_LAWC_GrossUp_With);
PLN_ORDINAL(1633, ZT_LAWC_CalcCapitalGain);
PLN_ORDINAL(1634, ZT_LAWC_CalcRecapture);
PLN_ORDINAL(1635, ZT_LAWC_CalcExemptionAvailable);
PLN_ORDINAL(1636, ZT_LAWC_CalcTaxableCapitalGain);
PLN_ORDINAL(1637, ZT_LAWC_Snapshot);
PLN_ORDINAL(1638, ZT_LAWC_Rewind);
PLN_ORDINAL(1639, ZT_LAWC_DestroySnapshot);

// ---- Value vectors (110-238, fixed)
#include "Vector.h"
// Events are walked by passing the last date back in until VEC_NO_DATE returns. The result lies
// after the given date, so elementsOf in VectorText.cpp starts at the base date less 1: with base
// 1000 it passes 999, and an event on 1000 itself is still found.
PLN_ORDINAL(110, VecGetNextEvent);
PLN_ORDINAL(111, VecCompress);
PLN_ORDINAL(112, VecBinaryOp);
PLN_ORDINAL(113, VecUnaryOp);
PLN_ORDINAL(114, VecScalarOp);
PLN_ORDINAL(115, VecReplaceSelectedVals);
PLN_ORDINAL(116, VecOverlay);
PLN_ORDINAL(117, VecCopy);
PLN_ORDINAL(118, VecEqual);
PLN_ORDINAL(119, VecSetValRangeD);
PLN_ORDINAL(120, VecSetValRangeP);
PLN_ORDINAL(121, VecGetDateP);
PLN_ORDINAL(122, VecGetCodeP);
PLN_ORDINAL(123, VecGetValP);
PLN_ORDINAL(124, VecSetValP);
PLN_ORDINAL(125, VecGetCodeD);
PLN_ORDINAL(126, VecAddValD);
PLN_ORDINAL(127, VecGetValD);
// DIDU_TextToVector takes a zero result as a full vector and ends the current run there, but still
// goes on to read the next run.
PLN_ORDINAL(128, VecSetValD);
PLN_ORDINAL(129, VecGetExtraKeyCount);
PLN_ORDINAL(130, VecFindExtraKeyByString);
PLN_ORDINAL(131, VecFindExtraKeyByCode);
PLN_ORDINAL(132, VecFindExtraKeyByKey);
PLN_ORDINAL(133, VecGetExtraKey);
PLN_ORDINAL(134, VecSetExtraKey);
PLN_ORDINAL(135, VecGetFormatting);
PLN_ORDINAL(136, VecSetFormatting);
PLN_ORDINAL(137, VecGetHeading);
PLN_ORDINAL(138, VecSetHeading);
PLN_ORDINAL(139, VecGetId);
PLN_ORDINAL(140, VecSetId);
PLN_ORDINAL(141, VecGetProspectionOpt);
PLN_ORDINAL(142, VecSetProspectionOpt);
PLN_ORDINAL(143, VecGetPropagationOpt);
PLN_ORDINAL(144, VecSetPropagationOpt);
PLN_ORDINAL(145, VecGetRetrospectionOpt);
PLN_ORDINAL(146, VecSetRetrospectionOpt);
PLN_ORDINAL(147, VecGetTimingOpt);
PLN_ORDINAL(148, VecSetTimingOpt);
PLN_ORDINAL(149, VecGetEndDate);
PLN_ORDINAL(150, VecGetBaseDate);
PLN_ORDINAL(151, VecGetInitialCode);
PLN_ORDINAL(152, VecSetInitialCode);
PLN_ORDINAL(153, VecGetInitialValue);
PLN_ORDINAL(154, VecSetInitialValue);
PLN_ORDINAL(155, VecGetQuantizationOpt);
PLN_ORDINAL(156, VecSetQuantizationOpt);
PLN_ORDINAL(157, VecGetVersion);
PLN_ORDINAL(158, VecDestroy);
PLN_ORDINAL(159, VecCreate);
PLN_ORDINAL(160, VecLLSetPhyCountAvail);
PLN_ORDINAL(161, VecLLGetPhyCountAvail);
PLN_ORDINAL(162, VecLLSetPhyCountUsed);
PLN_ORDINAL(163, VecLLGetPhyCountUsed);
PLN_ORDINAL(164, VecLLGetLogCount);
PLN_ORDINAL(165, VecLLValsConstant);
PLN_ORDINAL(166, VecLLValsEqual);
PLN_ORDINAL(167, VecLLConvert);
PLN_ORDINAL(168, VecLLGetDateP);
PLN_ORDINAL(169, VecLLSetValP);
PLN_ORDINAL(170, VecLLGetCodeI);
PLN_ORDINAL(171, VecLLSetCodeI);
PLN_ORDINAL(172, VecLLGetDateI);
PLN_ORDINAL(173, VecLLSetDateI);
PLN_ORDINAL(174, VecLLGetValI);
PLN_ORDINAL(175, VecLLSetValI);
PLN_ORDINAL(176, VecLLGetCodeP);
PLN_ORDINAL(177, VecLLGetValP);
// With a forced length, DIDU_TextToVector calls this once, just before it stores index 0, so that
// index 0 stands for the first date it stores.
PLN_ORDINAL(178, VecLLSetBaseDate);
PLN_ORDINAL(179, VecLLGetMode);
PLN_ORDINAL(180, VecLLGetVectorType);
PLN_ORDINAL(181, VecLLAlloc);
PLN_ORDINAL(182, VecContainsCode);
PLN_ORDINAL(183, VecValsConstant);
PLN_ORDINAL(184, VecVecToDBVector);
PLN_ORDINAL(185, VecGetEventRange);
PLN_ORDINAL(186, VecDBVectorToVec);
// The numbers of this group are fixed by the interface, so its gaps (187 to 201, 213, 220 to 229
// and 231 to 236) are not spare numbers to hand out, as gaps in the groups numbered here are.
PLN_ORDINAL(202, VecGetValCodeP);
PLN_ORDINAL(203, VecGetValCodeD);
PLN_ORDINAL(204, VecLLGetValCodeI);
PLN_ORDINAL(205, VecLLGetValCodeP);
PLN_ORDINAL(206, VecGetStartDateControl);
PLN_ORDINAL(207, VecSetStartDateControl);
PLN_ORDINAL(208, VecGetEndDateControl);
PLN_ORDINAL(209, VecSetEndDateControl);
PLN_ORDINAL(210, VecSetCodesOnlyFlag);
PLN_ORDINAL(211, VecGetCodesOnlyFlag);
PLN_ORDINAL(212, VecSetExtraKeyCount);
PLN_ORDINAL(214, VecCodesConstant);
PLN_ORDINAL(215, VecGetInitialValueRR);
PLN_ORDINAL(216, VecGetValDRR);
PLN_ORDINAL(217, VecGetValPRR);
PLN_ORDINAL(218, VecLLGetValPRR);
PLN_ORDINAL(219, VecLLGetValIRR);
PLN_ORDINAL(230, VecSize);
PLN_ORDINAL(237, VecLen);
PLN_ORDINAL(238, VecVals);
