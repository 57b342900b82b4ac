// Freight rows paid from the payment window: the row computation against the
// payment amount (hand-worked cases), the row checks as a table, the demo's
// freight of 1,120.00 captured in the panel and saved as one balanced
// movement, and the refusal of "others" on foreign purchases leaving nothing.
#include "payments/Fletes.h"
#include "payments/TfrmFletes.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmFletes.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

// Fills in only what the computation needs. Account, RFC, retention, others and total keep their
// defaults until a test sets them.
FilaFlete filaFlete(const char *nomFijo, const char *flete, const char *iva) {
    FilaFlete f;
    f.gasto = f.nomFijo = QString::fromUtf8(nomFijo);
    f.tipoPersona = QStringLiteral("Moral");
    f.flete = pesos(flete);
    f.iva = pesos(iva);
    return f;
}

// The figures of each case follow from OTROS being worked out with the retention the row had on
// entry, and the total with the new one. First pass: 1,120 − 1,160 + 0 = −40, total 1,160 − 40 −
// 40 = 1,080. Second pass: 1,120 − 1,160 + 40 = 0, total 1,160 + 0 − 40 = 1,120.
TEST(FilasFlete, ARowIsMeasuredAgainstThePaymentAmount) {
    struct Caso {
        const char *nomFijo, *empresa, *pago, *flete, *iva, *retTecleada;
        int veces;
        const char *ret, *otros, *total;
    };
    const Caso casos[] = {
        // The 1,120.00 freight: 4 % withheld, OTROS settles at 0 on the second pass.
        {"Flete", "Moral", "1120", "1000", "160", nullptr, 1, "40", "-40", "1080"},
        {"Flete", "Moral", "1120", "1000", "160", nullptr, 2, "40", "0", "1120"},
        // A natural-person company withholds nothing.
        {"Flete", "Física", "1120", "1000", "160", nullptr, 2, "0", "-40", "1120"},
        // A typed retention stands.
        {"Flete", "Moral", "1120", "1000", "160", "30", 2, "30", "-10", "1120"},
        // Scrap withholds its whole IVA.
        {"Chatarra", "Moral", "1000", "1000", "160", nullptr, 2, "160", "0", "1000"},
        // Freight and IVA below the payment leave the rest in OTROS.
        {"Flete", "Moral", "1500", "1000", "160", nullptr, 2, "40", "380", "1500"},
    };
    for (const Caso &k : casos) {
        FilaFlete f = filaFlete(k.nomFijo, k.flete, k.iva);
        // A null pointer means that no retention was typed. The flag has to go with the typed
        // amount, as it marks the 30.00 as entered by hand; without a typed one the same freight
        // ends with 40.00.
        if (k.retTecleada) {
            f.retIVA = pesos(k.retTecleada);
            f.modificaSubtotal = true;
        }
        // Each pass takes the result of the one before, because the retention found in one pass
        // reaches OTROS in the next.
        for (int i = 0; i < k.veces; ++i) f = CalculaFlete(f, pesos(k.pago), QString::fromUtf8(k.empresa));
        EXPECT_EQ(f.retIVA, pesos(k.ret)) << k.nomFijo << " " << k.empresa << " " << k.veces;
        EXPECT_EQ(f.otros, pesos(k.otros)) << k.nomFijo << " " << k.empresa << " " << k.veces;
        EXPECT_EQ(f.total, pesos(k.total)) << k.nomFijo << " " << k.empresa << " " << k.veces;
    }
}

