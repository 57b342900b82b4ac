// The status of the returns of operations with third parties: the books'
// paid activities of the cash year on both bases beside what was declared,
// a month registered as a tax row of the type "Operaciones con Terceros",
// coming back locked, changed again under the accountant's key, and what a
// second company registered never showing.
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepStatusOpTer.h"
#include "tests/support/Teclado.h"
#include "tests/taxes/VentanaImpuestosFixture.h"
#include "ui_TfrmRepStatusOpTer.h"

namespace {

class StatusOpTerVentana : public qv::test::VentanaImpuestos<TfrmRepStatusOpTer> {
protected:
    void SetUp() override {
        VentanaImpuestos::SetUp();
        if (IsSkipped()) return;
        anioIVA();
        abreVentana(900, 600);
    }
    QTableView *edoCta() const { return w->ui->grdEdoCta; }
    QTableView *cheque() const { return w->ui->grdCHGirado; }
    static QString celda(QTableView *g, int col, int fila) { return MarcoReporte::Modelo(g)->celda(col, fila); }
    bool teclea(int col, int fila, const char *texto) {
        w->ui->PageControl->setCurrentIndex(1);
        return tecleaCelda(cheque(), col, fila, QString::fromUtf8(texto));
    }
    void ejecuta(const char *anio = "2025") {
        qv::test::escribeComoUsuario(w->ui->edtEjercicio, QString::fromLatin1(anio));
        QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void guarda() {
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    qint64 registrados(int idEmpresa = 1) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM impuestos i JOIN \"tipos impuesto\" t "
                                  "ON t.idtipoimpuesto = i.idtipoimpuesto "
                                  "WHERE t.tipoimpuesto = 'Operaciones con Terceros' AND i.idempresa = :e"),
                   {{"e", idEmpresa}});
    }
    qint64 deMes(const char *columna, int mes) {
        return uno(QStringLiteral("SELECT %1 FROM impuestos i JOIN \"tipos impuesto\" t "
                                  "ON t.idtipoimpuesto = i.idtipoimpuesto WHERE t.tipoimpuesto = "
                                  "'Operaciones con Terceros' AND i.idempresa = 1 AND i.mes = :m")
                       .arg(QString::fromLatin1(columna)),
                   {{"m", mes}});
    }
};

