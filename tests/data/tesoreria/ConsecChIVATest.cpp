// The consecutive of an account's payments with their tax breakdown, compared
// with expected grids kept as text files (cells joined by "|", one line a row).
#include "platform/ui/Grid.h"
#include "tests/data/tesoreria/TesoreriaFixture.h"

#include <QFile>

using namespace qv::test;

namespace {

QString textoGrid(const qv::ui::Grid &g) {
    QStringList filas;
    for (int r = 0; r < g.rowCount(); ++r) filas << g.rowTexts(r).join(u'|');
    return filas.join(u'\n') + u'\n';
}

QString gridEsperado(const QString &nombre) {
    QFile f(QStringLiteral(QV_SOURCE_DIR_DEFAULT "/tests/fixtures/tesoreria/") + nombre);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(falta ") + nombre + u')';
    return QString::fromUtf8(f.readAll());
}

class ConsecChIVA : public TesoreriaDb {
protected:
    void SetUp() override {
        TesoreriaDb::SetUp();
        if (IsSkipped()) return;
        grid_ = std::make_unique<qv::ui::Grid>();
        grid_->setColCount(12);
        grid_->setRowCount(3);
        grid_->setCell(0, 0, QStringLiteral("EMPRESA"));
        grid_->setCell(0, 1, QStringLiteral("PAGOS CON DESGLOSE DE IVA."));
        grid_->setRow(2, {QStringLiteral("FECHA"), QStringLiteral("CH No."), QStringLiteral("BENEFICIARIO"),
                          QStringLiteral("SUBTOTAL"), QStringLiteral("IVA X RECUP."), QStringLiteral("IVA RECUP."),
                          QStringLiteral("IEPS"), QStringLiteral("RET. ISR"), QStringLiteral("RET. IVA"),
                          QStringLiteral("ANT. X APL."), QStringLiteral("TOTAL"), QStringLiteral("CONCEPTO")});
        // Only this test's payments in the account.
        exec(QStringLiteral("DELETE FROM \"cheques detalles\""));
        exec(QStringLiteral("DELETE FROM \"cheques registro\""));
        exec(QStringLiteral("DELETE FROM cheques"));
    }

    int pago(const char *total, const QString &tipo, int numero, QDate dia, const QString &beneficiario) {
        Tfunc::Cheque c = cheque(total, tipo, numero);
        c.fecha = QDateTime(dia, QTime(9, 0));
        c.beneficiario = beneficiario;
        const int id = f().AltaCheques(c);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    void linea(int idCheque, const char *importe, int idFactura = 0, int idAnticipo = 0) {
        Tfunc::ChequeDetalle d = lineaCheque(idCheque, importe, idFactura);
        d.idAnticipo = idAnticipo;
        ASSERT_GT(f().AltaChequesDetalles(d), 0) << f().MensajeError.toStdString();
    }
    // A supplier invoice of 1,160.00: 1,000.00 and 160.00 of IVA, 100.00 of
    // withheld ISR kept out of its total to pay so the shares stay round.
    int facturaConIva() {
        const int id = factura("1160", QStringLiteral("Proveedor"));
        exec(QStringLiteral("UPDATE facturas SET subtotal = :s, iva = :i, retisr = :r WHERE idfactura = :f"),
             {{"s", QVariant::fromValue(money("1000").raw())},
              {"i", QVariant::fromValue(money("160").raw())},
              {"r", QVariant::fromValue(money("100").raw())},
              {"f", id}});
        return id;
    }
    int anticipo(const char *total) {
        static int numero = 76;
        ++numero;
        return int(
            insertId(QStringLiteral("INSERT INTO anticipos (idempresa, idsucursal, tipoanticipo, numanticipo, "
                                    "fechaanticipo, totalanticipo) VALUES (1, 1, 'Proveedor', :n, '2024-05-02', :t)"),
                     "idanticipo", {{"n", numero}, {"t", QVariant::fromValue(money(total).raw())}}));
    }

    std::unique_ptr<qv::ui::Grid> grid_;
};

}  // namespace

// Cheques and transfers of May: the cheque block, then the transfer block,
// each with its totals and an empty row, then the grand total; a cheque
// paying half an invoice shows half its subtotal, IVA and retention; an
// advance of 1,000.00 paid with 1,200.00 leaves nothing to apply, one of
// 2,000.00 paid with 500.00 leaves 1,500.00; a transfer
// numbered 15 shows "5 - 15"; the description is the payment's own.
TEST_F(ConsecChIVA, ChequesAndTransfersOfOneMonth) {
    const int fac = facturaConIva();
    const int ch1 =
        pago("580", QStringLiteral("Cheque"), 101, QDate(2024, 5, 3), QStringLiteral("PAPELERIA DEL NORTE"));
    linea(ch1, "580", fac);
    const int ch2 = pago("1200", QStringLiteral("Cheque"), 102, QDate(2024, 5, 9), QStringLiteral("ACEROS DEL BAJIO"));
    linea(ch2, "1200", 0, anticipo("1000"));
    const int ch4 = pago("500", QStringLiteral("Cheque"), 104, QDate(2024, 5, 30), QStringLiteral("ACEROS DEL BAJIO"));
    linea(ch4, "500", 0, anticipo("2000"));
    const int tr =
        pago("250.5", QStringLiteral("Transferencia"), 15, QDate(2024, 5, 20), QStringLiteral("LUZ Y FUERZA"));
    linea(tr, "250.5");
    // A payment of June stays out of May.
    linea(pago("999", QStringLiteral("Cheque"), 103, QDate(2024, 6, 1), QStringLiteral("FUERA")), "999");

    ASSERT_EQ(f().LlenaConsecChIVA(1, 1, banco_, 2024, 2024, 5, 5, *grid_), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(f().MensajeError, QString());
    EXPECT_EQ(textoGrid(*grid_), gridEsperado(QStringLiteral("consec_cheques_transferencias_mayo.txt")));
    EXPECT_EQ(grid_->fixedRows(), 3);
    EXPECT_EQ(grid_->columnSpan(3, 0), 12);
    EXPECT_TRUE(grid_->item(4, 3)->font().bold());
    EXPECT_EQ(grid_->cellColor(5, 3), QColor(192, 192, 192));

    // A range of months names both ends; a second call replaces the rows.
    ASSERT_EQ(f().LlenaConsecChIVA(1, 1, banco_, 2024, 2024, 3, 5, *grid_), 1);
    EXPECT_EQ(grid_->cell(0, 3), QStringLiteral("CONSECUTIVO DE CHEQUE MARZO - MAYO 2024"));
    EXPECT_EQ(textoGrid(*grid_).count(u'\n'), 14);
}

TEST_F(ConsecChIVA, NoPaymentsLeaveTheGrandTotalAlone) {
    ASSERT_EQ(f().LlenaConsecChIVA(1, 1, banco_, 2023, 2023, 1, 1, *grid_), 1);
    EXPECT_EQ(textoGrid(*grid_), gridEsperado(QStringLiteral("consec_vacio.txt")));
}

TEST_F(ConsecChIVA, RefusedArgumentsLeaveTheTitlesOnly) {
    struct Caso {
        int ejercicio, mesIni, mesFin;
        const char *mensaje;
    };
    const Caso casos[] = {
        {2024, 0, 5, "Capture un número de mes inicial válido. "},
        {2024, 1, 13, "Capture un número de mes final válido. "},
        {1900, 1, 2, "Capture correctamente el ejercicio. "},
        {2024, 5, 4, "El mes final debe ser mayor o igual al mes inicial"},
        // The first failing check is the only one told.
        {1900, 0, 13, "Capture un número de mes inicial válido. "},
    };
    for (const Caso &c : casos) {
        grid_->addRow();
        EXPECT_EQ(f().LlenaConsecChIVA(1, 1, banco_, c.ejercicio, c.ejercicio, c.mesIni, c.mesFin, *grid_), -1);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(grid_->rowCount(), 3);
    }
}