TEST(FilasFlete, TheChecksOfARowBeforeAnotherIsAdded) {
    // A row that passes all the checks: 1,000 + 160 − 40 = 1,120.00. Each case changes a copy of
    // it, so the changes do not add up from one case to the next.
    FilaFlete buena = filaFlete("Flete", "1000", "160");
    buena.idCuenta = 7;
    buena.tieneIVA = QStringLiteral("Sí");
    buena.porcIVA = QStringLiteral("16");
    buena.idRFC = 3;
    buena.retIVA = pesos("40");
    buena.total = pesos("1120");
    struct Caso {
        std::function<void(FilaFlete &)> cambia;
        const char *mensaje;
    };
    const Caso casos[] = {
        {[](FilaFlete &) {}, ""},
        {[](FilaFlete &f) { f.idCuenta = 0; }, "Seleccione el gasto. "},
        {[](FilaFlete &f) { f.tieneIVA.clear(); }, "Determine si tiene iva o no"},
        {[](FilaFlete &f) { f.tieneIVA = QStringLiteral("No"); }, "Debe estar en 0(cero) el total de IVA. "},
        {[](FilaFlete &f) { f.porcIVA.clear(); }, "Seleccione el porcentaje de IVA. "},
        {[](FilaFlete &f) {
             // The total goes down together with the IVA, 1,000 + 0 − 40 = 960, so that the sum
             // still agrees and only the missing IVA is refused.
             f.iva = Currency();
             f.total = pesos("960");
         },
         "El total de IVA no deber ser 0(cero). "},
        {[](FilaFlete &f) { f.idRFC = 0; }, "Seleccione el RFC"},
        {[](FilaFlete &f) {
             // With the person type "Ninguna" the row needs no RFC.
             f.idRFC = 0;
             f.tipoPersona = QStringLiteral("Ninguna");
         },
         ""},
        {[](FilaFlete &f) { f.total = pesos("1000"); }, "Las operaciones no concuerdan. "},
    };
    for (const Caso &k : casos) {
        FilaFlete f = buena;
        k.cambia(f);
        EXPECT_EQ(RevisaFilaFlete(f), QString::fromUtf8(k.mensaje)) << k.mensaje;
    }
}

class VentanaFletes : public VentanaCheques {
public:
    TfrmFletes *fletes = nullptr;
    // Valid only after abreFletes has found the panel, since it reads through that pointer.
    Ui::TfrmFletes *fl() { return fletes->ui.get(); }
    // Title, operation and panel follow in that order: the freight panel is asked for once its
    // operation is chosen, and the account is picked in the panel afterwards.
    void abreFletes(const char *importe) {
        abre();
        encabezado(importe);
        elige(u()->cbxTituloOperacion, QStringLiteral("Gastos"));
        elige(u()->cbxTipoOperacion, QStringLiteral("Fletes"));
        fletes = static_cast<TfrmFletes *>(w->PanelDe(QStringLiteral("Fletes")));
        ASSERT_NE(fletes, nullptr);
        ASSERT_TRUE(fletes->isVisibleTo(w));
        elige(fl()->cbxCtasFletes, QStringLiteral("GASTOS S/COMPRAS NACIONALES"));
    }
    // A cell typed as its editor leaves it.
    void teclea(int fila, int columna, const QString &texto) {
        // setCell does not stand for the whole edit, so the handlers are called by hand. Columns
        // up to 5 are lists and report their change first; the amounts from 6 on have only the end
        // of the edit. The grid takes column and row, the handlers row and column.
        fl()->grdFletes->setCell(columna, fila, texto);
        if (columna <= 5) fletes->grdFletesComboChange(fila, columna, texto);
        fletes->TerminaEdicionFlete(fila, columna);
    }
    QString rfcMoral() {
        return QString::fromLatin1("IIA040805DZ4");  // the demo supplier's RFC, registered as a company
    }
    int subcuenta(const char *numero) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                      "AND numcuentacontable = :n"),
                       {{"n", QString::fromLatin1(numero)}}));
    }
};

