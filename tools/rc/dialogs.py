#!/usr/bin/env python3
"""Writes the dialog templates of the resource libraries, in English and French, from the descriptions below:

    python3 tools/rc/dialogs.py

writes uitext/Source/dialogs.rc, uitextfr/Source/dialogs_fr.rc (Windows-1252) and uitext/Include/uitextdlg.h (the
ids of the controls that are not data-bound). Both scripts come from one layout, so the two libraries have the
same controls at the same places; only the texts differ. The outputs are committed; run this after a change.

A template is (name, caption, kind, font, language, controls). Kinds: "dialog" (a modal box with a caption),
"page" (a property page or tab: a child window without caption), "popup" (a caption-less box). Fonts: "arial8",
"sans8" (MS Sans Serif 8), "arial10", None. Texts are (English, French) pairs. Controls, laid out in one column,
top to bottom, each on its own row (buttons together on the last row, right-aligned):
    ("label", text)                         a line of text (id -1)
    ("text", id, text[, lines])             a text with an id (a value shown, a message)
    ("edit", id, label[, label id])         a label and an edit field
    ("number", id, label)                   a label and a right-aligned edit field
    ("combo", id, label)                    a label and a drop-down list
    ("check", id, text) / ("radio", id, text[, first])
    ("list", id, label, rows)               a label and a list box
    ("tree", id, rows) / ("listview", id, rows)
    ("icon", id, icon) / ("bitmap", id, bitmap name)
    ("group", text[, id]) ... ("end",)      a group box around the rows between
    ("spin", id, scroll id, label)          a label, an edit field and its vertical scroll bar
    ("buttons", [(id, text[, default])...]) a row of push buttons here (right-aligned)
    ("outside", kind, id, text)             a control kept outside the visible area, holding a value for the code
                                            (kinds: edit, readonly, combo, radio, check, button, list)
    ("same", [(kind, id, text)...], label)  edits, read-only edits, drop lists or buttons at one place (the screen
                                            shows one at a time)
    ("row", [(kind, id[, text[, width]])...]) controls side by side: a leading check, radio or text in the label
                                            column, then edits, numbers, read-only edits, drop lists, buttons,
                                            texts and vertical scroll bars ("vscroll") left to right
    ("ownerdraw", id, label, rows)          a label and an owner-drawn button that the screen turns into a grid
    ("scroll", id)                          a horizontal scroll bar
    ("button", id, text[, default])         a push button of the last row (id 1 is the default button)
"""

import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

OK = ("button", 1, ("OK", "OK"))
CANCEL = ("button", 2, ("Cancel", "Annuler"))
HELP = ("button", 9, ("&Help", "&Aide"))


def T(en, fr):
    return (en, fr)


# ---- Desktop, shared and producer screens: full layouts -------------------------------------------------------

FULL = [
    ("32599", T("Printing", "Impression"), "dialog", "sans8", 4105, [
        ("label", T("Now printing", "Impression en cours")),
        ("text", 8, T("'%s' on the", "'%s' sur")),
        ("text", 9, T("%s on %s", "%s sur %s")),
        ("text", 10, T("Now printing Page %d of", "Impression de la page %d de")),
        CANCEL]),
    ("ABOUT", T("About Plenora", "\xC0 propos de Plenora"), "dialog", "arial10", 4105, [
        ("bitmap", 1063, "ABOUT.BMP"),
        ("text", 1705, T("Plenora Vuvedezavidu System", "Syst\xE8me Plenora Vuvedezavidu")),
        ("value", 1706, T("Version \t:", "Version \t:")),
        ("value", 1707, T("User Type \t:", "Type d'utilisateur \t:")),
        ("value", 1708, T("Communication\t:", "Communication\t:")),
        ("text", -1, T("This program is protected by copyright law. Copying or distributing it, in whole or in part, "
                       "without the written consent of Tallmere is prohibited.",
                       "Ce programme est prot\xE9g\xE9 par la loi sur le droit d'auteur. Il est interdit de le copier ou de "
                       "le distribuer, en tout ou en partie, sans le consentement \xE9crit de Tallmere."), 3),
        OK]),
    ("ADVFUNDSEL", T("Advanced Account Selection - [Untitled]", "S\xE9lection avanc\xE9e des comptes - [Sans titre]"), "dialog", "arial8", 4105, [
        ("list", 1140, T("Available accounts:", "Comptes offerts :"), 6),
        ("list", 1141, T("Selected accounts:", "Comptes choisis :"), 6),
        ("number", 1142, T("Allocation (%):", "R\xE9partition (%) :")),
        ("text", 1143, T("Total allocated: 0%", "Total r\xE9parti : 0 %")),
        ("button", 1144, T("&Add", "&Ajouter")), ("button", 1145, T("&Remove", "&Retirer")), OK, CANCEL]),
    ("BACKUPDLG", T("Plenora", "Plenora"), "dialog", "arial8", 4105, [
        ("label", T("Back up the proposal database before continuing?", "Faire une copie de s\xE9curit\xE9 de la base des propositions avant de continuer?")),
        ("edit", 1150, T("Backup folder:", "Dossier de copie :")),
        ("check", 1151, T("&Do not ask again", "&Ne plus demander")),
        ("button", 1, T("&Back Up", "&Copier")), ("button", 2, T("&Skip", "&Passer"))]),
    ("BATCHEXPORT", T("Batch File Export...", "Exportation en lot..."), "dialog", "arial8", 4105, [
        ("list", 1071, T("Proposals:", "Propositions :"), 8, "multiple"),
        ("combo", 30048, T("Export template:", "Mod\xE8le d'exportation :")),
        ("edit", 25002, T("Export folder:", "Dossier d'exportation :")),
        ("edit", 25001, T("File name:", "Nom du fichier :")),
        ("button", 1152, T("Select &All", "&Tout choisir")), OK, CANCEL]),
    ("BATCHPRINT", T("Batch Print...", "Impression en lot..."), "dialog", "arial8", 4105, [
        ("list", 1071, T("Proposals:", "Propositions :"), 8, "multiple"),
        ("check", 1045, T("&Quality assurance mode", "Mode d'&assurance qualit\xE9")),
        ("button", 1152, T("Select &All", "&Tout choisir")), OK, CANCEL]),
    ("CLIENTINFO", None, "page", "arial8", 4105, [
        ("list", 30040, T("Clients:", "Clients :"), 7),
        ("edit", 30041, T("Last name:", "Nom :")),
        ("edit", 30042, T("First name:", "Pr\xE9nom :")),
        ("edit", 30043, T("Date of birth *:", "Date de naissance * :")),
        ("combo", 30044, T("Sex:", "Sexe :")),
        ("combo", 30045, T("Province:", "Province :")),
        ("button", 30050, T("&Clients...", "&Clients...")), ("button", 1153, T("&New", "&Nouveau")),
        ("button", 1154, T("&Delete", "&Supprimer"))]),
    ("CLIENTPROPERTY", T("Client Information", "Informations sur le client"), "dialog", "arial8", 4105, [
        ("label", T("* Date format: mm/dd/yyyy", "* Format de date : mm/jj/aaaa")), OK, CANCEL]),
    ("CLIENTSETS", None, "page", "arial8", 4105, [
        ("list", 30046, T("Subsets:", "Sous-ensembles :"), 7),
        ("edit", 30047, T("Subset name:", "Nom du sous-ensemble :")),
        ("button", 30051, T("&Subset...", "&Sous-ensemble...")), ("button", 1155, T("&New", "&Nouveau")),
        ("button", 1156, T("&Delete", "&Supprimer"))]),
    ("COLBATCHSETNAMEDLG", T("New Column Set", "Nouveau jeu de colonnes"), "dialog", "arial8", 4105, [
        ("edit", 1160, T("Column set name:", "Nom du jeu de colonnes :")), OK, CANCEL]),
    ("COLSETNAMEDLG", T("New Column Set", "Nouveau jeu de colonnes"), "dialog", "arial8", 4105, [
        ("edit", 1160, T("Column set name:", "Nom du jeu de colonnes :")), OK, CANCEL]),
    ("CURINTRATEUPDTEEX", T("Current Interest Rate Update", "Mise \xE0 jour des taux d'int\xE9r\xEAt courants"), "dialog", "arial8", 4105, [
        ("label", T("The current interest rates of the products are shown below.", "Les taux d'int\xE9r\xEAt courants des produits sont pr\xE9sent\xE9s ci-dessous.")),
        OK]),
    ("CURINTRATEUPDTE_LIFE", None, "page", "arial8", 4105, [
        ("list", 1170, T("Life rates:", "Taux vie :"), 8),
        ("text", 1171, T("Effective date:", "Date d'effet :"))]),
    ("CURINTRATEUPDTE_UL", None, "page", "arial8", 4105, [
        ("list", 1172, T("Lumivest accounts:", "Comptes Lumivest :"), 8),
        ("text", 1173, T("Effective date:", "Date d'effet :"))]),
    ("DESKTOP_RATE_EXP", T("Interest Rate of the Day File Update", "Mise \xE0 jour du fichier du taux d'int\xE9r\xEAt du jour"), "dialog", "arial8", 4105, [
        ("text", 1174, T("The interest rate of the day file has expired. Update it now?", "Le fichier du taux d'int\xE9r\xEAt du jour est expir\xE9. Le mettre \xE0 jour maintenant?"), 2),
        ("radio", 1175, T("From the &Internet", "Par &Internet"), True), ("radio", 1176, T("From a &disk", "Par &disque")),
        OK, CANCEL]),
    ("DIRDLG", T("File Dialog", "Bo\xEEte de fichiers"), "dialog", "sans8", 4105, [
        ("tree", 1177, 8),
        ("edit", 1178, T("Folder:", "Dossier :")), OK, CANCEL]),
    ("DLG_REPORTCOLUMN", None, "popup", "arial8", 4105, [
        ("combo", 1270, T("Select Column Set", "Choisir un jeu de colonnes")),
        ("button", 1079, T("&New Set", "&Nouveau jeu")), ("button", 1080, T("R&emove Set", "&Supprimer le jeu")),
        ("list", 1166, T("Columns Available", "Colonnes offertes"), 8),
        ("list", 1167, T("Columns Selected", "Colonnes choisies"), 8),
        ("text", 1271, T("", ""), 2),
        ("button", 1077, T("&Add >>", "&Ajouter >>")), ("button", 1078, T("<< &Remove", "<< &Retirer")),
        ("button", 1180, T("Move &Up", "Vers le &haut")), ("button", 1179, T("Move D&own", "Vers le &bas")),
        ("button", 1, T("Ok", "Ok"))]),
    ("DOUBLEDLG", T("Inflate", "Indexer"), "dialog", "sans8", 1033, [
        ("number", 105, T("Rate (%):", "Taux (%) :")), OK, CANCEL]),
    ("EMAILPROPOSAL", T("Send a proposal by e-mail", "Envoyer une proposition par courriel"), "dialog", "arial8", 4105, [
        ("list", 1071, T("Proposals:", "Propositions :"), 6),
        ("edit", 1181, T("To:", "\xC0 :")),
        ("edit", 1182, T("Subject:", "Objet :")), OK, CANCEL]),
    ("ENGINESTATUS", T("Calculation Status", "\xC9tat du calcul"), "dialog", "arial8", 4105, [
        ("text", 1185, T("Calculating...", "Calcul en cours..."), 2), CANCEL]),
    ("EXECUTIONSTATUS", T("Execution Status", "\xC9tat de l'ex\xE9cution"), "dialog", "arial8", 4105, [
        ("text", 1186, T("Running...", "Ex\xE9cution en cours..."), 2),
        ("list", 1187, T("Messages:", "Messages :"), 6), CANCEL]),
    ("EXPIRED_ERF_MSG", T("Product Vuvedezavidu Values expired", "Valeurs Vuvedezavidu du produit expir\xE9es"), "dialog", "arial8", 4105, [
        ("text", 1188, T("The Vuvedezavidu values of this product have expired. Please update your rates.", "Les valeurs Vuvedezavidu de ce produit sont expir\xE9es. Veuillez mettre vos taux \xE0 jour."), 3),
        OK]),
    ("EXPIRED_ERF_MSG_LAN", T("Product Vuvedezavidu Values expired", "Valeurs Vuvedezavidu du produit expir\xE9es"), "dialog", "arial8", 4105, [
        ("text", 1188, T("The Vuvedezavidu values of this product have expired. Please update your rates from the network.", "Les valeurs Vuvedezavidu de ce produit sont expir\xE9es. Veuillez mettre vos taux \xE0 jour par le r\xE9seau."), 3),
        OK]),
    ("EXPORT", T("Export", "Exportation"), "dialog", "arial8", 4105, [
        ("combo", 30048, T("Export template:", "Mod\xE8le d'exportation :")),
        ("edit", 25001, T("File name:", "Nom du fichier :")), OK, CANCEL]),
    ("EXPORTPROPOSAL", T("Export a proposal...", "Exporter une proposition..."), "dialog", "arial8", 4105, [
        ("list", 1071, T("Proposals:", "Propositions :"), 8, "multiple"),
        ("edit", 25002, T("Export folder:", "Dossier d'exportation :")), OK, CANCEL]),
    ("FUNDSELECTION", T("Account Selection", "S\xE9lection des comptes"), "dialog", "arial8", 4105, [
        ("list", 1140, T("Available accounts:", "Comptes offerts :"), 6),
        ("list", 1141, T("Selected accounts:", "Comptes choisis :"), 6),
        ("button", 1144, T("&Add", "&Ajouter")), ("button", 1145, T("&Remove", "&Retirer")),
        ("button", 1146, T("Ad&vanced...", "&Avanc\xE9...")), OK, CANCEL]),
    ("IBROWSER_FORMS", None, "popup", "arial8", 4105, [
        ("listview", 1190, 10),
        ("button", 1191, T("&Display", "&Afficher")), ("button", 1192, T("&Print", "&Imprimer")), CANCEL]),
    ("IBROWSER_FORMS_2", None, "popup", "arial8", 4105, [
        ("list", 1193, T("Forms:", "Formulaires :"), 10),
        ("button", 1191, T("&Display", "&Afficher")), ("button", 1192, T("&Print", "&Imprimer")), CANCEL]),
    ("IMPORTFILEDLG", T("File Dialog", "Bo\xEEte de fichiers"), "dialog", "sans8", 4105, [
        ("edit", 1194, T("File name:", "Nom du fichier :")),
        ("list", 1195, T("Files:", "Fichiers :"), 8),
        ("combo", 1198, T("Drive:", "Unit\xE9 :")), OK, CANCEL]),
    ("IMPORTWAIT", T("File Import", "Importation de fichier"), "dialog", "arial8", 4105, [
        ("text", 1199, T("Import in progress\n\nPlease Wait", "Importation en cours\n\nVeuillez patienter"), 3)]),
    ("LOCALPRINTDLG", T("Print", "Imprimer"), "dialog", "sans8", 4105, [
        ("combo", 1200, T("Printer:", "Imprimante :")),
        ("number", 1201, T("Copies:", "Copies :")),
        ("group", T("Pages", "Pages")),
        ("radio", 1202, T("&All", "&Toutes"), True), ("radio", 1203, T("&Current page", "Page &courante")),
        ("end",),
        ("button", 302, T("&Setup...", "&Configurer...")), OK, CANCEL]),
    ("MESSAGE_BOX", T("Error", "Erreur"), "dialog", "arial8", 4105, [
        ("text", -101, T("", ""), 4), OK]),
    ("MOBILE_RATE_EXP", T("Interest Rate of the Day File Update", "Mise \xE0 jour du fichier du taux d'int\xE9r\xEAt du jour"), "dialog", "arial8", 4105, [
        ("text", 1174, T("The interest rate of the day file has expired. Connect to the network to update it.", "Le fichier du taux d'int\xE9r\xEAt du jour est expir\xE9. Connectez-vous au r\xE9seau pour le mettre \xE0 jour."), 2),
        OK]),
    ("PDF_FORMS", None, "popup", "arial8", 4105, [
        ("list", 1204, T("PDF forms:", "Formulaires PDF :"), 10),
        ("button", 1191, T("&Display", "&Afficher")), CANCEL]),
    ("PROMPTEXISTINGPROFILE", T("What would you like to do?", "Que voulez-vous faire?"), "dialog", "arial8", 4105, [
        ("radio", 1205, T("&Use the existing investor profile", "&Utiliser le profil d'investisseur existant"), True),
        ("radio", 1206, T("&Complete a new questionnaire", "&Remplir un nouveau questionnaire")), OK, CANCEL]),
    ("PROPCHANGESTATUS", T("Change Proposal Status", "Changer le statut de la proposition"), "dialog", "arial8", 4105, [
        ("list", 1071, T("Proposals:", "Propositions :"), 8, "multiple"),
        ("combo", 1207, T("New status:", "Nouveau statut :")), OK, CANCEL]),
    ("PROPERTY", T("Comprehensive Proposal", "Proposition d\xE9taill\xE9e"), "dialog", "arial8", 4105, [
        ("label", T("* Date format: mm/dd/yyyy", "* Format de date : mm/jj/aaaa")),
        ("button", 1, T("Ziruruvite", "Projeter")), CANCEL]),
    ("PROPERTYRULES", T("Proposal Specification", "Caract\xE9ristiques de la proposition"), "dialog", "arial8", 4105, [
        ("list", 1208, T("Messages:", "Messages :"), 8), OK]),
    ("PROPOSALCHANGE", T("Change Proposal", "Modifier la proposition"), "dialog", "arial8", 4105, [
        ("edit", 1196, T("Proposal name:", "Nom de la proposition :")),
        ("combo", 1209, T("Client:", "Client :")), OK, CANCEL]),
    ("PROPOSALCREATEFROM", T("Create from Existing Proposal", "Cr\xE9er \xE0 partir d'une proposition existante"), "dialog", "arial8", 4105, [
        ("list", 1071, T("Proposals:", "Propositions :"), 8),
        ("check", 2008, T("Show &templates only", "Afficher les &mod\xE8les seulement")),
        OK, ("button", 1086, T("&New", "&Nouvelle")), CANCEL]),
    ("PROPOSALOPEN", T("Open Proposal / Template", "Ouvrir une proposition / un mod\xE8le"), "dialog", "arial8", 4105, [
        ("list", 1071, T("Proposals:", "Propositions :"), 10),
        ("text", 1210, T("created:", "cr\xE9\xE9e :")),
        ("text", 1211, T("last saved:", "dernier enregistrement :")),
        OK, ("button", 1086, T("&New", "&Nouvelle")), ("button", 1212, T("&Delete", "&Supprimer")), CANCEL]),
    ("PROPOSALSAVEAS", T("Save As...", "Enregistrer sous..."), "dialog", "arial8", 4105, [
        ("edit", 1196, T("Proposal name:", "Nom de la proposition :")),
        ("check", 1213, T("Save as a &template", "Enregistrer comme &mod\xE8le")), OK, CANCEL]),
    ("PROPOSALSTARTUP", T("Plenora", "Plenora"), "dialog", "arial10", 4105, [
        ("combo", 1053, T("Product:", "Produit :")),
        ("radio", 1058, T("&New proposal", "&Nouvelle proposition"), True),
        ("radio", 1057, T("&Open an existing proposal", "&Ouvrir une proposition existante")),
        ("radio", 1361, T("&Create from an existing proposal", "&Cr\xE9er \xE0 partir d'une proposition existante")),
        ("check", 1214, T("&Display this dialog on startup", "&Afficher cette bo\xEEte au d\xE9marrage")), OK, CANCEL]),
    ("RATECHANGENOTIFICATION", T("NOTE: RATE CHANGES", "NOTE : CHANGEMENTS DE TAUX"), "dialog", "arial10", 4105, [
        ("text", 1215, T("The rates of one or more products have changed since your last update.", "Les taux d'un ou de plusieurs produits ont chang\xE9 depuis votre derni\xE8re mise \xE0 jour."), 2),
        ("check", 3788, T("&Display this message again", "&Afficher ce message de nouveau")),
        ("button", 3590, T("&Report...", "&Rapport...")), OK]),
    ("RATE_UPDATE_CONFIRM", T("Interest Rate of the Day File Update", "Mise \xE0 jour du fichier du taux d'int\xE9r\xEAt du jour"), "dialog", "arial8", 4105, [
        ("text", 1216, T("Update the interest rate of the day file now?", "Mettre \xE0 jour le fichier du taux d'int\xE9r\xEAt du jour maintenant?"), 2),
        ("button", 1, T("&Yes", "&Oui")), ("button", 2, T("&No", "&Non"))]),
    ("REPORTCOLUMN", None, "page", "arial8", 4105, [
        ("combo", 1270, T("Column set:", "Jeu de colonnes :")),
        ("list", 1167, T("Columns:", "Colonnes :"), 8),
        ("button", 3606, T("Customized ...", "Personnalis\xE9 ..."))]),
    ("REPORTPROPERTY", T("Report Selections", "Choix des rapports"), "dialog", "arial8", 4105, [OK, CANCEL]),
    ("REPORTSELECTION", None, "page", "arial8", 4105, [
        ("combo", 36109, T("Client Vuvedezavidu :", "Vuvedezavidu client :")),
        ("list", 1273, T("Additional Reports", "Rapports additionnels"), 6),
        ("combo", 36111, T("Print :", "Imprimer :")),
        ("number", 1263, T("Vuvedezavidu Duration :", "Dur\xE9e Vuvedezavidu :")),
        ("group", T("Report Language", "Langue du rapport")),
        ("radio", 1183, T("English", "Anglais"), True), ("radio", 1184, T("French", "Fran\xE7ais")),
        ("end",),
        ("button", 3607, T("Save as Producer Preferences", "Enregistrer comme pr\xE9f\xE9rences du producteur"))]),
    ("REPSEL", T("Select Report", "Choisir un rapport"), "dialog", "arial8", 4105, [
        ("list", 1273, T("Reports:", "Rapports :"), 10), OK, CANCEL]),
    ("SLIDESHOW", T("Sales Presentation Selection", "Choix de la pr\xE9sentation de vente"), "dialog", "arial8", 4105, [
        ("list", 1217, T("Presentations:", "Pr\xE9sentations :"), 8), OK, CANCEL]),
    ("STARTDLG", T("Plenora", "Plenora"), "popup", None, 4105, [
        ("icon", 1218, "IDI_MAIN"),
        ("text", 1219, T("Initializing Plenora.", "Initialisation de Plenora."))]),
    ("SUBMIT", T("Submit Proposals", "Soumettre des propositions"), "dialog", "arial8", 4105, [
        ("list", 1071, T("Proposals:", "Propositions :"), 8, "multiple"),
        ("text", 1262, T("Submit Proposals Status", "\xC9tat de la soumission des propositions")),
        ("button", 1152, T("Select &All", "&Tout choisir")), OK, CANCEL]),
    ("WIZARDPROPERTY", T("Proposal Wizard", "Assistant de proposition"), "dialog", "arial8", 4105, [
        ("button", 1261, T("< &Back", "< &Pr\xE9c\xE9dent")), ("button", 1272, T("&Next >", "&Suivant >")), ("button", 1, T("Finish", "Terminer")), CANCEL]),
    # Producer screens
    ("AGENTANNUITYPREFERENCE", None, "page", "arial8", 4105, [
        ("combo", 1763, T("Source of funds:", "Source des fonds :")),
        ("combo", 1764, T("Province of registration:", "Province d'enregistrement :")),
        ("combo", 1765, T("Currency:", "Devise :")),
        ("number", 1766, T("Commission rate (%):", "Taux de commission (%) :"))]),
    ("AGENTHIT", T("Change Producer", "Changer de producteur"), "dialog", "arial8", 4105, [
        ("list", 1458, T("Producers:", "Producteurs :"), 8), OK, CANCEL]),
    ("AGENTINFO", None, "page", "arial8", 4105, [
        ("edit", 1400, T("Producer name:", "Nom du producteur :")),
        ("edit", 1401, T("Agency:", "Agence :")),
        ("edit", 1402, T("Address:", "Adresse :")),
        ("edit", 1403, T("City:", "Ville :")),
        ("combo", 1404, T("Province:", "Province :")),
        ("edit", 1405, T("Postal code:", "Code postal :")),
        ("edit", 1406, T("Telephone:", "T\xE9l\xE9phone :")),
        ("edit", 1407, T("E-mail:", "Courriel :")),
        ("number", 1408, T("Branch code:", "Code de succursale :")),
        ("number", 1409, T("Station number:", "Num\xE9ro de poste :"))]),
    ("AGENTOPEN", T("Open Producer...", "Ouvrir un producteur..."), "dialog", "arial8", 4105, [
        ("list", 1458, T("Producers:", "Producteurs :"), 8), OK, ("button", 1410, T("&Delete", "&Supprimer")), CANCEL]),
    ("AGENTPREFERENCE", None, "page", "arial8", 4105, [
        ("combo", 1411, T("Default product:", "Produit par d\xE9faut :")),
        ("combo", 1412, T("Report language:", "Langue des rapports :")),
        ("check", 1413, T("&Confirm calculations", "&Confirmer les calculs")),
        ("check", 1414, T("&Display startup dialog", "&Afficher la bo\xEEte de d\xE9marrage"))]),
    ("AGENTPROPERTY", T("Producer Preferences", "Pr\xE9f\xE9rences du producteur"), "dialog", "arial8", 4105, [OK, CANCEL]),
    ("AGENTRRIFPREFERENCE", None, "page", "arial8", 4105, [
        ("combo", 1415, T("Income frequency:", "Fr\xE9quence du revenu :")),
        ("combo", 1417, T("Withdrawal order:", "Ordre de retrait :")),
        ("check", 1418, T("&Tax the minimum", "&Imposer le minimum"))]),
    ("AGENTSAVEAS", T("Save As...", "Enregistrer sous..."), "dialog", "arial8", 4105, [
        ("edit", 1419, T("Producer name:", "Nom du producteur :")), OK, CANCEL]),
    ("AGENTULLIFEPREFERENCE", None, "page", "arial8", 4105, [
        ("combo", 1420, T("Death benefit option:", "Option de prestation de d\xE9c\xE8s :")),
        ("combo", 1421, T("Premium frequency:", "Fr\xE9quence des primes :")),
        ("number", 1422, T("Vuvedezavidu duration:", "Dur\xE9e Vuvedezavidu :"))]),
]

