// French month and weekday names of the regional records: language 4 (the system's French), string ids
// 4 x 1024 + i. Windows-1252 text.
#include "plnexport.h"

namespace {
const PlnStringEntry kFrenchDateNames[] = {
    {4096, "janvier"}, {4097, "f\xe9vrier"}, {4098, "mars"},      {4099, "avril"},    {4100, "mai"},
    {4101, "juin"},    {4102, "juillet"},    {4103, "ao\xfbt"},   {4104, "septembre"}, {4105, "octobre"},
    {4106, "novembre"}, {4107, "d\xe9" "cembre"},
    {4112, "janv"}, {4113, "f\xe9vr"}, {4114, "mars"}, {4115, "avr"},  {4116, "mai"},  {4117, "juin"},
    {4118, "juil"}, {4119, "ao\xfbt"}, {4120, "sept"}, {4121, "oct"}, {4122, "nov"}, {4123, "d\xe9" "c"},
    {4128, "dimanche"}, {4129, "lundi"}, {4130, "mardi"}, {4131, "mercredi"}, {4132, "jeudi"},
    {4133, "vendredi"}, {4134, "samedi"},
    {4135, "dim"}, {4136, "lun"}, {4137, "mar"}, {4138, "mer"}, {4139, "jeu"}, {4140, "ven"}, {4141, "sam"},
};
PLN_STRINGTABLE(kFrenchDateNames);
}  // namespace
