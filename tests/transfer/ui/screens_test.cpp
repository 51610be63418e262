#include "transfer/ui/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "common/work_period.h"
#include "support/real_box.h"
#include "support/test_shell.h"
#include "support/windows.h"
#include "transfer/transfer_fixture.h"

namespace transfer {
namespace {

using support::Child;
using support::Click;
using support::OnNextDialog;
using support::Press;
using support::Type;

/// Takes away the permission to write into `folder`, from root as well, until the result is destroyed.
auto MakeReadOnly(const QString& folder) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> usual{};
    syscall(SYS_capget, &header, usual.data());
    auto lowered = usual;
    lowered[0].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &header, lowered.data());
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    return qScopeGuard([=] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        syscall(SYS_capset, &header, usual.data());
    });
}

class Screens : public TransferTest {
protected:
    Screens() {
        common::CreateQavPathIni();
        folder = common::gDefaultPath;
    }

    static void ChooseFile(const QString& path) {
        OnNextDialog([path](QWidget& dialog) {
            Child<QLineEdit>(dialog, "fileNameEdit").setText(path);
            dynamic_cast<QDialog&>(dialog).accept();
        });
    }

    support::TestShell shell;
};

TEST_F(Screens, InvoicesAreExportedByKeyboardIntoAFolderThatIsRemembered) {
    AddSale(kBan, 1);
    OnNextDialog([&](QWidget& dialog) {
        EXPECT_FALSE(shell.menuEnabled);
        Type("12345678\n");
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has("統一編號不正確")));
        Type("12345675\n");
        support::Snapshot(dialog, "invoice_export");
        Press(Qt::Key_Down);
        Type("\n" + Path("missing") + "\n\n");
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre("[存放路徑] 錯誤 !"));

        Child<QLineEdit>(dialog, "edDir").setText(Path("media"));
        Click(dialog, "進銷項資料轉檔");
        Type("\n");
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre("請選擇要轉檔的項目!"));
        Click(dialog, "進銷項資料轉檔");
        Type("\n");
    });
    ShowInvoiceExport();

    EXPECT_THAT(prompter.Texts(), ElementsAre("轉檔作業結束"));
    EXPECT_TRUE(platform::FileExists(Path("media/12345675.TXT")));
    EXPECT_EQ(shell.statusTexts.last(), "[12345675]轉檔完成。");
    EXPECT_EQ(common::GetCurrBan(), kBan);
    EXPECT_EQ(common::ReadOwnerPath(common::kUpLoadPathIndex), Path("media"));
    EXPECT_TRUE(shell.menuEnabled);
}

TEST_F(Screens, AnUnwritableFolderKeepsTheOldFilesAndBringsNoCompletionMessage) {
    AddSale(kBan, 1);
    Period().Insert(kZeroTaxTable, {{"BAN", kBan}, {"ITEM_NO", 1}});
    Put("12345675.TXT", {"invoices"});
    Put("12345675.T02", {"list"});
    OnNextDialog([&](QWidget& dialog) {
        const auto restore = MakeReadOnly(folder);
        prompter.Answer({Button::Yes, Button::No});
        Click(dialog, "轉出");
        Click(dialog, "進銷項資料轉檔");
        Click(dialog, "零稅率銷售額轉檔");
        Click(dialog, "轉出");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.close());
    });
    ShowInvoiceExport(kNoPathIndex, kBan);

    EXPECT_THAT(prompter.Texts(),
                ElementsAre(Has("是否覆蓋"), Has("無法寫入"), Has("是否覆蓋"), Has("無法寫入")));
    EXPECT_THAT(shell.statusTexts, testing::Not(testing::Contains(Has("完成"))));
    EXPECT_THAT(Files(), ElementsAre("12345675.T02", "12345675.TXT"));
    EXPECT_EQ(Get("12345675.TXT") + Get("12345675.T02"), Bytes({"invoices", "list"}));
}

// The user edits the exported file and exports again, twice, answering the question once by Enter and once
// by Escape.
TEST_F(Screens, EnterAndEscapeAtTheOverwriteQuestionKeepEveryEditedFile) {
    AddSale(kBan, 1);
    const support::RealBoxFor question("是否覆蓋", prompter);
    QStringList focused;
    for (const auto& [key, edit] :
         {std::pair{Qt::Key_Return, "first edit"}, {Qt::Key_Escape, "second edit"}}) {
        Put("12345675.TXT", {edit});
        OnNextDialog([&, key = key](QWidget& dialog) {
            OnNextDialog([&](QWidget&) {
                focused << QApplication::focusWidget()->objectName();
                Press(key);
            });
            Click(dialog, "轉出");
        });
        ShowInvoiceExport(kNoPathIndex, kBan);
    }

    EXPECT_THAT(focused, ElementsAre("No", "No"));
    EXPECT_EQ(Get("12345675old20240310093000.TXT"), Bytes({"first edit"}));
    EXPECT_EQ(Get("12345675old.TXT"), Bytes({"second edit"}));
    EXPECT_EQ(Get("12345675.TXT").size(), 83);
    EXPECT_THAT(
        prompter.Texts(),
        ElementsAre("轉檔作業結束\r\r下列檔案已更名保留：\r12345675.TXT → 12345675old.TXT",
                    "轉檔作業結束\r\r下列檔案已更名保留：\r12345675old.TXT → 12345675old20240310093000.TXT\r"
                    "12345675.TXT → 12345675old.TXT"));
}