// January's fees (5,000 at 16 %) were paid by a cheque of January that
// cleared on February's statement.
TEST_F(StatusOpTerVentana, LibrosDeclaradoYRegistroDelMes) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepStatusOpTer")));
    // A second company's return of February never shows here.
    Tfunc::Impuesto otra;
    otra.idEmpresa = 2;
    otra.idSucursal = 1;
    otra.idTipoImpuesto = f().IDTipoImpuestoPorNombre(QStringLiteral("Operaciones con Terceros"));
    otra.ejercicio = 2025;
    otra.mes = 2;
    otra.numOperacion = QStringLiteral("AJENA");
    otra.fechaPago = QDateTime(QDate(2025, 3, 17), QTime(0, 0));
    otra.activoPagDec = pesos(999);
    ASSERT_GT(f().AltaImpuesto(otra), 0) << f().MensajeError.toStdString();

    ejecuta();
    EXPECT_EQ(celda(cheque(), 0, 4), QStringLiteral("Enero"));
    EXPECT_EQ(celda(cheque(), 1, 4), QStringLiteral("5,000.00"));
    EXPECT_EQ(celda(cheque(), 2, 4), QStringLiteral("800.00"));
    EXPECT_EQ(celda(edoCta(), 1, 4), QString());
    EXPECT_EQ(celda(edoCta(), 1, 5), QStringLiteral("5,000.00"));
    // A month without paid activities shows blank, not zero.
    EXPECT_EQ(celda(cheque(), 1, 15), QString());
    EXPECT_EQ(celda(cheque(), 7, 5), QString());

    // Guardar checks the year first, and skips a month without date and
    // operation number.
    qv::test::escribeComoUsuario(w->ui->edtEjercicio, QString());
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe capturar el ejercicio"));
    EXPECT_EQ(QApplication::focusWidget(), w->ui->edtEjercicio);
    qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
    dlg->clear();
    ASSERT_TRUE(teclea(4, 4, "5000"));
    ASSERT_TRUE(teclea(5, 4, "8OO"));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'8OO' no es un valor numérico válido."));
    ASSERT_TRUE(teclea(5, 4, "800"));
    ASSERT_TRUE(teclea(6, 4, "17/02/2025"));
    ASSERT_TRUE(teclea(7, 4, "OPT-1"));
    ASSERT_TRUE(teclea(4, 6, "3000"));
    EXPECT_EQ(celda(cheque(), 9, 4), QStringLiteral("Modifica"));
    guarda();
    EXPECT_EQ(registrados(), 1);
    EXPECT_EQ(deMes("activopagsis", 1), r(5000));
    EXPECT_EQ(deMes("ivaacredsis", 1), r(800));
    EXPECT_EQ(deMes("activopagdec", 1), r(5000));
    EXPECT_EQ(deMes("ivaacreddec", 1), r(800));
    EXPECT_FALSE(celda(cheque(), 8, 4).isEmpty());
    // The registered month is locked; the other tab knows it after a run.
    EXPECT_FALSE(teclea(5, 4, "1"));
    EXPECT_TRUE(celda(edoCta(), 8, 4).isEmpty());

    ejecuta();
    for (QTableView *g : {edoCta(), cheque()}) {
        EXPECT_EQ(celda(g, 4, 4), QStringLiteral("5,000.00"));
        EXPECT_EQ(celda(g, 5, 4), QStringLiteral("800.00"));
        EXPECT_EQ(celda(g, 6, 4), QStringLiteral("17/02/2025"));
        EXPECT_EQ(celda(g, 7, 4), QStringLiteral("OPT-1"));
        EXPECT_FALSE(celda(g, 8, 4).isEmpty());
        EXPECT_EQ(celda(g, 9, 4), QString());
        EXPECT_EQ(celda(g, 7, 5), QString());
        EXPECT_EQ(celda(g, 4, 6), QString());
    }
}

TEST_F(StatusOpTerVentana, ModificaConLaClaveDelContador) {
    ejecuta();
    ASSERT_TRUE(teclea(5, 4, "800"));
    ASSERT_TRUE(teclea(7, 4, "OPT-1"));
    guarda();
    ASSERT_EQ(registrados(), 1);
    const qint64 id = deMes("i.idimpuesto", 1);

    // A wrong key leaves the month locked; the right one opens it.
    dlg->answerInput(QStringLiteral("CONTA77"));
    QTest::mouseClick(w->ui->btnModificar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La clave no es correcta"));
    EXPECT_FALSE(w->ui->stxEsModificable->isVisible());
    EXPECT_FALSE(teclea(5, 4, "790"));
    dlg->answerInput(QString::fromLatin1(kClave));
    QTest::mouseClick(w->ui->btnModificar, Qt::LeftButton);
    EXPECT_TRUE(w->ui->stxEsModificable->isVisible());
    ASSERT_TRUE(teclea(5, 4, "790"));
    guarda();
    EXPECT_EQ(registrados(), 1);
    EXPECT_EQ(deMes("i.idimpuesto", 1), id);
    EXPECT_EQ(deMes("ivaacreddec", 1), r(790));
    // A save that registered a month ends the modify mode.
    EXPECT_FALSE(w->EsModificable);
    EXPECT_FALSE(w->ui->stxEsModificable->isVisible());

    // Limpiar pantalla empties the month cells, the registered id stays.
    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(celda(cheque(), 1, 4), QString());
    EXPECT_EQ(celda(cheque(), 5, 4), QString());
    EXPECT_EQ(celda(cheque(), 8, 4), QString::number(id));
}

}  // namespace