# ---- Product screens: caption, font, language and the controls their screens name; plain column layouts -------

ANN = 1033
PRODUCT = [
    ("ANN_AGENTDLG", T("Producer Information", "Renseignements sur le producteur"), "dialog", [OK, CANCEL]),
    ("ANN_CPIRATESDLG", T("CPI Rates", "Taux de l'IPC"), "dialog", [OK, CANCEL]),
    ("ANN_HEADOFFICE", None, "page", []),
    ("ANN_LUMPSUMDLG", T("Lump Sum Payouts", "Versements forfaitaires"), "dialog", [OK, CANCEL]),
    ("ANN_MULTIPLEPREMIUMSDLG", T("Multiple Premiums", "Primes multiples"), "dialog", [OK, CANCEL]),
    ("ANN_PROPERTY", T("Comprehensive Proposal", "Proposition d\xE9taill\xE9e"), "dialog", [("button", 1, T("Ziruruvite", "Projeter")), CANCEL]),
    ("ANN_SSAGERATEUPDLG", T("Age Rate Up", "Majoration d'\xE2ge"), "dialog", [OK, CANCEL]),
    ("ANN_SSANNUITYINCOMEDLG", T("Annuity Income", "Revenu de rente"), "dialog", [
        ("edit", 13019, T("Commencement Date:", "Date de d\xE9but :")),
        ("combo", 13021, T("Amount:", "Montant :")),
        ("outside", "edit", 13020, T("", "")),
        ("combo", 13022, T("Frequency:", "Fr\xE9quence :")),
        ("combo", 13023, T("Annuity Type:", "Type de rente :")),
        ("radio", 14313, T("For", "Pendant"), True), ("radio", 14315, T("to Age", "jusqu'\xE0 l'\xE2ge")),
        ("number", 13144, T("Term years:", "Terme (ann\xE9es) :")), ("number", 13145, T("Term months:", "Terme (mois) :")),
        ("number", 14314, T("Term to age:", "Terme jusqu'\xE0 l'\xE2ge :")),
        ("number", 13038, T("Guarantee years:", "Garantie (ann\xE9es) :")), ("number", 13039, T("Guarantee months:", "Garantie (mois) :")),
        ("check", 13215, T("I&R", "R&V")), ("check", 13216, T("&LCR", "R&E")), ("check", 14355, T("&DG", "&DG")),
        ("combo", 13135, T("Increase:", "Indexation :")),
        ("same", [("edit", 13146, None), ("edit", 13031, None)], T("by:", "de :")),
        ("edit", 13033, T("Date of first increase:", "Date de la premi\xE8re augmentation :")),
        ("combo", 13139, T("Reduction on death of:", "R\xE9duction au d\xE9c\xE8s de :")),
        ("radio", 13322, T("%", "%"), True), ("radio", 13323, T("$", "$")),
        ("same", [("edit", 13036, None), ("edit", 13037, None)], T("Reduction:", "R\xE9duction :")),
        ("number", 13090, T("Charge:", "Frais :"), 13382),
        ("button", 14812, T("&Save", "&Enregistrer"), True), ("button", 14811, T("&Next", "&Suivant")), ("button", 14813, T("A&bort", "A&bandonner"))]),
    ("ANN_SSCONTRACTTAB", None, "page", []),
    ("ANN_SSEXPRESSTAB", None, "page", []),
    ("ANN_SSHEADOFFICE", None, "page", []),
    ("ANN_SSLUMPSUMDLG", T("Lump Sum Payouts", "Versements forfaitaires"), "dialog", [
        ("edit", 13047, T("Commencement Date:", "Date de d\xE9but :")),
        ("combo", 13048, T("Amount:", "Montant :")),
        ("combo", 13290, T("Life Contingency:", "Condition de survie :")),
        ("outside", "edit", 13049, T("", "")),
        ("button", 14812, T("&Save", "&Enregistrer"), True), ("button", 14811, T("&Next", "&Suivant")), ("button", 14813, T("A&bort", "A&bandonner"))]),
    ("ANN_SSMULTIPLEPREMIUMSDLG", T("Multiple Premiums", "Primes multiples"), "dialog", [OK, CANCEL]),
    ("ANN_TAB1", None, "page", []),
    ("ANN_TAB2", None, "page", []),
    ("ANN_TAB3", None, "page", []),
    ("ANN_TERMRATESDLG", T("Short Term Rates", "Taux \xE0 court terme"), "dialog", [OK, CANCEL]),
    ("ANN_VARIABLERATESDIALOG", T("Velora Annuity Ziruruvited Returns", "Rendements projet\xE9s de la rente Velora"), "dialog", [
        ("check", 14830, T("Show Client Vuvedezavidu column", "Afficher la colonne Vuvedezavidu client")), OK, CANCEL]),
    ("HIT_UL_ACCTS", T("Accounts", "Comptes"), "dialog", [OK, CANCEL]),
    ("HIT_UL_ACCTSADV", T("Accounts", "Comptes"), "dialog", [
        ("list", 5749, T("Account allocation:", "R\xE9partition des comptes :"), 6),
        ("value", 4440, T("Total allocation:", "R\xE9partition totale :")),
        ("check", 5946, T("Monthly Deduction Account", "Compte de d\xE9duction mensuelle")),
        ("buttons", [(6210, T("Custom Rates", "Taux personnalis\xE9s")), (6200, T("Edit", "Modifier"))]),
        OK, CANCEL]),
    ("HIT_UL_ANNINCADV", T("Income", "Revenu"), "dialog", [OK, CANCEL]),
    ("HIT_UL_CLIENT", T("Client", "Client"), "dialog", [OK, CANCEL]),
    ("HIT_UL_COVERAGE", T("Coverage", "Couverture"), "dialog", [OK, CANCEL]),
    ("HIT_UL_FACEAMTADV", T("Coverage", "Couverture"), "dialog", [OK, CANCEL]),
    ("HIT_UL_FACEAMTADVOLD", T("Coverage", "Couverture"), "dialog", [OK, CANCEL]),
    ("HIT_UL_FREQUENCY", T("Premium Frequency", "Fr\xE9quence des primes"), "dialog", [OK, CANCEL]),
    ("HIT_UL_GOALADV", T("Goals", "Objectifs"), "dialog", [OK, CANCEL]),
    ("HIT_UL_INCOME", T("Income", "Revenu"), "dialog", [OK, CANCEL]),
    ("HIT_UL_JCLIENT", T("Joint Client", "Client conjoint"), "dialog", [OK, CANCEL]),
    ("HIT_UL_PREMADV", T("Premium", "Prime"), "dialog", [
        ("combo", 4472, T("Premium frequency:", "Fr\xE9quence des primes :")),
        ("combo", 4473, T("Premium amount option:", "Option du montant de prime :")),
        ("number", 4436, T("Premium amount:", "Montant de la prime :")),
        ("buttons", [(4018, T("Edit", "Modifier"))]),
        ("combo", 4471, T("Pay to:", "Payable jusqu'\xE0 :")),
        ("radio", 4035, T("A&ge", "\xC2&ge"), True), ("radio", 4103, T("D&uration", "D&ur\xE9e")),
        ("number", 4390, T("Pay-to year:", "Ann\xE9e :")), ("number", 4389, T("Pay-to age:", "\xC2ge :")),
        OK, CANCEL]),
    ("HIT_UL_PREMIUM", T("Premium", "Prime"), "dialog", [
        ("combo", 4472, T("Premium frequency:", "Fr\xE9quence des primes :")),
        ("combo", 4473, T("Premium amount option:", "Option du montant de prime :")),
        ("number", 4436, T("Premium amount:", "Montant de la prime :")),
        ("buttons", [(4018, T("Edit", "Modifier"))]),
        ("combo", 4471, T("Pay to:", "Payable jusqu'\xE0 :")),
        ("radio", 4035, T("A&ge", "\xC2&ge"), True), ("radio", 4103, T("D&uration", "D&ur\xE9e")),
        ("number", 4390, T("Pay-to year:", "Ann\xE9e :")), ("number", 4389, T("Pay-to age:", "\xC2ge :")),
        ("check", 4357, T("Waiver of Initial Selected Premium", "Exon\xE9ration de la prime choisie initiale")),
        ("combo", 4463, T("Goal type:", "Type d'objectif :")),
        ("number", 4426, T("Goal amount:", "Montant de l'objectif :")),
        ("combo", 4459, T("Amount option:", "Option du montant :")),
        ("radio", 4052, T("Age", "\xC2ge"), True), ("radio", 4061, T("Duration", "Dur\xE9e")),
        ("number", 4368, T("At age:", "\xC0 l'\xE2ge :")), ("number", 4376, T("At policy year:", "\xC0 l'ann\xE9e de police :")),
        OK, CANCEL]),
    ("HIT_UL_PROVINCE", T("Province", "Province"), "dialog", [OK, CANCEL]),
    ("HIT_UL_RCA_FACEAMTADV", T("Coverage", "Couverture"), "dialog", [OK, CANCEL]),
    ("HIT_UL_RCA_INCOME", T("Income", "Revenu"), "dialog", [OK, CANCEL]),
    ("HIT_UL_TAX", T("Tax ", "Imp\xF4t "), "dialog", [OK, CANCEL]),
    ("UL_13_HEADOFFICE", None, "page", []),
    ("UL_14_HOP", None, "page", []),
    ("UL_CHILDMULTIPLECI", T("Guardona Multiple Children Rider", "Avenant Guardona pour enfants multiples"), "dialog", [
        ("edit", 6151, T("Last Name:", "Nom :")),
        ("edit", 6150, T("First Name:", "Pr\xE9nom :")),
        ("edit", 6584, T("Date of Birth:", "Date de naissance :")),
        ("spin", 6153, 6152, T("Age:", "\xC2ge :")),
        ("buttons", [(6157, T("&Add", "&Ajouter")), (6158, T("&Save", "&Enregistrer")), (6159, T("A&bort", "A&bandonner"))]),
        ("list", 6154, T("List of children", "Liste des enfants"), 6),
        ("button", 6156, T("&Edit", "&Modifier")), ("button", 6155, T("&Delete", "&Supprimer")), OK]),
    ("UL_DLG_ACCOUNT_ELEVRA_HELP", T("Account Elevra - Single Deposit", "Account Elevra - D\xE9p\xF4t unique"), "dialog", [OK]),
    ("UL_DLG_ZIVSOLVEFOR", None, "dialog", [
        ("group", T("Selected Premium", "Prime choisie")),
        ("combo", 4472, T("Frequency:", "Fr\xE9quence :")),
        ("combo", 4473, T("Premium amount option:", "Option du montant de prime :")),
        ("number", 4436, T("Premium amount:", "Montant de la prime :")),
        ("combo", 4471, T("Pay to:", "Payable jusqu'\xE0 :")),
        ("number", 4390, T("Pay-to year:", "Ann\xE9e :")), ("number", 4389, T("Pay-to age:", "\xC2ge :")),
        ("end",),
        ("group", T("Sum Insured", "Capital assur\xE9")),
        ("combo", 6352, T("Sum insured:", "Capital assur\xE9 :"), 6346),
        ("number", 4438, T("Amount:", "Montant :")),
        ("combo", 6343, T("Shelter Elevra:", "Shelter Elevra :"), 6349),
        ("combo", 6357, T("Decrease limit:", "Limite de r\xE9duction :"), 5090),
        ("number", 5097, T("Limit:", "Limite :")),
        ("combo", 5052, T("First decrease:", "Premi\xE8re r\xE9duction :"), 6351),
        ("number", 5095, T("Year:", "Ann\xE9e :")), ("number", 5056, T("Age:", "\xC2ge :")),
        ("end",),
        ("group", T("Goals", "Objectifs")),
        ("spin", 4388, 4500, T("Number of goals:", "Nombre d'objectifs :")),
        ("combo", 4463, T("Goal type:", "Type d'objectif :")),
        ("number", 4455, T("Goal amount:", "Montant de l'objectif :")),
        ("number", 4376, T("Goal year:", "Ann\xE9e de l'objectif :")),
        ("number", 4459, T("Goal age:", "\xC2ge de l'objectif :")),
        ("number", 4352, T("Goal duration:", "Dur\xE9e de l'objectif :")),
        ("end",),
        ("button", 6672, T("Information", "Information")), OK, CANCEL]),
    ("UL_DLG_COVERAGE", None, "page", []),
    ("UL_DLG_FVA", T("Multiple Lumivest Options", "Options Lumivest multiples"), "dialog", [OK, CANCEL]),
    ("UL_DLG_GOALANDINCOME", None, "page", []),
    ("UL_DLG_INVESTMENT_LOAN_INTEREST_RATE_HELP", T("Lumivest Investment Loan Program - Single Deposit", "Programme de pr\xEAt \xE0 l'investissement Lumivest - D\xE9p\xF4t unique"), "dialog", [OK]),
    ("UL_DLG_INVESTMENT_LOAN_PROGRAM", None, "dialog", [
        ("group", T("Selected Premium", "Prime choisie")),
        ("combo", 4472, T("Frequency:", "Fr\xE9quence :")),
        ("combo", 4473, T("Premium amount option:", "Option du montant de prime :")),
        ("number", 4436, T("Premium amount:", "Montant de la prime :")),
        ("combo", 4471, T("Pay to:", "Payable jusqu'\xE0 :")),
        ("number", 4390, T("Pay-to year:", "Ann\xE9e :")), ("number", 4389, T("Pay-to age:", "\xC2ge :")),
        ("end",),
        ("group", T("Sum Insured", "Capital assur\xE9")),
        ("combo", 6352, T("Sum insured:", "Capital assur\xE9 :"), 6346),
        ("number", 4438, T("Amount:", "Montant :")),
        ("combo", 6343, T("Shelter Elevra:", "Shelter Elevra :"), 6349),
        ("combo", 6357, T("Decrease limit:", "Limite de r\xE9duction :"), 5090),
        ("number", 5097, T("Limit:", "Limite :")),
        ("combo", 5052, T("First decrease:", "Premi\xE8re r\xE9duction :"), 6351),
        ("number", 5095, T("Year:", "Ann\xE9e :")), ("number", 5056, T("Age:", "\xC2ge :")),
        ("end",),
        ("group", T("Goals", "Objectifs")),
        ("spin", 4388, 4500, T("Number of goals:", "Nombre d'objectifs :")),
        ("combo", 4463, T("Goal type:", "Type d'objectif :")),
        ("number", 4455, T("Goal amount:", "Montant de l'objectif :")),
        ("number", 4376, T("Goal year:", "Ann\xE9e de l'objectif :")),
        ("number", 4459, T("Goal age:", "\xC2ge de l'objectif :")),
        ("number", 4352, T("Goal duration:", "Dur\xE9e de l'objectif :")),
        ("end",),
        ("group", T("Loan", "Pr\xEAt")),
        ("number", 6688, T("Loan interest rate:", "Taux d'int\xE9r\xEAt du pr\xEAt :")),
        ("number", 6833, T("Investment rate:", "Taux de placement :")),
        ("combo", 6692, T("Loan amount:", "Montant du pr\xEAt :")),
        ("number", 6819, T("Amount:", "Montant :")),
        ("number", 6820, T("Custom loan percentage:", "Pourcentage personnalis\xE9 :")),
        ("buttons", [(6835, T("Edit", "Modifier"))]),
        ("combo", 6693, T("From:", "De :")), ("number", 6694, T("From year:", "Ann\xE9e de d\xE9but :")),
        ("combo", 6695, T("To:", "\xC0 :")), ("number", 6696, T("To year:", "Ann\xE9e de fin :")),
        ("end",),
        ("group", T("Loan Interest Repayment", "Remboursement de l'int\xE9r\xEAt")),
        ("radio", 6689, T("Pay interest annually by cheque", "Payer l'int\xE9r\xEAt chaque ann\xE9e par ch\xE8que"), True),
        ("radio", 6690, T("Capitalize interest annually in policy", "Capitaliser l'int\xE9r\xEAt chaque ann\xE9e dans la police")),
        ("end",),
        ("group", T("Loan Capital Repayment", "Remboursement du capital")),
        ("spin", 6697, 6698, T("Number of payments:", "Nombre de paiements :")),
        ("combo", 6801, T("Kind 1:", "Genre 1 :")), ("number", 6802, T("Amount 1:", "Montant 1 :")),
        ("combo", 6803, T("Timing 1:", "Moment 1 :")), ("number", 6804, T("At 1:", "\xC0 1 :")),
        ("combo", 6805, T("Kind 2:", "Genre 2 :")), ("number", 6806, T("Amount 2:", "Montant 2 :")),
        ("combo", 6807, T("Timing 2:", "Moment 2 :")), ("number", 6808, T("At 2:", "\xC0 2 :")),
        ("combo", 6809, T("Kind 3:", "Genre 3 :")), ("number", 6810, T("Amount 3:", "Montant 3 :")),
        ("combo", 6811, T("Timing 3:", "Moment 3 :")), ("number", 6812, T("At 3:", "\xC0 3 :")),
        ("combo", 6813, T("Kind 4:", "Genre 4 :")), ("number", 6814, T("Amount 4:", "Montant 4 :")),
        ("combo", 6815, T("Timing 4:", "Moment 4 :")), ("number", 6816, T("At 4:", "\xC0 4 :")),
        ("end",),
        ("button", 6672, T("Information", "Information")), OK, CANCEL]),
    ("UL_DLG_MSGOWNER", T("Warning", "Avertissement"), "dialog", [
        ("text", -1, T("Changing the Primary Owner impacts the Account Allocation. Do you want to keep the current allocation?",
                       "Le changement du titulaire principal modifie la r\xE9partition des comptes. Voulez-vous conserver la r\xE9partition actuelle?"), 3),
        ("button", 1, T("Yes", "Oui")), ("button", 2, T("No", "Non"))]),
    ("UL_DLG_PAIDUPOPTIONS", T("Paid-Up Options", "Options de lib\xE9ration"), "dialog", [OK, CANCEL]),
    ("UL_DLG_PARTICIPANT", None, "page", []),
    ("UL_DLG_PARTICIPANTLIST", T("Participants", "Participants"), "dialog", [OK, CANCEL]),
    ("UL_DLG_PREMIUM", None, "page", [
        ("combo", 4472, T("Premium frequency:", "Fr\xE9quence des primes :")),
        ("combo", 4473, T("Premium amount option:", "Option du montant de prime :")),
        ("number", 4436, T("Premium amount:", "Montant de la prime :")),
        ("buttons", [(4018, T("Edit", "Modifier"))]),
        ("combo", 4471, T("Pay to:", "Payable jusqu'\xE0 :")),
        ("radio", 4035, T("A&ge", "\xC2&ge"), True), ("radio", 4103, T("D&uration", "D&ur\xE9e")),
        ("number", 4390, T("Pay-to year:", "Ann\xE9e :")), ("number", 4389, T("Pay-to age:", "\xC2ge :")),
        ("check", 4363, T("&Solve For", "&R\xE9soudre")),
        ("check", 4351, T("&Additional Deposits", "&D\xE9p\xF4ts additionnels")),
        ("buttons", [(4016, T("Edit", "Modifier"))]),
        ("label", T("Strategy for Income Tax", "Strat\xE9gie pour l'imp\xF4t sur le revenu")),
        ("buttons", [(6240, T("Edit", "Modifier"))]),
        ("list", 5749, T("Account allocation:", "R\xE9partition des comptes :"), 6),
        ("value", 4440, T("Total allocation:", "R\xE9partition totale :")),
        ("check", 5946, T("Monthly Deduction Account", "Compte de d\xE9duction mensuelle")),
        ("buttons", [(6210, T("Custom Rates", "Taux personnalis\xE9s")), (6200, T("Edit", "Modifier"))]),
        ("value", 4402, T("High rate:", "Taux \xE9lev\xE9 :")), ("value", 4403, T("Current rate:", "Taux courant :")),
        ("value", 4404, T("Low rate:", "Taux bas :")),
        ("group", T("Transit Account", "Compte de transit")),
        ("number", 4433, T("Initial rate:", "Taux initial :")), ("number", 4386, T("Years:", "Ann\xE9es :")),
        ("number", 4441, T("Subsequent rate:", "Taux subs\xE9quent :")),
        ("value", 4395, T("Interest rate 1:", "Taux d'int\xE9r\xEAt 1 :")), ("value", 4430, T("Interest rate 2:", "Taux d'int\xE9r\xEAt 2 :")),
        ("value", 4434, T("Interest rate 3:", "Taux d'int\xE9r\xEAt 3 :")),
        ("end",),
        ("button", 4406, T("Open Portfolio", "Portefeuille ouvert")), ("button", 4407, T("Advanced", "Avanc\xE9")),
        ("button", 4321, T("Investor Profile", "Profil d'investisseur"))]),
    ("UL_DLG_PROPERTY", T("Comprehensive Proposal", "Proposition d\xE9taill\xE9e"), "dialog", [("button", 1, T("Ziruruvite", "Projeter")), CANCEL]),
    ("UL_DLG_QUICK_PAY_HELP", T("Account Elevra - Quick Deposit", "Account Elevra - D\xE9p\xF4t rapide"), "dialog", [OK]),
    ("UL_DLG_RATING", T("Ratings", "Tarification"), "dialog", [OK, CANCEL]),
    ("UL_DLG_RATINGS", T("Ratings", "Tarification"), "dialog", [OK, CANCEL]),
    ("UL_DLG_REPORTS", None, "page", [
        ("combo", 36109, T("Client Vuvedezavidu :", "Vuvedezavidu client :")),
        ("check", 36110, T("Additional Reports", "Rapports additionnels")),
        ("list", 1273, T("Reports:", "Rapports :"), 5),
        ("combo", 36111, T("Print :", "Imprimer :"), 36112),
        ("spin", 6271, 6270, T("Signature pages of the client copy:", "Pages de signature de la copie du client :")),
        ("number", 1267, T("Summary year 1:", "Ann\xE9e sommaire 1 :")), ("number", 1268, T("Summary year 2:", "Ann\xE9e sommaire 2 :")),
        ("number", 1269, T("Summary year 3:", "Ann\xE9e sommaire 3 :")),
        ("label", T("Age", "\xC2ge")),
        ("text", 1264, T("0", "0")), ("text", 1265, T("0", "0")), ("text", 1266, T("0", "0")),
        ("number", 1263, T("Vuvedezavidu Duration :", "Dur\xE9e Vuvedezavidu :")),
        ("group", T("Report Language", "Langue du rapport")),
        ("radio", 1183, T("English", "Anglais"), True), ("radio", 1184, T("French", "Fran\xE7ais")),
        ("end",),
        ("button", 3606, T("Customized ...", "Personnalis\xE9 ...")),
        ("button", 3607, T("Save as Producer Preferences", "Enregistrer comme pr\xE9f\xE9rences du producteur"))]),
    ("UL_DLG_REPORTS_ADD", T("Additional Reports", "Rapports additionnels"), "dialog", [OK, CANCEL]),
    ("UL_GRID_ADDDEP", T("Additional Deposits", "D\xE9p\xF4ts additionnels"), "dialog", [OK, CANCEL]),
    ("UL_GRID_ANNINC", T("Annual Income", "Revenu annuel"), "dialog", [OK, CANCEL]),
    ("UL_GRID_CUSTOMRATE", T("Custom Rates", "Taux personnalis\xE9s"), "dialog", [OK, CANCEL]),
    ("UL_GRID_LOAN", T("Variable Loan Amount", "Montant de pr\xEAt variable"), "dialog", [OK, CANCEL]),
    ("UL_GRID_MULTICVGSUMINS", T("Multiple Sum Insured Adjustments", "Rajustements multiples du capital assur\xE9"), "dialog", [OK, CANCEL]),
    ("UL_GRID_RATING", T("Permanent Variable Extra", "Surprime variable permanente"), "dialog", [OK, CANCEL]),
    ("UL_GRID_RETIREMENT", T("Accrued Benefits at Specified Policy Years", "Prestations accumul\xE9es aux ann\xE9es de police indiqu\xE9es"), "dialog", [OK, CANCEL]),
    ("UL_GRID_SELECPREM", T("Selected Premium", "Prime choisie"), "dialog", [OK, CANCEL]),
    ("UL_GRID_SUMINS", T("Sum Insured Adjustments", "Rajustements du capital assur\xE9"), "dialog", [OK, CANCEL]),
    ("UL_INCOME_TAX_RULES", T("250% Rule Strategy for Income Tax", "Strat\xE9gie de la r\xE8gle de 250 % pour l'imp\xF4t sur le revenu"), "dialog", [OK, CANCEL]),
    ("UL_QQ", T("Lumivest Express", "Lumivest Express"), "dialog", [("button", 1, T("Ziruruvite", "Projeter")), CANCEL]),
    ("HIT_LF_BSI", T("Higher Basic Sum Insured", "Capital assur\xE9 de base plus \xE9lev\xE9"), "dialog", [
        ("text", -1, T("Enter the new basic sum insured.", "Entrez le nouveau capital assur\xE9 de base.")),
        ("number", 16261, T("Higher Basic Sum Insured:", "Capital assur\xE9 de base plus \xE9lev\xE9 :")), OK, CANCEL]),
    ("HIT_LF_PREM", T("Higher premium", "Prime plus \xE9lev\xE9e"), "dialog", [
        ("text", -1, T("Enter the new premium.", "Entrez la nouvelle prime.")),
        ("number", 16261, T("Higher premium:", "Prime plus \xE9lev\xE9e :")), OK, CANCEL]),
    ("LF_DLG_CHILDMULTIPLECI", T("Guardona Multiple Children Rider", "Avenant Guardona pour enfants multiples"), "dialog", [
        ("edit", 50619, T("Last Name", "Nom")),
        ("edit", 50618, T("First Name", "Pr\xE9nom")),
        ("edit", 50623, T("DOB", "Date de naissance")),
        ("spin", 50610, 50620, T("Age", "\xC2ge")),
        ("same", [("button", 50612, T("&Add", "&Ajouter")), ("button", 50621, T("&Save", "&Enregistrer"))], None),
        ("list", 50611, T("List of children", "Liste des enfants"), 6),
        ("button", 50616, T("&Edit", "&Modifier")), ("button", 50614, T("&Delete", "&Supprimer")),
        ("button", 50622, T("Ab&ort", "Aband&onner")), ("button", 1, T("&OK", "&OK"))]),
    ("LF_DLG_GRID_RATING", T("Permanent Variable Extra", "Surprime variable permanente"), "dialog", [
        ("label", T("Dur", "Dur\xE9e")), ("label", T("Age", "\xC2ge")), ("label", T("Amount", "Montant")),
        ("list", 49740, T("Years:", "Ann\xE9es :"), 10),
        ("number", 49739, T("Amount:", "Montant :")),
        ("button", 49741, T("C&lear", "&Effacer")), OK, CANCEL]),
    ("LF_DLG_PARTICIPANTLIST", T("Participants", "Participants"), "dialog", [
        ("list", 6074, T("Participants:", "Participants :"), 8), ("button", 1, T("Ok", "Ok"))]),
    ("LF_DLG_PROPERTY", T("Comprehensive Proposal", "Proposition d\xE9taill\xE9e"), "dialog", [
        ("label", T("* Date format: mm/dd/yyyy", "* Format de date : mm/jj/aaaa")),
        ("label", T("R: Rating", "T : Tarification")),
        ("label", T("SIB: Survivor's Insurance Benefit", "PAS : Prestation d'assurance au survivant")),
        ("button", 1, T("Ziruruvite", "Projeter")), CANCEL]),
    ("LF_DLG_RATING", T("Rating", "Tarification"), "dialog", [OK, CANCEL]),
    ("LF_DLG_RATINGS", T("Ratings", "Tarification"), "dialog", [OK, CANCEL]),
    ("LF_DLG_REPORTS_ADD", T("Additional Reports", "Rapports additionnels"), "dialog", [OK, CANCEL]),
    ("LF_QQ", T("Express", "Express"), "dialog", [("button", 1, T("Ziruruvite", "Projeter")), CANCEL]),
    ("LF_TAB_COVERAGE", None, "page", []),
    ("LF_TAB_HEADOFFICE", None, "page", []),
    ("LF_TAB_PARTICIPANT", None, "page", [
        ("group", T("Policy", "Police")),
        ("edit", 17102, T("Effective Date:", "Date d'effet :")),
        ("edit", 17105, T("Vuvedezavidu For:", "Vuvedezavidu pour :")),
        ("combo", 6000, T("Province:", "Province :"), 16018),
        ("number", 6005, T("Marginal Tax Rate:", "Taux marginal d'imposition :"), 16017),
        ("end",),
        ("group", T("Participant", "Participant"), 16040),
        ("check", 6017, T("Insured", "Assur\xE9")), ("check", 16002, T("Primary Owner", "Titulaire principal")),
        ("check", 6016, T("Other Owner", "Autre titulaire")), ("check", 6011, T("Company", "Soci\xE9t\xE9")),
        ("check", 6012, T("Date of Birth *", "Date de naissance *")),
        ("combo", 18619, T("Client:", "Client :")),
        ("edit", 16008, T("Last Name", "Nom"), 16019), ("edit", 16009, T("First Name", "Pr\xE9nom"), 16020),
        ("edit", 16011, T("Company Name", "Nom de la soci\xE9t\xE9"), 16022),
        ("edit", 16010, T("Birth date:", "Date de naissance :")), ("number", 17133, T("Age:", "\xC2ge :")),
        ("combo", 16029, T("Sex", "Sexe"), 16034), ("combo", 16035, T("Class:", "Cat\xE9gorie :"), 16026),
        ("text", 50640, T("At age 18", "\xC0 18 ans")), ("check", 50641, T("&NonSmoker", "&Non-fumeur")),
        ("check", 29047, T("Save Client on exit", "Enregistrer le client en quittant")),
        ("buttons", [(16015, T("Save", "Enregistrer"), True), (16016, T("Abort", "Abandonner"))]),
        ("end",),
        ("label", T("Owner   Participant   Age   Sex   Class", "Titulaire   Participant   \xC2ge   Sexe   Cat\xE9gorie")),
        ("list", 16000, T("Participants:", "Participants :"), 6, "ownerdraw"),
        ("button", 16012, T("Add", "Ajouter")), ("button", 16013, T("Edit", "Modifier")), ("button", 16014, T("Delete", "Supprimer")),
        ("outside", "radio", 16023, T("Company", "Soci\xE9t\xE9")), ("outside", "radio", 16024, T("Person", "Personne")),
        ("outside", "radio", 18600, T("Date of Birth *", "Date de naissance *")), ("outside", "radio", 18601, T("Age Nearest", "\xC2ge le plus rapproch\xE9"))]),
    ("LF_TAB_REPORTS", None, "page", [
        ("combo", 36109, T("Client Vuvedezavidu :", "Vuvedezavidu client :")),
        ("combo", 36111, T("Print :", "Imprimer :")),
        ("button", 3606, T("Customized ...", "Personnalis\xE9 ...")),
        ("label", T("Year", "Ann\xE9e")),
        ("number", 1267, T("Summary year 1:", "Ann\xE9e sommaire 1 :")), ("number", 1268, T("Summary year 2:", "Ann\xE9e sommaire 2 :")),
        ("number", 1269, T("Summary year 3:", "Ann\xE9e sommaire 3 :")),
        ("label", T("Age", "\xC2ge")),
        ("text", 1264, T("0", "0")), ("text", 1265, T("0", "0")), ("text", 1266, T("0", "0")),
        ("label", T("Additional Reports", "Rapports additionnels")),
        ("list", 1273, T("Reports:", "Rapports :"), 5),
        ("number", 1263, T("Vuvedezavidu Duration :", "Dur\xE9e Vuvedezavidu :")),
        ("group", T("Report Language", "Langue du rapport")),
        ("radio", 1183, T("English", "Anglais"), True), ("radio", 1184, T("French", "Fran\xE7ais")),
        ("end",),
        ("button", 3607, T("Save as Producer Preferences", "Enregistrer comme pr\xE9f\xE9rences du producteur"))]),
    ("RRIF_CLIENTDESIGN", T("Client-Designed", "Con\xE7u par le client"), "dialog", [
        ("label", T("Fund(s)          Percentage", "Fonds          Pourcentage")),
        ("list", 19151, T("Funds:", "Fonds :"), 8),
        ("number", 19407, T("Percentage:", "Pourcentage :")),
        ("value", 20149, T("Total", "Total")), OK, CANCEL]),
    ("RRIF_CLIENTINFORMATION", None, "page", [
        ("combo", 20140, T("Client:", "Client :")),
        ("edit", 19421, T("Last Name:", "Nom :")),
        ("edit", 19422, T("First Name:", "Pr\xE9nom :")),
        ("edit", 19423, T("Date of Birth*:", "Date de naissance* :")),
        ("value", 19424, T("Age:", "\xC2ge :")),
        ("label", T("Sex:", "Sexe :")),
        ("radio", 19113, T("Male", "Homme"), True), ("radio", 19114, T("Female", "Femme")),
        ("label", T("Province of Residence (for withholding tax purposes):", "Province de r\xE9sidence (aux fins de la retenue d'imp\xF4t) :")),
        ("combo", 19011, T("Province:", "Province :")),
        ("label", T("Client Specific Marginal Tax Rate (Optional):", "Taux marginal d'imposition du client (facultatif) :")),
        ("number", 19425, T("Rate:", "Taux :")),
        ("edit", 19428, T("Vuvedezavidu Date *:", "Date Vuvedezavidu * :")),
        ("label", T("Last Calculation Date and Time:", "Date et heure du dernier calcul :")),
        ("value", 19453, T("Date:", "Date :")), ("value", 19454, T("Time:", "Heure :")),
        ("check", 29047, T("Save Client on exit", "Enregistrer le client en quittant"))]),
    ("RRIF_INCOMEDETAILS", None, "page", [
        ("group", T("Income", "Revenu")),
        ("edit", 19381, T("First Income Date *: ", "Date du premier revenu * : ")),
        ("combo", 19016, T("Frequency:", "Fr\xE9quence :")),
        ("combo", 19017, T("Income Type:", "Type de revenu :")),
        ("number", 19383, T("First Income Amount:", "Montant du premier revenu :")),
        ("number", 19384, T("Annual Indexation:", "Indexation annuelle :")),
        ("end",),
        ("group", T("Basis for Minimum Income", "Base du revenu minimal")),
        ("check", 19444, T("Spouse's Date of Birth *:", "Date de naissance du conjoint * :")),
        ("edit", 19445, T("Date:", "Date :")),
        ("value", 19446, T("Age:", "\xC2ge :")),
        ("check", 19447, T("Qualifying (Old Factors)", "Admissible (anciens facteurs)")),
        ("check", 19463, T("Use a prorated Minimum in the first year", "Utiliser un minimum au prorata la premi\xE8re ann\xE9e")),
        ("end",),
        ("combo", 19022, T("Withdrawal Order:", "Ordre de retrait :")),
        ("check", 19484, T("Tax the Minimum", "Imposer le minimum")),
        ("button", 19051, T("Client-Designed", "Con\xE7u par le client"))]),
    ("RRIF_PREMIUMFUNDS", None, "page", [
        ("list", 19152, T("Fund(s)", "Fonds"), 5),
        ("buttons", [(19058, T("Add", "Ajouter")), (19059, T("Edit", "Modifier")), (19060, T("Delete", "Supprimer"))]),
        ("value", 19254, T("Max. number of Funds:", "Nombre max. de fonds :")),
        ("value", 19255, T("To Allocate", "\xC0 r\xE9partir")), ("value", 19258, T("Total Allocated", "Total r\xE9parti")),
        ("group", T("Fund Details", "D\xE9tails du fonds"), 20104),
        ("number", 19372, T("Fund Amount:", "Montant du fonds :"), 19105),
        ("number", 19373, T("Percentage:", "Pourcentage :"), 19106),
        ("combo", 19014, T("Type of Fund:", "Type de fonds :"), 20109),
        ("end",),
        ("group", T("Initial Term/Maturity", "Terme initial/\xE9ch\xE9ance"), 20105),
        ("number", 19375, T("Years:", "Ann\xE9es :"), 20110), ("number", 19376, T("Months:", "Mois :"), 20111),
        ("edit", 19378, T("Maturity Date:", "Date d'\xE9ch\xE9ance :"), 20112), ("combo", 19377, T("Term:", "Terme :"), 19108),
        ("number", 19379, T("Rate:", "Taux :"), 20113), ("text", 20145, T("", "")),
        ("end",),
        ("group", T("Subsequent Term", "Terme subs\xE9quent"), 20106),
        ("number", 19392, T("Years:", "Ann\xE9es :"), 20142), ("number", 19393, T("Months:", "Mois :"), 20143),
        ("combo", 19394, T("Term:", "Terme :"), 20144), ("number", 19380, T("Rate:", "Taux :"), 20146), ("text", 20147, T("", "")),
        ("end",),
        ("label", T("Term funds", "Fonds \xE0 terme")), ("text", 19499, T("", "")), ("text", 19430, T("", "")),
        ("label", T("Segregated funds", "Fonds distincts")), ("text", 19431, T("", "")), ("text", 19498, T("", "")),
        ("group", T("Segregated Funds", "Fonds distincts"), 20108),
        ("number", 19439, T("Rate:", "Taux :"), 19432), ("number", 19440, T("for", "pour"), 19433),
        ("text", 19435, T("Year(s)", "an(s)")), ("text", 19436, T("and", "et")),
        ("number", 19437, T("thereafter", "par la suite"), 19434), ("text", 19438, T("", "")), ("text", 19464, T("", "")),
        ("end",),
        ("button", 19061, T("Save", "Enregistrer")), ("button", 19062, T("Abort", "Abandonner"))]),
    ("RRIF_PROPERTY", T("Comprehensive Proposal", "Proposition d\xE9taill\xE9e"), "dialog", [
        ("label", T("* Date format: mm/dd/yyyy", "* Format de date : mm/jj/aaaa")), OK, CANCEL]),
    ("RRIF_PROPOSAL", None, "page", [
        ("group", T("Product Details", "D\xE9tails du produit")),
        ("combo", 19013, T("Product:", "Produit :")),
        ("combo", 19015, T("Jurisdiction:", "Juridiction :"), 20093),
        ("combo", 19019, T("Source of Funds:", "Source des fonds :")),
        ("number", 19441, T("V122487 Rate:", "Taux V122487 :"), 20094),
        ("end",),
        ("group", T("Investment Details", "D\xE9tails du placement")),
        ("number", 19450, T("Total Investment:", "Placement total :")),
        ("end",),
        ("group", T("Existing Policy", "Police existante")),
        ("check", 19482, T("Existing Policy", "Police existante")),
        ("edit", 19481, T("Existing Policy No.:", "No de la police existante :"), 19483),
        ("edit", 19448, T("Policy Issue Date *:", "Date d'\xE9tablissement de la police * :"), 19500),
        ("number", 19473, T("Minimum for the year as per client's statement:", "Minimum de l'ann\xE9e selon le relev\xE9 du client :"), 19465),
        ("number", 19474, T("Maximum for the year as per client's statement:", "Maximum de l'ann\xE9e selon le relev\xE9 du client :"), 19466),
        ("number", 19491, T("Sum of Income Payments since Dec. 31st:", "Somme des paiements de revenu depuis le 31 d\xE9c. :"), 19493),
        ("number", 19495, T("Sum of Minimum Income Payments since Dec 31st:", "Somme des paiements minimaux depuis le 31 d\xE9c. :"), 19497),
        ("number", 19480, T("Investment Income since Dec. 31st:", "Revenu de placement depuis le 31 d\xE9c. :"), 19472),
        ("number", 19478, T("Sum of Transfers-in from Policy Issue Date to Vuvedezavidu Date:", "Transferts entrants de l'\xE9tablissement \xE0 la date Vuvedezavidu :"), 19468),
        ("number", 19479, T("Sum of Transfers-out** from the Policy Issue Date to Vuvedezavidu Date:", "Transferts sortants** de l'\xE9tablissement \xE0 la date Vuvedezavidu :"), 19471),
        ("text", 19490, T("**Excluding Income Payments", "**Sauf les paiements de revenu")),
        ("end",)]),
    ("RF_SWITCHTOADVANCED", None, "popup", [OK, CANCEL]),
    ("PROFILEGRAPHICS1", None, "page", []),
    ("PROFILEGRAPHICS2", None, "page", []),
    ("PROFILEQUESTIONNAIRE", T("Investor Profile", "Profil d'investisseur"), "dialog", [OK, CANCEL]),
    ("PROFILEREPORT", T("Investor Profile Report", "Rapport du profil d'investisseur"), "dialog", [OK, CANCEL]),
]


