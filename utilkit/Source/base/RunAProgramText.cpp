// The texts of RunAProgram's error box: 119 the first line (the command line goes in for %s), 100-118 what
// the starter's code means, 120 the title. English at 1024 + id, French at 4096 + id
// (language 4).
#include "plnexport.h"

namespace {

const PlnStringEntry kProgramStartTexts[] = {
    {1124, "The system is out of memory or resources, or the program file is damaged."},
    {1125, "The program file was not found."},
    {1126, "The folder of the program was not found."},
    {1127, "Access to the program file was denied."},
    {1128, "A library of the program needs separate data for each task."},
    {1129, "The memory control blocks were destroyed."},
    {1130, "The program needs another version of the operating system."},
    {1131, "The program file is not a valid program."},
    {1132, "The program was made for another operating system."},
    {1133, "The program was made for MS-DOS 4.0."},
    {1134, "The type of the program file is unknown."},
    {1135, "A real-mode program cannot be started."},
    {1136, "A second copy of a program with writable data segments cannot be started."},
    {1137, "A second copy of a program that uses libraries that cannot be shared cannot be started."},
    {1138, "The program can only run in protected mode."},
    {1139, "The program file is compressed and must be expanded first."},
    {1140, "A library that the program needs is not valid."},
    {1141, "The program needs the 32-bit extensions of Windows."},
    {1142, "The program could not be started for an unknown reason."},
    {1143, "The program %s could not be started.\n\n"},
    {1144, "Program start"},
    {4196, "La m\351moire ou les ressources du syst\350me sont \351puis\351es, ou le fichier du programme est endommag\351."},
    {4197, "Le fichier du programme est introuvable."},
    {4198, "Le dossier du programme est introuvable."},
    {4199, "L'acc\350s au fichier du programme a \351t\351 refus\351."},
    {4200, "Une biblioth\350que du programme exige des donn\351es distinctes pour chaque t\342che."},
    {4201, "Les blocs de contr\364le de la m\351moire ont \351t\351 d\351truits."},
    {4202, "Le programme exige une autre version du syst\350me d'exploitation."},
    {4203, "Le fichier du programme n'est pas un programme valide."},
    {4204, "Le programme a \351t\351 con\347u pour un autre syst\350me d'exploitation."},
    {4205, "Le programme a \351t\351 con\347u pour MS-DOS 4.0."},
    {4206, "Le type du fichier du programme est inconnu."},
    {4207, "Un programme en mode r\351el ne peut pas \352tre lanc\351."},
    {4208, "Une deuxi\350me copie d'un programme aux segments de donn\351es modifiables ne peut pas \352tre lanc\351e."},
    {4209, "Une deuxi\350me copie d'un programme qui utilise des biblioth\350ques non partageables ne peut pas \352tre lanc\351e."},
    {4210, "Le programme ne peut s'ex\351cuter qu'en mode prot\351g\351."},
    {4211, "Le fichier du programme est compress\351 et doit d'abord \352tre d\351compress\351."},
    {4212, "Une biblioth\350que dont le programme a besoin n'est pas valide."},
    {4213, "Le programme exige les extensions 32 bits de Windows."},
    {4214, "Le programme n'a pas pu \352tre lanc\351 pour une raison inconnue."},
    {4215, "Le programme %s n'a pas pu \352tre lanc\351.\n\n"},
    {4216, "Lancement de programme"},
};

}  // namespace

PLN_STRINGTABLE(kProgramStartTexts);