// Without an invoice file there is no question, and the auction file is still set aside.
TEST_F(Screens, TheClosingMessageNamesEachFileSetAsideWithoutAQuestion) {
    AddSale(kBan, 1);
    Period().Insert(kAuctionTable, {{"BAN", kBan}, {"ITEM_NO", 1}, {"GOODS_NAME", "舊機器"}});
    Put("12345675.T09_U", {"second"});
    Put("12345675old.T09_U", {"first"});
    OnNextDialog([](QWidget& dialog) { Click(dialog, "轉出"); });
    ShowInvoiceExport(kNoPathIndex, kBan);

    EXPECT_THAT(
        prompter.Texts(),
        ElementsAre(
            "轉檔作業結束\r\r下列檔案已更名保留：\r12345675old.T09_U → 12345675old20240310093000.T09_U\r"
            "12345675.T09_U → 12345675old.T09_U"));
    EXPECT_EQ(Get("12345675old20240310093000.T09_U") + Get("12345675old.T09_U"), Bytes({"first", "second"}));
    EXPECT_THAT(Get("12345675.T09_U"), Has("舊機器"));
}

/// True when the label shows all of its text.
bool ShowsWhole(const QLabel& label) {
    const QRect room = label.contentsRect();
    const int wrap = label.wordWrap() ? Qt::TextWordWrap : 0;
    return room.contains(label.fontMetrics().boundingRect(room, wrap, label.text()));
}

// A later file that cannot be written stops the run, and the dialog stays open; the files set aside before
// are still named, in the dialog's result as well.
TEST_F(Screens, AStoppedExportStillNamesEachFileSetAside) {
    AddSale(kBan, 1);
    struct Case {
        const char* failing;  ///< whose backup is a folder, so that it cannot be set aside
        const char* table;    ///< gets a row, so that the failing file is written
        SqlRow row;
        const char* choice;  ///< ticked besides the invoices
        int questions;       ///< answered No
    };
    const Case cases[] = {
        {"12345675.T09_U", kAuctionTable, {{"BAN", kBan}, {"ITEM_NO", 1}}, nullptr, 1},
        {"12345675.T02", kZeroTaxTable, {{"BAN", kBan}, {"ITEM_NO", 1}}, "零稅率銷售額轉檔", 2},
    };
    for (const Case& stop : cases) {
        for (const QString& name : Files()) {
            QFile::remove(folder + name);
        }
        Period().Insert(stop.table, stop.row);
        Put("12345675.TXT", {"edited"});
        Put("12345675old.TXT", {"edited before"});
        Put(stop.failing, {"in the way"});
        const QString backup = QString(stop.failing).replace(".", "old.");
        platform::MakeFolder(folder + backup);
        platform::WriteFile(folder + backup + "/file", {});
        for (int question = 0; question < stop.questions; ++question) {
            prompter.Answer(Button::No);
        }
        OnNextDialog([&](QWidget& dialog) {
            if (stop.choice) {
                Click(dialog, stop.choice);
            }
            Click(dialog, "轉出");
            QApplication::processEvents();
            const auto& result = Child<QLabel>(dialog, "lbmsg");
            EXPECT_THAT(result.text(), Has("前次之12345675old.TXT已更名為:12345675old20240310093000.TXT"));
            EXPECT_TRUE(ShowsWhole(result)) << stop.failing;
            EXPECT_GE(dialog.height(), dialog.heightForWidth(dialog.width())) << "the rest is squeezed";
            EXPECT_TRUE(dialog.isVisible());
            dialog.close();
        });
        ShowInvoiceExport(kNoPathIndex, kBan);

        const QStringList texts = prompter.TakeTexts();
        EXPECT_THAT(texts, testing::Contains(Has("無法更名"))) << stop.failing;
        EXPECT_EQ(texts.last(),
                  "下列檔案已更名保留：\r12345675old.TXT → 12345675old20240310093000.TXT\r"
                  "12345675.TXT → 12345675old.TXT");
        EXPECT_EQ(Get(stop.failing), Bytes({"in the way"}));
        Period().Execute(QString("DELETE FROM ") + stop.table);
        platform::RemoveFile(folder + backup + "/file");
        QDir(folder).rmdir(backup);
    }
}