# ---- Product screens whose Parts name their controls: filled in over the entries above --------------------------

ROPS, ROPD = T("ROPS", "RPR"), T("ROPD", "RPD")
R = T("R", "T")
SELECT = T("Select ...", "Choisir ...")
ROP_DEATH, ROP_SURRENDER = T("ROP on Death", "RP au d\xE9c\xE8s"), T("ROP on Surrender", "RP au rachat")
GUARDONA_ENH = T("Guardona Enhanced", "Guardona Am\xE9lior\xE9")


def ci_row(flag, text, amount, term, rops, ropd, rating):
    row = [("check", flag, text), ("number", amount), ("number", term, None, 24)]
    row += [("check", c) for c in (rops, ropd) if c]
    return ("row", row + [("button", rating, R)])


FILLED = {
    "LF_TAB_COVERAGE": [
        ("combo", 6030, T("Policy Type", "Type de police")),
        ("combo", 6031, T("Product", "Produit")),
        ("combo", 6033, T("Type", "Type")),
        ("label", T("Coverage && Riders", "Couverture && avenants")),
        ("combo", 6034, T("Participant", "Participant")),
        ("row", [("button", 6035, SELECT), ("button", 6036, T("Rating", "Tarification")),
                 ("button", 6078, T("Base Insured", "Assur\xE9 de base")), ("button", 6038, T("Choose", "Choisir"))]),
        ("combo", 17108, T("Suvivor's Insurance Benefit ", "Prestation d'assurance au survivant "), 6039),
        ("row", [("label", -1, T("Participant", "Participant")), ("label", -1, T("Owner", "Titulaire")),
                 ("label", -1, T("Age", "\xC2ge")), ("label", -1, T("Sex", "Sexe")), ("label", -1, T("Class", "Cat\xE9gorie"))]),
        ("list", 16000, T("Participants:", "Participants :"), 4),
        ("row", [("label", -1, T("Coverage", "Couverture")), ("label", -1, T("Amount", "Montant"))]),
        ("list", 6037, T("Coverage lines:", "Lignes de couverture :"), 6),
        ("buttons", [(16013, T("Edit", "Modifier")), (16014, T("Delete", "Supprimer"))]),
        ("row", [("combo", c) for c in (6073, 50002, 50006, 50042, 50046, 18804, 18807, 18810)]),
        ("group", T("Base Coverage", "Couverture de base")),
        ("number", 16252, T("Sum Insured", "Capital assur\xE9"), 6067),
        ("combo", 16250, T("Premium Duration", "Dur\xE9e des primes"), 52612),
        ("combo", 17107, T("Premium Frequency", "Fr\xE9quence des primes"), 6066),
        ("row", [("text", 6069, T("ROP", "RP")), ("check", 50090, GUARDONA_ENH), ("check", 18800, ROP_DEATH),
                 ("check", 52572, ROP_SURRENDER)]),
        ("end",),
        ("group", T("Child Rider", "Avenant pour enfants")),
        ("row", [("check", 50571, T("Guardona CI Child Rider", "Avenant MG Guardona pour enfants")), ("number", 50575)]),
        ("row", [("text", 50578, T("ROP", "RP")), ("check", 50576, ROP_DEATH), ("check", 52574, ROP_SURRENDER)]),
        ("check", 16104, T("Child Rider", "Avenant pour enfants")),
        ("radio", 16121, T("Children's Protection", "Protection des enfants"), True),
        ("radio", 16122, T("Children's Enhanced Protection", "Protection am\xE9lior\xE9e des enfants")),
        ("row", [("text", 16127, T("Units", "Unit\xE9s")), ("number", 16110, None, 24), ("vscroll", 16354),
                 ("text", 16111, T("", ""), 50)]),
        ("end",),
        ("group", T("Other Benefits", "Autres garanties")),
        ("row", [("check", 16102, T("Accidental Death Benefit", "Garantie d\xE9c\xE8s accidentel")), ("number", 16108),
                 ("button", 6163, R)]),
        ("row", [("check", 16103, T("Guaranteed Insurability Benefit", "Garantie d'assurabilit\xE9")), ("number", 16109)]),
        ("row", [("check", 16101, T("Waiver of Premium Benefit", "Exon\xE9ration des primes")), ("button", 6165, R)]),
        ("row", [("check", 52350, T("Waiver on Death and Disability", "Exon\xE9ration au d\xE9c\xE8s et \xE0 l'invalidit\xE9")),
                 ("button", 52352, R)]),
        ("end",),
        ("group", T("Term Riders", "Avenants temporaires")),
        ("buttons", [(52372, T("Single Life", "Vie unique"))]),
        ("row", [("check", 16106, T("10 Year R && C Term ", "Temporaire 10 ans R && T ")), ("number", 16113),
                 ("number", 16116, None, 24), ("button", 6160, R)]),
        ("row", [("check", 16105, T("20 Year R && C Term", "Temporaire 20 ans R && T")), ("number", 16112),
                 ("number", 16115, None, 24), ("button", 6161, R)]),
        ("row", [("check", 16107, T("Level Term to 65", "Temporaire uniforme \xE0 65 ans")), ("number", 16114),
                 ("button", 6162, R)]),
        ("buttons", [(52373, T("Joint Life", "Vies conjointes"))]),
        ("row", [("check", 52360, T("10 Year R && C Term ", "Temporaire 10 ans R && T ")), ("number", 52362),
                 ("number", 52364, None, 24), ("button", 52374, SELECT), ("button", 52366, R)]),
        ("row", [("text", 52370, T("SIB", "PAS")), ("combo", 52368)]),
        ("row", [("check", 52361, T("20 Year R && C Term", "Temporaire 20 ans R && T")), ("number", 52363),
                 ("number", 52365, None, 24), ("button", 52375, SELECT), ("button", 52367, R)]),
        ("row", [("text", 52371, T("SIB", "PAS")), ("combo", 52369)]),
        ("end",),
        ("group", T("Critical Illness Riders", "Avenants maladies graves")),
        ("row", [("label", -1, T("Rider", "Avenant")), ("text", 50830, ROPS), ("text", 52553, ROPD)]),
        ci_row(50000, T("CI 10", "MG 10"), 50001, 50003, 6040, 52555, 6150),
        ci_row(50786, T("CI 65", "MG 65"), 50787, 50789, 50790, 52556, 50791),
        ci_row(50004, T("CI 75", "MG 75"), 50005, 50007, 6041, 52557, 6151),
        ci_row(50008, T("CI 100", "MG 100"), 50009, 50011, 6042, 52558, 6152),
        ci_row(52030, T("CI 100 Access B.", "MG 100 Acc\xE8s B."), 52031, 52033, 52042, None, 52043),
        ("row", [("label", -1, T("Rider", "Avenant")), ("text", 50831, ROPS), ("text", 52554, ROPD)]),
        ci_row(18802, T("CI 10", "MG 10"), 18803, 18836, 6046, 52559, 6156),
        ci_row(50806, T("CI 65", "MG 65"), 50807, 50809, 50810, 52560, 50811),
        ci_row(18805, T("CI 75", "MG 75"), 18806, 49705, 6047, 52561, 6157),
        ci_row(18811, T("CI 100", "MG 100"), 18812, 49707, 6049, None, 6159),
        ci_row(52130, T("100 Access E.", "100 Acc\xE8s E."), 52131, 52133, 52142, 52562, 52143),
        ("buttons", [(6071, GUARDONA_ENH), (6072, T("Guardona", "Guardona"))]),
        ("text", 51363, T("Joint Rider", "Avenant conjoint")),
        ("row", [("check", 51360, T("Guardona 65", "Guardona 65")), ("number", 51364), ("button", 51361, SELECT),
                 ("button", 51362, R)]),
        ("row", [("check", 51366, GUARDONA_ENH), ("check", 51368, ROPD), ("check", 52573, ROPS)]),
        ("end",)],
}

