/*
 * Describes the tables of the period database in four groups, for vouchers, declarations, filing
 * and attachments, which PeriodSchema joins into one list. The functions share no state and run no
 * SQL; ApplySchema turns such a list into CREATE and ALTER statements. An upgrade only adds or
 * widens columns: a smaller size or another type entered here shapes new databases and leaves
 * existing columns alone. Index names come from positions and only the name is checked, so a
 * column list edited in place never reaches a database that already has that index.
 */
#include "database/schema/definition.h"

namespace database {
namespace {

// Gives two tables the same columns, key and repair under different names, so a change here alters
// both. Required makes every column NOT NULL when the table is created. In a table that already
// exists, a missing column is added without NOT NULL, and only the key columns are given it
// afterwards, when the key is set. Code that reads an upgraded database must therefore still
// expect NULL in a column such as FILE_CRC if it was added later.
Table AttachedFiles(const QString& name) {
    // FILE_CD is part of the key, and repairs run before the key is set, so old rows get their
    // code in time: a row with FILE_TP 'T08' and no FILE_CD gets '08', one with 'TET' gets '14'.
    // The types in the IN list and in DECODE must stay the same. With a type in the list only,
    // DECODE would give NULL and the update would run again each time.
    return {.name = name,
            .key = {"BAN", "FILE_SEQ", "SUB_SEQ", "FILE_CD"},
            .columns = {Required(Text("BAN", 8)), Required(Text("FILE_SEQ", 10)),
                        Required(Text("SUB_SEQ FILE_SUB_NM FILE_TP", 4)), Required(Text("FILE_NM", 30)),
                        Required(Text("FILE_PATH_NM", 240)), Required(Real("FILE_SIZE")),
                        Required(Text("FILE_CRC", 20)), Required(Text("FILE_CD", 2))},
            .repairs = {{"FILE_CD = DECODE(FILE_TP, 'T02', '02', 'T08', '08', 'TET', '14')",
                         "COALESCE(FILE_CD, '') = '' AND FILE_TP IN ('T02', 'T08', 'TET')"}}};
}

// Every table here has a listOrder, so each gets an _UP and a _DOWN index and has its rows
// counted. Each listOrder contains the whole primary key, so no two rows tie and pages read from
// either end agree on the order; CREATE_DATE alone would not ensure that. QAVDB1_BUYSALE shows the
// naming: its six lists become _INDEX01 to _INDEX06 and its descending one _MAX1. FIXED_ASSETS_USE
// is widened to 400 characters before FIXED_ASSETS_USE_N is copied into it and dropped.
Schema VoucherTables() {
    return {
        // Purchase and sales invoices.
        {.name = "QAVDB1_BUYSALE",
         .key = {"BAN", "SERIAL_NO_N7"},
         .columns = {Text("BAN BUYER_BAN SELLER_BAN INVO_B_NO INVO_E_NO", 8),
                     Number("SERIAL_NO_N7 SALE_AMT_N12 BUSI_TAX_N10"), Integer("SUMY_COPY"),
                     Text("VAT_LOSN_X9", 9), Text("DATA_YYMM_X5", 5), Text("FORMAT_CD INVO_TRACK", 2),
                     Text("OTH_VOUCH_NO", 10), Text("CS_COLL_VAT_NO", 14), Text("CREATE_DATE", 7),
                     Text("LEVY_TP CREDIT_DED_CD DEDU_CODE SP_TAX_RATE SUMY_MK PCTS_MODE INVO_TYPE "
                          "PUB_INVO_MK",
                          1)},
         .indexes = {"BAN, INVO_TRACK, INVO_B_NO", "BAN, FORMAT_CD", "BAN, INVO_TRACK, INVO_E_NO",
                     "BAN, OTH_VOUCH_NO", "BAN, CS_COLL_VAT_NO", "BAN, LEVY_TP"},
         .listOrder = "BAN, CREATE_DATE, SERIAL_NO_N7",
         .countedBy = "FORMAT_CD",
         .descendingIndexes = {"BAN, SERIAL_NO_N7"}},

        // The invoice books that a business bought.
        {.name = "QAVDB1_BUY_INVO",
         .key = {"INVO_TRACK", "INVO_B_NO"},
         .columns = {Text("BAN INVO_B_NO INVO_E_NO", 8), Text("FORMAT_CD INVO_TRACK", 2),
                     Text("OVER_MONTH", 1), Number("PACK_NUM")},
         .indexes = {"BAN", "INVO_TRACK, INVO_E_NO"},
         .listOrder = "BAN, INVO_TRACK, INVO_B_NO"},

        // Used-vehicle vouchers.
        {.name = "QAVDB1_MOTOPRS",
         .key = {"BAN", "SERIAL_NO_N7"},
         .columns = {Text("BAN INVO_NO", 8),
                     Number("SERIAL_NO_N7 SALE_AMT S_ITEM_TAX BUYER_AMT PRS_AMT PRS_TAX PT_CRD_PURCHS"),
                     Text("VAT_LOSN", 9), Text("DATA_YYMM_X5", 5), Text("INVO_TRACK", 2),
                     Text("INVO_DATE BUY_DATE CREATE_DATE", 7), Text("CAR_NO O_C_OWNER_BAN", 10),
                     Text("O_C_OWNER_NAME", 16), Text("OTH_VOUCH_NM", 20),
                     Text("HSN_CD VOUCH_TP CAR_TYPE DEDU_CODE", 1)},
         .listOrder = "BAN, CREATE_DATE, SERIAL_NO_N7",
         .descendingIndexes = {"BAN, SERIAL_NO_N7"}},

        // Court-auction vouchers.
        {.name = "QAVDB1_AUC_EVIDENCE",
         .key = {"BAN", "ITEM_NO"},
         .columns = {Text("BAN OWNER_BAN", 8), Integer("ITEM_NO"), Text("VAT_LOSN_X9", 9), Text("BL_YM", 5),
                     Text("CB_NO_1", 30), Text("CB_NO_2", 3), Text("CB_NO_3", 12), Text("CB_NO_4", 6),
                     Text("GOODS_NAME", 150), Text("OWNER_NAME", 52),
                     Text("AUC_DATE CERT_DATE CREATE_DATE", 7), Number("AUC_AMT PRS_AMT PRS_TAX"),
                     Text("HSN_CD CREDIT_DED_CD DEDU_CODE", 1)},
         .listOrder = "BAN, CREATE_DATE, ITEM_NO",
         .descendingIndexes = {"ITEM_NO"}},

        // The list of zero-rate sales.
        {.name = "QAVDB1_ZTX_S_AMT",
         .key = {"BAN", "ITEM_NO"},
         .columns = {Text("BAN BUYER_BAN INVO_NO", 8), Integer("ITEM_NO"), Text("VAT_LOSN_X9", 9),
                     Text("BL_YM INVO_YM", 5), Text("FORMAT_CD INVO_TRACK BILL_OF_SIGHT_TP", 2),
                     Text("BUYER_NM", 40), Text("GDSV_NM", 20), Text("GDSV_QTY", 10),
                     Text("BILL_OF_SIGHT_NO CERT_DOCU_NO", 14), Text("CERT_DOCU_NM REMARK", 24),
                     Number("ZTX_S_AMT"), Text("FGN_EXCH_DATE CREATE_DATE", 7),
                     Text("EXPORT_MODE PCTS_MODE", 1)},
         // Opening the list reads both ends of the registration numbers and periods to see whether any row
         // is out of date.
         .indexes = {"INVO_NO", "BAN, VAT_LOSN_X9", "BAN, BL_YM"},
         .listOrder = "BAN, CREATE_DATE, ITEM_NO",
         .countedBy = "PCTS_MODE",
         .summed = "ZTX_S_AMT",
         .descendingIndexes = {"ITEM_NO", "BAN, ITEM_NO", "BAN, VAT_LOSN_X9", "BAN, BL_YM"}},

        // The list of fixed assets for which tax is refunded.
        {.name = "QAVDB1_FIXED_ASSETS_REFUND",
         .key = {"BAN", "ITEM_NO"},
         .columns = {Text("BAN INVO_NO", 8), Integer("ITEM_NO"), Text("VAT_LOSN_X9", 9), Text("HSN_CD", 1),
                     Text("BL_YM", 5), Text("FORMAT_CD INVO_TRACK", 2), Text("INVO_YMD CREATE_DATE", 7),
                     Text("OTH_VOUCH_NO", 10), Text("CS_COLL_VAT_NO", 14), Text("FIXED_ASSETS_NM", 150),
                     Text("FIXED_ASSETS_USE", 400),
                     Number("FIXED_ASSETS_QTY FIXED_ASSETS_AMT FIXED_ASSETS_TAX")},
         .listOrder = "BAN, CREATE_DATE, ITEM_NO",
         .descendingIndexes = {"ITEM_NO"},
         .leftovers = {{"FIXED_ASSETS_USE_N", "FIXED_ASSETS_USE"}}},
    };
}

// The long name lists are adjacent literals that the compiler joins, so each piece except the last
// must end in exactly one blank. Without it, "CS_Z_TAX_S_AMT" and "CV3_FA_AMT" would become one
// column name, and a doubled blank would yield an empty name. The four Number groups of
// QAVDB1_DEDUCT only help reading, since the groups are flattened into one column list. In
// QAVDB1_ADJU_TAX the second group repeats the twelve names of the first with _TOL added, so a new
// amount needs an entry in both. Amounts have no default and may be NULL.
Schema DeclarationTables() {
    return {
        // Declarations 401, 403 and 404.
        {.name = "QAVDB1_TAX_RTN",
         .key = {"BAN", "DATA_TP", "FLG_TMS"},
         .columns = {Text("BAN VAT_PFN_X8", 8), Text("DATA_TP HSN_CD TOTAL_PAID_MK VAT_FLG_MODE DECL_MK", 1),
                     Integer("FLG_TMS USE_INVO_COPY_N10"), Text("DATA_YYMM_X5", 5), Text("VAT_LOSN_X9", 9),
                     Text("FLG_DATE_G1", 6), Text("DECLNT", 12), Text("DECLNT_IDN", 10),
                     Text("DECLNT_TEL", 20), Text("DECLNT_CER", 50),
                     Number(
                         "CS_COLL_FA_AMT CS_COLL_FA_TAX CS_COLL_PE_AMT CS_COLL_PE_TAX CS_Z_TAX_S_AMT "
                         "CV3_FA_AMT CV3_FA_TAX CV3_PE_AMT CV3_PE_TAX CV3_TXL_S_AMT CV3_TXL_TAX "
                         "CV3_XMP_S_AMT DTN_CREDIT_TAX_S10 EXEMP_RVNU_S_AMT FA_AMT_TOT FA_PRS_T_AMT "
                         "FA_TAX_TOT FIP_INVO_S_AMT FIP_INVO_TAX FIP_NISP_S_AMT FIP_NISP_TAX FLG_TAX_S10 "
                         "FRN_ELEVEN_INDUS_AMT FRN_ELEVEN_INDUS_TAX FRN_INS_RVNU_AMT FRN_INS_RVNU_TAX "
                         "FRN_OTH_AMT FRN_OTH_TAX IM_EXE IM_SERV_PRS_AMT IM_SERV_PRS_TAX IM_SRV_PYBL_TAX "
                         "INVO_FA_AMT INVO_FA_TAX INVO_PE_AMT INVO_PE_TAX LP_ACU_DTN_CREDIT N_NV_TXL_S_AMT "
                         "N_NV_TXL_TAX N_NV_XMP_S_AMT NO_CREDIT_RATE NO_CS_Z_TAX_S_AMT NO_USE_INV_AMT "
                         "OTH_FA_AMT OTH_FA_TAX OTH_PE_AMT OTH_PE_TAX PE_AMT_TOT PE_PRS_T_AMT PE_TAX_TOT "
                         "PT_CRD_PURCHS PT_CRD_PURCHS_TOT PYBL_SERV_TAX1 REF_LIMIT_TOT REINS_RVNU_S_AMT "
                         "REINS_RVNU_TAX RTN_FA_AMT RTN_FA_TAX RTN_PE_AMT RTN_PE_TAX RTN_TXL_S_AMT "
                         "RTN_TXL_TAX RTN_XMP_S_AMT RTN_ZTX_S_AMT SALE_AMT_TOTAL SALE_LND_AMT "
                         "SALE_OTH_FA_S12 SH_REF SP_BK_5_AMT SP_BK_5_TAX SP_ED_P_15_S_AMT SP_ED_P_15_TAX "
                         "SP_ED_P_25_S_AMT SP_ED_P_25_TAX SP_RTN_S_AMT SP_RTN_S_TAX SP_S_AMT_TOT "
                         "SP_TAX_TOT SP_TAX_TOT1 SUPLE_TAX_S10 TOT_S10 TOT1_S10 TXL_S_AMT_TOT TXL_TAX_TOT "
                         "TXL_TAX_TOT1 VCV2_TXL_S_AMT VCV2_TXL_TAX VCV2_XMP_S_AMT VEV3_TXL_S_AMT "
                         "VEV3_TXL_TAX VEV3_XMP_S_AMT XMP_S_AMT_TOT ZSP_ACU_DTN_CREDIT ZSP_SH_REF "
                         "ZTX_S_AMT_TOT")}},

        // Deduction schedules. MJTXL is for taxable use only, MJXMP for exempt use only, SJXMP for both.
        {.name = "QAVDB1_DEDUCT",
         .key = {"BAN", "FLG_TMS"},
         .columns = {Text("BAN", 8), Integer("FLG_TMS"), Text("DATA_YYMM_X5", 5), Text("VAT_LOSN_X9", 9),
                     Number("NO_CREDIT_RATE PT_CRD_PURCHS IM_SERV_PRS_AMT IM_SRV_PYBL_TAX INVO_PE_TAX "
                            "INVO_FA_TAX CV3_PE_TAX CV3_FA_TAX CS_COLL_PE_TAX CS_COLL_FA_TAX OTH_PE_TAX "
                            "OTH_FA_TAX RTN_PE_TAX RTN_FA_TAX PE_TAX_TOT FA_TAX_TOT"),
                     Number("MJTXL_INV_PE_TAX MJTXL_INV_FA_TAX MJTXL_CV3_PE_TAX MJTXL_CV3_FA_TAX "
                            "MJTXL_CS_COLL_PE_TAX MJTXL_CS_COLL_FA_TAX MJTXL_OTH_PE_TAX MJTXL_OTH_FA_TAX "
                            "MJTXL_RTN_PE_TAX MJTXL_RTN_FA_TAX MJTXL_PE_TAX MJTXL_FA_TAX MJTXL_IM_SRV_AMT"),
                     Number("MJXMP_INV_PE_N_TAX MJXMP_INV_FA_N_TAX MJXMP_CV3_PE_N_TAX MJXMP_CV3_FA_N_TAX "
                            "MJXMP_CS_COLL_PE_N_TAX MJXMP_CS_COLL_FA_N_TAX MJXMP_OTH_PE_N_TAX "
                            "MJXMP_OTH_FA_N_TAX MJXMP_RTN_PE_N_TAX MJXMP_RTN_FA_N_TAX MJXMP_PE_N_TAX "
                            "MJXMP_FA_N_TAX MJXMP_IM_SRV_AMT MJXMP_IM_SRV_TAX MJXMP_IM_SRV_B_AMT "
                            "MJXMP_IM_SRV_C_AMT MJXMP_IM_SRV_H_TAX MJXMP_IM_SRV_I_TAX"),
                     Number("SJXMP_INV_PE_TAX SJXMP_INV_PE_N_TAX SJXMP_INV_PE_TOT SJXMP_INV_FA_TAX "
                            "SJXMP_INV_FA_N_TAX SJXMP_INV_FA_TOT SJXMP_CV3_PE_TAX SJXMP_CV3_PE_N_TAX "
                            "SJXMP_CV3_PE_TOT SJXMP_CV3_FA_TAX SJXMP_CV3_FA_N_TAX SJXMP_CV3_FA_TOT "
                            "SJXMP_CS_COLL_PE_TAX SJXMP_CS_COLL_PE_N_TAX SJXMP_CS_COLL_PE_TOT "
                            "SJXMP_CS_COLL_FA_TAX SJXMP_CS_COLL_FA_N_TAX SJXMP_CS_COLL_FA_TOT "
                            "SJXMP_OTH_PE_TAX SJXMP_OTH_PE_N_TAX SJXMP_OTH_PE_TOT SJXMP_OTH_FA_TAX "
                            "SJXMP_OTH_FA_N_TAX SJXMP_OTH_FA_TOT SJXMP_RTN_PE_TAX SJXMP_RTN_PE_N_TAX "
                            "SJXMP_RTN_PE_TOT SJXMP_RTN_FA_TAX SJXMP_RTN_FA_N_TAX SJXMP_RTN_FA_TOT "
                            "SJXMP_PE_TAX SJXMP_PE_N_TAX SJXMP_PE_TAX_TOT SJXMP_FA_TAX SJXMP_FA_N_TAX "
                            "SJXMP_FA_TAX_TOT SJXMP_IM_SRV_AMT SJXMP_IM_SRV_TAX SJXMP_IM_SRV_E_AMT "
                            "SJXMP_IM_SRV_F_AMT SJXMP_IM_SRV_K_TAX SJXMP_IM_SRV_L_TAX")}},

        // The annual tax adjustment, month by month.
        {.name = "QAVDB1_ADJU_TAX",
         .key = {"BAN", "DCRD_MK", "DATA_YR", "DATA_MM"},
         .columns = {Text("BAN", 8), Text("DCRD_MK HSN_CD", 1), Text("DATA_YR DATA_BG_YR DATA_ED_YR", 3),
                     Text("DATA_MM DATA_BG_MM DATA_ED_MM", 2), Text("DATA_YM", 6), Text("BEGIN_DATE", 7),
                     Text("VAT_LOSN_X9", 9),
                     Number("BUY_SERV_PRS_TAX BUY_SRV_AMT BUY_SRV_PYBL_TAX MJTXL_PT_CRD PT_CRD_PURCHS "
                            "RATIO_CRD_PURCHS SJXMP_BUY_SRV_TAX SJXMP_FAX SP_TAX_S_AMT TXL_S_AMT XMP_S_AMT "
                            "ZTX_S_AMT"),
                     Number("BUY_SERV_PRS_TAX_TOL BUY_SRV_AMT_TOL BUY_SRV_PYBL_TAX_TOL MJTXL_PT_CRD_TOL "
                            "PT_CRD_PURCHS_TOL RATIO_CRD_PURCHS_TOL SJXMP_BUY_SRV_TAX_TOL SJXMP_FAX_TOL "
                            "SP_TAX_S_AMT_TOL TXL_S_AMT_TOL XMP_S_AMT_TOL ZTX_S_AMT_TOL")}},
    };
}

// Defaulted matters most for key columns: an insert that leaves out PCTS_MODE gets the default
// text instead of failing on NOT NULL. A default reaches a database only when its column is
// created or when a key column is made NOT NULL, so changing one here leaves other existing
// columns as they are. The two work tables have no key, so they accept equal rows, and a primary
// key found on an old copy is dropped. In QAVDB1_ATBANKPAY, PAY_MODE 'W' gives BILL_MK 'Y' and
// everything else, NULL included, gives 'N', so no row meets that condition twice.
Schema FilingTables() {
    return {
        // Statistics of the audited invoices.
        {.name = "QAVDB2_STAT",
         .key = {"BAN", "DATA_YYMM_X5", "FORMAT_CD", "LEVY_TP", "CREDIT_DED_CD", "SP_TAX_RATE", "PCTS_MODE",
                 "INCLUDE_TAX"},
         .columns = {Text("BAN", 8), Defaulted(Text("DATA_YYMM_X5", 5), ""),
                     Defaulted(Text("FORMAT_CD", 2), ""),
                     Defaulted(Text("LEVY_TP CREDIT_DED_CD SP_TAX_RATE PCTS_MODE INCLUDE_TAX", 1), ""),
                     Number("P_S_ITEM_NUMS INVO_NUMS TXL_S_AMT TXL_TAX ZTX_AMT ZTX_AMT_CS ZTX_AMT_NO_CS "
                            "XMP_AMT REFUND_NUMS REFUND_TOTAL DEBIT_NUMS PAY_NUMS")}},

        // Work table of the used-vehicle audit: the sales invoices.
        {.name = "QAVDB1_TXTTP",
         .columns = {Text("BAN INVO_B_NO INVO_E_NO", 8),
                     Number("SERIAL_NO_N7 SALE_AMT_N12 SALE_AMT BUSI_TAX_N10"), Text("DATA_YYMM_X5", 5),
                     Text("FORMAT_CD INVO_TRACK", 2), Text("SUMY_MK", 1)},
         .indexes = {"BAN, INVO_TRACK, INVO_B_NO"}},

        // Work table of the used-vehicle audit: the vouchers and their findings.
        {.name = "QAVDB1_T03TP",
         .columns = {Text("BAN INVO_NO", 8), Number("SERIAL_NO_N7 SALE_AMT S_ITEM_TAX PRS_AMT PT_CRD_PURCHS"),
                     Text("DATA_YYMM_X5", 5), Text("INVO_TRACK", 2), Text("ERRNUM", 200)}},

        // How each business pays.
        {.name = "QAVDB1_ATBANKPAY",
         .key = {"BAN", "DATA_YYMM"},
         .columns = {Text("BAN PAY_DATE", 8), Text("DATA_YYMM", 5),
                     Text("HSN_CD PAY_MODE BANK_HSN_CD BANK_KIND BILL_MK", 1),
                     Defaulted(Text("INSTAL_MK", 1), "N"), Text("HEAD_BANK", 3), Text("BRANCH_BAN", 4),
                     Text("BANK_ACCOUNT", 30), Number("BANK_PAY_AMT"), Text("UPD_DATE", 14)},
         .repairs = {{"BILL_MK = IIF(PAY_MODE = 'W', 'Y', 'N')", "BILL_MK IS NULL"}}},

        // What was last sent.
        {.name = "QAVDB1_LAST_UPLOAD",
         .key = {"BAN", "DATA_YYMM_X5"},
         .columns = {Text("BAN", 8), Defaulted(Text("DATA_YYMM_X5", 5), ""), Defaulted(Text("HSN_CD", 1), ""),
                     Text("QRY_SEN", 1), Text("FLG_DATE_X7", 7), Text("FLG_TIME_X6", 6),
                     Text("UPD_SUCCESS_NO", 14), Text("ADJU_TAX_NUMS", 2),
                     Text("P_S_ITEM_NUMS DCRD_NUMS ZTX_S_ITEM_NUM MOTO_PS_NUMS REFUND_NUMS "
                          "REFUND_DEBIT_NUMS REFUND_PAY_NUMS FAR_APLY_NUMS AUC_APLY_NUMS",
                          8),
                     Text("TXT_CRC TET_CRC T02_CRC T08_CRC", 8)}},
    };
}

// The key of QAVDB_ATH_TET includes FILE_CD, so one FILE_SEQ of a business can have several rows
// there, while QAVDB_ATH_T02 and QAVDB_ATH_T08 allow just one. The repair of QAVDB_ATH_TET gives
// every row without a code '14', the code that AttachedFiles gives the type 'TET', and it does so
// before the key is set. If two rows would then be equal in all three key columns, the table keeps
// the key it had and ApplySchema returns its name. QAVDB1_ATH_STATUS has no key, so nothing stops
// equal rows.
Schema AttachmentTables() {
    return {
        AttachedFiles("QAVDB_ATH_FILE"),
        AttachedFiles("QAVDB_UDR_ATH_FILE"),

        // Declarations with an attached statement.
        {.name = "QAVDB_ATH_TET",
         .key = {"BAN", "FILE_SEQ", "FILE_CD"},
         .columns = {Text("BAN", 8), Text("FILE_SEQ", 10), Text("FILE_CD", 2),
                     Text("HSN_CD DATA_TP TOTAL_PAID_MK", 1), Text("VAT_LOSN_X9", 9), Text("DATA_YYMM_X5", 5),
                     Text("FLG_TMS", 4), Text("TET_CRC", 20)},
         .repairs = {{"FILE_CD = '14'", "COALESCE(FILE_CD, '') = ''"}}},

        // Copies of the zero-rate lines to which files are attached.
        {.name = "QAVDB_ATH_T02",
         .key = {"BAN", "FILE_SEQ"},
         .columns = {Text("BAN BUYER_BAN", 8), Text("FILE_SEQ INVO_TRACK", 10),
                     Text("HSN_CD EXPORT_MODE PCTS_MODE", 1), Text("VAT_LOSN_X9", 9),
                     Text("DATA_YYMM_X5 INVO_YM", 5), Text("BILL_OF_SIGHT_TP", 2),
                     Text("BILL_OF_SIGHT_NO", 14), Number("ZTX_S_AMT"), Text("FGN_EXCH_DATE", 7),
                     Text("T02_CRC", 20), Text("ORI_DATA", 83)}},

        // Copies of the fixed-asset lines to which files are attached.
        {.name = "QAVDB_ATH_T08",
         .key = {"BAN", "FILE_SEQ"},
         .columns = {Text("BAN", 8), Text("FILE_SEQ", 10), Text("BL_YR", 3), Text("BL_MM", 2),
                     Text("HSN_CD", 1), Text("VAT_LOSN_X9", 9), Text("INVO_DATE", 7),
                     Text("INVO_TRACK_NO", 14), Text("FA_REF_NM", 150),
                     Number("FA_REF_QTY FA_REF_AMT FA_REF_TAX"), Text("UES_NM", 300), Text("T08_CRC", 20),
                     Text("ORI_DATA_1 ORI_DATA_2 ORI_DATA_3", 240)}},

        // The server's answer about the attachments, one row for each file.
        {.name = "QAVDB1_ATH_STATUS",
         .columns = {Text("BAN", 8), Text("FILE_CD", 2), Text("STATUS_DATA", 220)}},
    };
}

}  // namespace

// Returns the groups as one flat list, built anew on each call. ApplySchema works through it in
// this order, but no table refers to another by a foreign key, so the order of the groups is free.
// A table name must occur only once: a second entry would be applied as an upgrade of the table
// that the first had just made.
Schema PeriodSchema() {
    Schema schema;
    // The braced list holds all four results until the loop ends, so the reference stays valid. A
    // new group has to be named here, or its tables are not part of the schema.
    for (const Schema& group : {VoucherTables(), DeclarationTables(), FilingTables(), AttachmentTables()}) {
        // Copies the tables, because the elements of a braced list are const and cannot be moved
        // from. Appending at the end keeps the order within each group.
        schema.insert(schema.end(), group.begin(), group.end());
    }
    return schema;
}

}  // namespace database
