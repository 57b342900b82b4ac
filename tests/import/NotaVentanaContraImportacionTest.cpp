// The same customer credit note typed into the notes window and read from a
// "Notas" workbook: one notes save (the notes window's save, the month's
// returns entry found or created inside it), so the same note, line,
// credit register row on the invoice and balanced movements, each applied
// to an invoice of its own, under a movement number of its own.
#include "platform/ui/Grid.h"
#include "sales/notas/TfrmAltaNotas.h"
#include "shell/VentanasRegistro.h"
#include "tests/import/AltaArchivosDocumentos.h"
#include "tests/import/VentanaContraImportacion.h"
#include "tests/support/Teclado.h"
#include "tests/support/TecladoRejilla.h"

#include "ui_TfrmAltaNotas.h"

#include <QApplication>

namespace {

using qv::test::conDeSuGuardado;
using qv::test::TablaDocumento;

class NotaVentanaContraImportacion : public qv::test::AltaArchivosDocumentos {
protected:
    void TearDown() override {
        if (notas) delete notas.data();
        menu.reset();
        importacion.reset();
        AltaArchivosDocumentos::TearDown();
    }
    // The customer credit notes as the menu opens them.
    TfrmAltaNotas *abreNotas() {
        menu->show();
        notas = static_cast<TfrmAltaNotas *>(qv::shell::VentanasRegistro::abre(
            QStringLiteral("TfrmAltaNotas"), menu.get(), QStringLiteral("  -  ALTA NOTAS DE CRÉDITO DE CLIENTES"),
            {{"TipoNota", QStringLiteral("Crédito")}, {"TipoPersona", QStringLiteral("Cliente")}}));
        QApplication::setActiveWindow(notas);
        return notas;
    }
    static void elige(QComboBox *c, int i) { qv::test::eligeEnLista(c, i); }
    static void teclea(qv::ui::Grid *g, int fila, int col, const QString &t) {
        qv::test::tecleaCelda(g, fila, col, t);
    }
    static void enter(QLineEdit *e, const QString &t) {
        qv::test::escribeComoUsuario(e, t);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QString nombreCuenta(int id) {
        return texto(QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                    "idcuentacontable = :v"),
                     {{"v", id}});
    }

