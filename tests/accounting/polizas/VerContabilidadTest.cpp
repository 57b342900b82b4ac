// The movements viewer of a paying document: major-account lines, their
// subaccounts, cargos before abonos and the equal sums.
#include "accounting/polizas/TfrmVerContabilidad.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmVerContabilidad.h"

#include <QPointer>

namespace {

// Writes ledger lines straight into the database, opens the viewer on one document and compares
// the grid as joined text. The document's type and id are set before show, because the showing
// loads the lines that filas then reads back. The window is held in a QPointer, so TearDown
// deletes it only if it still exists, and does so before the base fixture is torn down.
class VerContabilidad : public qv::test::PolizasDb {
protected:
    void TearDown() override {
        if (w) delete w.data();
        PolizasDb::TearDown();
    }
    // Amounts are stored in ten-thousandths, hence the factor of 100: 16000 centavos become
    // 1600000 and show as 160.00. Both cheques get movement number 1, so only the document id
    // tells their lines apart.
    void linea(int cuenta, const QString &tipo, qint64 centavos, int cheque) {
        exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                            "importe, iddocumentoref, documentoref, fecha, ejercicio, mes) VALUES (1, 1, :t, :c, :i, "
                            ":d, 'CH', '2024-05-02', 2024, 5)"),
             {{"t", tipo}, {"c", cuenta}, {"i", QVariant::fromValue(centavos * 100)}, {"d", cheque}});
    }
    QStringList filas() {
        QStringList r;
        qv::ui::Grid *g = w->ui->grdConta;
        for (int i = 2; i < g->rowCount(); ++i) r << g->rowTexts(i).join(QLatin1Char('|'));
        return r;
    }
    QPointer<TfrmVerContabilidad> w;
};

TEST_F(VerContabilidad, ChequeEntryGroupedByMajorAccount) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    linea(cuenta(QStringLiteral("112.1")), QStringLiteral("Cargo"), 16000, 77);
    linea(cuenta(QStringLiteral("112.2")), QStringLiteral("Cargo"), 8000, 77);
    linea(cuenta(QStringLiteral("102")), QStringLiteral("Cargo"), 500, 77);  // on the major account itself
    linea(cuenta(QStringLiteral("102.1")), QStringLiteral("Abono"), 24500, 77);
    linea(cuenta(QStringLiteral("102.1")), QStringLiteral("Abono"), 99999, 78);  // another cheque
    w = new TfrmVerContabilidad;
    w->TipoDocContable = QStringLiteral("CH");
    w->IDDocumento = 77;
    w->show();
    // An amount posted on 102 itself sits on the major row, while a major row that heads
    // subaccounts has none. 102 appears once per side, and 160.00 + 80.00 + 5.00 meets the 245.00.
    const QStringList esperado = {
        QStringLiteral("102||BANCOS|5.00|"),
        QStringLiteral("112||IVA POR RECUPERAR||"),
        QStringLiteral("|1|16|160.00|"),
        QStringLiteral("|2|8|80.00|"),
        QStringLiteral("102||BANCOS||"),
        QStringLiteral("|1|BANCO DEMOSTRACION 0123456789||245.00"),
        QStringLiteral("||SUMAS IGUALES|245.00|245.00"),
    };
    EXPECT_EQ(filas(), esperado);
    // A kept window shows current data on every showing.
    w->hide();
    w->IDDocumento = 5;
    w->show();
    // No line refers to document 5, so the totals row stands alone.
    EXPECT_EQ(filas(), QStringList{QStringLiteral("||SUMAS IGUALES|0.00|0.00")});
}

}  // namespace
