// The shared tables of every product line: the session's proposal list, producers, clients, catalogues, the
// global settings and the investor profile. Each entry: name, symbol id, type word, English and French
// descriptions.

#define SHPROPKS // the proposal list: one entry per stored proposal
PROPRECID 1190 LONG "Record in the family set" "Fiche dans la famille"
PROPCREATED 1191 DATE "Created" "Créée"
PROPFULLNAME 1192 STRING "Client name" "Nom du client"
PROPMODIFIED 1194 DATE "Modified" "Modifiée"
PROPNAME 1196 STRING "Proposal name" "Nom de la soumission"
PROPTYPE 1197 INTEGER "Product type" "Type de produit"
PROPREFNO 1343 STRING "Reference number" "Numéro de référence"
PROPSTATE 1345 INTEGER "State" "État"
PROPSUBMITTED 1346 INTEGER "Submitted" "Soumise"
PROPSTATUS 1347 STRING "Status" "Statut"
PROPSUBDATE 1353 DATE "Submission date" "Date de soumission"
PROPSUBTIME 1354 STRING "Submission time" "Heure de soumission"
#end

#define SHAGENT // a producer; the record id is the producer's id
AGNUMBER 1018 STRING "Producer number" "Numéro du producteur"
AGBRANCH 1022 STRING "Branch" "Succursale"
AGFAX 1025 STRING "Fax" "Télécopieur"
AGPHONE 1027 STRING "Business phone" "Téléphone au bureau"
AGFIRST 1029 STRING "First name" "Prénom"
AGLAST 1032 STRING "Last name" "Nom"
AGMIDDLE 1033 STRING "Middle name" "Second prénom"
AGDIGIT 1413 INTEGER "Reference digit" "Chiffre de référence"
AGREFNO 1414 LONG "Proposal counter" "Compteur des soumissions"
AGCOUNTER 1415 LONG "Reference counter" "Compteur des références"
AGPREF1763 1763 INTEGER "Preference 1" "Préférence 1"
AGPREF1764 1764 INTEGER "Preference 2" "Préférence 2"
AGPREF1765 1765 INTEGER "Preference 3" "Préférence 3"
AGPREF1766 1766 INTEGER "Preference 4" "Préférence 4"
AGPREF1767 1767 INTEGER "Preference 5" "Préférence 5"
AGPREF1768 1768 INTEGER "Preference 6" "Préférence 6"
AGPREF1769 1769 INTEGER "Preference 7" "Préférence 7"
AGPREF1770 1770 INTEGER "Preference 8" "Préférence 8"
AGPREF1771 1771 INTEGER "Preference 9" "Préférence 9"
AGPREF1772 1772 INTEGER "Preference 10" "Préférence 10"
AGPREF1773 1773 INTEGER "Preference 11" "Préférence 11"
AGPREF1774 1774 INTEGER "Preference 12" "Préférence 12"
AGPREF1775 1775 INTEGER "Preference 13" "Préférence 13"
AGPREF1776 1776 INTEGER "Preference 14" "Préférence 14"
AGPREF1777 1777 INTEGER "Preference 15" "Préférence 15"
AGPREF1778 1778 INTEGER "Preference 16" "Préférence 16"
AGPREF1779 1779 INTEGER "Preference 17" "Préférence 17"
AGPREF1780 1780 INTEGER "Preference 18" "Préférence 18"
AGPREF1781 1781 INTEGER "Preference 19" "Préférence 19"
AGPREF1782 1782 INTEGER "Preference 20" "Préférence 20"
AGPREF1783 1783 INTEGER "Preference 21" "Préférence 21"
AGPREF1784 1784 INTEGER "Preference 22" "Préférence 22"
AGPREF1785 1785 INTEGER "Preference 23" "Préférence 23"
AGPREF1786 1786 INTEGER "Preference 24" "Préférence 24"
AGPREF1787 1787 INTEGER "Preference 25" "Préférence 25"
AGPREF1788 1788 INTEGER "Preference 26" "Préférence 26"
AGPREF1789 1789 INTEGER "Preference 27" "Préférence 27"
AGPREF1790 1790 INTEGER "Preference 28" "Préférence 28"
AGPREF1791 1791 INTEGER "Preference 29" "Préférence 29"
AGPREF1792 1792 INTEGER "Preference 30" "Préférence 30"
AGPREF1793 1793 INTEGER "Preference 31" "Préférence 31"
AGPREF1794 1794 INTEGER "Preference 32" "Préférence 32"
AGPREF1795 1795 INTEGER "Preference 33" "Préférence 33"
AGPREF1796 1796 INTEGER "Preference 34" "Préférence 34"
AGPREF1797 1797 INTEGER "Preference 35" "Préférence 35"
AGPREF1798 1798 INTEGER "Preference 36" "Préférence 36"
AGEMAIL 36132 STRING "E-mail" "Courriel"
#end