VIEW = T("View", "Voir")
FILLED.update({
    "ANN_TAB1": [
        ("group", T("Annuitants", "Rentiers")),
        ("row", [("label", -1, T("Prime:", "Principal :")), ("edit", 13120, None, 44), ("radio", 13292, T("F", "F"), True),
                 ("radio", 13293, T("M", "H")), ("number", 14800, None, 24)]),
        ("row", [("check", 13500, T("Joint:", "Conjoint :")), ("edit", 13121, None, 44), ("radio", 13294, T("F", "F"), True),
                 ("radio", 13295, T("M", "H")), ("number", 14801, None, 24)]),
        ("end",),
        ("combo", 13052, T("Source of Funds:", "Source des fonds :")),
        ("combo", 13053, T("Province of Registration:", "Province d'enregistrement :")),
        ("combo", 14821, T("Product:", "Produit :")),
        ("group", T("Premium", "Prime")),
        ("row", [("check", 13063, T("Multiple Premiums", "Primes multiples")), ("button", 13262, VIEW)]),
        ("edit", 13013, T("Payment Date:", "Date du paiement :")),
        ("row", [("label", -1, T("Premium Amount:", "Montant de la prime :")), ("combo", 13017, None, 54), ("number", 13016, None, 60)]),
        ("number", 13014, T("Unisex Portion:", "Portion unisexe :")),
        ("number", 13066, T("Reportable Gain:", "Gain imposable :")),
        ("text", 13806, T("Non-Registered Funds", "Fonds non enregistr\xE9s")),
        ("end",),
        ("row", [("check", 13499, T("Lump Sums Only", "Sommes forfaitaires seulement")), ("button", 13268, VIEW)]),
        ("text", 13799, T('No Annuity Options are available when "Lump Sums Only" is selected.',
                          "Aucune option de rente n'est offerte lorsque \xAB Sommes forfaitaires seulement \xBB est choisi."), 2),
        ("group", T("Annuity Income", "Revenu de rente"), 14888),
        ("edit", 13019, T("Commencement Date:", "Date de d\xE9but :")),
        ("row", [("label", -1, T("Amount:", "Montant :")), ("combo", 13021, None, 54), ("number", 13020, None, 54)]),
        ("number", 14885, T("Fixed Amount", "Montant fixe"), 14884),
        ("row", [("text", 14886, T("Variable Amount", "Montant variable")), ("combo", 13450, None, 54), ("number", 14887, None, 54)]),
        ("number", 13177, T("Unisex Portion:", "Portion unisexe :")),
        ("row", [("check", 13140, T("Prescribed", "Prescrite")), ("check", 13029, T("Net", "Net")), ("number", 13030, None, 40)]),
        ("row", [("check", 13440, T("Velora Annuity", "Rente Velora")), ("label", -1, T("Variable", "Variable")),
                 ("number", 13438, None, 28), ("label", -1, T("Fixed", "Fixe")), ("number", 14822, None, 28)]),
        ("number", 13441, T("AIR:", "TIH :")),
        ("combo", 13023, T("Type", "Type")),
        ("row", [("radio", 14313, T("For", "Pendant"), True), ("number", 13144, None, 24), ("number", 13145, None, 24),
                 ("radio", 14315, T("to Age", "jusqu'\xE0 l'\xE2ge")), ("number", 14314, None, 24)]),
        ("check", 13282, T("Child Inheritance Annuity", "Rente d'h\xE9ritage pour enfant")),
        ("combo", 13022, T("Frequency:", "Fr\xE9quence :")),
        ("row", [("label", -1, T("Guarantee", "Garantie")), ("number", 13203, None, 20), ("text", 13342, T("**", "**"), 8),
                 ("number", 13204, None, 20), ("text", 13343, T("**", "**"), 8), ("number", 13205, None, 20),
                 ("text", 13344, T("**", "**"), 8), ("number", 13206, None, 20), ("text", 13345, T("**", "**"), 8)]),
        ("row", [("check", 13215, T("IR", "RV")), ("check", 13216, T("LCR", "RE"))]),
        ("row", [("label", -1, T("Integration:", "Int\xE9gration :")), ("combo", 13054, None, 70), ("number", 13148, None, 24)]),
        ("combo", 13135, T("Increase:", "Indexation :")),
        ("same", [("edit", 13146, None), ("edit", 13031, None)], T("by:", "de :")),
        ("edit", 13033, T("Date of First Increase:", "Date de la premi\xE8re augmentation :")),
        ("end",),
        ("group", T("Reduction on Death", "R\xE9duction au d\xE9c\xE8s"), 13199),
        ("combo", 13139, T("Reduction on Death of:", "R\xE9duction au d\xE9c\xE8s de :")),
        ("row", [("radio", 13322, T("%", "%"), True), ("radio", 13323, T("$", "$"))]),
        ("same", [("edit", 13036, None), ("edit", 13037, None)], T("Reduction:", "R\xE9duction :")),
        ("end",),
        ("buttons", [(13267, T("Clear", "Effacer"))])],
    "ANN_TAB2": [
        ("group", T("Guaranteed Periods", "P\xE9riodes garanties")),
        ("row", [("label", -1, T("Period 1:", "P\xE9riode 1 :")), ("number", 13038, None, 24), ("number", 13039, None, 24),
                 ("combo", 13211, None, 36), ("number", 13040, None, 24)]),
        ("row", [("label", -1, T("Period 2:", "P\xE9riode 2 :")), ("number", 13058, None, 24), ("number", 13055, None, 24),
                 ("combo", 13212, None, 36), ("number", 13208, None, 24)]),
        ("row", [("label", -1, T("Period 3:", "P\xE9riode 3 :")), ("number", 13059, None, 24), ("number", 13056, None, 24),
                 ("combo", 13213, None, 36), ("number", 13209, None, 24)]),
        ("row", [("label", -1, T("Period 4:", "P\xE9riode 4 :")), ("number", 13060, None, 24), ("number", 13057, None, 24),
                 ("combo", 13214, None, 36), ("number", 13210, None, 24)]),
        ("end",),
        ("group", T("Integration", "Int\xE9gration")),
        ("row", [("label", -1, T("", "")), ("text", 13802, T("Age", "\xC2ge"), 24), ("text", 13803, T("Amount", "Montant"), 60),
                 ("text", 13384, T("**", "**"), 12)]),
        ("row", [("label", -1, T("C/QPP:", "RPC/RRQ :")), ("number", 13076, None, 24), ("number", 13079, None, 60)]),
        ("row", [("label", -1, T("OAS:", "SV :")), ("number", 13077, None, 24), ("number", 13080, None, 60)]),
        ("row", [("label", -1, T("Other:", "Autre :")), ("number", 13078, None, 24), ("number", 13081, None, 60)]),
        ("text", 13801, T("No Integration Selected", "Aucune int\xE9gration choisie")),
        ("text", 13805, T("Not available in this case", "Non offert dans ce cas")),
        ("number", 13083, T("Bridge Amount:", "Montant de raccordement :")),
        ("edit", 13082, T("Starting on:", "\xC0 compter du :")),
        ("text", 13800, T("Not available", "Non offert")),
        ("end",),
        ("text", 13804, T("Only applies to Joint Life Annuities", "S'applique seulement aux rentes sur deux t\xEAtes")),
        ("edit", 13065, T("Spouse's Date of Birth:", "Date de naissance du conjoint :")),
        ("check", 13599, T("Show all taxation years", "Afficher toutes les ann\xE9es d'imposition")),
        ("row", [("check", 13064, T("Lump Sums", "Sommes forfaitaires")), ("button", 13263, VIEW)]),
        ("buttons", [(13005, T("Velora Annuity Ziruruvited Returns", "Rendements projet\xE9s de la rente Velora"))])],
    "ANN_TAB3": [
        ("group", T("Prime Annuitant", "Rentier principal")),
        ("combo", 13777, T("Client:", "Client :")),
        ("edit", 13114, T("Last Name:", "Nom :")),
        ("edit", 13116, T("First Name:", "Pr\xE9nom :")),
        ("row", [("label", -1, T("Age (years, months):", "\xC2ge (ans, mois) :")), ("number", 13124, None, 24), ("number", 13125, None, 24)]),
        ("end",),
        ("group", T("Joint Annuitant", "Rentier conjoint")),
        ("combo", 13778, T("Client:", "Client :")),
        ("edit", 13115, T("Last Name:", "Nom :")),
        ("edit", 13117, T("First Name:", "Pr\xE9nom :")),
        ("row", [("label", -1, T("Age (years, months):", "\xC2ge (ans, mois) :")), ("number", 13126, None, 24), ("number", 13127, None, 24)]),
        ("end",),
        ("check", 29047, T("Save Client on exit", "Enregistrer le client en quittant")),
        ("group", T("Payee", "B\xE9n\xE9ficiaire du paiement")),
        ("edit", 13132, T("Last Name:", "Nom :")),
        ("edit", 13133, T("First Name:", "Pr\xE9nom :")),
        ("end",),
        ("group", T("Policyholder Details", "Renseignements sur le titulaire")),
        ("combo", 13071, T("Policyholder", "Titulaire")),
        ("edit", 13067, T("Last Name:", "Nom :")),
        ("edit", 13068, T("First Name:", "Pr\xE9nom :")),
        ("edit", 13069, T("Company Name:", "Nom de la soci\xE9t\xE9 :")),
        ("edit", 13070, T("Estate Name:", "Nom de la succession :")),
        ("end",),
        ("edit", 13000, T("Description:", "Description :")),
        ("edit", 13003, T("Effective Date:", "Date d'effet :")),
        ("row", [("label", -1, T("Last Calculation:", "Dernier calcul :")), ("text", 13001, T("", ""), 56), ("text", 13381, T("", ""), 56)]),
        ("number", 13041, T("Table:", "Table :")),
        ("row", [("label", -1, T("CPI Tables (partial, full):", "Tables IPC (partielle, compl\xE8te) :")), ("number", 13045, None, 36),
                 ("number", 13046, None, 36)]),
        ("check", 13002, T("No Fees", "Sans frais")),
        ("combo", 13012, T("Plan", "R\xE9gime"), 13011),
        ("combo", 13594, T("Currency:", "Devise :"), 13593)],
    "ANN_SSCONTRACTTAB": [
        ("edit", 13000, T("Description:", "Description :")),
        ("row", [("label", -1, T("Contract Number:", "Num\xE9ro de contrat :")), ("edit", 13143, None, 70), ("check", 25019, T("Original", "Original"))]),
        ("edit", 13003, T("Effective Date:", "Date d'effet :")),
        ("row", [("label", -1, T("Last Calculation:", "Dernier calcul :")), ("text", 13001, T("", ""), 56), ("text", 13381, T("", ""), 56)]),
        ("number", 13041, T("Table:", "Table :")),
        ("row", [("label", -1, T("CPI Tables (partial, full):", "Tables IPC (partielle, compl\xE8te) :")), ("number", 13045, None, 36),
                 ("number", 13046, None, 36)]),
        ("combo", 13594, T("Currency:", "Devise :"), 13593),
        ("row", [("check", 13072, T("Company", "Soci\xE9t\xE9")), ("edit", 13069, None, 120)]),
        ("number", 13016, T("Premium Amount:", "Montant de la prime :"))],
    "ANN_AGENTDLG": [
        ("edit", 13383, T("Producer Number:", "Num\xE9ro du producteur :")),
        ("edit", 13378, T("Branch:", "Succursale :")),
        ("edit", 13373, T("First Name:", "Pr\xE9nom :")),
        ("edit", 13375, T("Middle Name:", "Second pr\xE9nom :")),
        ("edit", 13374, T("Last Name:", "Nom :")),
        ("edit", 13376, T("Business Phone:", "T\xE9l\xE9phone au travail :")),
        ("edit", 13377, T("Fax:", "T\xE9l\xE9copieur :")), OK, CANCEL],
})