TEST_F(Screens, ADeclarationIsExportedForThePresetBusinessEvenWithoutBasicData) {
    const QString ban = support::MadeUpBan(3);
    Period().Insert(kDeclarationTable, {{"BAN", ban}, {"DATA_TP", "1"}, {"FLG_TMS", 1}});
    OnNextDialog([](QWidget& dialog) {
        support::Snapshot(dialog, "declaration_export");
        Type("\n\n\n");
    });
    ShowDeclarationExport(ban);

    EXPECT_THAT(prompter.Texts(), ElementsAre(Has("查無此統一編號"), "轉檔作業結束"));
    EXPECT_THAT(Files(), ElementsAre(ban + ".TET_U"));
}

// A failure of the file is told in the run's closing message, and the screen closes as after any run.
TEST_F(Screens, TheListImportOffersKnownBusinessesAndTellsAFailureInItsClosingMessage) {
    Put("12345675.t02", {Replaced(kZeroTaxLine, "000000090000", "00000009000x")});
    Put("12345675.copy.T02", {});
    Put(kOtherBan + ".T02", {});
    for (const bool mended : {false, true}) {
        OnNextDialog([&](QWidget& dialog) {
            Click(dialog, "全選");
            support::Snapshot(dialog, "zero_tax_import");
            Type("\n");
        });
        ShowZeroTaxImport();
        if (!mended) {
            EXPECT_THAT(
                prompter.TakeTexts(),
                ElementsAre(testing::AllOf(Begins("零稅率資料匯入作業結束.\r共匯入0筆資料。"
                                                  "\r統一編號：12345675未匯入，原有資料未變動。原因："),
                                           Has("匯入第1筆"))));
            EXPECT_THAT(Rows(kZeroTaxTable), IsEmpty());
            Put("12345675.t02", {kZeroTaxLine});
        }
    }

    EXPECT_THAT(prompter.Texts(),
                ElementsAre("資料已轉入！\r共匯入1筆資料。\r統一編號：12345675現有1筆資料。"));
    EXPECT_EQ(Rows(kZeroTaxTable).size(), 1);
}

TEST_F(Screens, AgentsTravelThroughTheChooserAndTheImportDialog) {
    AddAgent();
    OnNextDialog([](QWidget& dialog) {
        Click(dialog, "全選");
        Click(dialog, "確定");
    });
    RunExpAgentContact();
    Main().Execute("DELETE FROM QAVDB1_AGENTCONTACT");
    OnNextDialog([](QWidget& dialog) {
        Press(Qt::Key_Right);
        support::Snapshot(dialog, "basic_data_import");
        Type("\n\n\n");
        Press(Qt::Key_Escape);
    });
    ShowBasicDataImport();

    EXPECT_THAT(prompter.Texts(),
                ElementsAre("代理人基本資料轉出完成.", "代理申報人基本資料轉入成功！共轉入1筆。"));
}

// Only a stored record is asked about, with No focused: Enter alone takes every new one and keeps the stored.
TEST_F(Screens, NewBusinessesAndAgentsArriveByEnterAloneAndAStoredOneIsKept) {
    struct Case {
        const char* table;
        const char* key;
        const char* name;
        void (support::DatabaseSandbox::*add)(const QString&, const SqlRow&);
        void (*write)(const QString&, const QStringList&);
        QString subject;
        bool agent;
    };
    const Case cases[] = {
        {kApplicantTable, "BAN", "BAN_NM_X30", &Screens::AddBusiness, WriteApplicantFile, "營業人", false},
        {kAgentTable, "AGENT_BAN_IDN", "AGENT_BAN_NM", &Screens::AddAgent, WriteAgentFile, "代理申報人",
         true},
    };
    for (const Case& kind : cases) {
        Main().Execute(QString("DELETE FROM ") + kind.table);
        QStringList keys;
        for (int index = 1; index <= 4; ++index) {
            keys << support::MadeUpBan(index);
            (this->*kind.add)(keys.last(), {});
        }
        kind.write(folder, keys);
        Main().Execute(QString("DELETE FROM %1 WHERE %2 <> '%3'").arg(kind.table, kind.key, keys[1]));
        Main().Execute(QString("UPDATE %1 SET %2 = '原有名稱'").arg(kind.table, kind.name));
        prompter.TakeTexts();

        // A question about any other record reaches the scripted prompter, which has no answer for it.
        const support::RealBoxFor realBox("統編【" + keys[1] + "】轉入時，資料若已存在，是否覆蓋？",
                                          prompter);
        QStringList asked;
        OnNextDialog([&](QWidget& dialog) {
            if (kind.agent) {
                Press(Qt::Key_Right);
            }
            OnNextDialog([&](QWidget&) {
                asked << QApplication::focusWidget()->objectName();
                Press(Qt::Key_Return);
            });
            Type("\n\n\n");
            support::ShowActive(dialog);
            Press(Qt::Key_Escape);
        });
        ShowBasicDataImport();

        EXPECT_THAT(asked, ElementsAre("No")) << kind.subject.toStdString();
        const QString which =
            "SELECT %1 || ':' || TRIM(IIF(%2 = '原有名稱', 'kept', 'new')) FROM %3 ORDER BY 1";
        EXPECT_EQ(Main().Texts(which.arg(kind.key, kind.name, kind.table)),
                  QStringList({keys[0] + ":new", keys[1] + ":kept", keys[2] + ":new", keys[3] + ":new"}));
        EXPECT_THAT(
            prompter.Texts(),
            ElementsAre(kind.subject + "基本資料轉入成功！共轉入3筆。另有1筆已存在，依您的選擇保留原資料。"));
    }
}

