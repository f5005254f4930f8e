// Ids of the resource libraries (uitext and uitextfr): menu commands, accelerator table, images and the
// controls of the dialog templates that code binds. In data-bound dialogs a control's id is the symbol id of
// the value it edits; labels and frames are -1, OK 1 and Cancel 2.
#ifndef UITEXTRES_H
#define UITEXTRES_H

// Menu and toolbar commands (a string of the same id is the command's help line)
#define CM_HELPABOUT 202
#define CM_HELPCONTENTS 206
#define CM_HELPUSING 406
#define CM_FILEPRINT 301
#define CM_FILEPRINTERSETUP 302
#define CM_EDITPROPOSAL 303
#define CM_CALCULATE 304
#define CM_ALTF10 305
#define CM_ALTF9 306
#define CM_PREVPAGE 501
#define CM_NEXTPAGE 502
#define CM_FIRSTPAGE 503
#define CM_LASTPAGE 504
#define CM_DRAWRECT 505
#define CM_UNDODRAW 507
#define CM_DRAWARROW 508
#define CM_NEWPRODUCER 3543
#define CM_OPENPRODUCER 3544
#define CM_NEXTDOC 3546
#define CM_PREVDOC 3547
#define CM_BATCHPRINT 3548
#define CM_GENERATEREPORT 3549
#define CM_SLIDESHOW 3550
#define CM_LANGUAGE 3553
#define CM_STARTUPDIALOG 3555
#define CM_IMPORTPROPOSAL 3558
#define CM_ACTUALSIZE 3559
#define CM_ZOOMOUT 3560
#define CM_CURRENTINTEREST 3561
#define CM_EXPORTPROPOSAL 3562
#define CM_SUBMITPROPOSALS 3563
#define CM_RECEIVEREPLIES 3564
#define CM_OPENQUOTATION 3565
#define CM_SAVEQUOTATION 3566
#define CM_VIEWQUOTATION 3570
#define CM_RATESFROMINTERNET 3571
#define CM_CHANGESTATUS 3576
#define CM_UPDATEFROMINTERNET 3582
#define CM_EXPORTSPREADSHEET 3584
#define CM_RATESFROMDISK 3585
#define CM_UPDATEFROMDISK 3586
#define CM_ALLMESSAGES 3587
#define CM_CLIENTINFO 3588
#define CM_RATECHANGEREPORT 3590
#define CM_MENTORA 3591
#define CM_CONFIRMCALC 3652
#define CM_ZOOMIN 3658
#define CM_EXPORTEMAIL 3781
#define CM_MARKETING 3783
#define CM_PARTNER1 3787
#define CM_RATECHANGEDIALOG 3788
#define CM_FORMS 3789
#define CM_PARTNER3 3790
#define CM_PARTNER2 3791
#define CM_FUNDS 3792
#define CM_EXIT 24310
#define CM_FILENEW 24331
#define CM_FILEOPEN 24332
#define CM_FILESAVE 24333
#define CM_FILESAVEAS 24334
#define CM_FILECLOSE 24339
#define CM_CASCADECHILDREN 24361
#define CM_TILECHILDREN 24362
#define CM_ARRANGEICONS 24364
#define CM_CLOSECHILDREN 24365

// Accelerator table of the main window
#define IDA_MAIN 5

// Icons and cursors
#define IDI_MAIN 1
#define IDI_DOCUMENT 2
#define IDI_MAINSMALL 101
#define IDI_PARTNER1 3784
#define IDI_PARTNER2 3785
#define IDI_PARTNER3 3786
#define IDC_HIT 2
#define IDC_FREEHAND 3
#define IDC_DRAWING 4

// Manifest
#define IDR_MANIFEST 2

#endif