def rate_rows(pairs, label):
    """Rows of a rate beside its current value: (rate id, current id, years)."""
    return [("row", [("label", -1, label(n)), ("number", rate, None, 40), ("text", cur, T("", ""), 40)]) for rate, cur, n in pairs]


def years(n):
    if n == "over":
        return T("Over 10 years:", "Plus de 10 ans :")
    return T("%d year%s:" % (n, "" if n == 1 else "s"), "%d an%s :" % (n, "" if n == 1 else "s"))


def interest_steps():
    return [("group", T("Commission", "Commission")),
            ("row", [("label", -1, T("Band 1:", "Tranche 1 :")), ("number", 13094, None, 40), ("number", 13099, None, 60)]),
            ("row", [("label", -1, T("Band 2:", "Tranche 2 :")), ("number", 13095, None, 40), ("number", 13100, None, 60)]),
            ("row", [("label", -1, T("Band 3:", "Tranche 3 :")), ("number", 13096, None, 40), ("number", 13101, None, 60)]),
            ("row", [("label", -1, T("Band 4:", "Tranche 4 :")), ("number", 13097, None, 40), ("number", 13102, None, 60)]),
            ("row", [("label", -1, T("Band 5:", "Tranche 5 :")), ("number", 13098, None, 40)]),
            ("end",),
            ("group", T("Override", "Surcommission")),
            ("row", [("label", -1, T("Band 1:", "Tranche 1 :")), ("number", 13103, None, 40), ("number", 13105, None, 60)]),
            ("row", [("label", -1, T("Band 2:", "Tranche 2 :")), ("number", 13104, None, 40), ("number", 14895, None, 60)]),
            ("row", [("label", -1, T("Band 3:", "Tranche 3 :")), ("number", 14896, None, 40)]),
            ("end",)]


def table_steps():
    return [("row", [("label", -1, T("Table:", "Table :")), ("number", 13041, None, 40), ("number", 13106, None, 40)]),
            ("row", [("label", -1, T("Step 1 (years, rate):", "Palier 1 (ans, taux) :")), ("number", 13110, None, 40), ("number", 13107, None, 40)]),
            ("row", [("label", -1, T("Step 2 (years, rate):", "Palier 2 (ans, taux) :")), ("number", 13111, None, 40), ("number", 13108, None, 40)]),
            ("row", [("label", -1, T("Step 3 (years, rate):", "Palier 3 (ans, taux) :")), ("number", 13112, None, 40), ("number", 13109, None, 40)]),
            ("row", [("text", 14876, T("Table LTC", "Table SLD")), ("number", 14877, None, 24), ("text", 14891, T("Rate", "Taux"), 20),
                     ("number", 14878, None, 24), ("text", 14892, T("Years", "Ans"), 20)]),
            ("row", [("label", -1, T("LTC step (years):", "Palier SLD (ans) :")), ("number", 14879, None, 24)])]


FILLED.update({
    "ANN_HEADOFFICE": [
        ("group", T("Charges", "Frais")),
        ("number", 13142, T("Policy Fee:", "Frais de police :")),
        ("number", 13089, T("Special Charge:", "Frais sp\xE9ciaux :")),
        ("number", 13090, T("Annuity Charge:", "Frais de rente :")),
        ("number", 13091, T("Pre-Vesting Charge:", "Frais avant acquisition :")),
        ("number", 13092, T("Vesting Charge:", "Frais d'acquisition :")),
        ("number", 13093, T("Lump Sum Charge:", "Frais de somme forfaitaire :")),
        ("number", 13964, T("Exp. Margin:", "Marge de frais :")),
        ("end",)] + interest_steps() + [
        ("combo", 13050, T("Mortality Table:", "Table de mortalit\xE9 :")),
        ("number", 13161, T("Prime Age Rate Up:", "Majoration d'\xE2ge principal :")),
        ("number", 13162, T("Joint Age Rate Up:", "Majoration d'\xE2ge conjoint :")),
        ("group", T("Trailer", "Commission de suivi"), 13939),
        ("number", 13456, T("Commission", "Commission"), 13455),
        ("number", 13938, T("Override", "Surcommission"), 13937),
        ("end",)] + table_steps() + [
        ("number", 13113, T("Death Benefit Rate:", "Taux de la prestation de d\xE9c\xE8s :")),
        ("number", 13217, T("LCR Interest Rate:", "Taux d'int\xE9r\xEAt du RE :")),
        ("row", [("check", 13154, T("RBG", "RBG")), ("label", -1, T("RBG Received On:", "RBG re\xE7ue le :")), ("edit", 13084, None, 50)]),
        ("number", 13143, T("Policy No:", "No de police :")),
        ("check", 14882, T("Commuted Value MTV", "Valeur de rachat VMM")),
        ("check", 13088, T("Final Quotation", "Soumission finale")),
        ("buttons", [(13277, T("Term Rates", "Taux \xE0 terme")), (13278, T("CPI Rates", "Taux de l'IPC")), (13533, T("Producer", "Producteur"))])],
    "ANN_SSHEADOFFICE": [
        ("group", T("Charges", "Frais")),
        ("number", 13089, T("Special Charge:", "Frais sp\xE9ciaux :")),
        ("number", 13091, T("Pre-Vesting Charge:", "Frais avant acquisition :")),
        ("number", 13092, T("Vesting Charge:", "Frais d'acquisition :")),
        ("number", 13093, T("Lump Sum Charge:", "Frais de somme forfaitaire :")),
        ("row", [("check", 13921, T("Low Premium Fee", "Frais de prime faible")), ("number", 13924, None, 60)]),
        ("end",)] + interest_steps() + [
        ("group", T("Policy Fee Per Set of Lives", "Frais de police par groupe de vies")),
    ] + [("row", [("text", 13459 + i, T("%d)" % (i + 1), "%d)" % (i + 1))), ("number", 13302 + i, None, 60)]) for i in range(5)] + [
        ("end",)] + table_steps() + [
        ("combo", 13050, T("Mortality Table:", "Table de mortalit\xE9 :")),
        ("number", 13113, T("Death Benefit Rate:", "Taux de la prestation de d\xE9c\xE8s :")),
        ("number", 13217, T("LCR Interest Rate:", "Taux d'int\xE9r\xEAt du RE :")),
        ("check", 13088, T("Final Quotation", "Soumission finale")),
        ("buttons", [(13277, T("Term Rates...", "Taux \xE0 terme...")), (13266, T("Age Rate Up...", "Majoration d'\xE2ge..."))]),
        ("buttons", [(13533, T("Producer...", "Producteur...")), (13278, T("CPI Rates...", "Taux de l'IPC..."))])],
    "ANN_TERMRATESDLG": [("row", [("label", -1, T("Term", "Terme")), ("label", -1, T("Rate", "Taux"), 40), ("label", -1, T("Current", "Courant"), 40)])]
        + rate_rows([(13505 + i, 13515 + i, i + 1) for i in range(10)] + [(14901 + i, 15001 + i, i + 11) for i in range(20)], years)
        + [OK, CANCEL],
    "ANN_CPIRATESDLG": [("group", T("Partial CPI", "IPC partiel")),
                        ("row", [("label", -1, T("Term", "Terme")), ("label", -1, T("Rate", "Taux"), 40), ("label", -1, T("Current", "Courant"), 40)])]
        + rate_rows([(13877 + i, 13888 + i, i + 1) for i in range(10)] + [(13887, 13898, "over")], years)
        + [("end",), ("group", T("Full CPI", "IPC complet")),
           ("row", [("label", -1, T("Term", "Terme")), ("label", -1, T("Rate", "Taux"), 40), ("label", -1, T("Current", "Courant"), 40)])]
        + rate_rows(list(zip([13899] + list(range(13903, 13912)) + [13912], list(range(13913, 13921)) + [13929, 13930, 13931],
                             list(range(1, 11)) + ["over"])), years)
        + [("end",), OK, CANCEL],
    "ANN_SSAGERATEUPDLG": [
        ("row", [("label", -1, T("Life", "Vie")), ("label", -1, T("Single", "Unique"), 36), ("label", -1, T("Prime", "Principal"), 36),
                 ("label", -1, T("Joint", "Conjoint"), 36)])]
        + [("row", [("text", 13464 + i, T("%d)" % (i + 1), "%d)" % (i + 1))), ("number", 13246 + i, None, 36), ("number", 13527 + i, None, 36),
                    ("number", 13251 + i, None, 36)]) for i in range(5)] + [OK, CANCEL],
    "ANN_LUMPSUMDLG": [
        ("row", [("label", -1, T("Type", "Type")), ("label", -1, T("Date", "Date"), 50), ("label", -1, T("Amount", "Montant"), 50)]),
        ("list", 13312, T("Lump sums:", "Sommes forfaitaires :"), 6),
        ("buttons", [(13307, T("Add", "Ajouter")), (13308, T("Edit", "Modifier")), (13309, T("Delete", "Supprimer"))]),
        ("group", T("Lump Sum", "Somme forfaitaire"), 13339),
        ("combo", 13319, T("Type:", "Type :"), 13289),
        ("edit", 13047, T("Date of Payout:", "Date du versement :"), 13340),
        ("row", [("text", 13341, T("Amount:", "Montant :")), ("combo", 13048, None, 54), ("number", 13049, None, 54)]),
        ("buttons", [(13310, T("Save", "Enregistrer")), (13311, T("Abort", "Abandonner"))]),
        ("end",), OK, CANCEL],
    "ANN_MULTIPLEPREMIUMSDLG": [
        ("row", [("label", -1, T("Premium Payment Date", "Date du paiement de la prime")), ("label", -1, T("Premium Amount", "Montant de la prime"), 76)]),
        ("row", [("text", 13469, T("Unisex Portion Amount", "Montant de la portion unisexe")), ("label", -1, T("Table Number", "Num\xE9ro de table"), 76)]),
        ("list", 13312, T("Premiums:", "Primes :"), 6),
        ("buttons", [(13307, T("Add", "Ajouter")), (13308, T("Edit", "Modifier")), (13309, T("Delete", "Supprimer"))]),
        ("group", T("Premium", "Prime"), 13335),
        ("edit", 13013, T("Payment Date:", "Date du paiement :"), 13202),
        ("number", 13016, T("Amount:", "Montant :"), 13201),
        ("number", 13014, T("Unisex Portion:", "Portion unisexe :"), 13207),
        ("number", 13015, T("Table Number:", "Num\xE9ro de table :"), 13338),
        ("buttons", [(13310, T("Save", "Enregistrer")), (13311, T("Abort", "Abandonner"))]),
        ("end",), OK, CANCEL],
    "ANN_SSMULTIPLEPREMIUMSDLG": [
        ("row", [("label", -1, T("Premium Payment Date", "Date du paiement de la prime")), ("label", -1, T("Premium Amount", "Montant de la prime"), 76)]),
        ("row", [("label", -1, T("Table Number", "Num\xE9ro de table"))]),
        ("list", 13312, T("Premiums:", "Primes :"), 6),
        ("buttons", [(13307, T("Add", "Ajouter")), (13308, T("Edit", "Modifier")), (13309, T("Delete", "Supprimer"))]),
        ("group", T("Premium", "Prime"), 13335),
        ("edit", 13013, T("Payment Date:", "Date du paiement :"), 13202),
        ("number", 13016, T("Amount:", "Montant :"), 13201),
        ("number", 13015, T("Table Number:", "Num\xE9ro de table :"), 13338),
        ("buttons", [(13310, T("Save", "Enregistrer")), (13311, T("Abort", "Abandonner"))]),
        ("end",), OK, CANCEL],
    "ANN_SSEXPRESSTAB": [
        ("group", T("Premium", "Prime")),
        ("edit", 13013, T("Payment Date:", "Date du paiement :")),
        ("combo", 13017, T("Premium Amount:", "Montant de la prime :")),
        ("row", [("check", 13063, T("Multiple Premiums", "Primes multiples")), ("button", 13264, T("View...", "Voir..."))]),
        ("end",),
        ("list", 13296, T("Measuring Lives:", "Vies de r\xE9f\xE9rence :"), 4),
        ("group", T("Measuring Life", "Vie de r\xE9f\xE9rence")),
        ("row", [("label", -1, T("Client:", "Client :")), ("combo", 13777, None, 54), ("combo", 13778, None, 54)]),
        ("row", [("label", -1, T("Last Name:", "Nom :")), ("edit", 13114, None, 54), ("edit", 13115, None, 54)]),
        ("row", [("label", -1, T("First Name:", "Pr\xE9nom :")), ("edit", 13116, None, 54), ("edit", 13117, None, 54)]),
        ("row", [("label", -1, T("Date of Birth:", "Date de naissance :")), ("edit", 13120, None, 54), ("edit", 13121, None, 54)]),
        ("row", [("label", -1, T("Impairment (years):", "Handicap (ann\xE9es) :")), ("number", 14800, None, 54), ("number", 14801, None, 54)]),
        ("row", [("label", -1, T("Sex:", "Sexe :")), ("combo", 13118, None, 54), ("combo", 13119, None, 54)]),
        ("row", [("check", 13500, T("Joint", "Conjoint")), ("check", 29047, T("Save Client on Exit", "Enregistrer le client en quittant"))]),
        ("row", [("check", 13499, T("LS Only", "SF seulement"))]),
        ("buttons", [(13297, T("Add", "Ajouter")), (13299, T("Edit", "Modifier")), (13298, T("Delete", "Supprimer"))]),
        ("buttons", [(13300, T("Save", "Enregistrer")), (13301, T("Abort", "Abandonner"))]),
        ("end",),
        ("list", 14804, T("Annuity Incomes:", "Revenus de rente :"), 4),
        ("list", 14805, T("Lump Sums:", "Sommes forfaitaires :"), 4),
        ("buttons", [(14807, T("New Annuity...", "Nouvelle rente...")), (14806, T("New Lump Sum...", "Nouvelle somme..."))]),
        ("buttons", [(14808, T("Duplicate...", "Dupliquer...")), (14810, T("Edit...", "Modifier...")), (14809, T("Delete", "Supprimer"))])],
})