// Escape at the question cancels the whole import without a word, and what Yes took before it stays out.
TEST_F(Screens, EscapeAtTheApplicantQuestionChangesNoStoredBusiness) {
    QStringList keys;
    for (int index = 1; index <= 2; ++index) {
        keys << support::MadeUpBan(index);
        AddBusiness(keys.last());
    }
    WriteApplicantFile(folder, keys);
    Main().Execute("UPDATE QAVDB1_APPLYER SET BAN_NM_X30 = '原有名稱'");
    const QStringList before = Main().Texts("SELECT BAN || BAN_NM_X30 FROM QAVDB1_APPLYER ORDER BY 1");
    prompter.TakeTexts();

    const support::RealBoxFor realBox("轉入時，資料若已存在，是否覆蓋？", prompter);
    int asked = 0;
    OnNextDialog([&](QWidget& dialog) {
        OnNextDialog([&](QWidget&) {
            ++asked;
            Press(Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "Yes");
            OnNextDialog([&](QWidget&) {
                ++asked;
                Press(Qt::Key_Escape);
            });
            Press(Qt::Key_Return);
        });
        Type("\n\n\n");
        support::ShowActive(dialog);
        Press(Qt::Key_Escape);
    });
    ShowBasicDataImport();

    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Main().Texts("SELECT BAN || BAN_NM_X30 FROM QAVDB1_APPLYER ORDER BY 1"), before);
    EXPECT_THAT(prompter.Texts(), IsEmpty());
}

/// Picks every business in the chooser of a media-file import.
void ChooseAll(QWidget& chooser, bool isList) {
    if (isList) {
        Click(chooser, "全選");
        Type("\n");
    } else {
        Type(" \n");
    }
}

/// How the closing message of a run names a business whose file was declined.
const QString kNotImported = "\r統一編號：12345675未匯入，原有資料未變動。";

// Each question whose Yes replaces stored rows, reached from its menu: Enter and Escape change no row, the
// run names the business that was not imported, and where the file may be added to the stored rows, that
// is a button of its own.
TEST_F(Screens, EnterAndEscapeAtADuplicateQuestionChangeNoRowAndAppendingIsAChoice) {
    struct Case {
        void (*menu)();
        QString file;
        QString line;
        const char* table;
        const char* focused;
        bool isList;
        /// What the run says once the question is answered.
        QString closing;
        /// The same line may be added to the stored one.
        bool appends;
    };
    const QString noRows = "\r共匯入0筆資料。" + kNotImported;
    const Case cases[] = {
        {RunImpBuySale, "12345675.TXT", kPurchaseLine, kInvoiceTable, "No", false,
         "進銷項資料匯入作業結束." + noRows, false},
        {RunImpBuySale, "12345675.T09_U", kAuctionLine, kAuctionTable, "Cancel", false,
         "進銷項資料匯入作業結束." + noRows, true},
        {ShowZeroTaxImport, "12345675.T02", kZeroTaxLine, kZeroTaxTable, "Cancel", true,
         "零稅率資料匯入作業結束." + noRows, true},
        {ShowFixedAssetImport, "12345675.T08_U", kFixedAssetLine, kFixedAssetTable, "Cancel", true,
         "固定資產退稅資料匯入作業結束." + noRows, true},
        {RunImpInvoiceBooks, "12345675.BI", "12345675|31|AB|00000050|00000149|0|50", kInvoiceBookTable, "No",
         false, "營業人購買發票DB文字檔資料，轉入資料庫作業完成." + kNotImported, false},
        // A second declaration of the same month would take the key of the first.
        {RunImpTaxRtn, "12345675.TET_U", DeclarationLine(), kDeclarationTable, "Cancel", false,
         "申報書資料匯入作業結束." + noRows, false},
        {RunImpDedu, "12345675.T01", DeductionLine(), kDeductionTable, "No", false,
         "直接扣抵資料匯入作業結束." + noRows, false},
        {RunImpAdjuTax, "12345675.T07", AdjustmentLine(), kAdjustmentTable, "No", false,
         "年底調整表資料匯入作業結束." + noRows, false},
    };
    AddTrack("AB", {"31"});
    const support::RealBoxFor realBox("是否", prompter);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file.toStdString());
        Put(test.file, {test.line});
        OnNextDialog([&](QWidget& chooser) { ChooseAll(chooser, test.isList); });
        test.menu();  // nothing stored yet, and so no question
        const database::SqlRows before = Rows(test.table);
        ASSERT_EQ(before.size(), 1);

        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            prompter.TakeTexts();
            OnNextDialog([&](QWidget& chooser) { ChooseAll(chooser, test.isList); });
            OnNextDialog([&](QWidget& box) {
                EXPECT_EQ(QApplication::focusWidget()->objectName(), test.focused);
                support::Snapshot(box, "import_question_" + QString(test.focused).toLower());
                Press(key);
            });
            test.menu();
            EXPECT_EQ(Rows(test.table), before);
            EXPECT_THAT(prompter.Texts(), ElementsAre(test.closing));
        }
        if (test.appends) {
            prompter.TakeTexts();
            OnNextDialog([&](QWidget& chooser) { ChooseAll(chooser, test.isList); });
            OnNextDialog([](QWidget&) {
                Press(Qt::Key_Backtab);
                EXPECT_EQ(QApplication::focusWidget()->objectName(), "No");
                Press(Qt::Key_Return);
            });
            test.menu();
            EXPECT_EQ(Rows(test.table).size(), 2);
            EXPECT_TRUE(prompter.Saw("統一編號：12345675現有2筆資料。"));
        }
        platform::RemoveFile(folder + test.file);
    }
}

