// The IVA credit-balance report and the confrontation of the third-party
// return with the IVA calculation: a January balance applied oldest first to
// the charges of February and March, the remaining charge and subtotal of a
// month, the declared amounts of the month's referenced payment (never a
// second company's), the provisional payments; and the confrontation's
// totals, differences and month refusals.
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepSaldoaFavorIVA.h"
#include "tests/support/Teclado.h"
#include "tests/taxes/VentanaImpuestosFixture.h"
#include "ui_TfrmRepSaldoaFavorIVA.h"

namespace {

class SaldoaFavorIVAVentana : public qv::test::VentanaImpuestos<TfrmRepSaldoaFavorIVA> {
protected:
    // The window in one of its two modes, as the menu opens it.
    void abre(const char *tipoReporte) {
        w = new TfrmRepSaldoaFavorIVA;
        w->TipoReporte = QString::fromLatin1(tipoReporte);
        w->resize(1300, 650);
        w->show();
        QCoreApplication::processEvents();
    }
    QString celda(int col, int fila) const { return MarcoReporte::Modelo(grid())->celda(col, fila); }
    QTableView *grid() const { return w->EsSaldoAFavor() ? w->ui->grdRepSaldoIVA : w->ui->grdDecOpTerEdo; }
    void ejecuta(const char *anio, const char *mes = nullptr) {
        qv::test::escribeComoUsuario(w->ui->edtEjercicio, QString::fromLatin1(anio));
        if (mes) qv::test::escribeComoUsuario(w->ui->edtMes, QString::fromLatin1(mes));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The month's IVA as registered by the referenced payments.
    void iva(int mes, double aCargo, double aFavor, double pagado, const char *operacion) {
        Tfunc::Impuesto i;
        i.idEmpresa = i.idSucursal = 1;
        i.idTipoImpuesto = f().IDTipoImpuestoPorNombre(QStringLiteral("IVA"));
        i.ejercicio = 2025;
        i.mes = mes;
        i.fechaPago = QDateTime(QDate(2025, mes + 1, 17), QTime(0, 0));
        i.numOperacion = QString::fromLatin1(operacion);
        i.ivaACargo = pesos(aCargo);
        i.ivaAFavor = pesos(aFavor);
        i.totalImpuesto = i.totalContribuciones = i.cantidadPagada = pesos(pagado);
        ASSERT_GT(f().AltaImpuesto(i), 0) << f().MensajeError.toStdString();
    }
    // An authorised referenced IVA payment declaring `cargo` as its amount
    // to pay.
    void declarado(int idEmpresa, int mes, double cargo, int dia) {
        exec(QStringLiteral("INSERT INTO declaraciones (iddeclaracioncatalogo, idempresa, idsucursal, ejercicio, mes, "
                            "tipodeclaracion, cantidadapagar, fechapago, numoperacion, autorizado) SELECT "
                            "iddeclaracioncatalogo, :e, 1, 2025, :m, 'Normal', :c, :f, 'X', 1 FROM "
                            "\"declaraciones catalogo\" WHERE nomdeclaracionfijo = 'PAGO REFERENCIADO IVA'"),
             {{"e", idEmpresa},
              {"m", mes},
              {"c", QVariant::fromValue(r(cargo))},
              {"f", QDateTime(QDate(2025, mes + 1, dia), QTime(0, 0))}});
        exec(QStringLiteral("INSERT INTO \"declaraciones detalles\" (iddeclaracion, orden, nomconcepto, idconcepto, "
                            "importe) SELECT MAX(iddeclaracion), 88, 'CANTIDAD A CARGO', (SELECT MAX(idconcepto) "
                            "FROM \"declaraciones conceptos\" WHERE nomconceptofijo = 'IVA 088'), :c "
                            "FROM declaraciones"),
             {{"c", QVariant::fromValue(r(cargo))}});
    }
};

// January leaves 1,000 in favour; February's 600 takes 600 of it, March's
// 700 the 400 left, leaving 300 to pay (paid); April's 200 finds no balance
// and its 250 paid leave 50 over.
TEST_F(SaldoaFavorIVAVentana, SaldoAplicadoALosMesesSiguientes) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepSaldoaFavorIVA")));
    iva(1, 0, 1000, 0, "IVA-ENE");
    iva(2, 600, 0, 0, "IVA-FEB");
    iva(3, 700, 0, 300, "IVA-MAR");
    iva(4, 200, 0, 250, "IVA-ABR");
    declarado(1, 2, 600, 10);
    declarado(2, 2, 999, 20);
    abre("Saldo a Favor IVA");
    EXPECT_TRUE(w->ui->PageControl->isTabVisible(0));
    EXPECT_FALSE(w->ui->PageControl->isTabVisible(1));
    EXPECT_FALSE(w->ui->edtMes->isVisible());
    EXPECT_TRUE(w->ui->rbtEdoCta->isChecked());
    ejecuta("2025");
    EXPECT_EQ(celda(0, 1), QStringLiteral("REPORTE DE APLICACIÓN DE IVA A FAVOR VS IVA A CARGO EJERCICIO 2025"));
    const QStringList esperado[] = {
        //  0       1       2        3       4         5       6        7       8        9        10         11 12 13 14
        //  15     16
        {"Enero", "", "1,000", "", "", "", "", "", "", "", "IVA-ENE", "17/02/2025", "", "", "-1,000", "", ""},
        {"Febrero", "600", "", "2025", "Normal", "600", "1,000", "400", "Enero", "1,000", "IVA-ENE", "17/02/2025",
         "600", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"Marzo", "700", "", "2025", "Normal", "400", "400", "0.00", "Enero", "1,000", "IVA-ENE", "17/02/2025", "", "",
         "-700", "300", ""},
        {"", "", "", "", "", "300", "", "", "", "", "", "", "", "", "", "300", ""},
        {"", "", "", "", "", "700", "", "", "", "", "", "", "", "", "", "", ""},
        {"Abril", "200", "", "", "", "", "", "", "", "", "IVA-ABR", "17/05/2025", "", "", "-200", "250", "50"},
        {"TOTALES", "1,500", "1,000", "", "", "1,000", "", "", "", "", "", "", "", "", "", "550", "50"},
    };
    ASSERT_EQ(MarcoReporte::Modelo(grid())->rowCount(), 3 + int(std::size(esperado)));
    for (int i = 0; i < int(std::size(esperado)); ++i)
        for (int c = 0; c < 17; ++c) EXPECT_EQ(celda(c, 3 + i), esperado[i][c]) << "fila " << 3 + i << " col " << c;
    EXPECT_EQ(w->RenglonesSubtotal, (QList<int>{4, 8}));