#define SHCLIENT // a client
CLFIRST 29001 STRING "First name" "Prénom"
CLLAST 29002 STRING "Last name" "Nom"
CLSEX 29003 INTEGER "Sex" "Sexe"
CLSMOKER 29004 INTEGER "Non-smoker" "Non-fumeur"
CLCLASS 29005 INTEGER "Class" "Classe"
CLBIRTH 29006 DATE "Birth date" "Date de naissance"
CLANSWER1 30130 INTEGER "Profile answer 1" "Réponse 1 du profil"
CLANSWER2 30131 INTEGER "Profile answer 2" "Réponse 2 du profil"
CLANSWER3 30132 INTEGER "Profile answer 3" "Réponse 3 du profil"
CLANSWER4 30133 INTEGER "Profile answer 4" "Réponse 4 du profil"
CLANSWER5 30134 INTEGER "Profile answer 5" "Réponse 5 du profil"
CLANSWER6 30135 INTEGER "Profile answer 6" "Réponse 6 du profil"
CLANSWER7 30136 INTEGER "Profile answer 7" "Réponse 7 du profil"
CLANSWER8 30137 INTEGER "Profile answer 8" "Réponse 8 du profil"
CLANSWER9 30138 INTEGER "Profile answer 9" "Réponse 9 du profil"
CLANSWER10 30139 INTEGER "Profile answer 10" "Réponse 10 du profil"
CLANSWER11 30140 INTEGER "Profile answer 11" "Réponse 11 du profil"
CLANSWER12 30141 INTEGER "Profile answer 12" "Réponse 12 du profil"
CLANSWER13 30142 INTEGER "Profile answer 13" "Réponse 13 du profil"
CLANSWER14 30143 INTEGER "Profile answer 14" "Réponse 14 du profil"
CLANSWER15 30144 INTEGER "Profile answer 15" "Réponse 15 du profil"
CLHASPROFILE 30145 INTEGER "Has an investor profile" "A un profil d'investisseur"
CLPROFILE 30146 INTEGER "Profile result" "Résultat du profil"
CLPROFILEASK 30178 INTEGER "Profile to be asked" "Profil à demander"
#end

#define SHCLGRP // membership of a client group: the group is named by its first member's client id
GRPID 29010 LONG "Group" "Groupe"
GRPCLIENT 29011 LONG "Client" "Client"
#end