/// The labels of a window.
QString TextOf(const QWidget& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts.join('\n');
}

QString FocusedName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

/// Answers the question in sight by keys: "Enter" and "Escape" as they are, a caption by Backtab to its
/// button and Enter.
void AnswerByKeys(const QString& answer) {
    if (answer == "Escape") {
        Press(Qt::Key_Escape);
        return;
    }
    const QString button = answer == "覆蓋" ? "Yes" : answer == "附加" ? "No" : "";
    for (int tries = 0; !button.isEmpty() && FocusedName() != button; ++tries) {
        ASSERT_LT(tries, 3) << answer.toStdString();
        Press(Qt::Key_Backtab);
    }
    Press(Qt::Key_Return);
}

// A file named for one business may hold rows of another. Reached from its menu over stored rows of both,
// it asks about each business by name, changes the rows of each as answered or of none, and tells what each
// one holds.
TEST_F(Screens, AFileWithRowsOfTwoBusinessesAsksAboutEachAndChangesEachAsAnswered) {
    struct Case {
        void (*menu)();
        QString file;
        QString line;
        const char* table;
        const char* key;      ///< of a row within its business
        const char* focused;  ///< in the question
        bool appends;         ///< the same line may be added to the stored one
    };
    const Case cases[] = {
        {ShowZeroTaxImport, "12345675.T02", kZeroTaxLine, kZeroTaxTable, "ITEM_NO", "Cancel", true},
        {ShowFixedAssetImport, "12345675.T08_U", kFixedAssetLine, kFixedAssetTable, "ITEM_NO", "Cancel",
         true},
        {RunImpBuySale, "12345675.T09_U", kAuctionLine, kAuctionTable, "ITEM_NO", "Cancel", true},
        // A second declaration of the same month would take the key of the first.
        {RunImpTaxRtn, "12345675.TET_U", DeclarationLine(), kDeclarationTable, "FLG_TMS", "Cancel", false},
        {RunImpDedu, "12345675.T01", DeductionLine(), kDeductionTable, "FLG_TMS", "No", false},
        {RunImpZTX, "12345675.D02_U", kZeroTaxTextLine, kZeroTaxTable, "ITEM_NO", "No", false},
    };
    AddBusiness(kOtherBan);
    const QStringList bans = {kBan, kOtherBan};
    const QString kept = ":1:old";
    const QString added = QString(":%1:") + support::kLosn;
    struct Step {
        QStringList answers;  ///< in the order of `bans`, as far as they are asked
        QStringList rows;     ///< of each business, then, after its BAN
        bool appends = false;
    };
    const Step steps[] = {
        {{"Enter"}, {kept, kept}},
        {{"Escape"}, {kept, kept}},
        {{"覆蓋", "Escape"}, {kept, kept}},
        {{"附加", "附加"}, {kept + added.arg(2), kept + added.arg(2)}, true},
        {{"覆蓋", "附加"}, {added.arg(1), kept + added.arg(2) + added.arg(3)}, true},
        {{"覆蓋", "覆蓋"}, {added.arg(1), added.arg(1)}},
    };
    const support::RealBoxFor realBox("資料重複", prompter);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file.toStdString());
        const QString rows = QString("SELECT BAN || ':' || %1 || ':' || VAT_LOSN_X9 FROM %2 ORDER BY 1")
                                 .arg(test.key, test.table);
        const auto rowsOf = [&](const QString& ban) {
            QString text;
            for (const QString& row : Period().Texts(rows)) {
                text += row.startsWith(ban) ? row.mid(ban.size()) : QString();
            }
            return text;
        };
        Put(test.file, {test.line, Replaced(test.line, kBan, kOtherBan)});
        OnNextDialog([](QWidget&) { Type(" \n"); });
        test.menu();  // nothing stored yet, and so no question
        EXPECT_TRUE(prompter.Saw("統一編號：20000002現有1筆資料。"));
        Period().Execute(QString("UPDATE %1 SET VAT_LOSN_X9 = 'old'").arg(test.table));

        for (const Step& step : steps) {
            if (step.appends && !test.appends) {
                continue;
            }
            SCOPED_TRACE(step.answers.join(",").toStdString());
            prompter.TakeTexts();
            OnNextDialog([](QWidget&) { Type(" \n"); });
            for (qsizetype asked = 0; asked < step.answers.size(); ++asked) {
                OnNextDialog([&, asked](QWidget& box) {
                    EXPECT_THAT(TextOf(box), Has("統一編號：" + bans[asked] + "資料重複"));
                    EXPECT_EQ(FocusedName(), test.focused);
                    if (asked == 1) {
                        support::Snapshot(
                            box, "import_question_of_a_second_business_" + test.file.section('.', 1));
                    }
                    AnswerByKeys(step.answers[asked]);
                });
            }
            test.menu();
            const bool changes = step.rows[0] != kept || step.rows[1] != kept;
            for (int index = 0; index < 2; ++index) {
                EXPECT_EQ(rowsOf(bans[index]), step.rows[index]) << bans[index].toStdString();
                const QString held = QString("統一編號：%1現有%2筆資料。")
                                         .arg(bans[index])
                                         .arg(step.rows[index].count(':') / 2);
                EXPECT_EQ(prompter.Saw(held), changes) << held.toStdString();
            }
        }
        Period().Execute(QString("DELETE FROM ") + test.table);
        platform::RemoveFile(folder + test.file);
    }
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

