// The filings of examples/, whose README works out each tax by hand.
#include "e2e/filing_road.h"

#include "platform/files.h"

namespace e2e {
namespace {

constexpr char kForm401[] = "申報書-401";
constexpr char kBusinesses[] = "QAVDBT_APPLYER.DXT_U";

// The only filing here whose business is typed in by hand instead of imported, and that adds a
// purchase to the imported invoices.
TEST_F(FilingRoad, ANewBusinessFilesA401) {
    const QString ban = "12345675";
    Begin();

    const QString businesses = "[QAVWS101]";
    user.Push(kGuide, "sb101");
    // Each newline is an Enter that ends a field, and an empty line leaves a field as it is. The
    // order of the values is the tab order of the screen.
    user.Type(businesses, ban + "\n虛構文具股份有限公司\n123412345\n王虛構\nA\n虛構區測試路1號\n");
    user.Type(businesses, "李聯絡\n02\n00000001\n\n0\n1\n");
    user.TypeInto(businesses, "crdxDECL_MK", "1\n");
    user.Push(businesses, "同聯絡人");
    user.Press(businesses, "F2");
    user.Push("是否採用直撥退稅", "否");
    user.Confirm("存檔成功");
    Close(businesses);

    ImportInvoices({ban});
    const QString purchases = "銷售人統編";
    user.Push(kGuide, "sb110");
    user.Type("進項登錄", ban + "\n\n");
    user.Press(purchases, "F11");
    // The last value has no Enter after it, so F2 saves from within that field.
    user.Type(purchases, "11302\n21\n1\nZA\n90000002\n29000009\n1\n8000");
    user.Press(purchases, "F2");
    // Waits for the count of 3 and not for a title, so the list is closed only once its records
    // are shown.
    Close("查詢筆數：3");
    // The export comes after the typed purchase, so that the audited data includes it.
    ExportAndAuditInvoices({ban});

    OpenReturn("F1");
    FillReturn(2);
    Save(kForm401, "F2");
    Close(kForm401);
    ExportAndAuditReturns({ban});
    RecordNotYetPaid({ban});
    Upload(ban);
    SaveReceipts({ban});
    Leave();

    ExpectFiled(ban, "401", "5,000");
}

TEST_F(FilingRoad, A403TakesItsTaxesFromBothSchedules) {
    const QString ban = "20000014";
    Begin();
    Provide({kBusinesses});
    ImportBasicData("轉入營業人基本資料");
    ImportInvoices({ban});
    ExportAndAuditInvoices({ban});

    const QString form = "申報書-403";
    // The form itself is among the entries: as long as the wanted text is not there, Enter moves
    // on to the next box, and Enter also answers the notice about recalculating.
    const QMap<QString, QString> throughTheBoxes{{form, "Return"}, {"系統將重新計算", "Return"}};
    OpenReturn("F3");
    user.Type(form, ban);
    FillReturn(2);

    const QString apportionment = "專供課稅(含零稅率)";
    user.PassTo("直接扣抵[", throughTheBoxes);
    user.Press("直接扣抵[", "Alt+D");
    user.Confirm("是否將直接扣抵資料帶入附表檔?");
    user.Type(apportionment, "\n4000\n2000\n1500\n500\n");
    user.TypeInto(apportionment, "PT_CRD_PURCHS", "5500");
    // F3 changes a record. The answer above has already brought the direct deductions into the
    // schedule, whereas the return further down is new and is added with F2.
    Save(apportionment, "F3");
    Close(apportionment);

    const QString foreignServices = "購買國外勞務給付額";
    user.PassTo("購買國外勞務", throughTheBoxes);
    user.Press("直接扣抵[", "Alt+D");
    user.TypeInto(foreignServices, "MJXMP_IM_SRV_C_AMT", "20000");
    // This is 5% of the 20000 entered above, and the same 1000 is typed into the return below.
    user.TypeInto(foreignServices, "MJXMP_IM_SRV_I_TAX", "1000");
    Save(foreignServices, "F3");
    Close(foreignServices);
    // Closing the schedules leads back to the return, which takes their figures over only if this
    // is confirmed.
    user.Confirm("是否帶回直接扣抵資料?");

    // Box 103 repeats box 76, and leaving box 110 settles the tax.
    user.PassTo("3.購買國外勞務應納稅額", throughTheBoxes);
    user.TypeInto(form, "cedtPYBL_SERV_TAX1", "1000");
    user.TypeInto(form, "cedtTOT1_S10", "\n");
    Save(form, "F2");
    Close(form);
    ExportAndAuditReturns({ban});
    RecordNotYetPaid({ban});
    Upload(ban);
    SaveReceipts({ban});
    Leave();

    ExpectFiled(ban, "403", "10,500");
    // value(0) gives an empty filing if the server has none, so the expectation fails instead of
    // the program crashing.
    EXPECT_THAT(server.Filings().value(0).largePackage.names, testing::Contains(ban + ".T01"));
}

TEST_F(FilingRoad, AnAgentFilesForTwoClientsInOneBatch) {
    const QString agent = "87654322";
    const QStringList clients{"20000020", "20000035"};
    Begin();
    Provide({kBusinesses, "QAVDBT_AGENTCONTACT.DXT_U"});
    ImportBasicData("轉入代理人基本資料");
    ImportBasicData("轉入營業人基本資料");
    ImportInvoices(clients);
    ExportAndAuditInvoices(clients);
    OpenReturn("F1");
    // The return stays open for both clients: typing the next number into EdtBAN switches the
    // business, so OpenReturn and Close stand outside the loop.
    for (const QString& ban : clients) {
        user.TypeInto(kForm401, "EdtBAN", ban);
        FillReturn(1);
        Save(kForm401, "F2");
    }
    Close(kForm401);
    ExportAndAuditReturns(clients);
    RecordNotYetPaid(clients);

    user.Push(kGuide, "sb280");
    user.Confirm("使用整批申報上傳作業之前");
    user.Type("請選擇本次上傳之代理申報人", " \n");
    Choose("請選擇本次上傳之營利事業單位", clients);
    // The agent logs in for the whole batch, unlike in Upload, where the business is its own
    // account.
    LogIn(agent);
    user.Push("大包上傳成功件數：2", "取消");
    SaveReceipts(clients);
    Leave();

    ExpectFiled(clients[0], "401", "3,300");
    ExpectFiled(clients[1], "401", "7,800");
    // Each would also hold for an empty list. The two checks above rule that out, as they demand
    // one filing per client.
    EXPECT_THAT(server.Filings(), testing::Each(testing::Field(&support::RecordedFiling::filer, agent)));
}

// After a fresh audit the return offers to refill itself from the statistics, which deletes the saved one:
// the Enter that the screens teach keeps it. After an audit that failed nothing is offered, and it stays too.
TEST_F(FilingRoad, ASavedReturnOutlivesAnEnterAfterAFreshAuditAndAFailedOne) {
    const QString ban = "20000020";
    // The box as the screen shows it, name and value. The 1 is the count that FillReturn(1) types
    // below.
    const std::string kept = "cedtUSE_INVO_COPY_N10=1";
    Begin();
    Provide({kBusinesses});
    ImportBasicData("轉入營業人基本資料");
    ImportInvoices({ban});
    ExportAndAuditInvoices({ban});
    OpenReturn("F1");
    user.TypeInto(kForm401, "EdtBAN", ban);
    FillReturn(1);
    Save(kForm401, "F2");
    Close(kForm401);

    // The form opens on the business last worked on, and asks at once.
    ExportAndAuditInvoices({ban});
    OpenReturn("F1");
    user.Confirm("則將刪除舊資料");
    user.PassTo(kForm401, {{"目前使用的發票份數", "Return"}});
    EXPECT_THAT(user.See(kForm401).toStdString(), testing::HasSubstr(kept));
    Close(kForm401);

    // Replaces the business's data with a line that is too short, so that the next audit fails.
    platform::WriteFile(sandbox.Home() + "/UpLoad/Default/11302/" + ban + ".TXT", "too short\r\n");
    // The step is worked by hand, since Audit expects one success and the export before it could
    // write the spoiled file anew.
    user.Push(kGuide, "sb210");
    Choose("進銷項資料審核\n系統預設目錄", {ban});
    user.PassTo("是否開啟紀錄檔?", {{"資料長度不符", "Return"}});
    user.Press("是否開啟紀錄檔?", "Escape");
    user.Confirm("請執行零稅率、固定資產退稅資料審核");
    OpenReturn("F1");
    // The question about deleting the old data is not among the answers, because none is expected
    // after a failed audit.
    user.PassTo(kForm401, {{"目前使用的發票份數", "Return"}});
    EXPECT_THAT(user.See(kForm401).toStdString(), testing::HasSubstr(kept));
    Close(kForm401);
    Leave();
}

}  // namespace
}  // namespace e2e
