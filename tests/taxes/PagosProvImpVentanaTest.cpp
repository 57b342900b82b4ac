// The tax-payment status window: a withholding month typed and saved
// without a key, refused once saved, changed and saved again after the
// accountant's key, and the key refused when wrong.
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepPagosProvImp.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepPagosProvImp.h"

#include <QPointer>

namespace {

class PagosProvImpVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        dbm().ClaveModificar = QStringLiteral("Contador1");
        w = new TfrmRepPagosProvImp;
        w->show();
        w->ui->edtEjercicio->setText(QStringLiteral("2025"));
        w->ui->btnEjecutar->click();
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    ModeloRejilla *m() const { return TfrmRepPagosProvImp::Modelo(w->ui->grdImpuestos); }
    bool escribe(int fila, int col, const char *texto) {
        return m()->setData(m()->index(fila, col), QString::fromUtf8(texto), Qt::EditRole);
    }
    qint64 guardado(const char *columna) {
        return uno(QStringLiteral("SELECT %1 FROM impuestos i JOIN \"tipos impuesto\" t ON t.idtipoimpuesto = "
                                  "i.idtipoimpuesto WHERE t.tipoimpuesto = 'Ret. Sal' AND i.ejercicio = 2025 AND "
                                  "i.mes = 1")
                       .arg(QString::fromLatin1(columna)));
    }
    static constexpr int kEneroSalarios = 47;
    QPointer<TfrmRepPagosProvImp> w;
};

TEST_F(PagosProvImpVentana, UnaRetencionGuardadaSoloCambiaConLaClaveDelContador) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepPagosProvImp")));
    EXPECT_EQ(m()->celda(0, 45), QStringLiteral("RET. ISR POR SALARIOS PAGADAS"));
    // The own taxes take no typing.
    EXPECT_FALSE(escribe(4, 2, "100"));
    ASSERT_TRUE(escribe(kEneroSalarios, 1, "Normal"));
    ASSERT_TRUE(escribe(kEneroSalarios, 2, "1,000.00"));
    ASSERT_TRUE(escribe(kEneroSalarios, 9, "50"));
    EXPECT_EQ(m()->celda(7, kEneroSalarios), QStringLiteral("1,000.00"));
    EXPECT_EQ(m()->celda(13, kEneroSalarios), QStringLiteral("1,050.00"));
    EXPECT_EQ(m()->celda(TfrmRepPagosProvImp::kColMarca, kEneroSalarios), QStringLiteral("Modifica"));
    // Hostile texts: none is taken, each is named; a long digit string is no
    // amount (it would wrap round to another one).
    for (const char *texto : {"diez", "99999999999999999999", "1e30", "12abc"}) {
        EXPECT_FALSE(escribe(kEneroSalarios, 8, texto)) << texto;
        EXPECT_EQ(dlg->lastText(),
                  QStringLiteral("'%1' no es un valor numérico válido.").arg(QString::fromLatin1(texto)));
    }

    w->ui->btnGuardar->click();
    EXPECT_FALSE(m()->celda(TfrmRepPagosProvImp::kColId, kEneroSalarios).isEmpty());
    EXPECT_EQ(guardado("totalcontribuciones"), 10500000);
    EXPECT_EQ(guardado("recargos"), 500000);

    // Saved: no typing without the key, nor with a wrong one.
    EXPECT_FALSE(escribe(kEneroSalarios, 2, "1,500.00"));
    dlg->answerInput(QStringLiteral("contador1"));
    w->ui->btnModificar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La clave no es correcta"));
    EXPECT_FALSE(w->EsModificable);
    EXPECT_FALSE(escribe(kEneroSalarios, 2, "1,500.00"));

    dlg->answerInput(QStringLiteral("Contador1"));
    w->ui->btnModificar->click();
    EXPECT_TRUE(w->EsModificable);
    EXPECT_TRUE(w->ui->stxEsModificable->isVisible());
    ASSERT_TRUE(escribe(kEneroSalarios, 2, "1,500.00"));
    w->ui->btnGuardar->click();
    EXPECT_EQ(guardado("totalimpuesto"), 15000000);
    EXPECT_EQ(guardado("COUNT(*)"), 1);
    // One successful save locks the window again.
    EXPECT_FALSE(w->EsModificable);
    EXPECT_FALSE(escribe(kEneroSalarios, 2, "9"));

    // A new run shows the saved month.
    w->ui->btnCancelar->click();
    w->ui->btnEjecutar->click();
    EXPECT_EQ(m()->celda(2, kEneroSalarios), QStringLiteral("1,500.00"));
    EXPECT_EQ(m()->celda(13, kEneroSalarios), QStringLiteral("1,550.00"));
    EXPECT_EQ(m()->fondo(5, kEneroSalarios), QColor(216, 228, 248));
}