// Two files of one run that both bring rows of one business: the second is asked about the rows that the
// first stored, and where it replaces them, the run's count leaves them out.
TEST_F(Screens, TheCountOfARunIsOfTheRowsThatStayWhereALaterFileReplacesAnEarliersRows) {
    struct Case {
        void (*menu)();
        const char* extension;
        QString line;
        const char* table;
        bool appends;  ///< the file may be added to the stored rows
    };
    const Case cases[] = {
        {ShowZeroTaxImport, ".T02", kZeroTaxLine, kZeroTaxTable, true},
        {ShowFixedAssetImport, ".T08_U", kFixedAssetLine, kFixedAssetTable, true},
        {RunImpBuySale, ".T09_U", kAuctionLine, kAuctionTable, true},
        {RunImpZTX, ".D02_U", kZeroTaxTextLine, kZeroTaxTable, false},
    };
    struct Step {
        QStringList answers;  ///< of the first file, then of the second, both about the other business
        int stored;           ///< rows that stay of those that the run brought
        int heldByOther;      ///< rows of the other business then
        bool appends = false;
    };
    const Step steps[] = {
        {{"覆蓋", "覆蓋"}, 3, 2},
        {{"附加", "覆蓋"}, 3, 2, true},
        {{"覆蓋", "附加"}, 4, 3, true},
        {{"附加", "附加"}, 4, 4, true},
    };
    AddBusiness(kOtherBan);
    const support::RealBoxFor realBox("資料重複", prompter);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.extension);
        const QString other = Replaced(test.line, kBan, kOtherBan);
        Put(QString(kBan) + test.extension, {test.line, other});
        Put(kOtherBan + test.extension, {other, other});
        for (const Step& step : steps) {
            if (step.appends && !test.appends) {
                continue;
            }
            SCOPED_TRACE(step.answers.join(",").toStdString());
            Period().Execute(QString("DELETE FROM ") + test.table);
            Period().Insert(test.table, {{"BAN", kOtherBan}, {"ITEM_NO", 1}, {"VAT_LOSN_X9", "old"}});
            prompter.TakeTexts();
            OnNextDialog([](QWidget& chooser) { ChooseAll(chooser, true); });
            for (const QString& answer : step.answers) {
                OnNextDialog([&](QWidget& box) {
                    EXPECT_THAT(TextOf(box), Has("統一編號：20000002資料重複"));
                    AnswerByKeys(answer);
                });
            }
            test.menu();

            const QString added =
                QString("SELECT COUNT(*) FROM %1 WHERE VAT_LOSN_X9 <> 'old'").arg(test.table);
            EXPECT_EQ(Period().Scalar(added).Int(), step.stored);
            EXPECT_EQ(
                Period()
                    .Scalar(QString("SELECT COUNT(*) FROM %1 WHERE BAN = ?").arg(test.table), {kOtherBan})
                    .Int(),
                step.heldByOther);
            EXPECT_TRUE(prompter.Saw(QString("共匯入%1筆資料。").arg(step.stored)))
                << prompter.Texts().join('\n');
            EXPECT_TRUE(prompter.Saw(QString("統一編號：20000002現有%1筆資料。").arg(step.heldByOther)));
        }
        Period().Execute(QString("DELETE FROM ") + test.table);
        platform::RemoveFile(folder + kBan + QString(test.extension));
        platform::RemoveFile(folder + kOtherBan + test.extension);
    }
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