FILLED.update({
    "ANN_PROPERTY": [("label", T("* Date format: mm/dd/yyyy", "* Format de date : mm/jj/aaaa")), OK, CANCEL],
    "ANN_VARIABLERATESDIALOG": [
        ("group", T("Asset Allocation", "R\xE9partition de l'actif"))]
        + [("row", [("label", -1, name), ("number", alloc, None, 36), ("text", label, T("   in", "   dans"), 24), ("combo", fund, None, 52)])
           for name, alloc, label, fund in (
               (T("Money Market", "March\xE9 mon\xE9taire"), 13073, 13191, 13025),
               (T("Canadian Bond", "Obligations canadiennes"), 13074, 13192, 13026),
               (T("Canadian Equity", "Actions canadiennes"), 13075, 13193, 13027),
               (T("US Equity", "Actions am\xE9ricaines"), 13187, 13239, 13172),
               (T("Global Equity", "Actions mondiales"), 13188, 13241, 13173))]
        + [("row", [("label", -1, T("Total:", "Total :")), ("text", 13933, T("", ""), 36), ("text", 13936, T(" allocated.", " r\xE9parti."), 60)]),
           ("row", [("label", -1, T("Remaining:", "Reste :")), ("text", 13934, T("", ""), 36),
                    ("text", 13935, T(" left to allocate.", " \xE0 r\xE9partir."), 76)]),
           ("end",),
           ("combo", 13996, T("Reference Year:", "Ann\xE9e de r\xE9f\xE9rence :")),
           ("row", [("check", 13997, T("Ultimate Rate", "Taux ultime")), ("number", 13087, None, 32),
                    ("text", 13998, T("After year", "Apr\xE8s l'ann\xE9e"), 52), ("number", 13086, None, 24)]),
           ("number", 13279, T("Average:", "Moyenne :")),
           ("row", [("label", -1, T("Variable", "Variable")), ("label", -1, T("MM  ", "MM  "), 20), ("label", -1, T("Cdn Bd  ", "Obl can  "), 32),
                    ("label", -1, T("Cdn Eq", "Act can"), 28), ("label", -1, T("US Eq", "Act \xC9U"), 28)]),
           ("row", [("label", -1, T("", "")), ("label", -1, T("Glob Eq", "Act mond"), 36)]),
           ("list", 13006, T("Ziruruvited returns:", "Rendements projet\xE9s :"), 16),
           ("row", [("number", 13008, None, 24), ("text", 13991, T("", ""), 16), ("text", 13992, T("", ""), 16),
                    ("text", 13993, T("", ""), 16), ("text", 13994, T("", ""), 16), ("text", 13995, T("", ""), 16)]),
           ("check", 14830, T("Show Client Vuvedezavidu column", "Afficher la colonne Vuvedezavidu client")),
           ("buttons", [(13999, T("Reset", "R\xE9initialiser")), (13280, T("Fill", "Remplir"))]),
           OK, CANCEL],
})

for i, entry in enumerate(PRODUCT):
    if entry[0] in FILLED:
        PRODUCT[i] = entry[:3] + (FILLED[entry[0]],)


def grid(grid_id, type_id, note=None):
    """The year-by-year grids: the grid control, its cell editors, the four grid buttons and the display box."""
    rows = []
    if note:
        rows.append(("text", -1, note, 3))
    rows += [("list", grid_id, T("Policy years:", "Ann\xE9es de police :"), 12),
             ("list", type_id, T("Type:", "Type :"), 3),
             ("number", 4917, T("Amount:", "Montant :")),
             ("group", T("Display", "Affichage")),
             ("radio", 4306, T("Year", "Ann\xE9e"), True), ("radio", 4307, T("Duration", "Dur\xE9e")), ("radio", 4305, T("Age", "\xC2ge")),
             ("end",),
             ("button", 4301, T("C&lear", "&Effacer")), ("button", 4302, T("&Fill", "&Remplir")),
             ("button", 4303, T("I&nflate", "&Indexer")), ("button", 4304, T("Inter&polate", "Inter&poler")), OK, CANCEL]
    return rows


SUMINS_NOTE = T("All voluntary increases will be underwritten at the time of increase. The cost of insurance will be based "
                "on the rate table being used at the time of increase and at the attained age.",
                "Toute augmentation volontaire fera l'objet d'une tarification au moment de l'augmentation. Le co\xFBt de "
                "l'assurance sera fond\xE9 sur la table de taux en vigueur au moment de l'augmentation et sur l'\xE2ge atteint.")
for i, entry in enumerate(PRODUCT):
    name = entry[0]
    if name == "UL_GRID_SUMINS":
        PRODUCT[i] = (name, entry[1], entry[2], grid(4482, 4919, SUMINS_NOTE))
    elif name == "UL_GRID_SELECPREM":
        PRODUCT[i] = (name, entry[1], entry[2], grid(4481, 4918))
    elif name == "UL_GRID_ADDDEP":
        PRODUCT[i] = (name, entry[1], entry[2], grid(4479, 4919))
    elif name == "UL_GRID_ANNINC":
        PRODUCT[i] = (name, entry[1], entry[2], grid(4480, 4919))

GRID_BUTTONS = [("button", 4302, T("&Fill", "&Remplir")), ("button", 4304, T("Inter&polate", "Inter&poler")),
                ("button", 4303, T("I&nflate", "&Indexer")), ("button", 4301, T("C&lear", "&Effacer"))]
DISPLAY_BOX = [("group", T("Display", "Affichage")),
               ("radio", 4307, T("Duration", "Dur\xE9e"), True), ("radio", 4305, T("Age", "\xC2ge")), ("radio", 4306, T("Year", "Ann\xE9e")),
               ("end",)]
LIFE_EXPECTANCY = [("group", T("Life Expectancy", "Esp\xE9rance de vie")),
                   ("row", [("radio", 5058, T("Age", "\xC2ge"), True), ("number", 5104, None, 30)]),
                   ("radio", 5060, T("Statistical", "Statistique")),
                   ("end",)]
FILLED.update({
    "UL_GRID_CUSTOMRATE": [
        ("list", 6212, T("Policy years:", "Ann\xE9es de police :"), 12),
        ("number", 6214, T("Rate:", "Taux :")),
        ("buttons", [(6222, T("TSX", "TSX")), (6223, T("S&&P", "S&&P"))]),
        ("row", [("label", -1, T("Average", "Moyenne")), ("text", 6226, T("", ""), 50)]),
        ("row", [("button", 6224, T("Adjust to", "Ajuster \xE0")), ("number", 6225, None, 40)]),
        ("label", T("Ziruruvite level rate", "Projeter un taux uniforme")),
        ("row", [("label", -1, T("after year", "apr\xE8s l'ann\xE9e")), ("number", 6217, None, 40)]),
        ("row", [("label", -1, T("Level rate", "Taux uniforme")), ("number", 6218, None, 40), ("button", 6219, T("Apply", "Appliquer"))]),
        ("row", [("label", -1, T("Total Average", "Moyenne totale")), ("text", 6227, T("", ""), 50)]),
    ] + DISPLAY_BOX + GRID_BUTTONS + [OK, CANCEL],
    "UL_GRID_RATING": [
        ("row", [("text", 5847, T("Dur", "Dur\xE9e")), ("text", 5848, T("Age", "\xC2ge"), 30), ("text", 5849, T("Amount", "Montant"), 50)]),
        ("list", 5846, T("Steps:", "Paliers :"), 5),
        ("number", 5852, T("Amount:", "Montant :")),
        ("button", 4301, T("C&lear", "&Effacer")), OK, CANCEL],
    "UL_GRID_RETIREMENT": [
        ("list", 6546, T("Policy years:", "Ann\xE9es de police :"), 12),
        ("number", 6545, T("Accrued amount:", "Montant accumul\xE9 :")),
        ("number", 6549, T("Index Factor:", "Facteur d'indexation :")),
        ("button", 6547, T("Import ...", "Importer ...")), OK, CANCEL],
    "UL_GRID_LOAN": [
        ("list", 6836, T("Policy years:", "Ann\xE9es de police :"), 12),
        ("list", 6837, T("Type:", "Type :"), 2),
        ("number", 6838, T("Loan amount:", "Montant du pr\xEAt :")),
        ("number", 6839, T("Loan percentage:", "Pourcentage du pr\xEAt :")),
    ] + DISPLAY_BOX + GRID_BUTTONS + [OK, CANCEL],
    "UL_GRID_MULTICVGSUMINS": [
        ("text", -1, SUMINS_NOTE, 3),
        ("list", 5107, T("Policy years:", "Ann\xE9es de police :"), 12),
        ("number", 4917, T("Amount:", "Montant :")),
    ] + DISPLAY_BOX + GRID_BUTTONS + [OK, CANCEL],
    "UL_DLG_PAIDUPOPTIONS": LIFE_EXPECTANCY + [OK, CANCEL],
    "UL_DLG_FVA": LIFE_EXPECTANCY + [OK, CANCEL],
})


def income_fields(advanced, tax_rate=False):
    rows = [("row", [("label", -1, T("Income:", "Revenu :")), ("combo", 4467, None, 60), ("number", 4431, None, 54)])]
    if advanced:
        rows.append(("buttons", [(4017, T("Edit", "Modifier"))]))
    rows += [("row", [("radio", 4038, T("Before Tax", "Avant imp\xF4t"), True), ("radio", 4033, T("After Tax", "Apr\xE8s imp\xF4t"))])]
    if advanced:
        rows.append(("row", [("check", 4359, T("Index Factor", "Facteur d'indexation")), ("number", 4432, None, 40)]))
    rows += [("label", T("From:", "De :")),
             ("row", [("radio", 4034, T("Age", "\xC2ge"), True), ("radio", 4102, T("Duration", "Dur\xE9e")),
                      ("number", 4380, None, 30), ("number", 4381, None, 30)]),
             ("label", T("To:", "\xC0 :")),
             ("row", [("radio", 4036, T("Age", "\xC2ge"), True), ("radio", 4104, T("Duration", "Dur\xE9e")),
                      ("number", 4382, None, 30), ("number", 4383, None, 30)]),
             ("check", 4358, T("Solve For", "R\xE9soudre"))]
    if tax_rate:
        rows.append(("number", 4435, T("Marginal Tax Rate:", "Taux marginal d'imposition :")))
    return rows


def goal_fields():
    rows = [("spin", 4388, 4500, T("Number of Goals:", "Nombre d'objectifs :"))]
    for k in range(4):
        rows += [("group", T("Goal %d" % (k + 1), "Objectif %d" % (k + 1))),
                 ("row", [("label", -1, T("Type:", "Type :")), ("combo", 4463 + k, None, 60), ("combo", 4352 + k, None, 54)]),
                 ("row", [("label", -1, T("Amount:", "Montant :")), ("number", 4426 + k, None, 60), ("combo", 4459 + k, None, 54)]),
                 ("row", [("label", -1, T("At:", "\xC0 :")), ("combo", 4455 + k, None, 52), ("number", 4368 + k, None, 30),
                          ("number", 4376 + k, None, 30)]),
                 ("end",)]
    return rows


RETIREMENT = [("group", T("Retirement Information", "Renseignements sur la retraite"), 6541),
              ("row", [("text", 6551, T("From:", "De :")), ("number", 6542, None, 30), ("text", 6552, T("To:", "\xC0 :"), 16),
                       ("number", 6550, None, 30)]),
              ("buttons", [(6543, T("Accrued Benefits", "Prestations accumul\xE9es"))]),
              ("end",)]
INCOME_CHOICES = [("combo", 4468, T("From choice:", "Choix du d\xE9but :")), ("combo", 4469, T("To choice:", "Choix de la fin :")),
                  ("combo", 4478, T("Income choice:", "Choix du revenu :"))]
FILLED.update({
    "HIT_UL_ANNINCADV": income_fields(True) + [OK, CANCEL],
    "HIT_UL_INCOME": income_fields(False, True) + [OK, CANCEL],
    "UL_DLG_GOALANDINCOME": [("group", T("Income", "Revenu"))] + income_fields(True) + INCOME_CHOICES + [("end",)] + goal_fields() + RETIREMENT,
    "HIT_UL_GOALADV": goal_fields() + [OK, CANCEL],
    "HIT_UL_RCA_INCOME": income_fields(True) + INCOME_CHOICES + RETIREMENT + [OK, CANCEL],
})

COI_MULTIPLIER = [("group", T("COI Multiplier", "Multiplicateur du CA")),
                  ("number", 5613, T("Multiplier 1:", "Multiplicateur 1 :")), ("number", 5615, T("Multiplier 2:", "Multiplicateur 2 :")),
                  ("number", 6272, T("Multiplier 3:", "Multiplicateur 3 :")),
                  ("end",)]
BROKER_BONUS = [("group", T("Broker Bonus Rates", "Taux de boni du courtier")),
                ("number", 5676, T("Lumivest:", "Lumivest :")), ("number", 5678, T("Life Insurance:", "Assurance vie :")),
                ("end",)]
FILLED.update({
    "UL_13_HEADOFFICE": COI_MULTIPLIER + [
        ("number", 5617, T("Policy Fee Percentage:", "Pourcentage des frais de police :")),
        ("check", 5643, T("Bonus", "Boni")),
        ("group", T("Client Bonus", "Boni du client"))]
        + [("row", [("label", -1, T("Step %d:" % (k + 1), "Palier %d :" % (k + 1))), ("number", a, None, 40), ("number", b, None, 30),
                    ("number", c, None, 40)]) for k, (a, b, c) in enumerate(((5619, 5621, 5894), (5624, 5626, 5895), (5629, 5631, 5896)))]
        + [("end",),
           ("group", T("Target Factors (First Year)", "Facteurs cibles (premi\xE8re ann\xE9e)")),
           ("number", 5648, T("Factor 1:", "Facteur 1 :")), ("number", 5650, T("Factor 2:", "Facteur 2 :")),
           ("number", 5652, T("Factor 3:", "Facteur 3 :")),
           ("end",)] + BROKER_BONUS + [
           ("check", 5645, T("Surrender", "Rachat")),
           ("group", T("Surrender Charges", "Frais de rachat")),
           ("number", 5644, T("Rate 1:", "Taux 1 :")), ("number", 5646, T("Rate 2:", "Taux 2 :")),
           ("check", 5647, T("First Year Commission (FYC)", "Commission de premi\xE8re ann\xE9e (CPA)")),
           ("number", 5654, T("Number of years of application (max. 10)", "Nombre d'ann\xE9es d'application (max. 10)")),
        ] + [("number", 5656 + 2 * k, T("Year %d" % (k + 1), "Ann\xE9e %d" % (k + 1))) for k in range(10)] + [("end",)],
    "UL_14_HOP": COI_MULTIPLIER + BROKER_BONUS,
})

FILLED.update({
    "UL_DLG_PARTICIPANT": [
        ("group", T("Policy", "Police")),
        ("combo", 6338, T("Product:", "Produit :")),
        ("combo", 6320, T("Policy Type:", "Type de police :")),
        ("combo", 6323, T("Coverage && Riders:", "Couverture && avenants :")),
        ("end",),
        ("list", 4339, T("Participants:", "Participants :"), 5),
        ("buttons", [(4012, T("&Add", "&Ajouter")), (4014, T("&Edit", "&Modifier")), (4013, T("&Delete", "&Supprimer"))]),
        ("group", T("Participant", "Participant")),
        ("combo", 5685, T("Client:", "Client :")),
        ("row", [("check", 6305, T("Insured", "Assur\xE9")), ("check", 4124, T("&Base", "&Base")), ("check", 4125, T("Insured", "Assur\xE9"))]),
        ("row", [("check", 4126, T("Pr&imary Owner", "T&itulaire principal")), ("check", 4127, T("Ot&her Owner", "A&utre titulaire"))]),
        ("row", [("check", 6300, T("&Company", "&Soci\xE9t\xE9")), ("radio", 4031, T("&Person", "&Personne"), True),
                 ("radio", 4027, T("&Company", "&Soci\xE9t\xE9"))]),
        ("edit", 4187, T("First Name:", "Pr\xE9nom :")),
        ("edit", 4188, T("Last Name:", "Nom :")),
        ("edit", 4186, T("Company Name", "Nom de la soci\xE9t\xE9"), 4542),
        ("row", [("check", 6301, T("Date of Birth *", "Date de naissance *")), ("radio", 5116, T("Date of Bir&th *", "Date de &naissance *"), True),
                 ("radio", 5117, T("A&ge Nearest", "\xC2&ge le plus proche"))]),
        ("edit", 4159, T("Birth Date:", "Date de naissance :")),
        ("number", 4308, T("Age:", "\xC2ge :")),
        ("combo", 4194, T("Sex:", "Sexe :")),
        ("combo", 4195, T("Class:", "Cat\xE9gorie :")),
        ("check", 4073, T("&NonSmoker", "&Non-fumeur")),
        ("combo", 6308, T("Province:", "Province :"), 4547),
        ("number", 6309, T("Marginal Tax Rate:", "Taux marginal d'imposition :"), 4546),
        ("buttons", [(4015, T("Save", "Enregistrer")), (4010, T("Abort", "Abandonner"))]),
        ("buttons", [(6311, T("&Add", "&Ajouter")), (6310, T("&Save", "&Enregistrer"))]),
        ("end",)],
})

LF_RATING_NOTICE = T("NOTICE:   Use this to ziruruvite known Ratings.  Consult with the Tallmere Underwriting Department.",
                     "AVIS :   Utilisez ceci pour projeter des tarifications connues.  Consultez le service de la tarification de Tallmere.")


def lf_rating(single):
    rows = [("text", -1, LF_RATING_NOTICE, 2)]
    if single:
        rows.append(("label", T("Select Participant", "Choisir le participant")))
    rows += [("list", 16000, T("Participants:", "Participants :"), 4),
             ("label", T("Select Coverage", "Choisir la couverture")),
             ("list", 16140, T("Coverages:", "Couvertures :"), 5),
             ("row", [("check", 16141, T("Permanent Flat Extra Per $1000", "Surprime fixe permanente par 1 000 $")), ("number", 16146, None, 40)]),
             ("row", [("check", 16142, T("Temporary Flat Extra Per $1000", "Surprime fixe temporaire par 1 000 $")), ("number", 16147, None, 40),
                      ("text", 16153, T("Duration", "Dur\xE9e"), 36), ("number", 16148, None, 24)]),
             ("row", [("check", 16145, T("Rated Age Adjustment", "Ajustement de l'\xE2ge tarif\xE9")), ("number", 16152, None, 24)]),
             ("row", [("check", 49743, T("Permanent Multiplier Extra", "Surprime multiplicative permanente")), ("number", 49745, None, 24),
                      ("vscroll", 49744)]),
             ("row", [("check", 49746, T("Permanent Variable Extra Per $1000", "Surprime variable permanente par 1 000 $")),
                      ("button", 49742, T("Edit", "Modifier"))]),
             ("row", [("check", 6100, T("Percentage Extra Rating", "Surprime en pourcentage")), ("combo", 6101, None, 60)]),
             ("buttons", [(18788, T("&Edit", "&Modifier")), (16015, T("Ok", "Ok") if single else T("Save", "Enregistrer")),
                          (16016, T("Ab&ort", "Aband&onner"))])]
    if not single:
        rows.append(("button", 1, T("Close", "Fermer")))
    return rows


FILLED.update({
    "LF_TAB_HEADOFFICE": [
        ("number", 18613, T("Premium Multiplier", "Multiplicateur de prime")),
        ("number", 18612, T("Policy Fee Percentage", "Pourcentage des frais de police")),
        ("row", [("check", 18607, T("First Year Commission Rates", "Taux de commission de premi\xE8re ann\xE9e")), ("number", 18611, None, 40)]),
        ("number", 18610, T("Broker Bonus Rates on Life Insurance", "Taux de boni du courtier sur l'assurance vie"))],
    "LF_DLG_RATING": lf_rating(True),
    "LF_DLG_RATINGS": lf_rating(False),
})

UL_RATING_NOTICE = T("NOTICE: Use this to ziruruvite known Ratings.  Consult with the Tallmere Underwriting Department. ",
                     "AVIS : Utilisez ceci pour projeter des tarifications connues.  Consultez le service de la tarification de Tallmere. ")


def ul_rating(single):
    rows = [("text", -1, UL_RATING_NOTICE, 2)]
    if not single:
        rows += [("list", 4339, T("Insureds:", "Assur\xE9s :"), 4), ("buttons", [(4014, T("Edit", "Modifier"))])]
    rows += [("row", [("check", 4506, T("Permanent &Flat Extra Per $1000 ", "Surprime &fixe permanente par 1 000 $ ")), ("number", 4514, None, 40)]),
             ("row", [("check", 5843, T("Permanent &Multiplier Extra", "Surprime &multiplicative permanente")), ("readonly", 5844, None, 24),
                      ("vscroll", 5845)]),
             ("row", [("check", 4509, T("&Temporary Flat Extra Per $1000 ", "Surprime fixe &temporaire par 1 000 $ ")), ("number", 4516, None, 40),
                      ("label", -1, T("Duration", "Dur\xE9e"), 36), ("number", 4513, None, 24)]),
             ("row", [("check", 4508, T("&Rated Age Adjustment", "Ajustement de l'\xE2ge &tarif\xE9")), ("number", 4511, None, 24)]),
             ("row", [("check", 6620, T("Percentage Extra Rating", "Surprime en pourcentage")), ("combo", 6621, None, 60)])]
    if single:
        rows += [("same", [("readonly", 6623, None), ("readonly", 6622, None)], T("Percentage:", "Pourcentage :")),
                 ("button", 4015, T("Ok", "Ok")),
                 ("outside", "list", 4339, T("", "")), ("outside", "button", 4014, T("Edit", "Modifier")),
                 ("outside", "button", 4010, T("Ab&ort", "Aband&onner"))]
    else:
        rows += [("button", 4015, T("&Save", "&Enregistrer")), ("button", 4010, T("Ab&ort", "Aband&onner")), ("button", 1, T("Close", "Fermer")),
                 ("outside", "readonly", 6623, T("", "")), ("outside", "readonly", 6622, T("", ""))]
    rows += [("outside", "check", 5897, T("Permanent &Variable Extra Per $1000", "Surprime &variable permanente par 1 000 $")),
             ("outside", "button", 5898, T("Edit", "Modifier")), ("outside", "list", 4445, T("", ""))]
    return rows