// The declarations of third-party operations, IDE, bank ISR withholding and
// employment subsidy go to the two blocks kept below the report: the grid's
// 102 rows neither show nor save them.
TEST_F(PagosProvImpVentana, LosBloquesDebajoDelReporteSeLlenanAparte) {
    auto alta = [this](const char *tipo, int mes, const char *pagado, const char *sis = "0") {
        Tfunc::Impuesto i;
        i.idEmpresa = i.idSucursal = 1;
        i.idTipoImpuesto = f().IDTipoImpuestoPorNombre(QString::fromLatin1(tipo));
        i.ejercicio = 2025;
        i.mes = mes;
        i.fechaPago = QDateTime(QDate(2025, mes + 1, 17), QTime(0, 0));
        i.numOperacion = QStringLiteral("OP%1").arg(mes);
        i.cantidadPagada = qv::Currency::fromString(QString::fromLatin1(pagado));
        i.activoPagSis = i.activoPagDec = qv::Currency::fromString(QString::fromLatin1(sis));
        i.ivaAcredSis = i.ivaAcredDec = i.activoPagSis * qv::Currency::fromString(QStringLiteral("0.16"));
        EXPECT_GT(f().AltaImpuesto(i), 0) << f().MensajeError.toStdString();
    };
    alta("Operaciones con Terceros", 3, "0", "5000");
    alta("IDE", 1, "100");
    alta("IDE", 2, "50");
    alta("Subsidio al empleo", 2, "30");
    w->ui->btnEjecutar->click();
    EXPECT_EQ(m()->rowCount(), TfrmRepPagosProvImp::kFilas);
    ModeloRejilla *o = w->BloquesOcultos();
    const auto renglon = [o](int f, int desde, int hasta) {
        QStringList l;
        for (int c = desde; c <= hasta; ++c) l << o->celda(c, f);
        return l;
    };
    EXPECT_EQ(renglon(105, 0, 7), (QStringList{"MES", "ACTIV.PAG.", "IVA ACRED.", "", "ACTIV.PAG.", "IVA ACRED.",
                                               "F. DE PRES.", "No. DE OP."}));
    EXPECT_EQ(renglon(108, 0, 7),
              (QStringList{"Marzo", "5,000.00", "800.00", "", "5,000.00", "800.00", "17/04/2025", "OP3"}));
    // Each sub-block's IMPORTE, its running sum from January and its date.
    EXPECT_EQ(renglon(121, 0, 3), (QStringList{"Enero", "100.00", "100.00", "17/02/2025"}));
    EXPECT_EQ(renglon(122, 1, 3), (QStringList{"50.00", "150.00", "17/03/2025"}));
    EXPECT_EQ(renglon(122, 9, 11), (QStringList{"30.00", "30.00", "17/03/2025"}));
    EXPECT_FALSE(o->celda(22, 122).isEmpty());
    EXPECT_FALSE(o->celda(18, 122).isEmpty());

    // Saved months take typing only with the key; an empty one always.
    EXPECT_FALSE(w->grdImpuestosCanEditCell(108, 1));
    EXPECT_TRUE(w->grdImpuestosCanEditCell(109, 7));
    EXPECT_FALSE(w->grdImpuestosCanEditCell(109, 8));
    EXPECT_FALSE(w->grdImpuestosCanEditCell(121, 2));
    EXPECT_TRUE(w->grdImpuestosCanEditCell(121, 6));
    EXPECT_FALSE(w->grdImpuestosCanEditCell(121, 4));
    EXPECT_TRUE(w->grdImpuestosEditCellDone(109, 1, QStringLiteral("700")));
    EXPECT_EQ(o->celda(TfrmRepPagosProvImp::kColMarca, 109), QStringLiteral("Modifica"));
    EXPECT_TRUE(w->grdImpuestosEditCellDone(123, 5, QStringLiteral("20")));
    EXPECT_EQ(o->celda(6, 123), QStringLiteral("20.00"));
    EXPECT_FALSE(w->grdImpuestosEditCellDone(123, 1, QStringLiteral("veinte")));
    dlg->answerInput(QStringLiteral("Contador1"));
    w->ui->btnModificar->click();
    EXPECT_TRUE(w->grdImpuestosCanEditCell(108, 1));
    // Guardar saves none of them.
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM impuestos"));
    w->ui->btnGuardar->click();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM impuestos")), antes);
}

}  // namespace