// In a list run, a file that is refused after one was stored does not stop the run, and the run's one
// message tells of every file: stored with the rows that its business holds, refused with the reason, or
// declined.
TEST_F(Screens, AListRunTellsOfEveryFileInOneMessageAlsoAfterAFileIsRefused) {
    struct Case {
        void (*menu)();
        const char* extension;
        QString line;
        QString badLine;  ///< an amount that is no number
        const char* table;
        const char* reason;
    };
    const Case cases[] = {
        {ShowZeroTaxImport, ".T02", kZeroTaxLine, Replaced(kZeroTaxLine, "000000090000", "00000009000x"),
         kZeroTaxTable, "匯入第1筆資料時, 發生錯誤.\r\n欄位ZTX_S_AMT的內容「00000009000x」不是整數。"},
        {ShowFixedAssetImport, ".T08_U", kFixedAssetLine,
         Replaced(kFixedAssetLine, "000000000002", "00000000000x"), kFixedAssetTable,
         "匯入第1筆資料時, 發生錯誤.\r\n欄位FA_REF_QTY的內容「00000000000x」不是整數。"},
    };
    const QString declined = support::MadeUpBan(3);
    AddBusiness(kOtherBan);
    AddBusiness(declined);
    const support::RealBoxFor realBox("資料重複", prompter);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.extension);
        Period().Insert(test.table, {{"BAN", declined}, {"ITEM_NO", 1}, {"VAT_LOSN_X9", "old"}});
        Put(QString(kBan) + test.extension, {test.line});
        Put(kOtherBan + test.extension, {Replaced(test.badLine, kBan, kOtherBan)});
        Put(declined + test.extension, {Replaced(test.line, kBan, declined)});
        prompter.TakeTexts();
        OnNextDialog([](QWidget& chooser) { ChooseAll(chooser, true); });
        OnNextDialog([&](QWidget& box) {
            EXPECT_THAT(TextOf(box), Has("統一編號：" + declined + "資料重複"));
            Press(Qt::Key_Escape);
        });
        test.menu();

        EXPECT_THAT(prompter.Texts(),
                    ElementsAre(QString("資料已轉入！\r共匯入1筆資料。\r統一編號：12345675現有1筆資料。"
                                        "\r統一編號：20000002未匯入，原有資料未變動。原因：") +
                                test.reason + "\r統一編號：" + declined + "未匯入，原有資料未變動。"));
        EXPECT_EQ(Column(test.table, "BAN || ':' || VAT_LOSN_X9"),
                  QStringList({QString(kBan) + ":" + support::kLosn, declined + ":old"}));
        Period().Execute(QString("DELETE FROM ") + test.table);
        for (const QString& ban : {QString(kBan), kOtherBan, declined}) {
            platform::RemoveFile(folder + ban + test.extension);
        }
    }
}

// A run that brings several files of a business names the data that was declined where another file of the
// business came in.
TEST_F(Screens, AnInvoiceRunNamesTheDeclinedDataOfABusinessWhoseOtherFileCameIn) {
    Period().Insert(kAuctionTable, {{"BAN", kBan}, {"ITEM_NO", 1}, {"VAT_LOSN_X9", "old"}});
    const database::SqlRows auctions = Rows(kAuctionTable);
    Put("12345675.TXT", {kPurchaseLine});
    Put("12345675.T09_U", {kAuctionLine});
    const support::RealBoxFor realBox("資料重複", prompter);
    OnNextDialog([](QWidget& chooser) { ChooseAll(chooser, true); });
    OnNextDialog([](QWidget&) { Press(Qt::Key_Escape); });
    RunImpBuySale();

    EXPECT_THAT(prompter.Texts(),
                ElementsAre("進銷項資料匯入作業結束.\r共匯入1筆資料。"
                            "\r統一編號：12345675的法院拍賣進項資料未匯入，原有資料未變動。"));
    EXPECT_EQ(Rows(kInvoiceTable).size(), 1);
    EXPECT_EQ(Rows(kAuctionTable), auctions);
}

/// The captions of a box's buttons, in their order.
QStringList ButtonCaptions(const QWidget& box) {
    QStringList captions;
    for (const QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        captions << button->text();
    }
    return captions;
}