FILLED.update({"UL_DLG_RATING": ul_rating(True), "UL_DLG_RATINGS": ul_rating(False)})

def life_rows(last, first, age, dob, sex, cls, picker):
    return [("same", [("edit", last, None), ("combo", picker, None)], T("Last Name", "Nom")),
            ("edit", first, T("First Name", "Pr\xE9nom")),
            ("same", [("edit", age, None), ("edit", dob, None)], T("Age / Date of Birth", "\xC2ge / date de naissance")),
            ("combo", sex, T("Sex", "Sexe")),
            ("combo", cls, T("Class", "Cat\xE9gorie"))]


FILLED.update({
    "UL_QQ": [
        ("combo", 6320, T("Type:", "Type :")),
        ("group", T("Tax Status", "Statut fiscal")),
        ("combo", 4343, T("Province", "Province")),
        ("row", [("radio", 4038, T("Be&fore Tax", "A&vant imp\xF4t"), True), ("radio", 4033, T("Af&ter Tax", "Apr\xE8s &imp\xF4t"))]),
        ("number", 4435, T("Marginal Tax Rate", "Taux marginal d'imposition")),
        ("end",),
        ("group", T("First Life", "Premi\xE8re vie")),
        ("row", [("radio", 5117, T("A&ge Nearest", "\xC2&ge le plus proche"), True), ("radio", 5116, T("Date of &Birth *", "Date de &naissance *"))]),
    ] + life_rows(4313, 4312, 4308, 4310, 4020, 4072, 5683) + [
        ("end",),
        ("group", T("Second Life", "Deuxi\xE8me vie")),
    ] + life_rows(4315, 4314, 4309, 4311, 4021, 4071, 5684) + [
        ("end",),
        ("group", T("Coverage", "Couverture")),
        ("combo", 4476, T("Sum Insured:", "Capital assur\xE9 :")),
        ("combo", 4449, T("Death Benefit:", "Prestation de d\xE9c\xE8s :")),
        ("combo", 4448, T("COI basis:", "Base du CA :")),
        ("combo", 4535, T("COI Type:", "Type de CA :")),
        ("check", 4944, T("&COI Paid-Up on First Death", "&CA lib\xE9r\xE9 au premier d\xE9c\xE8s")),
        ("check", 4356, T("&Shelter Elevra", "&Shelter Elevra")),
        ("text", 4952, T("", "")),
        ("end",),
        ("group", T("Selected Premium", "Prime choisie")),
        ("row", [("label", -1, T("Frequency:", "Fr\xE9quence :")), ("radio", 4037, T("A&nnual", "A&nnuelle"), True),
                 ("radio", 4070, T("&Monthly", "&Mensuelle"))]),
        ("combo", 4473, T("Amount:", "Montant :")),
        ("check", 4363, T("Solve For", "R\xE9soudre")),
        ("row", [("label", -1, T("Pay To:", "Payable jusqu'\xE0 :")), ("radio", 4035, T("Age", "\xC2ge"), True),
                 ("radio", 4103, T("Duration", "Dur\xE9e")), ("number", 4389, None, 24), ("number", 4390, None, 24)]),
        ("check", 4357, T("&Waiver of all Costs", "&Exon\xE9ration de tous les co\xFBts")),
        ("end",),
        ("group", T("Accounts", "Comptes")),
        ("ownerdraw", 5749, T("Account allocation:", "R\xE9partition des comptes :"), 5),
        ("row", [("label", -1, T("", "")), ("label", -1, T("Initial", "Initial"), 32), ("label", -1, T("Years", "Ann\xE9es"), 32),
                 ("label", -1, T("Subs.", "Subs."), 32)]),
        ("row", [("label", -1, T("Transit Account:", "Compte de transit :")), ("number", 4433, None, 32), ("number", 4386, None, 32),
                 ("number", 4441, None, 32)]),
        ("end",),
        ("group", T("Annual Income", "Revenu annuel")),
        ("combo", 4467, T("Income type:", "Type de revenu :")),
        ("row", [("label", -1, T("From:", "De :")), ("radio", 4034, T("Age", "\xC2ge"), True), ("radio", 4102, T("Duration", "Dur\xE9e")),
                 ("number", 4380, None, 24), ("number", 4381, None, 24)]),
        ("check", 4358, T("Solve For", "R\xE9soudre")),
        ("row", [("label", -1, T("To:", "\xC0 :")), ("radio", 4036, T("Age", "\xC2ge"), True), ("radio", 4104, T("Duration", "Dur\xE9e")),
                 ("number", 4382, None, 24), ("number", 4383, None, 24)]),
        ("end",),
        ("group", T("Goal", "Objectif")),
        ("row", [("label", -1, T("Goal:", "Objectif :")), ("combo", 4463, None, 54), ("combo", 4459, None, 54)]),
        ("row", [("label", -1, T("At:", "\xC0 :")), ("radio", 4052, T("Age", "\xC2ge"), True), ("radio", 4061, T("Duration", "Dur\xE9e")),
                 ("number", 4368, None, 24), ("number", 4376, None, 24)]),
        ("end",),
        ("check", 29047, T("Save Client on exit", "Enregistrer le client en quittant")),
        ("label", T("* Date format: mm/dd/yyyy", "* Format de date : mm/jj/aaaa")),
        OK, ("button", 1061, T("Comprehensive Mode", "Mode d\xE9taill\xE9")), CANCEL]
        + [("outside", "edit", cid, T("", "")) for cid in (4438, 4426, 4431, 4436, 4364, 4399, 4400, 4401)]
        + [("outside", "combo", cid, T("", "")) for cid in (4451, 4452)],
    "HIT_UL_CLIENT": [
        ("edit", 4313, T("Last Name", "Nom")), ("edit", 4312, T("First Name", "Pr\xE9nom")),
        ("edit", 4310, T("Date of Birth *", "Date de naissance *")),
        ("row", [("radio", 4925, T("Male", "Homme"), True), ("radio", 4924, T("Female", "Femme"))]),
        ("combo", 4072, T("Class", "Cat\xE9gorie")),
        ("check", 4073, T("AtAge18", "\xC0 18 ans")), OK, CANCEL],
    "HIT_UL_JCLIENT": [
        ("edit", 4315, T("Last Name", "Nom")), ("edit", 4314, T("First Name", "Pr\xE9nom")),
        ("edit", 4311, T("Date of Birth *", "Date de naissance *")),
        ("row", [("radio", 4927, T("Male", "Homme"), True), ("radio", 4926, T("Female", "Femme"))]),
        ("combo", 4071, T("Class", "Cat\xE9gorie")), OK, CANCEL],
    "HIT_UL_COVERAGE": [
        ("combo", 4476, T("Sum Insured:", "Capital assur\xE9 :")),
        ("number", 4438, T("Amount:", "Montant :")),
        ("combo", 4449, T("Death Benefit:", "Prestation de d\xE9c\xE8s :")),
        ("row", [("label", -1, T("Index Factor:", "Facteur d'indexation :")), ("readonly", 4385, None, 36), ("vscroll", 4502)]),
        ("number", 4384, T("Duration", "Dur\xE9e")),
        ("check", 4944, T("&COI Paid-Up on First Death", "&CA lib\xE9r\xE9 au premier d\xE9c\xE8s")),
        ("check", 4356, T(" Shelter Elevra Automatic Increases", " Augmentations automatiques Shelter Elevra")),
        ("combo", 4448, T("COI basis:", "Base du CA :")),
        ("combo", 4463, T("Goal type:", "Type d'objectif :")), OK, CANCEL],
    "HIT_UL_TAX": [
        ("row", [("radio", 4038, T("Be&fore Tax", "A&vant imp\xF4t"), True), ("radio", 4033, T("Af&ter Tax", "Apr\xE8s &imp\xF4t"))]),
        ("number", 4435, T("Marginal Tax Rate", "Taux marginal d'imposition")), OK, CANCEL],
    "HIT_UL_FREQUENCY": [
        ("radio", 4037, T("Annual", "Annuelle"), True), ("radio", 4070, T("Monthly", "Mensuelle")), OK, CANCEL],
    "UL_INCOME_TAX_RULES": [
        ("check", 5987, T("Strategy &1", "Strat\xE9gie &1")),
        ("check", 5988, T("Strategy &2", "Strat\xE9gie &2")),
        ("check", 6868, T("Optimal strategy", "Strat\xE9gie optimale")),
        ("button", 1, T("Ok", "Ok"))],
    "UL_DLG_PARTICIPANTLIST": [("list", 6328, T("Participants:", "Participants :"), 8, "multiple"), OK],
})

FILLED.update({
    "LF_QQ": [
        ("edit", 17102, T("Effective Date:", "Date d'effet :")),
        ("combo", 6030, T("Policy Type:", "Type de police :")),
        ("combo", 6000, T("Province:", "Province :")),
        ("row", [("radio", 18601, T("Age Nearest", "\xC2ge le plus proche"), True), ("radio", 18600, T("Date of Birth *", "Date de naissance *"))]),
        ("group", T("First Person", "Premi\xE8re personne")),
        ("combo", 52550, T("Client:", "Client :")),
        ("edit", 16006, T("Last Name:", "Nom :")), ("edit", 16007, T("First Name:", "Pr\xE9nom :")),
        ("same", [("edit", 17133, None), ("edit", 17117, None)], T("Age / Birth Date:", "\xC2ge / date de naissance :")),
        ("row", [("label", -1, T("Sex / Class:", "Sexe / cat\xE9gorie :")), ("combo", 52546, None, 54), ("combo", 52547, None, 54)]),
        ("end",),
        ("group", T("Second Person", "Deuxi\xE8me personne")),
        ("combo", 52551, T("Client:", "Client :")),
        ("edit", 52536, T("Last Name:", "Nom :")), ("edit", 52537, T("First Name:", "Pr\xE9nom :")),
        ("same", [("edit", 52538, None), ("edit", 52539, None)], T("Age / Birth Date:", "\xC2ge / date de naissance :")),
        ("row", [("label", -1, T("Sex / Class:", "Sexe / cat\xE9gorie :")), ("combo", 52540, None, 54), ("combo", 52541, None, 54)]),
        ("end",),
        ("group", T("Coverage", "Couverture")),
        ("row", [("label", -1, T("Type:", "Type :")), ("combo", 6033, None, 80), ("button", 6036, T("Rating", "Tarification"))]),
        ("number", 16252, T("Sum Insured:", "Capital assur\xE9 :")),
        ("combo", 17107, T("Premium Frequency:", "Fr\xE9quence des primes :")),
        ("row", [("text", 50091, T("Guardona Enhanced", "Guardona Am\xE9lior\xE9")), ("check", 50090)]),
        ("row", [("text", 6069, T("ROP", "RP")), ("check", 18800, T("ROP on Death", "RP au d\xE9c\xE8s")),
                 ("check", 52572, T("ROP on Surrender", "RP au rachat"))]),
        ("combo", 16250, T("Premium Duration", "Dur\xE9e des primes"), 52612),
        ("end",),
        ("group", T("Policy", "Police")),
        ("radio", 52532, T("New Policy", "Nouvelle police"), True),
        ("radio", 52533, T("Rider to an existing T10/20 R&&C Policy", "Avenant \xE0 une police T10/20 R&&T existante")),
        ("radio", 52534, T("Rider to an existing Critical Illness Policy", "Avenant \xE0 une police Maladies graves existante")),
        ("edit", 52531, T("Policy #", "No de police"), 52613),
        ("end",),
        ("check", 29047, T("Save Client on exit", "Enregistrer le client en quittant")),
        OK, ("button", 1061, T("Comprehensive Mode", "Mode d\xE9taill\xE9")), CANCEL],
})

RR = T("R", "T")
FILLED.update({
    "UL_DLG_COVERAGE": [
        ("combo", 6338, T("Product:", "Produit :")),
        ("combo", 6320, T("Policy Type:", "Type de police :")),
        ("combo", 6323, T("Coverage && Riders", "Couverture && avenants")),
        ("row", [("text", 6583, T("Base Insured", "Assur\xE9 de base")), ("combo", 6324, None, 70), ("button", 6325, T("Select ...", "Choisir ..."))]),
        ("row", [("button", 6326, T("&Rating", "&Tarification")), ("button", 6335, T("&Choose", "C&hoisir"))]),
        ("combo", 6322, T("Survivor's Insurance Benefit", "Prestation d'assurance au survivant"), 6321),
        ("check", 5035, T("Ziruruvite with Multiple Lumivest", "Projeter avec Lumivest multiple")),
        ("buttons", [(6331, T("Multiple Lumivest Options ...", "Options Lumivest multiples ..."))]),
        ("buttons", [(6359, T("Paid-Up Options ...", "Options de lib\xE9ration ..."))]),
        ("row", [("check", 6540, T("RCA Leveraged", "CR avec effet de levier")), ("check", 5686, T("Shared Ownership", "Propri\xE9t\xE9 partag\xE9e"))]),
        ("row", [("label", -1, T("Concept:", "Concept :")), ("combo", 6671, None, 80), ("button", 6670, T("Edit", "Modifier"))]),
        ("list", 6327, T("Coverages:", "Couvertures :"), 5),
        ("buttons", [(6333, T("&Edit", "&Modifier")), (6334, T("&Delete", "&Supprimer"))]),
        ("group", T("Base Coverage", "Couverture de base")),
        ("row", [("text", 6346, T("Sum Insured", "Capital assur\xE9")), ("combo", 6352, None, 60), ("number", 4438, None, 50)]),
        ("row", [("check", 4361, T("Sum Insured Adjustments", "Rajustements du capital assur\xE9")), ("button", 4019, T("Edit", "Modifier"))]),
        ("combo", 4448, T("Cost of Insurance", "Co\xFBt de l'assurance"), 6348),
        ("row", [("check", 4362, T("Switch to Level COI", "Passage au CA uniforme")), ("combo", 4477, None, 50), ("number", 4392, None, 24),
                 ("number", 4393, None, 24)]),
        ("combo", 4449, T("Death Benefit", "Prestation de d\xE9c\xE8s"), 6347),
        ("check", 4944, T("COI Paid-Up on First Death", "CA lib\xE9r\xE9 au premier d\xE9c\xE8s")),
        ("check", 5102, T("Fund Payment at First Death", "Versement du fonds au premier d\xE9c\xE8s")),
        ("combo", 6343, T("Shelter Elevra", "Shelter Elevra"), 6349),
        ("check", 4356, T("Shelter Elevra Automatic Increases", "Augmentations automatiques Shelter Elevra")),
        ("row", [("text", 6220, T("Index Factor:", "Facteur d'indexation :")), ("number", 4385, None, 30), ("vscroll", 4502),
                 ("text", 4538, T("Duration", "Dur\xE9e"), 36), ("number", 4384, None, 24)]),
        ("row", [("text", 5090, T("Decrease Limit:", "Limite de r\xE9duction :")), ("combo", 6357, None, 60), ("number", 5097, None, 40)]),
        ("row", [("text", 6351, T("Not Before:", "Pas avant :")), ("combo", 6345, None, 50), ("number", 5095, None, 24), ("number", 5056, None, 24)]),
        ("end",),
        ("group", T("Multiple Lumivest", "Lumivest multiple")),
        ("row", [("check", 5050, T("Multiple Lumivest", "Lumivest multiple")), ("number", 5045, None, 50), ("button", 6358, RR)]),
        ("row", [("check", 5038, T("Sum Insured Ad&justments", "Ra&justements du capital assur\xE9")), ("button", 5080, T("Edit", "Modifier"))]),
        ("combo", 6353, T("Cost of Insurance", "Co\xFBt de l'assurance"), 6356),
        ("row", [("radio", 5039, T("Level", "Uniforme"), True), ("radio", 5040, T("YRT", "TRA"))]),
        ("row", [("check", 5041, T("Switch to Level", "Passage au niveau uniforme")), ("combo", 6354, None, 50), ("number", 5089, None, 24),
                 ("number", 5044, None, 24)]),
        ("row", [("radio", 5042, T("Age", "\xC2ge"), True), ("radio", 5043, T("Duration", "Dur\xE9e"))]),
        ("end",),
        ("group", T("Term Riders", "Avenants temporaires")),
        ("row", [("check", 4140, T("10 Year R && C &Term", "&Temporaire 10 ans R && T")), ("number", 4181, None, 50), ("number", 4157, None, 24),
                 ("button", 6430, RR)]),
        ("row", [("check", 4141, T("&20 Year R && C Term", "Temporaire &20 ans R && T")), ("number", 4182, None, 50), ("number", 4158, None, 24),
                 ("button", 6431, RR)]),
        ("end",),
        ("group", T("Critical Illness Riders", "Avenants maladies graves")),
        ("row", [("check", 6000, T("CI 10", "MG 10")), ("number", 6001, None, 50), ("number", 6003, None, 24), ("button", 6403, RR)]),
        ("row", [("check", 6658, T("CI 65", "MG 65")), ("number", 6659, None, 50), ("button", 6664, RR)]),
        ("row", [("check", 6004, T("CI 75", "MG 75")), ("number", 6005, None, 50), ("button", 6404, RR)]),
        ("row", [("check", 6007, T("CI 100", "MG 100")), ("number", 6008, None, 50), ("button", 6405, RR)]),
        ("label", T("Guardona Enhanced", "Guardona Am\xE9lior\xE9")),
        ("row", [("check", 5835, T("CI 10", "MG 10")), ("number", 5836, None, 50), ("number", 5904, None, 24), ("button", 6409, RR)]),
        ("row", [("check", 6651, T("CI 65", "MG 65")), ("number", 6647, None, 50), ("button", 6665, RR)]),
        ("row", [("check", 5837, T("CI 75", "MG 75")), ("number", 5838, None, 50), ("button", 6410, RR)]),
        ("row", [("check", 5841, T("CI 100", "MG 100")), ("number", 5842, None, 50), ("button", 6412, RR)]),
        ("row", [("check", 6700, T("Guardona 65", "Guardona 65")), ("button", 6702, RR), ("check", 6706, T("Guardona Enhanced", "Guardona Am\xE9lior\xE9")),
                 ("check", 6708, T("ROPD", "RPD"))]),
        ("end",),
        ("group", T("Child Riders", "Avenants pour enfants")),
        ("check", 4120, T("Child Rider", "Avenant pour enfants")),
        ("radio", 4040, T("Children's Protection", "Protection des enfants"), True),
        ("radio", 4039, T("Children's Enhanced Protection", "Protection am\xE9lior\xE9e des enfants")),
        ("row", [("label", -1, T("Units", "Unit\xE9s")), ("number", 4149, None, 24), ("vscroll", 4199)]),
        ("row", [("check", 6106, T("Guardona CI Child Rider", "Avenant MG Guardona pour enfants")), ("number", 6107, None, 50)]),
        ("check", 6763, T("ROP on Death", "RP au d\xE9c\xE8s")),
        ("end",),
        ("group", T("Other Benefits", "Autres garanties")),
        ("row", [("check", 4115, T("Accidental Death Benefit", "Garantie d\xE9c\xE8s accidentel")), ("number", 4160, None, 50), ("button", 6450, RR)]),
        ("row", [("check", 4123, T("Guaranteed Insurability Benefit", "Garantie d'assurabilit\xE9")), ("number", 4167, None, 50), ("button", 6451, RR)]),
        ("row", [("check", 5769, T("Waiver of Costs on Disability (all coverages)", "Exon\xE9ration des co\xFBts en cas d'invalidit\xE9 (toutes les couvertures)")),
                 ("button", 6440, RR)]),
        ("row", [("check", 5770, T("Waiver of Costs on Disability (own coverages)", "Exon\xE9ration des co\xFBts en cas d'invalidit\xE9 (ses couvertures)")),
                 ("button", 6441, RR)]),
        ("row", [("check", 5773, T("Enhanced Waiver on Disability", "Exon\xE9ration am\xE9lior\xE9e en cas d'invalidit\xE9")), ("number", 5774, None, 50),
                 ("number", 5775, None, 24), ("button", 6442, RR)]),
        ("row", [("check", 5776, T("Waiver on Death and Disability", "Exon\xE9ration au d\xE9c\xE8s et \xE0 l'invalidit\xE9")), ("number", 5777, None, 50),
                 ("button", 6443, RR)]),
        ("end",)],
})

