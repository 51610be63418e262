/*
 * Tests the entry windows for sales, purchases and invoice books, and the launchers that open
 * them, by typing whole vouchers as keys. Line breaks in a key string move to the next field, and
 * which fields come next depends on the format typed, so the strings differ from format to format.
 * Results are read from the form, from the scripted prompter and from the voucher table. Answers
 * and dialog handlers must be in place before the key or call that needs them, and keys go to the
 * active window, so tests with several windows activate one before typing.
 */
#include <gmock/gmock.h>

#include "common/settings_files.h"
#include "invoices/ui/invoice_book_form.h"
#include "invoices/ui/purchase_form.h"
#include "invoices/ui/sales_form.h"
#include "invoices/ui/screens.h"
#include "support/database_sandbox.h"
#include "support/test_shell.h"
#include "support/windows.h"

namespace invoices {
namespace {

using platform::Button;
using support::kAgentBan;
using support::kBan;
using support::Press;
using support::Type;
using testing::ElementsAre;
using testing::IsEmpty;
using widgets::EntryForm;

/// The keys for one voucher after its month, then the fields that show and the tax that is stored.
struct FormatCase {
    QString keys;
    // Captions as Shown joins them, without those that every format has.
    QString shown;
    // Stays 0 for vouchers that are stored without a tax of their own, for example those whose
    // amount includes it.
    int tax = 0;
};

class VoucherForms : public testing::Test {
protected:
    // Formats 28, 29 and 36 are missing from the track because their vouchers are entered without
    // a track and number.
    VoucherForms() {
        sandbox.AddBusiness();
        sandbox.AddTrack(
            "AB", {"21", "22", "23", "24", "25", "26", "27", "31", "32", "33", "34", "35", "37", "38"});
    }

    // The business must have been added before, since its record is dereferenced unchecked. The
    // window is passed to the shell, so the reference returned is valid for as long as the shell
    // keeps it.
    template <class Form>
    Form& Open(const QString& ban = kBan) {
        shell.OpenMdiChild(std::make_unique<Form>(*database::LoadBanRec(ban)));
        auto& form = dynamic_cast<Form&>(*shell.MdiChildren().last());
        support::ShowActive(form);
        return form;
    }

    // A book covers 50 numbers: one that starts at 50 runs from 00000050 to 00000099.
    void AddBook(const QString& format, int64_t first, const QString& ban = kBan) {
        sandbox.Period().Insert(kBookTable, {{"BAN", ban},
                                             {"FORMAT_CD", format},
                                             {"INVO_TRACK", "AB"},
                                             {"INVO_B_NO", InvoiceNumber(first)},
                                             {"INVO_E_NO", InvoiceNumber(first + 49)}});
    }

    /// Clears the screen, types, and appends.
    static void Enter(const QString& keys) {
        Press(Qt::Key_F11);
        Type(keys);
        Press(Qt::Key_F2);
    }

    // First appends one voucher per case, checking the visible fields between typing and saving.
    // Then it saves the stored rows again unchanged. The form must start with none but its own
    // vouchers in the table, since the whole table is compared at the end.
    void EnterEachFormat(EntryForm& form, const std::vector<FormatCase>& cases) {
        for (const FormatCase& test : cases) {
            SCOPED_TRACE(test.keys.toStdString());
            const int before = form.Panel().RecordCount();
            Press(Qt::Key_F11);
            Type("11302\n" + test.keys);
            EXPECT_EQ(Shown(form), test.shown);
            support::Snapshot(form, "format_" + test.keys.left(2) + "_" + QString::number(before));
            Press(Qt::Key_F2);
            EXPECT_THAT(Said(), IsEmpty());
            // Stops the helper here if nothing was appended, because the next line would otherwise
            // read the tax of another row.
            ASSERT_EQ(form.Panel().RecordCount(), before + 1);
            EXPECT_EQ(form.Panel().Rows().Current().Int("BUSI_TAX_N10"), test.tax);
        }
        // Showing a row and saving it again changes nothing.
        const platform::SqlRows stored = AllRows();
        // Loading a row and saving it untouched exposes any field that the form recalculates or
        // drops. The confirmation is the one text allowed.
        for (int index = 0; index < form.Panel().RecordCount(); ++index) {
            form.Panel().SetRecNo(index);
            sandbox.prompter.Answer(Button::Yes);
            Press(Qt::Key_F3);
            EXPECT_THAT(Said(), ElementsAre("您確定要修改資料嗎?")) << index;
        }
        EXPECT_TRUE(AllRows() == stored);
    }