TEST_F(VentanaFletes, TheFreightOf1120IsCapturedAndSavedBalanced) {
    abreFletes("1120");
    EXPECT_EQ(fl()->grdFletes->cell(1, 0), QStringLiteral("Tipo de GASTOS S/COMPRAS NACIONALES"));
    // Choosing the expense fills in the IVA flag and its percentage, so neither is typed here.
    teclea(1, 1, QStringLiteral("Flete"));
    EXPECT_EQ(fl()->grdFletes->cell(2, 1), QStringLiteral("Sí"));
    EXPECT_EQ(fl()->grdFletes->cell(3, 1), QStringLiteral("16"));
    // The person type is entered before the RFC list is read, and the supplier, registered as a
    // company, must then be among its options.
    teclea(1, 4, QStringLiteral("Moral"));
    EXPECT_TRUE(fletes->OpcionesColumna(1, 5).contains(rfcMoral()));
    teclea(1, 5, rfcMoral());
    EXPECT_GT(fl()->grdFletes->cell(12, 1).toInt(), 0);
    teclea(1, 6, QStringLiteral("1000"));
    teclea(1, 7, QStringLiteral("160"));
    // Freight, IVA, others, retention and total: 1,000 + 160 + 0 − 40 = 1,120.00, the amount of
    // the cheque, which leaves its balance at 0.00.
    EXPECT_EQ(fl()->grdFletes->rowTexts(1).mid(6, 5),
              (QStringList{QStringLiteral("1,000.00"), QStringLiteral("160.00"), QStringLiteral("0.00"),
                           QStringLiteral("40.00"), QStringLiteral("1,120.00")}));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dlg->texts(), QStringList());

    // The answers are queued before the click because the questions come up while the save is
    // running.
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int id = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    const int retencion = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR")),
                                                    QStringLiteral("Retenciones IVA 4% Fletes"));
    // Charges of 1,000 + 160 and credits of 40 + 1,120 make 1,160.00 on each side; the bank gives
    // only the net amount and the retention stays owed.
    EXPECT_EQ(movido(id, "Cargo", subcuenta("505.1")), pesos("1000"));
    EXPECT_EQ(movido(id, "Cargo", subcuenta("505.2")), pesos("160"));
    EXPECT_EQ(movido(id, "Abono", retencion), pesos("40"));
    EXPECT_EQ(movido(id, "Abono", banco), pesos("1120"));
    EXPECT_EQ(movido(id, "Cargo", 0), movido(id, "Abono", 0));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"gastos detalles\" d JOIN gastos g ON g.idgasto = d.idgasto "
                                 "WHERE g.idcheque = :c"),
                  {{"c", id}}),
              2);
}

TEST_F(VentanaFletes, AnIncompleteRowIsKeptAndNoRowIsAdded) {
    abreFletes("1120");
    teclea(1, 6, QStringLiteral("1000"));
    // The question whether a row may be added also shows the reason for refusing, so one call
    // leaves one message.
    EXPECT_FALSE(fletes->grdFletesCanAddRow());
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().startsWith(QStringLiteral("Seleccione el gasto. ")));
    fl()->grdFletes->setFocus();
    fl()->grdFletes->setCurrentCell(1, 10);
    // Down on the last row is the key that would add another. The count stays at 2, the titles and
    // the row being captured.
    QTest::keyClick(fl()->grdFletes, Qt::Key_Down);
    EXPECT_EQ(fl()->grdFletes->rowCount(), 2);
}

// Lets a payment be saved without a window: total, check and posting go to the same freight
// functions over a plain list of rows.
class PanelFletesSinVentana : public PanelPago {
public:
    QVector<FilaFlete> filas;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return TotalFletes(filas); }
    void limpia() override { filas.clear(); }
    bool valida(Pago &p) override { return ValidaFletes(p, filas); }
    void contabiliza(Pago &p) override { ContabilizarFletes(p, filas); }
};

class FletesDb : public PagoDb {};

TEST_F(FletesDb, OthersOnForeignPurchasesAreRefusedAndNothingIsWritten) {
    PanelFletesSinVentana panel;
    // The amounts agree, 1,000 + 160 + 100 = 1,260.00, and equal the cheque, so what is left to
    // refuse is an amount in others under the foreign purchases account.
    FilaFlete f = filaFlete("Flete", "1000", "160");
    f.idCuenta = gasto;
    f.otros = pesos("100");
    f.total = pesos("1260");
    f.nomFijoMayor = QStringLiteral("GASTOS S/COMPRAS AL EXTRANJERO");
    panel.filas << f;
    Pago p = cheque(91, "1260");
    const qint64 antes = escritos();
    GuardaPago g;
    EXPECT_FALSE(g.Guarda(p, {&panel}));
    EXPECT_TRUE(p.Errores.contains(
        QStringLiteral(" No se debe enviar a la cuenta de otros, cuando las compras son al Extranjero. ")));
    EXPECT_EQ(escritos(), antes);
}

}  // namespace
}  // namespace qv::test