    // A year without calculation leaves one empty row under the titles.
    ejecuta("2024");
    EXPECT_EQ(MarcoReporte::Modelo(grid())->rowCount(), 4);
    EXPECT_EQ(celda(0, 3), QString());
    ejecuta("1900");
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Capture el ejercicio"));
}

// January by cheque drawn: the fees of 5,000 at 16 % with 500 of IVA
// withheld; March: a foreign service of 4,000 with 640 of IVA.
TEST_F(SaldoaFavorIVAVentana, ConfrontaDeLaDeclaracionConElCalculo) {
    anioIVA();
    abre("Confronta DecOpTer");
    EXPECT_FALSE(w->ui->PageControl->isTabVisible(0));
    EXPECT_TRUE(w->ui->PageControl->isTabVisible(1));
    EXPECT_TRUE(w->ui->edtMes->isVisible());
    QTest::mouseClick(w->ui->rbtChequeGirado, Qt::LeftButton);

    const struct {
        const char *mes, *mensaje;
    } rechazos[] = {{"0", "Capture el mes para la confronta"},
                    {"13", "Capture el mes válido para la confronta"},
                    {"1x", "'1x' no es un valor entero válido"}};
    for (const auto &c : rechazos) {
        dlg->clear();
        ejecuta("2025", c.mes);
        EXPECT_TRUE(dlg->lastText().startsWith(QString::fromUtf8(c.mensaje))) << dlg->lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w->ui->edtMes) << c.mes;
        EXPECT_EQ(celda(1, 3), QString()) << c.mes;
    }

    ejecuta("2025", "1");
    EXPECT_EQ(celda(0, 1), QStringLiteral("CONFRONTA DEL RESUMEN DE LA DECLARACION DE OPERACIONES CON TERCEROS VS "
                                          "CALCULO DE IVA MES ENERO-2025"));
    EXPECT_EQ(w->ui->edtNomMes->text(), QStringLiteral("Enero"));
    const struct {
        int fila;
        const char *importe, *calculo, *diferencia;
    } enero[] = {
        {3, "5,000.00", "5,000.00", ""}, {5, "0.00", "", "No se registra cálculo"},
        {7, "0.00", "0.00", ""},         {9, "", "", "No se registra cálculo"},
        {11, "500.00", "500.00", ""},    {13, "", "", "No se registra cálculo"},
        {15, "800.00", "800.00", ""},    {17, "0.00", "0.00", ""},
    };
    for (const auto &e : enero) {
        EXPECT_EQ(celda(1, e.fila), QString::fromUtf8(e.importe)) << e.fila;
        EXPECT_EQ(celda(2, e.fila), QString::fromUtf8(e.calculo)) << e.fila;
        EXPECT_EQ(celda(3, e.fila), QString::fromUtf8(e.diferencia)) << e.fila;
    }

    // A second month shows nothing left from the first.
    ejecuta("2025", "3");
    EXPECT_EQ(celda(1, 5), QStringLiteral("4,000.00"));
    // The IVA paid on the import is the calculation's too: no difference.
    EXPECT_EQ(celda(1, 17), QStringLiteral("640.00"));
    EXPECT_EQ(celda(2, 17), QStringLiteral("640.00"));
    EXPECT_EQ(celda(3, 17), QString());
    EXPECT_EQ(celda(1, 11), QStringLiteral("0.00"));

    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    for (int f = 3; f < TfrmRepSaldoaFavorIVA::kFilasConfronta; ++f)
        for (int c = 1; c < 4; ++c) EXPECT_EQ(celda(c, f), QString()) << f << "," << c;
    EXPECT_EQ(celda(0, 3).left(9), QStringLiteral("Total de "));
}

}  // namespace