    /// The captions of the fields that show, but for those that every format has.
    static QString Shown(const EntryForm& form) {
        // These five show for each format, so leaving them out keeps the expected captions short.
        const QStringList always{"DATA_YYMM_X5", "FORMAT_CD", "CREDIT_DED_CD", "LEVY_TP", "SALE_AMT_N12"};
        QStringList captions;
        for (const widgets::DataControl* field : form.Panel().Controls()) {
            if (field->IsShown() && !always.contains(field->Spec().column)) {
                captions << field->Spec().caption;
            }
        }
        return captions.join(' ');
    }

    static QString Text(const EntryForm& form, const QString& column) {
        return form.Panel().Control(column).Text();
    }
    static bool Focused(const EntryForm& form, const QString& column) {
        return form.Panel().Control(column).Focused();
    }
    /// Where the fields of these columns stand in the form, across or down, once the layout has settled.
    static QString Places(const EntryForm& form, const QStringList& columns, Qt::Orientation axis) {
        // Showing or hiding a field changes positions once pending events have run, so they are
        // processed before measuring. Coordinates are relative to the form and not to the parent
        // of the field.
        QApplication::processEvents();
        QStringList places;
        for (const QString& column : columns) {
            const QPoint place = form.Panel().Control(column).Widget().mapTo(&form, QPoint());
            places << QString::number(axis == Qt::Horizontal ? place.x() : place.y());
        }
        return places.join(' ');
    }
    // Takes the texts away as well, so a later call sees just what was said since. A bare call
    // throws earlier texts away.
    QStringList Said() { return sandbox.prompter.TakeTexts(); }
    // The fixed order makes two results comparable with ==.
    platform::SqlRows AllRows() {
        return sandbox.Period().Query("SELECT * FROM QAVDB1_BUYSALE ORDER BY BAN, SERIAL_NO_N7");
    }
    // The expression goes into the statement as it is, so several columns can be joined with ||
    // into one text per row.
    QStringList Stored(const QString& expression) {
        return sandbox.Period().Texts("SELECT " + expression +
                                      " FROM QAVDB1_BUYSALE ORDER BY BAN, SERIAL_NO_N7");
    }