for i, entry in enumerate(PRODUCT):
    if entry[0] in FILLED:
        PRODUCT[i] = entry[:3] + (FILLED[entry[0]],)

# The annuity and retirement-income-fund screens carry 1033 and MS Sans Serif; the life screens are extended.
SANS = {n for n, *_ in PRODUCT if n.startswith(("ANN_", "RRIF_", "RF_"))}
EXTENDED = {n for n, *_ in PRODUCT if n.startswith(("LF_", "HIT_LF_"))}

# ---- Layout (dialog units) -------------------------------------------------------------------------------------

MARGIN, ROW, LABELW, FIELDW, BUTTONW, BUTTONH = 7, 16, 100, 120, 60, 14
WIDTH = MARGIN + LABELW + 4 + FIELDW + MARGIN

WS_TABSTOP = "WS_TABSTOP"


def button_width(texts):
    longest = max(len(t.replace("&", "")) for t in texts)
    return min(WIDTH - 2 * MARGIN, max(BUTTONW, 4 * longest + 12))


def rc_text(s):
    return '"' + s.replace('"', '""').replace("\n", "\\n").replace("\t", "\\t") + '"'


def row_width(item):
    kind = item[0]
    # wide enough for the longer text of the two languages, so that both share one layout
    plain = max(len(t.replace("&&", "&").replace("&", "")) for t in item[2]) if len(item) > 2 and item[2] else 0
    if kind in ("edit", "number", "readonly"):
        return item[3] if len(item) > 3 else 36
    if kind == "combo":
        return item[3] if len(item) > 3 else 56
    if kind in ("check", "radio"):
        return 10 if not plain else 4 * plain + 16
    if kind == "button":
        return max(14, 4 * plain + 10)
    if kind == "vscroll":
        return 10
    return item[3] if len(item) > 3 else max(12, 4 * plain + 4)  # a static


def row_layout(out, items, x0, y, width, lang):
    """Controls side by side: a leading text in the label column, the others left to right in the field column,
    wrapping to a further line when the row is full. Answers the next row's top."""
    fx, right = MARGIN + LABELW + 4, x0 + width
    x = x0
    for n, item in enumerate(items):
        kind, cid = item[0], item[1]
        text = item[2][lang] if len(item) > 2 and item[2] else ""
        if n == 0 and kind in ("check", "radio", "label", "text"):
            w = fx - 4 - x0
            if max(len(t.replace("&", "")) for t in item[2]) * 4 + 16 > w:  # a long text takes the whole line
                w = width
        else:
            if n == 1 and x > fx:
                x, y = fx, y + ROW
            if n == 0:
                x = fx
            w = min(row_width(item), right - fx)
            if x + w > right:
                x, y = fx, y + ROW
        if kind == "check":
            out.append("  AUTOCHECKBOX %s, %d, %d, %d, %d, 12" % (rc_text(text), cid, x, y, w))
        elif kind == "radio":
            first = len(item) > 3 and item[3]
            style = "WS_GROUP | WS_TABSTOP" if first else "NOT WS_TABSTOP"
            out.append("  AUTORADIOBUTTON %s, %d, %d, %d, %d, 12, %s" % (rc_text(text), cid, x, y, w, style))
        elif kind in ("edit", "number", "readonly"):
            style = "ES_AUTOHSCROLL" + (" | ES_RIGHT" if kind != "edit" else "") + (" | ES_READONLY" if kind == "readonly" else "")
            out.append("  EDITTEXT %d, %d, %d, %d, 12, %s" % (cid, x, y, w, style))
        elif kind == "combo":
            out.append("  COMBOBOX %d, %d, %d, %d, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP" % (cid, x, y, w))
        elif kind == "button":
            out.append("  PUSHBUTTON %s, %d, %d, %d, %d, %d" % (rc_text(text), cid, x, y, w, BUTTONH))
        elif kind in ("text", "label"):
            out.append("  LTEXT %s, %d, %d, %d, %d, 8" % (rc_text(text), cid if kind == "text" else -1, x, y + 2, w))
        elif kind == "vscroll":
            out.append("  SCROLLBAR %d, %d, %d, 10, 12, SBS_VERT" % (cid, x, y))
        else:
            raise SystemExit("unknown row control " + kind)
        x += w + 4
    return y + ROW


def layout(controls, lang):
    """Control lines of one template and its size; the same for both languages."""
    out = []
    y = MARGIN
    x0, width = MARGIN, WIDTH - 2 * MARGIN
    group = None
    buttons = []
    outside = []
    for c in controls:
        kind = c[0]
        text = (lambda t: t[lang])
        if kind == "button":
            buttons.append(c)
            continue
        if kind == "outside":
            outside.append(c)
            continue
        if kind == "group":
            group = (len(out), y, c[1], c[2] if len(c) > 2 else -1)
            out.append(None)
            y += 12
            x0, width = MARGIN + 6, WIDTH - 2 * MARGIN - 12
            continue
        if kind == "end":
            index, top, caption, gid = group
            out[index] = "  GROUPBOX %s, %d, %d, %d, %d, %d" % (rc_text(text(caption)), gid, MARGIN, top, WIDTH - 2 * MARGIN, y - top + 2)
            y += 8
            x0, width = MARGIN, WIDTH - 2 * MARGIN
            group = None
            continue
        if kind == "label":
            out.append("  LTEXT %s, -1, %d, %d, %d, 8" % (rc_text(text(c[1])), x0, y + 2, width))
            y += ROW - 4
        elif kind == "text":
            lines = c[3] if len(c) > 3 else 1
            out.append("  LTEXT %s, %d, %d, %d, %d, %d" % (rc_text(text(c[2])), c[1], x0, y + 2, width, 8 * lines + 2))
            y += 8 * lines + 8
        elif kind == "value":
            out.append("  LTEXT %s, -1, %d, %d, %d, 8" % (rc_text(text(c[2])), x0, y + 2, LABELW - (x0 - MARGIN)))
            out.append("  LTEXT \"\", %d, %d, %d, %d, 8" % (c[1], MARGIN + LABELW + 4, y + 2, x0 + width - (MARGIN + LABELW + 4)))
            y += ROW - 2
        elif kind in ("edit", "number", "combo"):
            label_id = c[3] if len(c) > 3 else -1
            if max(len(t) for t in c[2]) > 24:  # a long label takes its own row above the field
                out.append("  LTEXT %s, %d, %d, %d, %d, 8" % (rc_text(text(c[2])), label_id, x0, y + 2, width))
                y += 12
            else:
                out.append("  LTEXT %s, %d, %d, %d, %d, 8" % (rc_text(text(c[2])), label_id, x0, y + 2, LABELW - (x0 - MARGIN)))
            fx, fw = MARGIN + LABELW + 4, x0 + width - (MARGIN + LABELW + 4)
            if kind == "combo":
                out.append("  COMBOBOX %d, %d, %d, %d, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP" % (c[1], fx, y, fw))
            else:
                style = "ES_AUTOHSCROLL" + (" | ES_RIGHT" if kind == "number" else "")
                out.append("  EDITTEXT %d, %d, %d, %d, 12, %s" % (c[1], fx, y, fw, style))
            y += ROW
        elif kind == "spin":
            out.append("  LTEXT %s, -1, %d, %d, %d, 8" % (rc_text(text(c[3])), x0, y + 2, LABELW - (x0 - MARGIN)))
            fx, fw = MARGIN + LABELW + 4, x0 + width - (MARGIN + LABELW + 4)
            out.append("  EDITTEXT %d, %d, %d, %d, 12, ES_AUTOHSCROLL | ES_RIGHT" % (c[1], fx, y, fw - 12))
            out.append("  SCROLLBAR %d, %d, %d, 10, 12, SBS_VERT" % (c[2], fx + fw - 10, y))
            y += ROW
        elif kind == "same":
            if c[2] is not None:
                out.append("  LTEXT %s, -1, %d, %d, %d, 8" % (rc_text(text(c[2])), x0, y + 2, LABELW - (x0 - MARGIN)))
                fx, fw = MARGIN + LABELW + 4, x0 + width - (MARGIN + LABELW + 4)
            else:
                fx, fw = x0 + width - BUTTONW, BUTTONW
            for what, cid, t in c[1]:
                if what == "combo":
                    out.append("  COMBOBOX %d, %d, %d, %d, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP" % (cid, fx, y, fw))
                elif what in ("edit", "readonly"):
                    style = " | ES_READONLY" if what == "readonly" else ""
                    out.append("  EDITTEXT %d, %d, %d, %d, 12, ES_AUTOHSCROLL | ES_RIGHT%s" % (cid, fx, y, fw, style))
                else:
                    out.append("  PUSHBUTTON %s, %d, %d, %d, %d, %d" % (rc_text(t[lang]), cid, fx, y, fw, BUTTONH))
            y += ROW
        elif kind == "row":
            y = row_layout(out, c[1], x0, y, width, lang)
        elif kind == "scroll":
            out.append("  SCROLLBAR %d, %d, %d, %d, 10, SBS_HORZ" % (c[1], x0, y + 1, width))
            y += ROW - 2
        elif kind == "buttons":
            row = c[1]
            widths = [button_width(b[1]) for b in row]
            x = x0 + width - sum(widths) - (len(row) - 1) * 4
            for b, w in zip(row, widths):
                word = "DEFPUSHBUTTON" if (len(b) > 2 and b[2]) or b[0] == 1 else "PUSHBUTTON"
                out.append("  %s %s, %d, %d, %d, %d, %d" % (word, rc_text(b[1][lang]), b[0], x, y, w, BUTTONH))
                x += w + 4
            y += BUTTONH + 4
        elif kind in ("check", "radio"):
            if kind == "check":
                out.append("  AUTOCHECKBOX %s, %d, %d, %d, %d, 10" % (rc_text(text(c[2])), c[1], x0, y + 1, width))
            else:
                first = len(c) > 3 and c[3]
                style = "WS_GROUP | WS_TABSTOP" if first else "NOT WS_TABSTOP"
                out.append("  AUTORADIOBUTTON %s, %d, %d, %d, %d, 10, %s" % (rc_text(text(c[2])), c[1], x0, y + 1, width, style))
            y += ROW - 2
        elif kind == "list":
            out.append("  LTEXT %s, -1, %d, %d, %d, 8" % (rc_text(text(c[2])), x0, y + 2, width))
            y += 12
            h = 8 * c[3] + 4
            extra = {"ownerdraw": " | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS", "multiple": " | LBS_EXTENDEDSEL"}.get(c[4] if len(c) > 4 else None, "")
            out.append("  LISTBOX %d, %d, %d, %d, %d, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP%s" % (c[1], x0, y, width, h, extra))
            y += h + 4
        elif kind in ("tree", "listview"):
            h = 8 * c[2] + 4
            cls, style = ("SysTreeView32", "TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP") if kind == "tree" else \
                ("SysListView32", "LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP")
            out.append("  CONTROL \"\", %d, \"%s\", %s, %d, %d, %d, %d" % (c[1], cls, style, x0, y, width, h))
            y += h + 4
        elif kind == "ownerdraw":
            # an owner-drawn button that the screen turns into a grid
            h = 8 * c[3] + 4
            out.append("  LTEXT %s, -1, %d, %d, %d, 8" % (rc_text(text(c[2])), x0, y + 2, width))
            y += 12
            out.append("  CONTROL \"\", %d, \"BUTTON\", BS_OWNERDRAW | WS_TABSTOP, %d, %d, %d, %d" % (c[1], x0, y, width, h))
            y += h + 4
        elif kind == "icon":
            out.append("  ICON %s, %d, %d, %d, 21, 20" % (c[2], c[1], x0, y))
            y += 24
        elif kind == "bitmap":
            out.append("  CONTROL %s, %d, \"STATIC\", SS_BITMAP, %d, %d, 96, 64" % (rc_text(c[2]), c[1], x0, y))
            y += 68
        else:
            raise SystemExit("unknown control " + kind)
    if buttons:
        y += 4
        # Rows of buttons, right-aligned; a button is wide enough for its longer text of the two languages.
        rows, row, used = [], [], 0
        for b in buttons:
            w = button_width(b[2])
            if row and used + 4 + w > WIDTH - 2 * MARGIN:
                rows.append(row)
                row, used = [], 0
            used += (4 if row else 0) + w
            row.append((b, w))
        rows.append(row)
        for row in rows:
            x = WIDTH - MARGIN - sum(w for _, w in row) - (len(row) - 1) * 4
            for b, w in row:
                word = "DEFPUSHBUTTON" if b[1] == 1 or (len(b) > 3 and b[3]) else "PUSHBUTTON"
                out.append("  %s %s, %d, %d, %d, %d, %d" % (word, rc_text(b[2][lang]), b[1], x, y, w, BUTTONH))
                x += w + 4
            y += BUTTONH + 4
        y -= 4
    height = max(y + MARGIN, 40)
    # Controls that only hold values: beyond the right edge, one under the other.
    oy = MARGIN
    for c in outside:
        what, cid, label = c[1], c[2], c[3]
        if what == "radio":
            out.append("  AUTORADIOBUTTON %s, %d, %d, %d, 60, 10, NOT WS_TABSTOP" % (rc_text(label[lang]), cid, WIDTH + 20, oy))
        elif what == "check":
            out.append("  AUTOCHECKBOX %s, %d, %d, %d, 60, 10, NOT WS_TABSTOP" % (rc_text(label[lang]), cid, WIDTH + 20, oy))
        elif what == "button":
            out.append("  PUSHBUTTON %s, %d, %d, %d, 60, 14, NOT WS_TABSTOP" % (rc_text(label[lang]), cid, WIDTH + 20, oy))
            oy += 2
        elif what == "list":
            out.append("  LISTBOX %d, %d, %d, 60, 24, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL" % (cid, WIDTH + 20, oy))
            oy += 12
        elif what == "readonly":
            out.append("  EDITTEXT %d, %d, %d, 60, 12, ES_AUTOHSCROLL | ES_READONLY | NOT WS_TABSTOP" % (cid, WIDTH + 20, oy))
        elif what == "combo":
            out.append("  COMBOBOX %d, %d, %d, 60, 80, CBS_DROPDOWNLIST | WS_VSCROLL | NOT WS_TABSTOP" % (cid, WIDTH + 20, oy))
        else:
            out.append("  EDITTEXT %d, %d, %d, 60, 12, ES_AUTOHSCROLL | NOT WS_TABSTOP" % (cid, WIDTH + 20, oy))
        oy += 14
    return out, WIDTH, height


def template(name, caption, kind, font, language, controls, lang, extended):
    lines, w, h = layout(controls, lang)
    word = "DIALOGEX" if extended else "DIALOG"
    out = ["%s %s 0, 0, %d, %d" % (name, word, w, h)]
    if kind == "dialog":
        out.append("STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU")
    elif kind == "popup":
        out.append("STYLE DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_BORDER")
    else:
        out.append("STYLE DS_CONTROL | WS_CHILD")
    if caption is not None:
        out.append("CAPTION " + rc_text(caption[lang]))
    if font:
        size, face = {"arial8": (8, "Arial"), "sans8": (8, "MS Sans Serif"), "arial10": (10, "Arial")}[font]
        out.append("FONT %d, \"%s\"" % (size, face))
    out.append("LANGUAGE %s" % ({1033: "LANG_ENGLISH, SUBLANG_ENGLISH_US", 4105: "LANG_ENGLISH, SUBLANG_ENGLISH_CAN",
                                 3084: "LANG_FRENCH, SUBLANG_FRENCH_CANADIAN"}[language]))
    out.append("BEGIN")
    out.extend(lines)
    out.append("END")
    return "\n".join(out)


def main():
    header = ["// Written by tools/rc/dialogs.py; do not edit."]
    scripts = {0: [], 1: []}
    ids = {}
    all_templates = [(n, cap, kind, font, lang, ctl, False) for n, cap, kind, font, lang, ctl in FULL]
    for n, cap, kind, ctl in PRODUCT:
        font = "sans8" if n in SANS else "arial8"
        lang = 1033 if n in SANS else 4105
        all_templates.append((n, cap, kind, font, lang, ctl, n in EXTENDED))
    PRODUCT_NAMES = {entry[0] for entry in PRODUCT}
    for n, cap, kind, font, language, ctl, ext in all_templates:
        for lang in (0, 1):
            scripts[lang].append(template(n, cap, kind, font, language if lang == 0 else 3084, ctl, lang, ext))
        flat = []
        for c in ctl:
            flat.extend(c[1] if c[0] == "row" else [c])
        for c in flat:
            if c[0] in ("label", "group", "end", "buttons", "outside", "spin", "same", "scroll"):
                continue
            cid = c[1]
            if cid in (-1, 1, 2, 9) or cid > 4000 or cid < 0:
                continue  # frames, standard buttons and data-bound symbols
            text = (c[2] if len(c) > 2 else None) if c[0] not in ("icon", "bitmap", "tree", "listview") else None
            label = text[0] if isinstance(text, tuple) else c[0]
            word = re.sub(r"[^A-Z0-9]+", "_", label.upper().replace("&", "")).strip("_")[:24] or c[0].upper()
            ids.setdefault("IDC_%s_%s" % (re.sub(r"[^A-Z0-9]", "", n.upper()) if n != "32599" else "PRINTING", word), cid)
        if n in PRODUCT_NAMES:
            # The product screens' controls that hold no value (buttons, texts and frames with an id) are named here
            # whatever their number, for the screens that bind them; the others carry their symbol's id.
            plain = []
            for c in flat:
                if c[0] == "buttons":
                    plain += [(b[0], b[1]) for b in c[1]]
                elif c[0] == "group" and len(c) > 2:
                    plain.append((c[2], c[1]))
                elif c[0] in ("button", "text") and c[1] > 4000:
                    plain.append((c[1], c[2] if len(c) > 2 else None))
            for cid, text in plain:
                if cid in (-1, 1, 2, 9) or cid < 0:
                    continue
                label = text[0] if isinstance(text, tuple) and text[0].strip() else "ITEM"
                word = re.sub(r"[^A-Z0-9]+", "_", label.upper().replace("&", "")).strip("_")[:24] or "ITEM"
                name = "IDC_%s_%s" % (re.sub(r"[^A-Z0-9]", "", n.upper()), word)
                if ids.get(name, cid) != cid:
                    name += "_%d" % cid
                ids.setdefault(name, cid)
    preface = {0: "// The dialog templates of the English library. Written by tools/rc/dialogs.py from its descriptions;\n"
                  "// change them there and run it again.\n",
               1: "// Les mod\xE8les de bo\xEEtes de dialogue de la biblioth\xE8que fran\xE7aise. \xC9crits par tools/rc/dialogs.py.\n"}
    for lang, path in ((0, "uitext/Source/dialogs.rc"), (1, "uitextfr/Source/dialogs_fr.rc")):
        with open(os.path.join(ROOT, path), "w", encoding="cp1252", newline="\n") as f:
            f.write(preface[lang] + "\n" + "\n\n".join(scripts[lang]) + "\n")
    with open(os.path.join(ROOT, "uitext/Include/uitextdlg.h"), "w", newline="\n") as f:
        f.write("// Ids of the dialog controls that are not data-bound (data-bound controls carry the symbol id of their\n"
                "// value). Written by tools/rc/dialogs.py; do not edit.\n#ifndef UITEXTDLG_H\n#define UITEXTDLG_H\n\n")
        for name, cid in sorted(ids.items(), key=lambda kv: (kv[1], kv[0])):
            f.write("#define %s %d\n" % (name, cid))
        f.write("\n#endif\n")
    assert len(FULL) == 62 and len(PRODUCT) == 92, (len(FULL), len(PRODUCT))
    print(len(all_templates), "templates")


if __name__ == "__main__":
    main()
