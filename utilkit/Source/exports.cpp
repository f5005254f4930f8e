// utilkit's export table: every plain export with the ordinal other deliverables bind it by. Ordinals the
// interface fixes are kept; exports without one get theirs here, once, in the ranges noted per group.
#include "plnexport.h"

#include "Dates.h"
#include "Helpers.h"
#include "Log.h"

// ---- Log writer and failure reporting (1000-1019)
PLN_ORDINAL(1000, Debug);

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
PLN_ORDINAL(1041, AdjustJulianByModPeriods);
PLN_ORDINAL(1042, CalcModPeriodsBetweenJulians);
PLN_ORDINAL(1043, CalcDurBetweenJulians);
PLN_ORDINAL(1044, CalcAgeLastBirthday);
PLN_ORDINAL(1045, CalcAgeNearestBirthday);
PLN_ORDINAL(1046, CalcBirthdayNearestAge);

// ---- Regional settings, number and currency text (1100-1139)

// ---- Numeric and string helpers, text ring (1140-1219)
PLN_ORDINAL(1140, vsGetOne);
PLN_ORDINAL(1141, Strip);

// ---- Times and time stamps (1220-1259)

// ---- Text buffers (1260-1299)

// ---- Value vectors (110-238, fixed)
#include "Vector.h"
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
PLN_ORDINAL(178, VecLLSetBaseDate);
PLN_ORDINAL(179, VecLLGetMode);
PLN_ORDINAL(180, VecLLGetVectorType);
PLN_ORDINAL(181, VecLLAlloc);
PLN_ORDINAL(182, VecContainsCode);
PLN_ORDINAL(183, VecValsConstant);
PLN_ORDINAL(184, VecVecToDBVector);
PLN_ORDINAL(185, VecGetEventRange);
PLN_ORDINAL(186, VecDBVectorToVec);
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