    support::DatabaseSandbox sandbox;
    support::TestShell shell;
};

TEST_F(VoucherForms, SaleNeedsItsBookAndThenOffersTheNextNumber) {
    auto& form = Open<TfrmQAVWS121B>();
    // No book covers the number yet, so nothing is stored. The typed values stay in the form,
    // which lets the same voucher be saved further down without typing it again.
    Enter("11302\n31\n\nab\n00000007\n87654322\n1\n1010");
    EXPECT_THAT(Said(), ElementsAre("發票號碼不存在營業人購買發票登錄內"));
    EXPECT_THAT(AllRows(), IsEmpty());

    // Registers the book 0 to 49 while the modal window below is open. The queued Yes confirms
    // closing it with F12.
    support::OnNextDialog([&](QWidget& books) {
        Type("31\nab\n0\n49\n0\n");
        Press(Qt::Key_F2);
        support::Snapshot(books, "invoice_books");
        sandbox.prompter.Answer(Button::Yes);
        Press(Qt::Key_F12);
    });
    TFrmQAVWS123(*database::LoadBanRec(kBan)).ShowModal();
    EXPECT_THAT(Said(), ElementsAre(widgets::kCloseQuestion));

    support::ShowActive(form);
    Press(Qt::Key_F2);
    // After number 7 has been saved, the form offers 8 from the same book.
    EXPECT_EQ(Text(form, "INVO_B_NO"), "00000008");
    Type("87654322\n1\n2000");
    Press(Qt::Key_F2);
    // F6 turns the unused numbers of the book into blank vouchers with LEVY_TP D and no tax. With
    // 7 and 8 used out of 0 to 49, the ranges 0 to 6 and 9 to 49 remain. The tax of 51 on the
    // first row is 5% of 1010, 50.5 rounded up.
    Press(Qt::Key_F6);
    EXPECT_THAT(Said(), IsEmpty());
    EXPECT_THAT(
        Stored(
            "SERIAL_NO_N7 || ' ' || INVO_B_NO || '~' || INVO_E_NO || ' ' || LEVY_TP || ' ' || BUSI_TAX_N10"),
        ElementsAre("0 00000007~ 1 51", "1 00000008~ 1 100", "2 00000000~00000006 D 0",
                    "3 00000009~00000049 D 0"));
    EXPECT_EQ(form.Panel().RecordCount(), 4);
    // On a sale the business itself is the seller. The form fills this in along with the tax
    // number and the date.
    EXPECT_EQ(AllRows().front().Select({"SELLER_BAN", "VAT_LOSN_X9", "CREATE_DATE"}),
              (platform::SqlRow{
                  {"SELLER_BAN", kBan}, {"VAT_LOSN_X9", support::kLosn}, {"CREATE_DATE", "1130310"}}));
}

TEST_F(VoucherForms, EverySalesFormatShowsItsFieldsAndSaves) {
    // Four books side by side, 50 numbers apart, for the formats whose numbers must come from one.
    // Format 33 below uses 00000999, which is in none of them, and is saved all the same.
    AddBook("31", 0);
    AddBook("32", 50);
    AddBook("35", 100);
    AddBook("37", 150);
    const QString invoice = "發票字軌 發票號碼";
    // A space at the summary mark replaces the buyer with an end number. LEVY_TP 2 brings up the
    // field for the customs clearance. Tax is stored where it is separate from the amount: 2030
    // gives 101.5, rounded to 102, while the summed 2100 gives 0.
    EnterEachFormat(
        Open<TfrmQAVWS121B>(),
        {{"31\n\nAB\n00000001\n87654322\n1\n2030", "彙加註記 " + invoice + " 買受人統編 營業稅額", 102},
         {"31\n \nAB\n00000010\n00000019\n1\n2100", "彙加註記 " + invoice + " 發票訖號", 0},
         {"31\n\nAB\n00000002\n\n2\n1\n900", "彙加註記 " + invoice + " 買受人統編 通關方式 營業稅額", 0},
         {"31\n\nAB\n00000003\n\nf", "彙加註記 " + invoice + " 買受人統編 營業稅額", 0},
         {"32\n\nAB\n00000050\n1\n2100", "彙加註記 " + invoice, 0},
         {"33\nAB\n00000999\n87654322\n1\n100", invoice + " 買受人統編 營業稅額", 5},
         {"34\n\n\nr1\n87654322\n1\n200", invoice + " 其他憑證 買受人統編 營業稅額", 10},
         {"35\n\nAB\n00000100\n87654322\n1\n300", "彙加註記 " + invoice + " 買受人統編 營業稅額", 15},
         {"36\n\nr2\n87654322\n1\n400", "彙加註記 其他憑證 買受人統編 營業稅額", 20},
         {"36\n \nr3\n\n1\n400", "彙加註記 其他憑證 買受人統編 營業稅額", 0},
         {"37\nAB\n00000150\n\n\n1\n3\n500", invoice + " 其他憑證 買受人統編 特種稅額稅率", 0},
         {"38\nAB\n00000150\n\n\n3\n500", invoice + " 其他憑證 買受人統編", 0}});
}

TEST_F(VoucherForms, SummedSalesGoOnAfterTheirEndNumber) {
    AddBook("31", 0);
    auto& form = Open<TfrmQAVWS121B>();
    Enter("11302\n31\n \nAB\n00000010\n00000019\n1\n2100");
    // Starts with the end number, because the form has already moved the start to 00000020, the
    // one after the last range. The mark is kept too, as the A on the second stored row shows.
    Type("00000029\n2\n1\n500");
    Press(Qt::Key_F2);
    EXPECT_THAT(Stored("INVO_B_NO || INVO_E_NO || SUMY_MK"),
                ElementsAre("0000001000000019A", "0000002000000029A"));

    sandbox.prompter.Answer(Button::Yes);
    form.close();
    // The second text appears because a voucher with LEVY_TP 2 was entered, which belongs in the
    // list of zero-rated sales as well.
    EXPECT_THAT(Said(),
                ElementsAre(widgets::kCloseQuestion,
                            "此次修改項目有包含零稅率，請記得至零稅率資料登錄頁面填寫或變更相關資料。"));
    EXPECT_TRUE(shell.menuEnabled);
}

TEST_F(VoucherForms, TaxableSpecialSaleNeedsARateOfItsFormat) {
    auto& form = Open<TfrmQAVWS121B>();
    // The empty line after LEVY_TP 1 is the rate. A taxable voucher of format 37 cannot be saved
    // without one.
    Enter("11302\n37\n\n\nr1\n\n1\n\n500");
    EXPECT_THAT(Said(), ElementsAre("課稅別為 1(應稅)，須輸入特種稅額稅率．"));
    const auto& rates = support::Child<widgets::TRDXCodeComboBox>(form, "SP_TAX_RATE").Codes();
    EXPECT_EQ(rates.back().name, "銀行業、保險業經營銀行、保險本業收入之營業稅稅率。");
}

TEST_F(VoucherForms, StoredRowsSelectTheirKindOfInvoice) {
    // Gives format 35 its own kind of invoice, so the format code alone no longer tells which
    // entry of the box belongs to a stored row.
    sandbox.Codes().Execute("UPDATE QAVDB1_INVOWORD SET INVO_TYPE = '6' WHERE FORMAT_CD = '35'");
    AddBook("35", 0);
    auto& sales = Open<TfrmQAVWS121B>();
    Enter("11302\n35\n\nAB\n00000001\n\n1\n100");
    // Built after the book and the voucher are stored, so that it starts on an existing row. It is
    // checked without being shown.
    TFrmQAVWS123 books(*database::LoadBanRec(kBan));
    // The two forms have different types, so the list names their common base explicitly.
    for (const QWidget* form : std::initializer_list<QWidget*>{&sales, &books}) {
        EXPECT_EQ(support::Child<FormatBox>(*form, "crdxFORMAT_CD").CodeName(), "銷項三聯式收銀機統一發票");
        EXPECT_TRUE(support::Child<TrackBox>(*form, "crdxINVO_TRACK").IDPass());
    }
}

TEST_F(VoucherForms, EveryPurchaseFormatShowsItsFieldsAndSaves) {
    const QString invoice = "發票字軌 發票號碼";
    const QString carrier = invoice + " 公用事業載具流水號 銷售人統編 營業稅額 彙加註記 分攤註記";
    // For 28 and 29 the customs number stands in place of track, number and seller.
    const QString customs = "*海關代徵營業稅繳納證號碼 營業稅額";
    // The tax of 51 is 5% of 1010, rounded up from 50.5. Where a case has one more figure after
    // the amount, as in 1000 and 50, the tax is typed. The second case of format 22 sets the
    // summary mark, which replaces the seller with a count, and its empty lines go round the form
    // again to reach that count.
    EnterEachFormat(
        Open<TfrmQAVWS111B>(),
        {{"21\n1\nAB\n00000001\n87654322\n1\n1010", invoice + " 銷售人統編 營業稅額", 51},
         {"21\n3\nAB\n00000002\n87654322\n1\n1000\n50", invoice + " 銷售人統編 營業稅額", 50},
         {"22\n1\nAB\n00000003\n\n87654322\n1\n1050", invoice + " 其他憑證 銷售人統編 營業稅額 彙加註記", 0},
         {"22\n1\n\n\nR1\n\n1\n1000\n50\n \n\n\n\n\n3", "其他憑證 彙總張數 營業稅額 彙加註記", 50},
         {"23\n1\nAB\n00000999\n87654322\n1\n100", invoice + " 銷售人統編 營業稅額", 5},
         {"24\n1\n\n\nr2\n87654322\n1\n100\n5", invoice + " 其他憑證 銷售人統編 營業稅額", 5},
         {"25\n1\nAB\n00000004\n\n87654322\n1\n200", carrier, 10},
         {"25\n1\n\n\nbb1234567x\n87654322\n1\n300", carrier, 15},
         {"26\n1\nAB\n00000005\n3\n1\n400\n20", invoice + " 彙總張數 營業稅額 彙加註記", 20},
         {"27\n1\nAB\n00000006\n\n3\n1\n420", invoice + " 其他憑證 彙總張數 營業稅額 彙加註記", 0},
         {"28\n1\n aa1i12345678901\n1\n500\n25", customs, 25},
         {"29\n1\nAAI12345678901\n1\n600\n30", customs, 30}});
    // Shows what the form makes of the keys. Formats 26 and 27 are marked A although no mark was
    // typed. The carrier number is stored in capitals. The customs number typed with a leading
    // space, in lower case and with a stray digit comes out as AAI12345678901.
    EXPECT_THAT(Stored("SUMY_MK || OTH_VOUCH_NO || CS_COLL_VAT_NO"),
                ElementsAre("", "", "", "Ar1", "", "r2", "", "BB1234567X", "A", "A", "AAI12345678901",
                            "AAI12345678901"));
    // The business states no use of its vouchers, so the hidden box leaves none.
    EXPECT_THAT(sandbox.Period().Texts("SELECT COUNT(DEDU_CODE) FROM QAVDB1_BUYSALE"), ElementsAre("0"));
}

TEST_F(VoucherForms, PurchaseFieldsStayPutWhenTheFormatRenamesThem) {
    auto& form = Open<TfrmQAVWS111B>();
    // Only the horizontal position matters here, as a longer caption would push the fields to the
    // right.
    const auto places = [&] {
        return Places(form, {"FORMAT_CD", "SALE_AMT_N12", "BUSI_TAX_N10"}, Qt::Horizontal);
    };
    Type("11302\n21");
    const QString plain = places();
    // 25 names the other voucher a carrier serial number, 28 names the amount a tax base.
    for (const char* format : {"25", "28", "21"}) {
        // Ends with the format it began with, so the way back is measured too.
        form.Panel().Control("FORMAT_CD").Focus();
        Type(format);
        EXPECT_EQ(places(), plain) << format;
    }
}

TEST_F(VoucherForms, SalesFieldsStayPutWhileTheFormatAndTheCountChange) {
    auto& form = Open<TfrmQAVWS121B>();
    // The two fields stand below the rows that some formats hide, so they would move up if a
    // hidden row gave up its space.
    const auto rows = [&] { return Places(form, {"LEVY_TP", "SALE_AMT_N12"}, Qt::Vertical); };
    Type("11302\n31");
    const QString withEveryRow = rows();
    const auto& blanks = support::Child<QPushButton>(form, "btnBlankInvoices");
    const int blanksAt = blanks.mapTo(&form, QPoint()).x();
    // 32 has no buyer, 36 no track and number.
    for (const char* format : {"32", "36", "31"}) {
        form.Panel().Control("FORMAT_CD").Focus();
        Type(format);
        EXPECT_EQ(rows(), withEveryRow) << format;
    }
    // Nor does the button beside the count move as the count grows.
    for (int serial = 0; serial < 10; ++serial) {
        // Stored behind the form's back, so the count on the screen changes only with the Refresh
        // below. It grows from one digit to two.
        sandbox.Period().Insert("QAVDB1_BUYSALE", {{"BAN", kBan},
                                                   {"SERIAL_NO_N7", serial},
                                                   {"FORMAT_CD", "36"},
                                                   {"DATA_YYMM_X5", "11302"},
                                                   {"LEVY_TP", "1"}});
    }
    form.Panel().Refresh();
    QApplication::processEvents();
    EXPECT_EQ(form.Panel().RecordCount(), 10);
    EXPECT_EQ(blanks.mapTo(&form, QPoint()).x(), blanksAt);
}

TEST_F(VoucherForms, RefusedOrFailedPurchaseKeepsWhatWasTyped) {
    auto& form = Open<TfrmQAVWS111B>();
    Type("11302\n21\n1\nAB\n00000001\n87654322\n1\n2030");
    EXPECT_EQ(Text(form, "BUSI_TAX_N10"), "102");
    Press(Qt::Key_F2);

    // Month, format and deduction code are kept after a save, so typing continues at the track.
    // The number is the one just stored.
    Type("AB\n00000001\n87654322\n1\n500");
    sandbox.prompter.Answer(Button::No);
    Press(Qt::Key_F2);
    EXPECT_TRUE(sandbox.prompter.AskedAsDestructive("發票號碼已有輸入"));
    EXPECT_THAT(Said(), ElementsAre("輸入資料有誤:發票號碼已有輸入!是否強迫存檔?"));
    // After the No the focus is on the doubtful number, which is why the next keys can replace it
    // directly.
    EXPECT_TRUE(Focused(form, "INVO_B_NO"));

    // Makes the database itself refuse the next row: the stored one has the same CREATE_DATE, and
    // the index allows a date once. The checks of the form pass, so the failure comes from the
    // insert.
    sandbox.Period().Execute("CREATE UNIQUE INDEX ONE_A_DAY ON QAVDB1_BUYSALE (CREATE_DATE)");
    Type("00000002");
    Press(Qt::Key_F2);
    EXPECT_THAT(Said(), ElementsAre("鍵值重複.\r此筆資料可能已經存在,\r請用修改方式異動資料"));
    // A failed insert must not clear the form, or the user would have to type the voucher again.
    EXPECT_EQ(Text(form, "INVO_B_NO") + " " + Text(form, "SALE_AMT_N12"), "00000002 500");
    EXPECT_THAT(Stored("BUYER_BAN || ' ' || BUSI_TAX_N10"), ElementsAre("12345675 102"));
    EXPECT_EQ(form.Panel().RecordCount(), 1);
    EXPECT_THAT(support::WrongRowCounts(sandbox.Period()), IsEmpty());

    // Showing the stored row again starts over at the month, as clearing does.
    Press(Qt::Key_F11);
    Type("11302\n");
    Press(Qt::Key_F11);
    EXPECT_EQ(Text(form, "SALE_AMT_N12"), "2030");
    EXPECT_TRUE(Focused(form, "DATA_YYMM_X5"));
}

TEST_F(VoucherForms, SellerIsCheckedOnLeavingAndOnSaving) {
    auto& form = Open<TfrmQAVWS111B>();
    // The seller typed next is the business itself. This is caught on leaving the field, and the
    // focus goes back there.
    sandbox.prompter.Answer(Button::Yes);
    Type("11302\n21\n1\nAB\n00000001\n12345675\n");
    EXPECT_TRUE(Focused(form, "SELLER_BAN"));
    // Discards the text raised on leaving the field, so the check below sees one refusal for the
    // three-digit number.
    Said();
    Type("876\n1\n100");
    Press(Qt::Key_F2);
    EXPECT_THAT(Said(), ElementsAre("[銷售人統編]有誤，請再次確認！"));
    EXPECT_THAT(AllRows(), IsEmpty());
}

TEST_F(VoucherForms, CarrierMarksAndDirectDeductionFollowTheirRules) {
    sandbox.AddBusiness(kAgentBan, {{"TOTAL_PAID_MK", "0"}, {"DCRD_MK", "Y"}});
    auto& form = Open<TfrmQAVWS111B>(kAgentBan);
    // In 10412 the carrier number is not offered for format 25. Changing the month to 11302 brings
    // the field up, already filled with BB, so its visibility depends on the month as well as on
    // the format.
    Type("10412\n25\n2");
    EXPECT_FALSE(form.Panel().Control("OTH_VOUCH_NO").IsShown());
    form.Panel().FocusFirst();
    Type("11302");
    EXPECT_EQ(Text(form, "OTH_VOUCH_NO"), "BB");

    support::Click(form, "彙加註記");
    // The two marks exclude each other: the second click replaces the first, and just B is stored.
    support::Click(form, "分攤註記");
    form.Panel().Control("INVO_TRACK").Focus();
    Type("AB\n00000001\n\n12345675\n1\n100\n\n\n\n2");
    support::Snapshot(form, "purchase_direct_deduction");
    Press(Qt::Key_F2);
    EXPECT_THAT(Stored("SUMY_MK || DEDU_CODE"), ElementsAre("B2"));
    EXPECT_EQ(Text(form, "OTH_VOUCH_NO"), "BB");

    form.Panel().DBShow();
    // Code 3 leaves no place for a kind of deduction, so the stored 2 must become null and not
    // merely disappear from the screen.
    form.Panel().Control("CREDIT_DED_CD").SetText("3");
    sandbox.prompter.Answer(Button::Yes);
    Press(Qt::Key_F3);
    EXPECT_TRUE(AllRows().front().IsNull("DEDU_CODE"));
}

TEST_F(VoucherForms, EachWindowKeepsToItsOwnBusiness) {
    // VAT_FLG_MODE 2 makes this business file monthly. Its different tax number shows below whose
    // data each window stores.
    sandbox.AddBusiness(kAgentBan, {{"VAT_FLG_MODE", "2"}, {"VAT_LOSN_X9", "123498765"}});
    AddBook("31", 0);
    AddBook("31", 50, kAgentBan);
    auto& bimonthly = Open<TfrmQAVWS121B>();
    auto& monthly = Open<TfrmQAVWS121B>(kAgentBan);
    // The period is 11302, so a monthly filer cannot enter 11301. The refusal puts the focus on
    // the month, and typing 11302 there is enough to save.
    Enter("11301\n31\n\nAB\n00000050\n\n1\n700");
    EXPECT_THAT(Said(), ElementsAre("[開立年月份]輸入資料有誤"));
    Type("11302");
    Press(Qt::Key_F2);

    // The filer of two months may use both 11301 and 11302. Activating its window first matters,
    // since the keys would otherwise go to the other one.
    support::ShowActive(bimonthly);
    Enter("11301\n31\n\nAB\n00000001\n\n1\n100");
    Enter("11302\n31\n\nAB\n00000002\n\n1\n700");
    EXPECT_THAT(Said(), IsEmpty());
    EXPECT_THAT(Stored("BAN || ' ' || VAT_LOSN_X9"),
                ElementsAre("12345675 123412345", "12345675 123412345", "87654322 123498765"));

    // F5 goes to the active window, so this works while the bimonthly form is in front.
    const auto query = [&](const QString& column, const QString& value) {
        bimonthly.Panel().DBClear();
        bimonthly.Panel().Control(column).SetText(value);
        Press(Qt::Key_F5);
        return bimonthly.Panel().RecordCount();
    };
    // Both businesses have a voucher of 700, and one is found. Number 00000050 belongs to the
    // other business, so that query finds nothing and the form returns to its own two rows.
    EXPECT_EQ(query("SALE_AMT_N12", "700"), 1);
    EXPECT_EQ(query("INVO_B_NO", "00000050"), 2);
    EXPECT_THAT(Said(), ElementsAre("查無符合條件的資料。"));
    EXPECT_EQ(monthly.Panel().RecordCount(), 1);
}

TEST_F(VoucherForms, BulkToolsTouchOnlyWhatTheQueryFound) {
    int serial = 0;
    // Just the second row matches the query for purchases of 11302 by this business. The others
    // differ from it in month, in format or in business.
    for (const auto& [ban, format, month] : {std::tuple{kBan, "21", "11301"},
                                             {kBan, "21", "11302"},
                                             {kBan, "31", "11302"},
                                             {kAgentBan, "21", "11302"}}) {
        sandbox.Period().Insert(kVoucherTable, {{"BAN", ban},
                                                {"SERIAL_NO_N7", serial++},
                                                {"FORMAT_CD", format},
                                                {"DATA_YYMM_X5", month},
                                                {"CREDIT_DED_CD", "1"},
                                                {"SALE_AMT_N12", 2000},
                                                {"BUSI_TAX_N10", 100}});
    }
    auto& form = Open<TfrmQAVWS111B>();
    auto& strip = support::Child<QWidget>(form, "plOther");
    EXPECT_TRUE(strip.isHidden());
    // The strip with the bulk tools starts out hidden, so the test shows it before clicking in it.
    strip.show();
    Press(Qt::Key_F11);
    Type("11302");
    Press(Qt::Key_F5);
    support::Click(form, "計算");
    EXPECT_EQ(Said().last().simplified(), "銷售額-> 2,000 稅額-> 100");

    Press(Qt::Key_F11);
    // Two empty lines skip month and format, leaving a 3 in the deduction code as the value to set
    // on the rows found.
    Type("\n\n3");
    // The Yes goes to the change, the Cancel to the first deletion and the last Yes to the second.
    sandbox.prompter.Answer({Button::Yes, Button::Cancel, Button::Yes});
    support::Click(form, "異動");
    support::Click(form, "刪除符合");
    // All four rows are still there after the cancelled deletion, and just serial 1 has code 3.
    // The second deletion then removes that row alone.
    EXPECT_THAT(Stored("CREDIT_DED_CD || BUSI_TAX_N10"), ElementsAre("1100", "3100", "1100", "1100"));
    support::Click(form, "刪除符合");
    EXPECT_THAT(Stored("SERIAL_NO_N7"), ElementsAre("0", "2", "3"));
    // The remaining row is the purchase of 11301. The sale of the same business does not appear in
    // this window.
    EXPECT_EQ(form.Panel().RecordCount(), 1);
}

TEST_F(VoucherForms, BookOfABimonthlyFilerIsSavedAfterAWarning) {
    auto& form = Open<TFrmQAVWS123>();
    Type("32");
    Press(Qt::Key_Down);
    Type("\n\nZZ\n250\n300\n1");
    // One answer is enough for two texts: the first merely informs, and the second asks whether to
    // save in spite of the unknown track ZZ.
    sandbox.prompter.Answer(Button::Yes);
    Press(Qt::Key_F2);
    EXPECT_THAT(Said(), ElementsAre("非按月申報營業人，購買發票需當期用畢！",
                                    "輸入的發票字軌不在字軌選單中 ,是否強迫存檔?"));
    EXPECT_EQ(form.Panel().GetFieldText("INVO_E_NO") + " " + form.Panel().GetFieldText("PACK_NUM"),
              "00000300 250");
}

TEST_F(VoucherForms, LauncherChecksTheBusinessAndOpensOneWindowForIt) {
    int imports = 0;
    support::OnNextDialog([&](QWidget& launcher) {
        support::Snapshot(launcher, "sales_launcher");
        EXPECT_TRUE(launcher.testAttribute(Qt::WA_KeyboardFocusChange)) << "no button would show its focus";
        // Import runs the callback without a business having been typed and leaves the launcher
        // open, as the keys that follow require.
        support::Click(launcher, "匯入");
        support::Child<QWidget>(launcher, "MaskEdit1").setFocus();
        // Tries an empty number, one with seven digits, one that belongs to no known business and
        // finally the right one, with one text for each of the first three.
        Type("\n1234567\n87654322\n\n12345675\n\n");
    });
    ShowSalesLauncher([&] { ++imports; });
    EXPECT_THAT(Said(), ElementsAre("統一編號必須登打", "統一編號登打錯誤", "找不到營業人建檔資料"));
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(common::GetCurrBan(), kBan);

    // The business is remembered, so line breaks alone get through the launcher. The sales window
    // exists already and the purchase window is opened once, so three launches end with two
    // windows.
    for (const auto show : {ShowSalesLauncher, ShowPurchaseLauncher, ShowPurchaseLauncher}) {
        support::OnNextDialog([](QWidget& launcher) {
            support::Snapshot(launcher, "purchase_launcher");
            Type("\n\n");
        });
        show([] {});
    }
    // Stops here if the count is wrong, before the last child is read.
    ASSERT_EQ(shell.MdiChildren().size(), 2);
    EXPECT_EQ(shell.MdiChildren().last()->windowTitle(), "[QAVWS111]進項資料登錄");
    EXPECT_THAT(Said(), IsEmpty());
}

TEST_F(VoucherForms, OpenPurchaseEntryStandsInForTheBusinessesOtherPurchaseScreens) {
    sandbox.AddBusiness(kAgentBan);
    Open<TfrmQAVWS111B>();
    // The tabs choose the screen: none for entry, one or two for the lists. The first launch meets
    // the open entry window of its business and adds nothing. The other business has no entry
    // window, so both of its lists open.
    for (const char* keys : {"12345675\n\t\t\n", "87654322\n\t\n", "87654322\n\t\t\n"}) {
        support::OnNextDialog([keys](QWidget&) { Type(keys); });
        ShowPurchaseLauncher([] {});
    }
    QStringList screens;
    for (const QWidget* window : shell.MdiChildren()) {
        // Takes the eight characters after the opening bracket, which turns "[QAVWS111]..." into
        // QAVWS111.
        screens << window->windowTitle().mid(1, 8);
    }
    EXPECT_THAT(screens, ElementsAre("QAVWS111", "QAVWS194", "QAVWS202"));
}

}  // namespace
}  // namespace invoices