// A declaration has the key of a stored one where its kind and its count of filings are the same. Reached
// from the menu over such a one, the question names the record and offers no adding, which could not succeed;
// a file of other declarations may be added.
TEST_F(Screens, ADeclarationWithTheKeyOfAStoredOneMayReplaceItButNotBeAdded) {
    const auto declaration = [](int filings) {
        return Replaced(DeclarationLine(), "|11302|1|", QString("|11302|%1|").arg(filings));
    };
    Put("12345675.TET_U", {declaration(1)});
    OnNextDialog([](QWidget&) { Type(" \n"); });
    RunImpTaxRtn();  // nothing stored yet, and so no question
    const QString filings = "SELECT BAN || ':' || DATA_TP || ':' || FLG_TMS FROM QAVDB1_TAX_RTN ORDER BY 1";
    ASSERT_EQ(Period().Texts(filings), QStringList{"12345675:3:1"});

    const support::RealBoxFor realBox("資料重複", prompter);
    Put("12345675.TET_U", {declaration(2), declaration(1)});
    for (const QString& answer : {"Enter", "Escape", "覆蓋"}) {
        OnNextDialog([](QWidget&) { Type(" \n"); });
        OnNextDialog([&](QWidget& box) {
            EXPECT_THAT(TextOf(box), Has("統一編號：12345675資料重複"));
            EXPECT_THAT(TextOf(box),
                        Has("檔案第2筆資料的BAN「12345675」、DATA_TP「3」、FLG_TMS「1」與原有資料"
                            "相同，無法附加。"));
            EXPECT_THAT(ButtonCaptions(box), testing::UnorderedElementsAre("覆蓋", "取消"));
            EXPECT_EQ(FocusedName(), "Cancel");
            support::Snapshot(box, "import_question_without_adding");
            AnswerByKeys(answer);
        });
        RunImpTaxRtn();
        const QStringList expected =
            answer == "覆蓋" ? QStringList{"12345675:3:1", "12345675:3:2"} : QStringList{"12345675:3:1"};
        EXPECT_EQ(Period().Texts(filings), expected) << answer.toStdString();
    }
    EXPECT_FALSE(prompter.Saw("不明原因"));

    Put("12345675.TET_U", {declaration(3)});
    OnNextDialog([](QWidget&) { Type(" \n"); });
    OnNextDialog([](QWidget& box) {
        EXPECT_THAT(ButtonCaptions(box), testing::UnorderedElementsAre("覆蓋", "附加", "取消"));
        AnswerByKeys("附加");
    });
    RunImpTaxRtn();
    EXPECT_EQ(Period().Texts(filings), QStringList({"12345675:3:1", "12345675:3:2", "12345675:3:3"}));
}

// Reached from their menus over stored rows: a file with no record to store, and one whose last line is
// refused, ask nothing and change nothing. No answer is scripted, so a question fails the test.
TEST_F(Screens, AFileWithNoRecordToStoreOrABadLastLineChangesNoStoredRow) {
    AddSale(kBan, 1);
    AddSale(kBan, 2);
    const database::SqlRows invoices = Rows(kInvoiceTable);
    for (const QByteArray& content : {QByteArray("0"), QByteArray("\x1D")}) {
        platform::WriteFile(folder + "12345675.TXT", content);
        OnNextDialog([](QWidget&) { Type(" \n"); });
        RunImpBuySale();
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has("中沒有任何資料（0筆），未匯入，原有資料未變動。"),
                                                      "進銷項資料匯入作業結束.\r共匯入0筆資料。"));
        EXPECT_EQ(Rows(kInvoiceTable), invoices);
    }

    AddTrack("ZA", {"31"});
    AddTrack("ZB", {"35"});
    const QStringList stored = {"12345675|31|ZA|20000000|20000049|0|50",
                                "12345675|35|ZB|30000000|30000049|0|50"};
    for (const QString& line : stored) {
        const QStringList fields = line.split('|');
        Period().Insert(kInvoiceBookTable, {{"BAN", fields[0]},
                                            {"FORMAT_CD", fields[1]},
                                            {"INVO_TRACK", fields[2]},
                                            {"INVO_B_NO", fields[3]},
                                            {"INVO_E_NO", fields[4]},
                                            {"OVER_MONTH", fields[5]},
                                            {"PACK_NUM", fields[6].toInt()}});
    }
    const database::SqlRows books = Rows(kInvoiceBookTable);
    Put("12345675.BI", stored + QStringList{"12345675|33|ZB|30000050|30000099|0|50"});
    OnNextDialog([](QWidget&) { Type(" \n"); });
    RunImpInvoiceBooks();
    EXPECT_THAT(
        prompter.Texts(),
        ElementsAre("轉檔資料庫寫入成功筆數:0    錯誤筆數:1\r檔案中有錯誤資料，未匯入，原有資料未變動。"));
    EXPECT_EQ(prompter.shownFiles.size(), 1);
    EXPECT_EQ(Rows(kInvoiceBookTable), books);
}

TEST_F(Screens, TwoChosenFilesAreMerged) {
    Put("a.txt", {"1"});
    Put("b.TXT", {"2"});
    OnNextDialog([&](QWidget& dialog) {
        Click(dialog, "確定");
        for (const auto& [button, name] : {std::pair{"BitBtn1", "a.txt"}, {"BitBtn2", "b.TXT"}}) {
            ChooseFile(folder + name);
            Child<QAbstractButton>(dialog, button).click();
        }
        support::Snapshot(dialog, "merge");
        ChooseFile(folder + "c");
        Click(dialog, "確定");
        Click(dialog, "取消");
    });
    ShowInvoiceMerge();

    EXPECT_THAT(prompter.Texts(), ElementsAre("路徑不可為空值", "進銷項媒體檔合併完成"));
    EXPECT_EQ(Get("c.txt"), Bytes({"1", "2"}));
}

}  // namespace
}  // namespace transfer