    std::unique_ptr<QWidget> menu = std::make_unique<QWidget>();
    QPointer<TfrmAltaNotas> notas;
    std::unique_ptr<qv::test::ImportacionPorVentana> importacion = std::make_unique<qv::test::ImportacionPorVentana>();
};

// What a note applied to one invoice writes, looked up by the note.
const std::vector<TablaDocumento> kNota{
    {"notas", "SELECT * FROM notas WHERE idnota = :v", conDeSuGuardado({"idnota", "serie", "numnota", "numnotacomp"})},
    // Each applied to its own invoice.
    {"notas detalles", "SELECT * FROM \"notas detalles\" WHERE idnota = :v ORDER BY idnotadetalle",
     conDeSuGuardado({"idnotadetalle", "idnota", "idfactura"})},
    {"facturas registro", "SELECT * FROM \"facturas registro\" WHERE idnota = :v ORDER BY idfacturaregistro",
     conDeSuGuardado({"idfacturaregistro", "idfactura", "idnota"})},
    {"facturas",
     "SELECT f.* FROM facturas f JOIN \"notas detalles\" d ON d.idfactura = f.idfactura WHERE d.idnota = :v",
     conDeSuGuardado({"idfactura", "numfactura", "numfaccomp", "idfacturaregistro"})},
    {"contabilidad",
     "SELECT * FROM contabilidad WHERE documentoref = 'Nota' AND iddocumentoref = :v ORDER BY tipomovimiento, "
     "idcuentacontable, importe",
     conDeSuGuardado({"idcontabilidad", "nummovimiento", "iddocumentoref", "iddocumento", "numpoliza", "descripcion"})},
    {"un número de movimiento",
     "SELECT COUNT(DISTINCT nummovimiento) AS n, SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
     "END) AS cuadre FROM contabilidad WHERE documentoref = 'Nota' AND iddocumentoref = :v",
     {}},
};

// A credit note of 580.00 (500.00 and 80.00 of IVA) on 20/05/2024 for
// customer 2, applied whole to an invoice of 1,160.00 on the first returns
// subaccount: one typed in the window, the same through a workbook row
// naming the customer by number and the other invoice by its folio.
TEST_F(NotaVentanaContraImportacion, ACreditNoteGivesTheSameRowsAndMovements) {
    facturaCliente(401);
    facturaCliente(402);
    // The returns account and its first subaccount (the one the import
    // applies notes to) offered to customer credit notes.
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("DESCTOS Y DEV SOBRE VENTAS"));
    const int concepto = f().IDSubCuentaPorPosicion(mayor, 1);
    ASSERT_GT(mayor, 0);
    ASSERT_GT(concepto, 0);
    for (int id : {mayor, concepto}) {
        exec(QStringLiteral("DELETE FROM \"cuentas contables filtro\" WHERE idcuentacontable = :v"), {{"v", id}});
        exec(QStringLiteral("INSERT INTO \"cuentas contables filtro\" (idcuentacontable, filtronotacredcte) VALUES "
                            "(:v, 1)"),
             {{"v", id}});
    }
    const int cliente =
        int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));

    TfrmAltaNotas *w = abreNotas();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    enter(u->edtEjercicio, QStringLiteral("2024"));
    enter(u->edtMes, QStringLiteral("5"));
    enter(u->edtNumNota, QStringLiteral("NV31"));
    enter(u->edtDia, QStringLiteral("20"));
    const int i = w->cbxIDCliente.indexOf(QString::number(cliente));
    ASSERT_GT(i, 0);
    elige(u->cbxNomCliente, i);
    QTest::keyClick(u->cbxNomCliente, Qt::Key_Return);
    QTest::keyClick(u->cbxTieneIVA, Qt::Key_Return);
    QTest::keyClick(u->cbxPorcIVA, Qt::Key_Return);
    enter(u->edtTotal, QStringLiteral("580"));
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("500.00"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("80.00"));
    elige(u->cbxConcepto, u->cbxConcepto->findText(nombreCuenta(mayor)));
    QTest::keyClick(u->cbxConcepto, Qt::Key_Return);
    qv::ui::Grid *g = u->grdFacturas;
    teclea(g, 1, TfrmAltaNotas::gConcepto, nombreCuenta(concepto));
    teclea(g, 1, TfrmAltaNotas::gFactura, QStringLiteral("D401"));
    teclea(g, 1, TfrmAltaNotas::gAplicado, QStringLiteral("580"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(u->edtSaldo->text(), QStringLiteral("0.00"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const qint64 porVentana = uno(QStringLiteral("SELECT COALESCE(MAX(idnota), 0) FROM notas WHERE numnota = 31"));
    ASSERT_GT(porVentana, 0);
    delete notas.data();

    const QStringList e = importacion->importa(
        QStringLiteral("Notas"),
        {{QStringLiteral("CRÉDITO"), QStringLiteral("CLIENTE"), QStringLiteral("NI"), QStringLiteral("32"),
          QStringLiteral("2"), QString(), QString(), QString(), QStringLiteral("20/05/2024"), QStringLiteral("500"),
          QStringLiteral("80"), QStringLiteral("580"), QString(), QString(), QStringLiteral("D402"),
          QStringLiteral("No"), QStringLiteral("580"), QString()}});
    EXPECT_TRUE(e.isEmpty()) << e.join(u'\n').toStdString() << dlg->texts().join(u'|').toStdString();
    const qint64 porImportacion = uno(QStringLiteral("SELECT COALESCE(MAX(idnota), 0) FROM notas WHERE numnota = 32"));

    qv::test::mismasFilas(business(), kNota, porVentana, porImportacion);
    // One movement number, balanced.
    EXPECT_EQ(qv::test::filasDocumento(business(), kNota.back(), porVentana), QStringLiteral("n=1|cuadre=0"));
    EXPECT_NE(uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documentoref = 'Nota' AND "
                                 "iddocumentoref = :n"),
                  {{"n", porVentana}}),
              uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documentoref = 'Nota' AND "
                                 "iddocumentoref = :n"),
                  {{"n", porImportacion}}));
}

}  // namespace