#define SHINVPRO // the investor profile of a proposal's owner
IPANSWER1 6080 INTEGER "Answer 1" "Réponse 1"
IPANSWER2 6081 INTEGER "Answer 2" "Réponse 2"
IPANSWER3 6082 INTEGER "Answer 3" "Réponse 3"
IPANSWER4 6083 INTEGER "Answer 4" "Réponse 4"
IPANSWER5 6084 INTEGER "Answer 5" "Réponse 5"
IPANSWER6 6085 INTEGER "Answer 6" "Réponse 6"
IPANSWER7 6086 INTEGER "Answer 7" "Réponse 7"
IPANSWER8 6087 INTEGER "Answer 8" "Réponse 8"
IPANSWER9 6088 INTEGER "Answer 9" "Réponse 9"
IPANSWER10 6089 INTEGER "Answer 10" "Réponse 10"
IPANSWER11 6090 INTEGER "Answer 11" "Réponse 11"
IPANSWER12 6091 INTEGER "Answer 12" "Réponse 12"
IPANSWER13 6092 INTEGER "Answer 13" "Réponse 13"
IPANSWER14 6093 INTEGER "Answer 14" "Réponse 14"
IPANSWER15 6094 INTEGER "Answer 15" "Réponse 15"
IPHASPROFILE 6095 INTEGER "Has a profile" "A un profil"
IPRESULT 6096 INTEGER "Profile result" "Résultat du profil"
IPASK 30178 INTEGER "Profile to be asked" "Profil à demander"
#end

#define SHPORTFO // one portfolio row of an investor profile
PFKIND 6420 INTEGER "Investment kind" "Type de placement"
PFMIN 6421 PERCENT "Minimum" "Minimum"
PFMAX 6422 PERCENT "Maximum" "Maximum"
PFTARGET 6423 PERCENT "Target" "Cible"
PFNAME 6424 STRING "Name" "Nom"
#end

#define SHREPORT // the report catalogue
REPID 1206 INTEGER "Report number" "Numéro du rapport"
REPNAME 1207 STRING "Report" "Rapport"
REPNAMEFR 1208 STRING "French name" "Nom français"
REPTYPE 1209 INTEGER "Product type" "Type de produit"
#end

#define SHCOLUMN // the report column catalogue; the record id is the column id
COLID 1187 LONG "Column id" "Code de colonne"
COLNUM 1279 INTEGER "Column number" "Numéro de colonne"
COLNAME 1280 STRING "Column" "Colonne"
COLNAMEFR 1281 STRING "French name" "Nom français"
#end

#define SHID // one column of a column set
IDCOLUMN 1187 LONG "Column id" "Code de colonne"
#end

#define SHCOLSET // a saved column set
CSNAME 1275 STRING "Column set" "Jeu de colonnes"
CSTYPE 1276 INTEGER "Product type" "Type de produit"
CSCOLUMNS 1274 BLOB "Columns" "Colonnes"
#end

#define SHFUND // one fund of the fund catalogue; the record id is the fund code
FUNDKIND 36006 INTEGER "Fund kind" "Type de fonds"
FUNDNAME 36007 STRING "Fund" "Fonds"
FUNDNAMEFR 36008 STRING "French name" "Nom français"
FUNDRATE2 36010 DOUBLE "Rate of scenario 2" "Taux du scénario 2"
FUNDMIN 36011 DOUBLE "Lowest rate" "Taux minimal"
FUNDMAX 36012 DOUBLE "Highest rate" "Taux maximal"
FUNDRATE3 36017 DOUBLE "Rate of scenario 3" "Taux du scénario 3"
#end

#define SHLIMITS // one row of the product limits
LMPRODUCT 36200 INTEGER "Product choice" "Choix de produit"
LMPLAN 36201 INTEGER "Plan" "Régime"
LMPROVINCE 36202 INTEGER "Province (-1 all)" "Province (-1 toutes)"
LMMINAGE 36203 INTEGER "Lowest issue age" "Âge minimal"
LMMAXAGE 36204 INTEGER "Highest issue age" "Âge maximal"
LMMINAMOUNT 36205 DOUBLE "Lowest amount" "Montant minimal"
LMMAXAMOUNT 36206 DOUBLE "Highest amount" "Montant maximal"
LMDEFAULT 36207 DOUBLE "Default sum insured" "Capital par défaut"
LMSTEP 36208 DOUBLE "Amount step" "Pas du montant"
LMOWNERMIN 36209 INTEGER "Lowest owner age" "Âge minimal du titulaire"
LMOWNERMAX 36210 INTEGER "Highest owner age" "Âge maximal du titulaire"
#end
