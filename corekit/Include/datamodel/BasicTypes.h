// The basic type table "BASIC.TYP": the type words that symbol and type definition files (.CTL, .TCC) and the
// report language's @DEFINE write after a symbol's id, and the type codes they stand for. A type code selects
// the symbol's value class and its dialog control. This list is the one source of the words: the installed
// BASIC.TYP (sample/run/BASIC.TYP) holds exactly these rows in this order, which a test checks.
#pragma once

// Type codes by what they hold (and, in dialogs, the control that edits them).
enum BasicTypeCode : int {
  kTcVector = 1,           // year-by-year vector; no control
  kTcCheckBox = 10,        // yes/no, check box
  kTcString = 15,          // text, pattern edit
  kTcInteger = 16,         // integer, numeric edit
  kTcDate = 17,            // date, date edit
  kTcDouble = 18,          // real number, numeric edit
  kTcCurrency = 19,        // currency amount, currency edit
  kTcPercent = 20,         // percentage (0.125 is 12.5 %), percent edit
  kTcBlob = 100,           // block of bytes; no control
  kTcRadio = 102,          // yes/no, radio button of a group
  kTcCodeList = 103,       // code from a type-code set, list box
  kTcCodeCombo = 104,      // code from a type-code set, combo box
  kTcQuery = 106,          // nested data manager (a record or record set); no control
  kTcLong = 108,           // long integer, numeric edit
  kTcTypeCode = 111,       // code from a type-code set; no control
  kTcButton = 113,         // command button; no value
  kTcStatic = 116,         // integer shown as static text; the type of a definition that names none
  kTcLabel = 117,          // integer; static control keeping its template text
  kTcHidden = 118,         // integer; no control
  kTcPicture = 121,        // name of a bitmap file, picture control
  kTcQueryList = 122,      // chosen records of a query, query list box
  kTcSpinner = 124,        // integer stepped by a spinner
  kTcCodeEditCombo = 125,  // code from a type-code set, editable combo box
  kTcGrid = 127,           // grid record set, record grid
  kTcQueryCombo = 129,     // chosen record of a query, query combo box
  kTcQueryEditCombo = 146, // chosen record of a query, editable query combo box
};

// Texts are Windows-1252.
struct DBasicType {
  const char* name;  // the type word (compared without regard to case)
  int code;
  const char* english;
  const char* french;
};

inline constexpr DBasicType kBasicTypes[] = {
    {"VECTOR", kTcVector, "Vector", "Vecteur"},
    {"CHECKBOX", kTcCheckBox, "Yes or no", "Oui ou non"},
    {"STRING", kTcString, "Text", "Texte"},
    {"INTEGER", kTcInteger, "Integer", "Entier"},
    {"DATE", kTcDate, "Date", "Date"},
    {"DOUBLE", kTcDouble, "Number", "Nombre"},
    {"CURRENCY", kTcCurrency, "Amount", "Montant"},
    {"PERCENT", kTcPercent, "Percentage", "Pourcentage"},
    {"BLOB", kTcBlob, "Data block", "Bloc de donn\xE9""es"},
    {"RADIO", kTcRadio, "Choice of a group", "Choix d'un groupe"},
    {"CODELIST", kTcCodeList, "Code from a list", "Code d'une liste"},
    {"CODECOMBO", kTcCodeCombo, "Code from a drop-down list", "Code d'une liste d\xE9roulante"},
    {"QUERY", kTcQuery, "Nested data", "Donn\xE9""es imbriqu\xE9""es"},
    {"LONG", kTcLong, "Long integer", "Entier long"},
    {"TYPECODE", kTcTypeCode, "Code", "Code"},
    {"BUTTON", kTcButton, "Button", "Bouton"},
    {"STATIC", kTcStatic, "Shown integer", "Entier affich\xE9"},
    {"LABEL", kTcLabel, "Label", "\xC9tiquette"},
    {"HIDDEN", kTcHidden, "Hidden integer", "Entier cach\xE9"},
    {"PICTURE", kTcPicture, "Picture file", "Fichier d'image"},
    {"QUERYLIST", kTcQueryList, "Records from a list", "Fiches d'une liste"},
    {"SPINNER", kTcSpinner, "Stepped integer", "Entier \xE0 pas"},
    {"CODEEDITCOMBO", kTcCodeEditCombo, "Code or text", "Code ou texte"},
    {"GRID", kTcGrid, "Grid", "Grille"},
    {"QUERYCOMBO", kTcQueryCombo, "Record from a drop-down list", "Fiche d'une liste d\xE9roulante"},
    {"QUERYEDITCOMBO", kTcQueryEditCombo, "Record or text", "Fiche ou texte"},
};
