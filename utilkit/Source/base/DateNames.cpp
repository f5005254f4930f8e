// English month and weekday names of the regional records (string ids 1024 + i).
#include "plnexport.h"

namespace {
// The runs begin at 1024 (months), 1040 (short months), 1056 (weekdays from Sunday) and 1063
// (short weekdays). An entry's place in its run is the month or weekday number minus one, so March
// is 1024 + 2 = 1026.
const PlnStringEntry kEnglishDateNames[] = {
    {1024, "January"}, {1025, "February"}, {1026, "March"},     {1027, "April"},   {1028, "May"},
    {1029, "June"},    {1030, "July"},     {1031, "August"},    {1032, "September"}, {1033, "October"},
    {1034, "November"}, {1035, "December"},
    {1040, "Jan"}, {1041, "Feb"}, {1042, "Mar"}, {1043, "Apr"}, {1044, "May"}, {1045, "Jun"},
    {1046, "Jul"}, {1047, "Aug"}, {1048, "Sep"}, {1049, "Oct"}, {1050, "Nov"}, {1051, "Dec"},
    {1056, "Sunday"}, {1057, "Monday"}, {1058, "Tuesday"}, {1059, "Wednesday"}, {1060, "Thursday"},
    {1061, "Friday"}, {1062, "Saturday"},
    {1063, "Sun"}, {1064, "Mon"}, {1065, "Tue"}, {1066, "Wed"}, {1067, "Thu"}, {1068, "Fri"}, {1069, "Sat"},
};
PLN_STRINGTABLE(kEnglishDateNames);
}  // namespace
